// SAMPLEPROG: reaches SAMPLEDESK only by name, as the programs reach their
// module libraries: it creates the library's class by id, then opens its form
// FRMUNO (which calls FRMDOS) in a window. With --saludo it only greets; with
// --documentos it opens the sample document FRMDOCMUESTRAS instead, as company
// 1's administrator, on the database that TESKAL_MUESTRA_CONEXION names (a
// connection text, kept out of the command line for its password).
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "common/session/session_records.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/records/fields.h"

int main(int argc, char** argv) {
  using namespace teskal;
  if (argc > 1 && std::string_view(argv[1]) == "--documentos") {
    const char* conexion = std::getenv("TESKAL_MUESTRA_CONEXION");
    if (!conexion) {
      std::cerr << "Falta TESKAL_MUESTRA_CONEXION\n";
      return 1;
    }
    conexionAdo().texto = conexion;
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "admin";
    linkageUsuario().tipo = "A";
    qt::application(argc, argv);
    qt::QtBackend backend;
    return backend.run("FRMDOCMUESTRAS", "SAMPLEDESK.DLL");
  }
  auto demo = objects::create("SAMPLEDESK.CLSDEMO");
  if (!demo) {
    std::cerr << objects::lastObjectError() << '\n';
    return 1;
  }
  const bool soloSaludo = argc > 1 && std::string_view(argv[1]) == "--saludo";
  records::Text<20> nombre(argc > 1 + soloSaludo ? argv[1 + soloSaludo] : "Teskal");
  records::Text<40> saludo;
  demo->invoke("SALUDO", {nombre, saludo});
  std::cout << saludo.trimmed() << std::endl;  // before the window takes over
  if (soloSaludo) return 0;

  qt::application(argc, argv);
  qt::QtBackend backend;
  return backend.run("FRMUNO", "SAMPLEDESK.DLL");
}
