#include "platform/qt/qt_backend.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace teskal::qt {
namespace {

using namespace teskal::forms;

TEST(DialogFilter, DescriptionsAndPatternsBecomeQtFilters) {
  struct Case {
    const char* filter;
    const char* qt;
  } cases[] = {
      {"Hojas de cálculo|*.xls;*.xlsx|Todos|*.*", "Hojas de cálculo (*.xls *.xlsx);;Todos (*)"},
      {"Imágenes (*.jpg)|*.jpg", "Imágenes (*.jpg)"},
      {"Texto|*.txt", "Texto (*.txt)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dialogFilter(c.filter), QString(c.qt)) << c.filter;
}

class QtServices : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& f : openForms()) f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QtBackend backend;
};

TEST_F(QtServices, TheHourglassStaysUntilThePointerIsReset) {
  setMousePointer(pointer::kHourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  setMousePointer(pointer::kHourglass);  // set twice, reset once
  setMousePointer(pointer::kDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    BusyPointer busy;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtServices, InputBoxesAnswerInSpanish) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QStringList texts;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) texts << b->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Aceptar", "Cancelar"}));
    EXPECT_EQ(dialog->textValue(), "2024");
    dialog->setTextValue("2025");
    dialog->accept();
  });
  EXPECT_EQ(inputBox("Año a cerrar", "Teskal - Cierre", "2024"), "2025");
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(inputBox("Año a cerrar", "Teskal - Cierre", "2024"), "");
}

TEST_F(QtServices, FileDialogsAndTheColourPickerAnswerThePathOrColourChosen) {
  QTemporaryDir dir;
  QFile(dir.filePath("saldos.xlsx")).open(QIODevice::WriteOnly);
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Importar saldos");
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Hojas de cálculo (*.xls *.xlsx)", "Todos (*)"}));
    dialog->selectFile(dir.filePath("saldos.xlsx"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(openFileDialog("Importar saldos", "Hojas de cálculo|*.xls;*.xlsx|Todos|*.*",
                           dir.path().toStdString()),
            dir.filePath("saldos.xlsx").toStdString());
  QTimer::singleShot(0,
                     [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_EQ(saveFileDialog("Exportar", "Texto|*.txt", "informe.txt", dir.path().toStdString()), "");

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(0x12, 0x34, 0x56));
    dialog->setCurrentColor(QColor(0xF0, 0xE0, 0xD0));
    dialog->accept();
  });
  EXPECT_EQ(pickColor(0x123456), 0xF0E0D0);
}

// A form that records its own events.
class FRMEVENTOS : public Form {
 public:
  std::vector<std::string> log;
  FRMEVENTOS() : Form("FRMEVENTOS") {
    setCaption("Eventos");
    setSize(320, 200);
    add<CommandButton>("CMD-LLAMAR", {10, 10, 100, 28}).setCaption("&Llamar");
    on(Event::Activated, [this] { log.push_back("activated"); });
    on(Event::Resized, [this](EventArgs& e) {
      log.push_back("resized " + std::to_string(e.width) + "x" + std::to_string(e.height));
    });
    on(Event::Closed, [this](EventArgs& e) {
      log.push_back(e.closeReason == CloseReason::User ? "closed by user" : "closed");
    });
    on("CMD-LLAMAR", Event::Click, [this] {
      auto called = std::make_shared<Form>("FRMLLAMADO");
      called->setSize(200, 100);
      QTimer::singleShot(0, [called] { called->close(); });
      call(called);
      log.push_back("returned");
    });
  }
};

TEST_F(QtServices, ResizingActivatingAndTheCloseBoxReachTheForm) {
  auto form = std::make_shared<FRMEVENTOS>();
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->client()->size(), QSize(320, 200));
  EXPECT_TRUE(form->log.empty()) << "showing at the design size raises no resize";

  window->resize(400, 260);
  QApplication::processEvents();
  EXPECT_EQ(form->width(), 400);
  EXPECT_EQ(form->log.back(), "resized 400x260");

  QTest::mouseClick(window->widgetOf("CMD-LLAMAR"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(form->log.back(), "activated") << "active again after the called form closed";
  EXPECT_EQ(form->log[form->log.size() - 2], "returned");

  window->close();  // the window's close box
  EXPECT_FALSE(form->isOpen());
  EXPECT_EQ(form->log.back(), "closed by user");
  EXPECT_EQ(backend.windowOf(*form), nullptr);
}

}  // namespace
}  // namespace teskal::qt
