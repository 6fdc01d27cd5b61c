// TeskalPOS: the point-of-sale program. Its start form is the sale screen,
// whose opened event runs the start-up; closing the sale screen ends it.
// The connection record file is looked for in the folder it is started from.
#include <QIcon>
#include <memory>

#include "common/forms/pictures.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"

int main(int argc, char** argv) {
  QApplication& app = teskal::qt::application(argc, argv);
  app.setApplicationName("TeskalPOS");
  // The report program this program starts looks in REPORTES/POS first.
  qputenv("TESKAL_REPORTES_PROPIOS", "POS");
  app.setWindowIcon(QIcon(QString::fromStdString(teskal::common::picture("pos_ani10.png"))));
  teskal::qt::QtBackend backend;
  teskal::pos::registerPosForms();
  return backend.run(std::make_shared<teskal::pos::MNUPOS>());
}
