// kwx: the report program. Shows a report data file in a window of its own
// (each start is a window and a process of its own; the caller does not wait).
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/application.h"
#include "platform/qt/screenshot.h"
#include "platform/report/invocation.h"
#include "platform/report/qt/viewer_window.h"

int main(int argc, char** argv) {
  QApplication& app = teskal::qt::application(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  const teskal::report::KwxInvocation call = teskal::report::parseKwxArguments(args);

  teskal::report::ViewerWindow window;
  if (call.place) {
    // Twips at the forms' 96 dots per inch.
    const auto px = [](int twips) { return twips / 15; };
    window.setGeometry(px(call.place->left), px(call.place->top), px(call.place->width),
                       px(call.place->height));
  }
  window.show();
  if (!call.dataFile.empty()) {
    std::string error;
    if (!window.openFile(call.dataFile, error) && !qEnvironmentVariableIsSet("TESKAL_KWX_CAPTURA"))
      QMessageBox::warning(&window, "Teskal - Visor de Informes", QString::fromStdString(error));
  }
  // For pictures of the program: the window as shown, saved, and the program ends.
  if (const QString picture = qEnvironmentVariable("TESKAL_KWX_CAPTURA"); !picture.isEmpty()) {
    QTimer::singleShot(0, &window, [&app, &window, picture] {
      teskal::qt::saveScreenshot(&window, picture);
      app.exit(0);
    });
  }
  return app.exec();
}
