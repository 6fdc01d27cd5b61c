// MAILRELAY: the payroll's mail program stand-in (mailrelay.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/outside/mailrelay/mailrelay.h"

// Drops the program's name, as ejecutar counts only the arguments proper. The password is null
// when its variable is not set.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const int r = teskal::mailrelay::ejecutar(args, std::getenv("TESKAL_MAIL_PASSWORD"), error);
  if (r != 0) std::fprintf(stderr, "MAILRELAY: %s\n", error.c_str());
  return r;
}
