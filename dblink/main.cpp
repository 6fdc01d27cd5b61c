// DBLINK: the connection settings program. It starts on the grid of the
// connections the main program reads (frmMultiConex); `DBLINK FrmConex`
// starts the editor of a first-generation file instead. It opens no
// database and starts no program.
#include <QIcon>
#include <iostream>
#include <string_view>

#include "common/forms/pictures.h"
#include "dblink/campos_conexion.h"
#include "dblink/dblink_forms.h"
#include "platform/forms/types.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
  std::string_view forma = "FRMMULTICONEX";
  if (argc > 1) {
    if (argc > 2 || !teskal::forms::sameName(argv[1], "FrmConex")) {
      std::cerr << "uso: DBLINK [FrmConex]\n";
      return 2;
    }
    forma = "FRMCONEX";
  }
  QApplication& app = teskal::qt::application(argc, argv);
  app.setApplicationName("DBLINK");
  app.setWindowIcon(QIcon(QString::fromStdString(teskal::common::picture("icoctb.png"))));
  teskal::qt::QtBackend backend;
  teskal::dblink::registerDblinkForms();
  return backend.run(forma, teskal::dblink::kLibrary);
}
