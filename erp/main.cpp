// TeskalERP: the main program. Its start form is the main menu, whose
// session start logs the user in; closing the main menu ends the program.
#include <QIcon>
#include <memory>

#include "common/forms/pictures.h"
#include "erp/erp_forms.h"
#include "erp/menu/mnuctb.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
  QApplication& app = teskal::qt::application(argc, argv);
  app.setApplicationName("TeskalERP");
  app.setWindowIcon(QIcon(QString::fromStdString(teskal::common::picture("icoctb.png"))));
  teskal::qt::QtBackend backend;
  teskal::erp::registerErpForms();
  return backend.run(std::make_shared<MNUCTB>());
}
