// SAMPLEPROG: reaches SAMPLEDESK only by name, as the programs reach their
// module libraries.
#include <iostream>

#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

int main(int argc, char** argv) {
  using namespace teskal;
  auto demo = objects::create("SAMPLEDESK.CLSDEMO");
  if (!demo) {
    std::cerr << objects::lastObjectError() << '\n';
    return 1;
  }
  records::Text<20> nombre(argc > 1 ? argv[1] : "Teskal");
  records::Text<40> saludo;
  demo->invoke("SALUDO", {nombre, saludo});
  std::cout << saludo.trimmed() << '\n';
  return 0;
}
