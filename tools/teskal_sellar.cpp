// teskal-sellar: prints a secret sealed under the installation's key
// (platform/os/secret_box.h), for an installation script (./teskal run) to
// store the demo's outside connection as the program stores one:
//
//   TESKAL_SECRETO=... TESKAL_CONFIG_DIR=var/run teskal-sellar
//
// The secret comes from the environment only: a command line is visible to
// every user of the machine.
#include <cstdlib>
#include <exception>
#include <iostream>

#include "platform/os/secret_box.h"

int main() {
  const char* secreto = std::getenv("TESKAL_SECRETO");
  if (!secreto || !*secreto) {
    std::cerr << "teskal-sellar: falta el secreto en la variable TESKAL_SECRETO\n";
    return 2;
  }
  try {
    std::cout << teskal::os::sealSecret(secreto) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "teskal-sellar: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
