// SAMPLEPROG: reaches SAMPLEDESK only by name, as the programs reach their
// module libraries.
#include <iostream>

#include "platform/objects/library.h"
#include "platform/objects/object.h"

int main(int argc, char** argv) {
  using namespace teskal;
  auto demo = objects::create("SAMPLEDESK.CLSDEMO");
  if (!demo) {
    std::cerr << objects::lastObjectError() << '\n';
    return 1;
  }
  std::string nombre = argc > 1 ? argv[1] : "Teskal", saludo;
  demo->invoke("SALUDO", {nombre, saludo});
  std::cout << saludo << '\n';
  return 0;
}
