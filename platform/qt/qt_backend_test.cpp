/*
 * Drives the backend through the forms functions, with real Qt windows and dialogs. The fixture's
 * backend installs itself on construction, so free functions such as show, pickColor and inputBox
 * reach it. Calls that block are tested by queueing a zero-length timer first; it fires in the
 * nested event loop, inspects the active dialog or window, and closes it so that the call returns.
 * The remaining tests check filter conversion, window placement and the language of Qt's own
 * dialogs.
 */
#include "platform/qt/qt_backend.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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

// TearDown runs while the backend member still exists, so forms left open close through it.
// formClosed only schedules the windows for deletion, and with no event loop running afterwards,
// the deferred deletions must be delivered by hand.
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
  // The second call replaces the override cursor rather than stacking another, so the one reset
  // below must leave none.
  setMousePointer(pointer::kHourglass);  // set twice, reset once
  setMousePointer(pointer::kDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    // The hourglass lasts as long as this object; leaving the block must remove it.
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
  // Closing the dialog counts as cancelling, so the answer is empty and not the initial "2024".
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(inputBox("Año a cerrar", "Teskal - Cierre", "2024"), "");
}

TEST_F(QtServices, FileDialogsAndTheColourPickerAnswerThePathOrColourChosen) {
  QTemporaryDir dir;
  // The open dialog accepts only an existing file, so one has to be there before it is selected.
  QFile(dir.filePath("saldos.xlsx")).open(QIODevice::WriteOnly);
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Importar saldos");
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Hojas de cálculo (*.xls *.xlsx)", "Todos (*)"}));
    dialog->selectFile(dir.filePath("saldos.xlsx"));
    // accept is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_EQ(openFileDialog("Importar saldos", "Hojas de cálculo|*.xls;*.xlsx|Todos|*.*",
                           dir.path().toStdString()),
            dir.filePath("saldos.xlsx").toStdString());
  QTimer::singleShot(0,
                     [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  // The suggested name "informe.txt" must not come back when the dialog is rejected.
  EXPECT_EQ(saveFileDialog("Exportar", "Texto|*.txt", "informe.txt", dir.path().toStdString()), "");

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(0x12, 0x34, 0x56));
    dialog->setCurrentColor(QColor(0xF0, 0xE0, 0xD0));
    dialog->accept();
  });
  // Both colours are 0xRRGGBB; the three channels differ, so swapped red and blue would show up
  // here and in the check inside the timer.
  EXPECT_EQ(pickColor(0x123456), 0xF0E0D0);
}

// A form that records its own events.
class FRMEVENTOS : public Form {
 public:
  // Events in the order they arrive; the tests read it from the end, so earlier activations do not
  // disturb them.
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
      // Queued before call, which blocks until the called form closes. "returned" is therefore
      // logged only after the wait has ended.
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
  // The design size is that of the client area, without the window frame.
  EXPECT_EQ(window->client()->size(), QSize(320, 200));
  EXPECT_TRUE(form->log.empty()) << "showing at the design size raises no resize";

  window->resize(400, 260);
  QApplication::processEvents();
  EXPECT_EQ(form->width(), 400);
  EXPECT_EQ(form->log.back(), "resized 400x260");

  QTest::mouseClick(window->widgetOf("CMD-LLAMAR"), Qt::LeftButton);
  // Lets the pending activation arrive; it comes after the click handler has finished, so
  // "activated" follows "returned" in the log.
  QApplication::processEvents();
  EXPECT_EQ(form->log.back(), "activated") << "active again after the called form closed";
  EXPECT_EQ(form->log[form->log.size() - 2], "returned");

  // Goes through the window's close event, which the form must see as closed by the user, unlike a
  // close from code.
  window->close();  // the window's close box
  EXPECT_FALSE(form->isOpen());
  EXPECT_EQ(form->log.back(), "closed by user");
  // The backend forgets the window at once, even though the widget is deleted later.
  EXPECT_EQ(backend.windowOf(*form), nullptr);
}

// A form opened from a called one, which keeps the program waiting, takes
// input: Qt gives none to a plain window under a waiting one.
TEST_F(QtServices, AFormOpenedWhileACalledOneWaitsTakesInput) {
  auto lista = std::make_shared<Form>("FRMLISTA");
  lista->setSize(300, 200);
  auto escritorio = std::make_shared<FRMEVENTOS>();
  // Starts true, so the test passes only if the timer ran and found the new window to be the
  // active modal one.
  bool bloqueado = true;
  QTimer::singleShot(0, [&] {
    show(escritorio, nullptr, false);
    FormWindow* w = backend.windowOf(*escritorio);
    bloqueado = QApplication::activeModalWidget() != w;
    escritorio->close();
    // Ends the wait of the show call below, which opens lista as a called form and blocks until it
    // closes.
    lista->close();
  });
  show(lista, nullptr, true);
  EXPECT_FALSE(bloqueado);
  // With nothing waiting, an opened form is a plain window.
  auto suelto = std::make_shared<FRMEVENTOS>();
  show(suelto, nullptr, false);
  EXPECT_EQ(backend.windowOf(*suelto)->windowModality(), Qt::NonModal);
  suelto->close();
}

TEST(InsideArea, AWindowMovesInAsLittleAsItTakes) {
  const QRect area(0, 0, 1024, 740);
  struct Case {
    QPoint at;
    QSize frame;
    QPoint expected;
  } cases[] = {
      {{-140, -80}, {923, 730}, {0, 0}},     // centred over a smaller caller
      {{50, 20}, {923, 730}, {50, 10}},      // its foot below the area
      {{300, 100}, {923, 600}, {101, 100}},  // its right side past the area
      {{10, 10}, {400, 300}, {10, 10}},      // already inside
      {{-5, 900}, {1280, 900}, {0, 0}},      // larger than the area: its top left
  };
  // Each axis moves separately and only as far as needed. In the second case 740 - 730 leaves 10
  // for the top while the left stays at 50; in the third 1024 - 923 gives 101 for the left. When
  // the frame is larger than the area, the top left corner wins.
  for (const Case& c : cases)
    EXPECT_EQ(insideArea(c.at, c.frame, area), c.expected) << c.at.x() << "," << c.at.y();
}

TEST_F(QtServices, WindowsOpenWhollyInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The caller small, at the screen's corner; the called form larger, centred over it.
  auto menu = std::make_shared<Form>("FRMMENU");
  menu->setSize(160, 100);
  // One pixel off the corner, because a position of 0,0 would be taken as not placed and the form
  // would be centred.
  menu->setPosition(area.left() + 1, area.top() + 1);
  show(menu, nullptr, false);
  auto voucher = std::make_shared<Form>("FRMCOMPROBANTE");
  voucher->setSize(area.width() * 3 / 4, area.height() * 3 / 4);
  QRect seen;
  QTimer::singleShot(0, [&] {
    // Read while the form is open, since windowOf gives null once it has closed.
    seen = backend.windowOf(*voucher)->frameGeometry();
    voucher->close();
  });
  show(voucher, menu.get(), true);
  // Centring alone would put the larger form past the top left corner, as its caller sits there;
  // it has to be moved back in.
  EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y();

  // A form that places itself off the screen.
  auto placed = std::make_shared<Form>("FRMPUESTO");
  placed->setSize(300, 200);
  placed->setPosition(area.left() - 140, area.top() - 80);
  show(placed, nullptr, false);
  FormWindow* window = backend.windowOf(*placed);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(area.contains(window->frameGeometry()));
  // Starting 140 pixels too far left and 80 too high, the least move inside ends exactly at the
  // area's corner.
  EXPECT_EQ(window->frameGeometry().topLeft(), area.topLeft());
}

// Qt's own dialogs and standard buttons speak the user's language.
TEST_F(QtServices, QtsOwnDialogsSpeakSpanish) {
  QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel |
                       QDialogButtonBox::Close);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
  // The ampersand marks the keyboard shortcut and is removed so that only the word is compared.
  EXPECT_EQ(box.button(QDialogButtonBox::Open)->text().remove('&'), "Abrir");
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove('&'), "Guardar");
  EXPECT_EQ(box.button(QDialogButtonBox::Close)->text().remove('&'), "Cerrar");

  QFileDialog files(nullptr, "Logotipo");
  // Qt's own dialog is needed here: its labels are child widgets that can be searched, which a
  // native dialog would not offer.
  files.setOption(QFileDialog::DontUseNativeDialog);
  QStringList labels;
  for (QLabel* l : files.findChildren<QLabel*>()) labels << l->text().remove('&');
  // The sum counts labels still holding Qt's English source texts; it must be zero.
  EXPECT_FALSE(labels.filter("Look in").size() + labels.filter("File name").size())
      << labels.join(" | ").toStdString();
}

}  // namespace
}  // namespace teskal::qt
