/*
 * Drives real Qt widgets with simulated input and checks that the window and the form model agree,
 * in both directions. A test shows a form, asks the fixture's backend for its window and finds
 * widgets by control name. The sample form's handlers write to a log, which the tests read to
 * learn what ran and in what order; cases that need other controls build small forms of their own.
 * Lists and grid rows reach the widgets on a later turn of the event loop, so flush() comes before
 * they are looked at. Where a grid has a title row, row n of the model is row n - 1 of the Qt
 * table.
 */
#include "platform/qt/form_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <new>

#include "platform/forms/fixed_width_grid.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/records/fields.h"

namespace teskal::qt {
namespace {

using namespace teskal::forms;

// A third-party maintenance form, with the kinds of control most forms use.
class FRMMUESTRA : public Form {
 public:
  // Handlers append here as they run, so back() is the latest thing an action caused. Tests that
  // count entries clear it first.
  std::vector<std::string> log;

  FRMMUESTRA() : Form("FRMMUESTRA") {
    setCaption("Teskal - Mantenimiento de Terceros");
    setSize(660, 468);
    add<MenuBar>("MNU-PRINCIPAL");
    addMenu("MNU-ARCHIVO", "&Archivo", "MNU-PRINCIPAL");
    addMenu("MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO").setShortcut('N', shift::kCtrl);
    // A lone hyphen as caption makes a separator; the menu test checks this entry for it.
    addMenu("MNU-SEP", "-", "MNU-ARCHIVO");
    addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
    addMenu("MNU-AYUDA", "A&yuda", "MNU-PRINCIPAL");

    // The frame is added before the controls that name it, because the window places a control
    // inside its holder only when the holder's view is already made. Positions of the controls
    // within are measured from the frame's own corner.
    add<Frame>("FRA-DATOS", {10, 8, 640, 142}).setCaption("Datos del tercero");
    addLabel("LBL-NIT", "NIT", {14, 28, 86, 17});
    auto& nit = add<TextBox>("TXT-NIT", {104, 24, 130, 21}, "FRA-DATOS");
    nit.setMaxLength(14);
    nit.setAlignment(Align::Right);
    nit.setToolTip("Número de identificación tributaria, sin dígito de verificación");
    addLabel("LBL-DV", "DV", {244, 28, 24, 17});
    add<TextBox>("TXT-DV", {268, 24, 28, 21}, "FRA-DATOS").setReadOnly(true);
    addLabel("LBL-NOMBRE", "Nombre", {14, 56, 86, 17});
    add<TextBox>("TXT-NOMBRE", {104, 52, 340, 21}, "FRA-DATOS").setMaxLength(70);
    addLabel("LBL-CIUDAD", "Ciudad", {14, 84, 86, 17});
    auto& ciudad = add<ComboBox>("CBO-CIUDAD", {104, 80, 160, 21}, "FRA-DATOS");
    for (const char* c :
         {"11001 BOGOTÁ, D.C.", "05001 MEDELLÍN", "76001 CALI", "08001 BARRANQUILLA"})
      ciudad.addItem(c);
    // Positions in the model's list count from 1, so this is Bogotá, which is index 0 in the
    // widget.
    ciudad.select(1);
    addLabel("LBL-FECHA", "Ingreso", {274, 84, 50, 17});
    add<DatePicker>("DTP-FECHA", {326, 80, 110, 21}, "FRA-DATOS").setDate({2024, 4, 2});
    add<OptionButton>("OPT-NATURAL", {104, 110, 124, 20}, "FRA-DATOS")
        .setCaption("Persona &natural");
    add<OptionButton>("OPT-JURIDICA", {234, 110, 130, 20}, "FRA-DATOS")
        .setCaption("Persona &jurídica");
    add<CheckBox>("CHK-ACTIVO", {460, 24, 160, 20}, "FRA-DATOS").setCaption("&Activo");
    add<CheckBox>("CHK-RETENEDOR", {460, 48, 160, 20}, "FRA-DATOS").setCaption("Agente &retenedor");
    // The box behind the balance. The window puts both the shape and the label below the frame's
    // first text box, one after the other, so the label, added later, ends above the shape; being
    // transparent, it lets the fill show through.
    auto& marco = add<Shape>("SHP-MARCO", {460, 80, 168, 50}, "FRA-DATOS");
    marco.setOutline(Shape::Outline::RoundedRectangle);
    marco.setBorderColor(0x9DB7D5);
    marco.setBackColor(0xEAF2FB);
    marco.setFilled(true);
    auto& saldo = add<Label>("LBL-SALDO", {466, 88, 156, 34}, "FRA-DATOS");
    saldo.setCaption("Saldo: $ 1.250.000,00");
    saldo.setAlignment(Align::Center);
    saldo.setFontBold(true);
    saldo.setForeColor(0x1F5F99);
    saldo.setTransparent(true);

    auto& grid = add<Grid>("TABMOV", {10, 160, 640, 220});
    grid.setCols(6);
    const char* headers[] = {"Fecha", "Comprobante", "Detalle", "Débito", "Crédito", "Conciliado"};
    // Column widths are in units of which fifteen make a pixel: 1200 gives 80 pixels, and 3100
    // gives 206 after the division drops its remainder.
    const int widths[] = {1200, 1400, 3100, 1500, 1500, 1000};
    for (int c = 0; c < 6; ++c) {
      grid.setHeader(c, headers[c]);
      grid.setColWidth(c, widths[c]);
    }
    grid.setColFormat(3, "#,##0.00");
    grid.setColFormat(4, "#,##0.00");
    grid.setColAlignment(3, Align::Right);
    grid.setColAlignment(4, Align::Right);
    grid.setColType(5, Grid::ColType::CheckBox);
    grid.setEditable(true);
    grid.setColEditable(0, false);
    // The amounts are stored as plain text, without the column's format. The test compares what
    // the table shows with displayText() rather than with these strings.
    const char* rows[][6] = {
        {"2024/01/15", "FV-000123", "Factura de venta mercancías", "1250000", "0", "1"},
        {"2024/02/03", "RC-000045", "Recibo de caja abono factura", "0", "500000", "1"},
        {"2024/02/20", "FV-000187", "Factura de venta servicios", "380000.5", "0", "0"},
        {"2024/03/11", "NC-000012", "Nota crédito devolución", "0", "120000", "0"},
        {"2024/03/28", "RC-000090", "Recibo de caja", "0", "260000.5", "0"},
    };
    for (const auto& r : rows) {
      // Row 0 is the title row, so the first record goes to row 1. The grid grows by one row
      // before the new last row is filled.
      grid.setRows(grid.rows() + 1);
      for (int c = 0; c < 6; ++c) grid.setTextMatrix(grid.rows() - 1, c, r[c]);
    }

    auto& grabar = add<CommandButton>("CMD-GRABAR", {330, 392, 100, 30});
    grabar.setCaption("&Grabar");
    grabar.setShortcutKey(vk::kF2);
    grabar.setToolTip("Graba los datos del tercero (F2)");
    auto& cancelar = add<CommandButton>("CMD-CANCELAR", {440, 392, 100, 30});
    cancelar.setCaption("&Cancelar");
    // Escape presses the cancel button from another control, which the key test relies on.
    cancelar.setCancel(true);
    add<CommandButton>("CMD-SALIR", {550, 392, 100, 30}).setCaption("&Salir");
    auto& status = add<StatusBar>("STB-ESTADO");
    status.addPanel("Usuario: ADMIN", 160);
    status.addPanel("Empresa: 000000001 COMERCIALIZADORA ANDINA S.A.S.");
    // Starts disabled so that no tick gets into the log of the other tests, many of which look at
    // its last entry.
    add<Timer>("TMR-RELOJ").setEnabled(false);

    on("CMD-GRABAR", Event::Click, &FRMMUESTRA::grabar);
    on("CMD-CANCELAR", Event::Click, [this] { log.push_back("cancelar"); });
    on("CMD-SALIR", Event::Click, [this] { close(); });
    on("TXT-NIT", Event::Change, [this] { log.push_back("change " + text("TXT-NIT").text()); });
    on("TXT-NIT", Event::GotFocus, [this] { log.push_back("got TXT-NIT"); });
    on("TXT-NIT", Event::LostFocus, [this] { log.push_back("lost TXT-NIT"); });
    on("TXT-NOMBRE", Event::Return, [this] { log.push_back("return"); });
    on("TXT-DV", Event::MouseUp,
       [this](EventArgs& e) { log.push_back("mouseup " + std::to_string(e.button)); });
    on("CBO-CIUDAD", Event::SelChange,
       [this] { log.push_back("ciudad " + combo("CBO-CIUDAD").text()); });
    on("MNU-NUEVO", Event::Click, [this] { log.push_back("nuevo"); });
    on("MNU-ARCHIVO", Event::Click, [this] { log.push_back("archivo"); });
    on("TMR-RELOJ", Event::Timer, [this] { log.push_back("tick"); });
    // Logs the attempt whether or not it is allowed, then refuses column 2, Detalle. The grid test
    // needs both outcomes.
    on("TABMOV", Event::BeforeEdit, [this](EventArgs& e) {
      log.push_back("before " + std::to_string(e.row) + "," + std::to_string(e.col));
      e.cancel = e.col == 2;
    });
    on("TABMOV", Event::AfterEdit, [this](EventArgs& e) {
      log.push_back("edit " + std::to_string(e.row) + "," + std::to_string(e.col));
    });
  }

  // msgBox() returns only after the box is answered, so the entry with its result is written
  // before the focus moves. That order leaves the text box's focus entry last in the log. A test
  // that takes the empty path has to arrange an answer beforehand, or the box waits with nobody to
  // press it.
  void grabar() {
    if (text("TXT-NIT").text().empty()) {
      log.push_back("grabar: " +
                    std::to_string(msgBox("Debe digitar el NIT", "Teskal - Valida Entrada", 48)));
      text("TXT-NIT").setFocus();
      return;
    }
    log.push_back("grabar");
  }

 private:
  void addLabel(const char* name, const char* caption, Rect r) {
    add<Label>(name, r, "FRA-DATOS").setCaption(caption);
  }
};

class QtForm : public ::testing::Test {
 protected:
  // Closes what a test left open while the backend, a member of the fixture, still exists. Objects
  // waiting in deleteLater() are then deleted at once, since the test may not return to an event
  // loop that would do it.
  void TearDown() override {
    for (const auto& f : openForms()) f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::shared_ptr<FRMMUESTRA> openSample() {
    auto form = std::make_shared<FRMMUESTRA>();
    show(form, nullptr, false);
    window = backend.windowOf(*form);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->flush();
    return form;
  }

  template <class W>
  W* widget(const char* name) {
    // The cast checks the class as well as the name: a control shown by another kind of widget
    // gives null too, and the failure names the control.
    auto* w = qobject_cast<W*>(window->widgetOf(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Presses a button of the message box that the next event loop turn shows.
  static void answerWith(const QString& button) {
    // Call this before the action that opens the box. The message box blocks its caller in a loop
    // of its own, and the zero timer fires inside that loop; set afterwards, it would never get
    // the chance.
    QTimer::singleShot(0, [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) b->click();
    });
  }

  QtBackend backend;
  // widget() looks controls up through this pointer, so a test that opens its own form must set it
  // after show().
  FormWindow* window = nullptr;
};

// Looks at the window as it opens, before any input, so a failure here points to the building or
// the first sync and not to the handling of events.
TEST_F(QtForm, RendersControlsAtTheirGeometryWithTheirTexts) {
  auto form = openSample();
  EXPECT_EQ(window->windowTitle(), "Teskal - Mantenimiento de Terceros");
  // The client area alone has the form's size; the menu bar takes its height from outside it.
  EXPECT_EQ(window->client()->size(), QSize(660, 468));
  ASSERT_NE(window->menuBar(), nullptr);
  ASSERT_EQ(window->menuBar()->actions().size(), 2);
  EXPECT_EQ(window->menuBar()->actions()[0]->text(), "&Archivo");

  auto* frame = widget<QGroupBox>("FRA-DATOS");
  EXPECT_EQ(frame->title(), "Datos del tercero");
  EXPECT_EQ(frame->geometry(), QRect(10, 8, 640, 142));
  auto* nit = widget<QLineEdit>("TXT-NIT");
  EXPECT_EQ(nit->parentWidget(), frame);
  EXPECT_EQ(nit->geometry(), QRect(104, 24, 130, 21));
  EXPECT_EQ(nit->toolTip(), "Número de identificación tributaria, sin dígito de verificación");
  EXPECT_TRUE(nit->alignment() & Qt::AlignRight);
  EXPECT_TRUE(widget<QLineEdit>("TXT-DV")->isReadOnly());
  EXPECT_EQ(widget<QLabel>("LBL-NOMBRE")->text(), "Nombre");
  EXPECT_TRUE(widget<QLabel>("LBL-SALDO")->font().bold());
  EXPECT_EQ(widget<QPushButton>("CMD-GRABAR")->text(), "&Grabar");
  EXPECT_EQ(widget<QPushButton>("CMD-GRABAR")->geometry(), QRect(330, 392, 100, 30));
  EXPECT_EQ(widget<QRadioButton>("OPT-JURIDICA")->text(), "Persona &jurídica");
  auto* ciudad = widget<QComboBox>("CBO-CIUDAD");
  ASSERT_EQ(ciudad->count(), 4);
  EXPECT_EQ(ciudad->itemText(1), "05001 MEDELLÍN");
  EXPECT_EQ(widget<QDateEdit>("DTP-FECHA")->date(), QDate(2024, 4, 2));
  EXPECT_EQ(widget<QDateEdit>("DTP-FECHA")->text(), "2024/04/02");

  auto* table = widget<QTableView>("TABMOV");
  // Five records: the model's title row is not among the table's rows but becomes its header.
  ASSERT_EQ(table->model()->rowCount(), 5);
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Comprobante");
  // Titles are centred unless their title cell has an alignment of its own.
  const auto alineacion = [&](int c) {
    // Keeps just the horizontal bits. The second helper below leaves the vertical ones in, as it
    // tests both.
    return table->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
           Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(alineacion(1), static_cast<int>(Qt::AlignHCenter));
  // Row 0 of the model is the title row, so this changes the header of column 1 and no data cell.
  form->grid("TABMOV").setCellAlignment(0, 1, forms::Align::Left);
  EXPECT_EQ(alineacion(1), static_cast<int>(Qt::AlignLeft));
  // Every alignment but the top-left one centres the text vertically, a
  // title's and a cell's alike.
  const auto titulo = [&] {
    return table->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
  };
  EXPECT_EQ(titulo(), static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
  form->grid("TABMOV").setCellAlignment(0, 1, forms::Align::LeftTop);
  EXPECT_EQ(titulo(), static_cast<int>(Qt::AlignLeft | Qt::AlignTop));
  // Row 1 of the model is the first record, read just below as row 0 of the table.
  form->grid("TABMOV").setCellAlignment(1, 1, forms::Align::LeftTop);
  EXPECT_EQ(table->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
            static_cast<int>(Qt::AlignLeft | Qt::AlignTop));
  // Both cells go back to the general alignment before the screenshot is taken.
  form->grid("TABMOV").setCellAlignment(1, 1, forms::Align::General);
  form->grid("TABMOV").setCellAlignment(0, 1, forms::Align::General);
  EXPECT_EQ(table->columnWidth(2), 3100 / 15);
  // Compared as text with the model's own formatting, so the table may not format the number in
  // some different way.
  EXPECT_EQ(table->model()->index(0, 3).data().toString().toStdString(),
            form->grid("TABMOV").displayText(1, 3));
  EXPECT_EQ(table->model()->index(0, 5).data(Qt::CheckStateRole).toInt(), Qt::Checked);

  // Built from the folder of the test program, so the picture's place does not depend on the
  // directory the test is started from.
  const QString shot = QCoreApplication::applicationDirPath() + "/../screenshots/FRMMUESTRA.png";
  EXPECT_TRUE(saveScreenshot(window, shot));
}

TEST_F(QtForm, AClickOnAButtonRunsItsProcedureAndItsMessageBoxAnswers) {
  auto form = openSample();
  // Set before the click, because mouseClick() returns only when the whole procedure has run, its
  // message box included.
  answerWith("Aceptar");
  QTest::mouseClick(widget<QPushButton>("CMD-GRABAR"), Qt::LeftButton);
  ASSERT_FALSE(form->log.empty());
  EXPECT_EQ(form->log.back(), "got TXT-NIT") << "the procedure moved the focus back";
  EXPECT_NE(std::find(form->log.begin(), form->log.end(), "grabar: 1"), form->log.end());
  // The model's focus moves at once, inside the procedure. The widget's may follow on a later turn
  // of the event loop, so the next check waits for it.
  EXPECT_EQ(form->focused(), &form->control("TXT-NIT"));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QApplication::focusWidget() == window->widgetOf("TXT-NIT"); }));

  QTest::mouseClick(widget<QPushButton>("CMD-SALIR"), Qt::LeftButton);
  EXPECT_FALSE(form->isOpen());
}

TEST_F(QtForm, ModelChangesReachTheWidgetsAndTypingReachesTheModel) {
  auto form = openSample();
  form->label("LBL-SALDO").setCaption("Saldo: $ 0,00");
  form->text("TXT-NOMBRE").setText("COMERCIALIZADORA ANDINA S.A.S.");
  form->control("CMD-CANCELAR").setEnabled(false);
  form->control("CHK-RETENEDOR").setVisible(false);
  form->check("CHK-ACTIVO").setValue(1);
  form->option("OPT-JURIDICA").setValue(true);
  form->combo("CBO-CIUDAD").select(3);
  form->control("TXT-DV").setRect({268, 24, 40, 21});
  form->grid("TABMOV").setTextMatrix(2, 2, "Recibo de caja abono total");
  // Needed for the list and the grid rows, which wait for a turn of the event loop.
  window->flush();
  EXPECT_EQ(widget<QLabel>("LBL-SALDO")->text(), "Saldo: $ 0,00");
  EXPECT_EQ(widget<QLineEdit>("TXT-NOMBRE")->text(), "COMERCIALIZADORA ANDINA S.A.S.");
  EXPECT_FALSE(widget<QPushButton>("CMD-CANCELAR")->isEnabled());
  EXPECT_FALSE(widget<QCheckBox>("CHK-RETENEDOR")->isVisible());
  EXPECT_TRUE(widget<QCheckBox>("CHK-ACTIVO")->isChecked());
  EXPECT_TRUE(widget<QRadioButton>("OPT-JURIDICA")->isChecked());
  EXPECT_EQ(widget<QComboBox>("CBO-CIUDAD")->currentText(), "76001 CALI");
  EXPECT_EQ(widget<QLineEdit>("TXT-DV")->width(), 40);
  EXPECT_EQ(widget<QTableView>("TABMOV")->model()->index(1, 2).data().toString(),
            "Recibo de caja abono total");

  // A date picker's check box: unticked by the user means no date.
  auto& fecha = form->datePicker("DTP-FECHA");
  fecha.setShowCheckBox(true);
  // The tick box is a child of the date widget, so it is found through it and not by a control
  // name.
  auto* marca = widget<QDateEdit>("DTP-FECHA")->findChild<QCheckBox*>();
  ASSERT_NE(marca, nullptr);
  EXPECT_TRUE(marca->isVisible());
  EXPECT_TRUE(marca->isChecked());
  QTest::mouseClick(marca, Qt::LeftButton);
  EXPECT_FALSE(fecha.checked());
  fecha.setChecked(true);
  EXPECT_TRUE(marca->isChecked());
  form->datePicker("DTP-FECHA").setDate({2025, 12, 31});
  EXPECT_EQ(widget<QDateEdit>("DTP-FECHA")->text(), "2025/12/31");

  // The frame disabled: what it holds is disabled too; enabled again, back.
  form->control("FRA-DATOS").setEnabled(false);
  // The text box's own setting is untouched. The frame's change reaches it through cascade() in
  // the window, and the same path brings it back.
  EXPECT_FALSE(widget<QLineEdit>("TXT-NIT")->isEnabled());
  form->control("FRA-DATOS").setEnabled(true);
  EXPECT_TRUE(widget<QLineEdit>("TXT-NIT")->isEnabled());

  // The user types: Change runs once per edit, and setting the text back from
  // the model raises nothing more.
  form->log.clear();
  // Two keys are two edits, so the log gets "change 8" and then "change 80". The count looks at
  // how an entry starts, so focus entries do not disturb it.
  QTest::keyClicks(widget<QLineEdit>("TXT-NIT"), "80");
  EXPECT_EQ(form->text("TXT-NIT").text(), "80");
  EXPECT_EQ(std::count_if(form->log.begin(), form->log.end(),
                          [](auto& s) { return s.rfind("change", 0) == 0; }),
            2);
  auto* ciudad = widget<QComboBox>("CBO-CIUDAD");
  ciudad->setFocus();
  // The model was put on position 3 above, so one step up gives 2, the Medellín item.
  QTest::keyClick(ciudad, Qt::Key_Up);
  EXPECT_EQ(form->combo("CBO-CIUDAD").position(), 2);
  EXPECT_EQ(form->log.back(), "ciudad 05001 MEDELLÍN");
}

// Items keep their codes at fixed positions; the widget shows the padding as a
// short gap, and a choice still hands the model the whole item.
TEST_F(QtForm, FixedPositionItemsShowTheirCodesInANarrowBox) {
  auto form = openSample();
  auto& ciudad = form->combo("CBO-CIUDAD");
  ciudad.clear();
  records::Text<64> item;
  // Positions count from 1: the name may fill 1 to 50 and the code sits at 60 to 62. The name has
  // 12 characters, so 47 blanks lie between it and the code, and the widget is expected to show
  // three of them.
  item.setSub(1, 50, "BOGOTÁ, D.C.");
  item.setSub(60, 3, "001");
  ciudad.addItem(item.trimmed());
  window->flush();
  auto* box = widget<QComboBox>("CBO-CIUDAD");
  EXPECT_EQ(box->itemText(0), "BOGOTÁ, D.C.   001");
  box->setFocus();
  // After clear() nothing is chosen, so Down takes the first item. The model must then hold the
  // item with all its blanks, or the code could no longer be read at position 60.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(ciudad.position(), 1);
  EXPECT_EQ(ciudad.text(), item.trimmed());
  EXPECT_EQ(records::Text<64>(ciudad.text()).sub(60, 3), "001");
}

// In a fixed-pitch font the padding stays, so the columns of the items line
// up under each other.
TEST_F(QtForm, FixedPositionItemsInAFixedFontKeepTheirColumns) {
  auto form = openSample();
  auto& ciudad = form->combo("CBO-CIUDAD");
  ciudad.setFont({"Courier New", 8.25});
  ciudad.clear();
  for (const char* nombre : {"BOGOTÁ, D.C.", "CALI"}) {
    records::Text<64> item;
    item.setSub(1, 50, nombre);
    item.setSub(60, 3, "001");
    ciudad.addItem(item.trimmed());
  }
  window->flush();
  auto* box = widget<QComboBox>("CBO-CIUDAD");
  // Position 60 counted from 1 is index 59 in a QString. Two names of different length with the
  // code at the same index prove that the padding was kept.
  EXPECT_EQ(box->itemText(0).indexOf("001"), 59);
  EXPECT_EQ(box->itemText(1).indexOf("001"), 59);
  // QFontInfo describes the font really in use, not the one asked for. With a proportional
  // substitute the columns would not line up.
  EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
}

// A numeric box shows its edited number without the picture's leading
// blanks, which would push the digits out of a narrow box; typing shows the
// plain number.
TEST_F(QtForm, ANumericBoxShowsItsEditedNumberWithoutLeadingBlanks) {
  auto form = openSample();
  auto& nit = form->text("TXT-NIT");
  // The picture is 15 characters wide and the edited number 11, so the model's form of it begins
  // with four blanks.
  nit.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  nit.setText("901458732");
  // The box shows the edited number only while it lacks the focus, so another box takes it first.
  widget<QLineEdit>("TXT-NOMBRE")->setFocus();
  QApplication::processEvents();
  window->flush();
  EXPECT_EQ(widget<QLineEdit>("TXT-NIT")->text(), "901,458,732");
  widget<QLineEdit>("TXT-NIT")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(widget<QLineEdit>("TXT-NIT")->text(), "901458732");
}

// A dialog that opens with its amount selected, as the register's do: what
// the user types replaces it, though the window gives the box its plain
// number only when the focus arrives.
TEST_F(QtForm, ATextTheProgramSelectedIsTypedOver) {
  auto form = std::make_shared<Form>("FRMVALOR");
  form->setSize(300, 100);
  auto& valor = form->add<TextBox>("TxtValor", {10, 10, 160, 24});
  valor.setNumeric("$$$,$$$,$$$,$$9.99");
  auto& nota = form->add<TextBox>("TxtNota", {10, 40, 160, 24});
  // Runs while the form opens, so the text is selected in the model before the widget has received
  // the focus.
  form->on(Event::Opened, [&] {
    valor.setText("0.00");
    valor.setFocus();
    valor.selectAll();
  });
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  QApplication::processEvents();
  auto* line = widget<QLineEdit>("TxtValor");
  ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }));
  EXPECT_EQ(line->selectedText(), "0.00");
  // The first key replaces the selected text and the other four add to it. If the box were
  // selected again after a key, the digits before would be lost and the text would not be the full
  // 15000.
  QTest::keyClicks(line, "15000");
  EXPECT_EQ(valor.text(), "15000");
  // Typed over, the text is the user's: going out and back in selects nothing.
  nota.setFocus();
  QApplication::processEvents();
  valor.setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(line->hasSelectedText());
}

TEST_F(QtForm, KeysFollowTheFormsRules) {
  auto form = openSample();
  form->text("TXT-NOMBRE").setFocus();
  QTest::keyClick(window->widgetOf("TXT-NOMBRE"), Qt::Key_Return);
  EXPECT_EQ(form->log.back(), "return");
  // A function key presses its button from any control.
  form->text("TXT-NIT").setText("800123456");
  // The NIT was filled in just above, so the procedure takes its short path. With an empty NIT it
  // would open a message box that nothing here answers.
  QTest::keyClick(window->widgetOf("TXT-NOMBRE"), Qt::Key_F2);
  EXPECT_EQ(form->log.back(), "grabar");
  QTest::keyClick(window->widgetOf("TXT-NOMBRE"), Qt::Key_Escape);
  EXPECT_EQ(form->log.back(), "cancelar");
  QTest::keyClick(window->widgetOf("TXT-NOMBRE"), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(form->log.back(), "nuevo");
  // Tab goes through the model's tab order.
  Control* before = form->focused();
  // Sent to whatever widget has the focus, as the window acts on a key only at the focused widget.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form->focused(), form->nextInTabOrder(before));
  // Compared through focusTarget(), since the widget that takes a control's focus need not be the
  // one that stands for the control.
  EXPECT_EQ(QApplication::focusWidget(), window->viewOf(form->focused())->focusTarget());
}

// A right click on a box whose form answers it (its own pop-up menu) reaches
// the form, and the toolkit's own Copy/Paste menu does not take it; a box
// the form does not answer keeps the toolkit's menu.
TEST_F(QtForm, ARightClickOnABoxTheFormAnswersReachesTheForm) {
  auto form = openSample();
  // The sample form has a MouseUp handler for the first box and none for the second, so the loop
  // covers both outcomes.
  for (const char* caja : {"TXT-DV", "TXT-NOMBRE"}) {
    SCOPED_TRACE(caja);
    form->log.clear();
    auto* edit = widget<QLineEdit>(caja);
    bool menuPropio = false;
    // The toolkit's menu runs its own loop: note it and close it.
    QTimer::singleShot(300, [&] {
      if (QWidget* m = QApplication::activePopupWidget()) {
        menuPropio = true;
        m->close();
      }
    });
    const QPoint en = edit->mapTo(edit->window(), edit->rect().center());
    // Sent to the native window and not to the widget, so that Qt finds the widget under the point
    // and raises the context menu itself. A simulated click sent straight to a widget brings up no
    // such menu.
    QTest::mouseClick(edit->window()->windowHandle(), Qt::RightButton, {}, en);
    // Longer than the timer's 300 milliseconds, so the check for an open menu has run before its
    // result is read and before the locals it refers to go away.
    QTest::qWait(400);
    const bool laAtiende = std::string(caja) == "TXT-DV";
    EXPECT_EQ(menuPropio, !laAtiende);
    const auto& log = form->log;
    // The right button is logged as 2. One entry, not two, shows that the event was raised once
    // although parents may receive it too.
    EXPECT_EQ(std::count(log.begin(), log.end(), "mouseup 2"), laAtiende ? 1 : 0);
  }
}

TEST_F(QtForm, MenusRaiseTheirItemsClicks) {
  auto form = openSample();
  QMenu* archivo = window->menuBar()->actions()[0]->menu();
  ASSERT_NE(archivo, nullptr);
  // Emits the signal that opening the menu would give, without putting a pop-up on the screen.
  emit archivo->aboutToShow();
  EXPECT_EQ(form->log.back(), "archivo");
  archivo->actions()[0]->trigger();
  EXPECT_EQ(form->log.back(), "nuevo");
  // The shortcut stands after a tab character in the item's text, which Qt menus show as a column
  // of its own.
  EXPECT_EQ(archivo->actions()[0]->text(), "&Nuevo\tCtrl+N");
  EXPECT_TRUE(archivo->actions()[1]->isSeparator());
  form->menu("MNU-NUEVO").setEnabled(false);
  EXPECT_FALSE(archivo->actions()[0]->isEnabled());
}

TEST_F(QtForm, GridEditsGoThroughTheEditEvents) {
  auto form = openSample();
  auto* table = widget<QTableView>("TABMOV");
  // Detalle refuses the edit in BeforeEdit; Débito takes it.
  const QModelIndex detalle = table->model()->index(0, 2);
  // A double click is a press, a release and a second press taken as the double click.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(detalle).center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(detalle).center());
  // The refused column leaves the focus on the table. An opened editor would have taken it, as the
  // next case shows.
  EXPECT_EQ(QApplication::focusWidget(), table) << "no editor opened";
  const QModelIndex debito = table->model()->index(0, 3);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(debito).center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(debito).center());
  EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "an editor opened";
  EXPECT_EQ(form->grid("TABMOV").row(), 1);
  EXPECT_EQ(form->grid("TABMOV").col(), 3);
  // Writes through the table's model and not through the open editor. BeforeEdit must not run
  // again for this, which the count of its entries confirms.
  EXPECT_TRUE(table->model()->setData(table->model()->index(0, 3), "99"));
  EXPECT_EQ(form->grid("TABMOV").textMatrix(1, 3), "99");
  EXPECT_EQ(form->log.back(), "edit 1,3");
  EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "before 1,3"), 1)
      << "BeforeEdit once per edit: when the editor opens";
  EXPECT_TRUE(
      table->model()->setData(table->model()->index(2, 5), Qt::Checked, Qt::CheckStateRole));
  // A check box column keeps its state as the text "1" or "0". Row 2 of the table is row 3 of the
  // model, whose cell started as "0", so the write did change it.
  EXPECT_EQ(form->grid("TABMOV").textMatrix(3, 5), "1");
}

// A grid's columns are dragged wider by the user unless it keeps its widths;
// rows never.
TEST_F(QtForm, GridColumnsResizeUnlessTheGridKeepsItsWidths) {
  auto form = std::make_shared<Form>("FRMANCHOS");
  form->setSize(400, 300);
  // The cast gives both pointers one type, which a braced list in a range loop needs. Both grids
  // get the same columns and rows, so only their class can make the header behave differently.
  for (Grid* g : {&form->add<Grid>("LIBRE", {0, 0, 400, 140}),
                  static_cast<Grid*>(&form->add<FixedWidthGrid>("FIJA", {0, 150, 400, 140}))}) {
    g->setCols(2);
    g->setRows(3);
  }
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  window->flush();
  EXPECT_EQ(widget<QTableView>("LIBRE")->horizontalHeader()->sectionResizeMode(1),
            QHeaderView::Interactive);
  EXPECT_EQ(widget<QTableView>("FIJA")->horizontalHeader()->sectionResizeMode(1),
            QHeaderView::Fixed);
  EXPECT_EQ(widget<QTableView>("FIJA")->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// Follows one list column from the code stored in the cell to the name shown, and back from the
// chosen name to the code.
TEST_F(QtForm, ListColumnsShowNamesAndEditCodes) {
  auto form = std::make_shared<Form>("FRMPAGOS");
  form->setSize(400, 200);
  auto& grid = form->add<Grid>("TABPAGOS", {0, 0, 400, 200});
  grid.setCols(3);
  grid.setHeader(0, "Forma de pago");
  grid.setHeader(1, "Valor");
  grid.setHeader(2, "Código interno");
  // Entries are parted by bars, each a code after the hash sign and a name after the semicolon.
  // The cell stores 02 and the table shows Cheque.
  grid.setColComboList(0, "#01;Efectivo|#02;Cheque|#03;Tarjeta");
  grid.setColHidden(2, true);
  grid.setEditable(true);
  // Tabs part the columns, so the third value goes to the hidden column. The row lands at 1 in the
  // model, under the titles.
  grid.addItem("02\t150000\tX");
  // An index that no entry has, so a missing ListClosed event cannot pass for a choice of the
  // first one.
  int elegido = -1;
  form->on("TABPAGOS", Event::ListClosed, [&](EventArgs& e) { elegido = e.listIndex; });
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  window->flush();
  auto* table = widget<QTableView>("TABPAGOS");
  EXPECT_TRUE(table->isColumnHidden(2));
  const QModelIndex cell = table->model()->index(0, 0);
  EXPECT_EQ(cell.data().toString(), "Cheque");

  QStyleOptionViewItem option;
  // The editor is made by calling the delegate directly, which lets the test go through filling it
  // and storing its value one step at a time. The test owns the widget and frees it.
  std::unique_ptr<QWidget> editor(
      table->itemDelegate()->createEditor(table->viewport(), option, cell));
  auto* names = qobject_cast<QComboBox*>(editor.get());
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->count(), 3);
  table->itemDelegate()->setEditorData(names, cell);
  EXPECT_EQ(names->currentText(), "Cheque");
  names->setCurrentIndex(2);
  // Storing the choice does two things: the cell takes the code, 03, and ListClosed reports the
  // entry's index counted from 0, which is 2 for the third.
  table->itemDelegate()->setModelData(names, table->model(), cell);
  EXPECT_EQ(grid.textMatrix(1, 0), "03");
  EXPECT_EQ(elegido, 2) << "the list closed on its third item";
  EXPECT_EQ(cell.data().toString(), "Tarjeta");

  // An entry BeforeEdit chose is the one the list opens with, for that edit only.
  grid.setEditListIndex(0);
  editor.reset(table->itemDelegate()->createEditor(table->viewport(), option, cell));
  names = qobject_cast<QComboBox*>(editor.get());
  table->itemDelegate()->setEditorData(names, cell);
  // The cell still holds 03, so the entry set beforehand wins over the stored value here. Once
  // beginEdit() starts another edit, the stored value counts again and Tarjeta is back.
  EXPECT_EQ(names->currentText(), "Efectivo");
  ASSERT_TRUE(grid.beginEdit(1, 0));
  table->itemDelegate()->setEditorData(names, cell);
  EXPECT_EQ(names->currentText(), "Tarjeta");
}

// A list column that takes typed texts opens an editable box: a text the
// list does not hold shows in its line and goes to the cell as typed.
TEST_F(QtForm, ATypedListColumnOpensAnEditableBoxThatKeepsItsText) {
  auto form = std::make_shared<Form>("FRMDRIVERS");
  form->setSize(300, 200);
  auto& grid = form->add<Grid>("TABDRV", {0, 0, 300, 200});
  grid.setCols(1);
  grid.setColComboList(0, "{A}|{B}");
  grid.setColComboTyped(0, true);
  grid.setEditable(true);
  grid.addItem("{propio}");
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  window->flush();
  auto* table = widget<QTableView>("TABDRV");
  const QModelIndex cell = table->model()->index(0, 0);
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> editor(
      table->itemDelegate()->createEditor(table->viewport(), option, cell));
  auto* box = qobject_cast<QComboBox*>(editor.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isEditable());
  ASSERT_EQ(box->count(), 2);
  table->itemDelegate()->setEditorData(box, cell);
  EXPECT_EQ(box->currentText(), "{propio}");
  // Typed and confirmed with Enter, as the window's user does.
  box->setEditText("{tecleado}");
  // By default an editable combo box adds the entered text to its list on Enter. The count that
  // stays at 2 shows that this one does not.
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box->count(), 2) << "the typed text is no item of the list";
  table->itemDelegate()->setModelData(box, table->model(), cell);
  EXPECT_EQ(grid.textMatrix(1, 0), "{tecleado}");
  // A listed entry still works after a typed one: choosing index 1 replaces the typed text in the
  // cell.
  box->setCurrentIndex(1);
  table->itemDelegate()->setModelData(box, table->model(), cell);
  EXPECT_EQ(grid.textMatrix(1, 0), "{B}");
}

TEST_F(QtForm, AGridWithoutFixedRowsShowsEveryRow) {
  auto form = std::make_shared<Form>("FRMNOTAS");
  form->setSize(300, 200);
  auto& notas = form->add<Grid>("TABNOTAS", {0, 0, 300, 200});
  notas.setCols(2);
  // Without a title row the model and the table number their rows alike, so the first note is row
  // 0 in both.
  notas.setFixedRows(0);
  notas.setRows(0);
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  // Added after the window exists, so the rows arrive through the observer's callbacks and not
  // through the first build.
  notas.addItem("Alerta\tCierre de mes pendiente");
  notas.addItem("Nota\tCopia de seguridad realizada");
  window->flush();
  auto* table = widget<QTableView>("TABNOTAS");
  ASSERT_EQ(table->model()->rowCount(), 2);
  EXPECT_EQ(table->model()->index(0, 1).data().toString(), "Cierre de mes pendiente");
  EXPECT_FALSE(table->horizontalHeader()->isVisible());
  notas.setRowCol(1, 0);
  // Row 1 in both. A fixed shift of one row, right for grids with titles, would give 0 here.
  EXPECT_EQ(table->currentIndex().row(), 1);
}

// Procedures that close their form from a control's event: the window and
// its views go while the widget's signal is still being handled.
TEST_F(QtForm, AFormClosedByItsOwnControlsEventsLeavesNothingBehind) {
  // Each round needs a new form, because the event under test closes it.
  for (const char* control : {"CHK-CIERRA", "CBO-CIERRA", "TXT-CIERRA"}) {
    auto form = std::make_shared<Form>("FRMCIERRA");
    form->setSize(300, 120);
    form->add<CheckBox>("CHK-CIERRA", {10, 10, 120, 20}).setCaption("Cerrar");
    auto& combo = form->add<ComboBox>("CBO-CIERRA", {10, 40, 120, 21});
    combo.addItem("Uno");
    combo.addItem("Dos");
    form->add<TextBox>("TXT-CIERRA", {10, 70, 120, 21});
    // The handlers hold a plain pointer. A shared_ptr stored in the form's own handlers would make
    // the form keep itself alive.
    form->on("CHK-CIERRA", Event::Click, [f = form.get()] { f->close(); });
    form->on("CBO-CIERRA", Event::SelChange, [f = form.get()] { f->close(); });
    form->on("TXT-CIERRA", Event::Change, [f = form.get()] { f->close(); });
    show(form, nullptr, false);
    window = backend.windowOf(*form);
    window->flush();
    if (std::string(control) == "CHK-CIERRA") widget<QCheckBox>(control)->click();
    // activated is the signal a user's choice gives. Changing the index from the program does not
    // emit it, so the test does so by hand.
    if (std::string(control) == "CBO-CIERRA") emit widget<QComboBox>(control)->activated(1);
    if (std::string(control) == "TXT-CIERRA") QTest::keyClicks(widget<QLineEdit>(control), "x");
    EXPECT_FALSE(form->isOpen()) << control;
    // The backend forgets the window at once, although the widget object may wait for its deferred
    // deletion, which the next line carries out before the following round.
    EXPECT_EQ(backend.windowOf(*form), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(QtForm, TimersTickWhileEnabled) {
  auto form = openSample();
  form->timer("TMR-RELOJ").setInterval(5);
  form->timer("TMR-RELOJ").setEnabled(true);
  // Waits up to a second for a timer set to 5 milliseconds, which leaves room for a slow machine.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !form->log.empty() && form->log.back() == "tick"; }, 1000));
  form->timer("TMR-RELOJ").setEnabled(false);
  form->log.clear();
  // Six intervals' worth of time. The log was cleared after the timer was disabled, so whatever is
  // found in it came too late.
  QTest::qWait(30);
  EXPECT_TRUE(form->log.empty());
}

// A form that calls another waits in a nested loop until that one closes.
class FRMLLAMA : public Form {
 public:
  std::string answer;
  FRMLLAMA() : Form("FRMLLAMA") {
    setSize(300, 120);
    add<CommandButton>("CMD-BUSCAR", {10, 10, 120, 28}).setCaption("&Buscar");
    on("CMD-BUSCAR", Event::Click, [this] {
      auto called = std::make_shared<Form>("FRMBUSCA");
      called->setSize(200, 100);
      called->add<TextBox>("TXT-CODIGO", {10, 10, 100, 21});
      // Set before call(), which does not return while the called form is open. The timer fires
      // inside the nested loop and plays the user who fills in the code and closes.
      QTimer::singleShot(0, [called] {
        called->text("TXT-CODIGO").setText("0001");
        called->close();
      });
      call(called);
      // The called form is closed by now but still held by the local shared_ptr, so its controls
      // can be read.
      answer = called->text("TXT-CODIGO").text();
    });
  }
};

TEST_F(QtForm, ACallReturnsWhenTheCalledFormCloses) {
  auto form = std::make_shared<FRMLLAMA>();
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  // The click returns after the whole handler has run, nested loop included, so the answer is
  // already there.
  QTest::mouseClick(widget<QPushButton>("CMD-BUSCAR"), Qt::LeftButton);
  EXPECT_EQ(form->answer, "0001");
  EXPECT_TRUE(form->isOpen());
}

TEST_F(QtForm, AGridOfAHundredThousandRowsOpensAndScrolls) {
  auto form = std::make_shared<Form>("FRMGRANDE");
  form->setSize(500, 400);
  auto& grid = form->add<Grid>("TABDATOS", {0, 0, 500, 400});
  grid.setCols(3);
  grid.setHeader(0, "Código");
  grid.setHeader(1, "Producto");
  grid.setHeader(2, "Saldo");
  QElapsedTimer clock;
  clock.start();
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  // Filled after opening, row by row, the way the forms fill their lists.
  grid.setRows(1);
  for (int r = 1; r <= 100000; ++r) {
    // Growing one row at a time tells the window of each insertion. If each one made the table
    // take in all its rows anew, the work would rise with the square of the row count, and the
    // time limit at the end would catch it.
    grid.setRows(r + 1);
    grid.setTextMatrix(r, 0, std::to_string(r));
    grid.setTextMatrix(r, 1, "Producto " + std::to_string(r));
    grid.setTextMatrix(r, 2, std::to_string(r * 3));
  }
  grid.setRowHidden(5, true);
  window->flush();
  auto* table = widget<QTableView>("TABDATOS");
  ASSERT_EQ(table->model()->rowCount(), 100000);
  // Row 5 of the model is row 4 of the table, and hidden rows still count in rowCount().
  EXPECT_TRUE(table->isRowHidden(4));
  grid.setRowHidden(5, false);
  window->flush();
  EXPECT_FALSE(table->isRowHidden(4));
  // The last record is row 100000 in the model and 99999 in the table.
  grid.setRowCol(100000, 1);
  EXPECT_EQ(table->currentIndex().row(), 99999);
  EXPECT_EQ(table->model()->index(99999, 1).data().toString(), "Producto 100000");
  QApplication::processEvents();
  // A wide limit, meant to catch a change in the order of growth and not small differences in
  // speed.
  EXPECT_LT(clock.elapsed(), 20000);
}

// A seller's code checked on leaving its box, as the capture forms check it.
// The check gives up refusing after a few rounds, so a loop ends the test
// instead of hanging it.
class FRMVENDEDOR : public Form {
 public:
  int avisos = 0;
  FRMVENDEDOR() : Form("FRMVENDEDOR") {
    setSize(320, 140);
    add<TextBox>("txtVen", {10, 10, 120, 21});
    add<TextBox>("TxtProy", {10, 40, 120, 21});
    add<CommandButton>("CMD-SALIR", {10, 90, 100, 30}).setCaption("&Salir");
    // Only the code "1" is accepted. A refusal shows the message and asks for the focus back,
    // which is the pattern that can loop: the box that opens and closes moves the focus again and
    // could raise this event once more.
    on("txtVen", Event::LostFocus, [this] {
      if (text("txtVen").text() == "1" || avisos >= 6) return;
      ++avisos;
      msgBox("** No Existe el Tercero **", "Teskal - Valida Campo Registro", mb::kCritical);
      text("txtVen").setFocus();
    });
    on("CMD-SALIR", Event::Click, [this] { close(); });
  }
};

TEST_F(QtForm, ARefusedCodeIsToldOnceWhateverDismissesTheMessage) {
  auto form = std::make_shared<FRMVENDEDOR>();
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  // Qt gives focus events only in an active window, and this test rests on them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* ven = widget<QLineEdit>("txtVen");
  auto* proy = widget<QLineEdit>("TxtProy");
  auto* salir = widget<QPushButton>("CMD-SALIR");

  // Each box that shows is dismissed as the user did: Enter, Escape, the button, the close box.
  int dismissals = 0;
  // The timer keeps running while a message box blocks its caller, since the box's own loop serves
  // it. A tick that finds no box on the screen does nothing and uses up no turn.
  QTimer dismiss;
  dismiss.setInterval(10);
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // The four rounds go through the four ways of dismissal in turn; a fifth box, the one met on
    // leaving, starts over with Enter.
    switch (dismissals++ % 4) {
      case 0:
        QTest::keyClick(box, Qt::Key_Return);
        break;
      case 1:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
      case 2:
        box->buttons().front()->click();
        break;
      default:
        box->close();
    }
  });
  dismiss.start();

  for (int round = 0; round < 4; ++round) {
    const int before = form->avisos;
    QTest::mouseClick(ven, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->focused() == &form->control("txtVen"); }));
    // Two digits are typed in each round, so the text can never be the single "1" that the check
    // accepts.
    QTest::keyClicks(ven, QString::number(70 + round));
    // The press moves the focus; the message box holds the window when the
    // button comes up, so the release reaches no box.
    QTest::mousePress(proy, Qt::LeftButton);
    // The point lies clear of both boxes and of the button, so the release counts as a click on
    // nothing but the form.
    QTest::mouseRelease(window->client(), Qt::LeftButton, {}, QPoint(300, 130));
    // Gives the dismissing timer and the posted focus moves time to finish, so that a second
    // message, if one were raised, would be counted.
    QTest::qWait(150);
    EXPECT_EQ(form->avisos, before + 1) << "round " << round;
    EXPECT_EQ(form->focused(), &form->control("txtVen")) << "round " << round;
    // The model and the widget are checked apart, because the widget gets the focus back by a
    // posted call after the procedure ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ven; }))
        << "round " << round;
    // The same code again: the user moves on.
    QTest::mouseClick(proy, Qt::LeftButton);
    QTest::qWait(50);
    // Leaving with the refused code unchanged shows no second message and lets the focus go.
    EXPECT_EQ(form->avisos, before + 1) << "round " << round;
    EXPECT_EQ(form->focused(), &form->control("TxtProy")) << "round " << round;
  }

  // With a refused code in the box, the Salir button still closes the form.
  QTest::mouseClick(ven, Qt::LeftButton);
  QTest::keyClicks(ven, "9");
  QTest::mouseClick(salir, Qt::LeftButton);
  QTest::qWait(100);
  // The first click may be spent on the message, which comes up when the press takes the focus
  // from the box. The second one then finds nothing in its way.
  if (form->isOpen()) QTest::mouseClick(salir, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isOpen(); }, 1000));
  // One message for each of the four rounds and one on leaving. This is below the handler's own
  // limit of 6, so the limit did not produce the number.
  EXPECT_EQ(form->avisos, 5);
}

// In a box the editing keys edit, except one the form's menu gives an item
// (a capture's Ctrl+Z copies the header's value): that item runs instead.
TEST_F(QtForm, InABoxTheEditingKeysEditUnlessTheMenuTakesThem) {
  auto form = std::make_shared<Form>("FRMEDICION");
  form->setSize(300, 120);
  form->add<MenuBar>("MNU");
  form->addMenu("MNU-EDICION", "&Edición", "MNU");
  std::vector<std::string> ran;
  form->addMenu("MnuCZ", "Copiar Dato de Cabecera", "MNU-EDICION").setShortcut('Z', shift::kCtrl);
  form->on("MnuCZ", Event::Click, [&ran] { ran.push_back("MnuCZ"); });
  form->add<TextBox>("TxtConcepto", {10, 10, 200, 21});
  form->add<CheckBox>("CHK-MARCA", {10, 40, 100, 20}).setCaption("Marca");
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* box = widget<QLineEdit>("TxtConcepto");
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClicks(box, "Venta de contado");
  // Select all and cut empty the box and fill the clipboard; pasting twice then gives the text two
  // times over. The menu must have run nothing by that point.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->text("TxtConcepto").text(), "");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->text("TxtConcepto").text(), "Venta de contadoVenta de contado");
  EXPECT_TRUE(ran.empty());
  // The menu owns this key. If the box saw it as well, it would undo the last paste and the text
  // would be shorter.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<std::string>{"MnuCZ"});
  EXPECT_EQ(form->text("TxtConcepto").text(), "Venta de contadoVenta de contado")
      << "the box undid nothing";

  // Outside a box the menu's key runs its item all the same.
  auto* marca = widget<QCheckBox>("CHK-MARCA");
  marca->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->focused() == &form->control("CHK-MARCA"); }));
  QTest::keyClick(marca, Qt::Key_Z, Qt::ControlModifier);
  // The second entry comes from the check box, which has no editing keys to compete with the menu.
  EXPECT_EQ(ran, (std::vector<std::string>{"MnuCZ", "MnuCZ"}));
}

// A label laid over part of a button, added after it, is drawn under it as
// the form's drawn controls are: the button keeps its clicks where it shows;
// the label keeps its own where nothing lies over it.
TEST_F(QtForm, AButtonTakesItsClicksWhereALabelLiesUnderIt) {
  auto form = std::make_shared<Form>("FRMCAPAS");
  form->setSize(400, 120);
  std::vector<std::string> ran;
  form->add<PictureButton>("CMD-NUEVO", {250, 60, 40, 30}).setToolTip("Nuevo");
  form->add<Label>("LBLVERSION", {5, 60, 300, 17}).setCaption("Versión 1");
  for (const char* c : {"CMD-NUEVO", "LBLVERSION"})
    form->on(c, Event::Click, [&ran, c] { ran.push_back(c); });
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QWidget* boton = window->widgetOf("CMD-NUEVO");
  QWidget* etiqueta = window->widgetOf("LBLVERSION");
  // In form coordinates the first point is (270, 65), where the label and the button overlap; the
  // second is (270, 85), on the button below the label; the third is (25, 68), on the label alone.
  // The clicks go to the native window, so Qt picks the topmost widget itself.
  for (QPoint en : {boton->mapTo(window, QPoint(20, 5)), boton->mapTo(window, QPoint(20, 25)),
                    etiqueta->mapTo(window, QPoint(20, 8))})
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, en);
  EXPECT_EQ(ran, (std::vector<std::string>{"CMD-NUEVO", "CMD-NUEVO", "LBLVERSION"}));
  form->close();
}

// The company list shows each company's colour as a swatch of that colour.
TEST_F(QtForm, ACellPaintedInItsOwnColourStaysASwatchWhenSelected) {
  auto form = std::make_shared<Form>("FRMCOLORES");
  form->setSize(300, 120);
  auto& grid = form->add<Grid>("TABMOV", {0, 0, 300, 120});
  grid.setCols(2);
  grid.setRows(2);
  grid.setFixedRows(1);
  grid.setSelectionMode(Grid::SelectionMode::ByRow);
  grid.setHeader(0, "Nombre de la Compañía");
  grid.setHeader(1, "Color");
  grid.setColWidth(1, 1500);
  grid.setTextMatrix(1, 0, "COMERCIAL ANDINA");
  grid.setTextMatrix(1, 1, "15787740");
  const int swatch = 0xDCE6F0;
  // Text and background get the same colour, so the number in the cell cannot be read. A selection
  // painted over the cell would change one of the two and bring it out.
  grid.setCellBackColor(1, 1, swatch);
  grid.setCellForeColor(1, 1, swatch);
  grid.setRow(1);
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* table = widget<QTableView>("TABMOV");
  // Makes sure that the row really is selected; otherwise the pixel check would pass without
  // testing anything.
  ASSERT_TRUE(table->selectionModel()->isRowSelected(0, {}));
  const QImage picture = table->viewport()->grab().toImage();
  // Two pixels less on each side leave out the grid lines and the frame of the cell.
  const QRect cell = table->visualRect(table->model()->index(0, 1)).adjusted(2, 2, -2, -2);
  ASSERT_FALSE(cell.isEmpty());
  int other = 0;
  // A picture from a high density screen has more pixels than the viewport has units, so each
  // point is scaled: at a ratio of two, x 100 in the viewport reads pixel 200.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (picture.pixelColor(x * picture.width() / table->viewport()->width(),
                             y * picture.height() / table->viewport()->height()) != toColor(swatch))
        ++other;
  EXPECT_EQ(other, 0) << "neither the number nor the selection shows";
}

// A list chosen by rows: the rows the user clicks, with Ctrl and Shift, are
// the rows the form's processes take.
TEST_F(QtForm, TheRowsChosenInAListAreTheFormsSelectedRows) {
  auto form = std::make_shared<Form>("FRMVENTAS");
  form->setSize(300, 200);
  auto& grid = form->add<Grid>("TABMOV", {0, 0, 300, 200});
  grid.setCols(2);
  grid.setRows(5);
  grid.setFixedRows(1);
  grid.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int r = 1; r < 5; ++r) grid.setTextMatrix(r, 0, std::to_string(50000 + r));
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* table = widget<QTableView>("TABMOV");
  // Takes the row as the model numbers it and turns it into the table's, one less because of the
  // title row. The flush lets the selection reach both sides before the next check.
  const auto clic = [&](int fila, Qt::KeyboardModifiers teclas) {
    const QRect celda = table->visualRect(table->model()->index(fila - 1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, teclas, celda.center());
    window->flush();
  };
  clic(1, Qt::NoModifier);
  EXPECT_EQ(grid.selectedRows(), std::vector<int>{1});
  clic(3, Qt::ControlModifier);
  EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 3}));
  QTest::qWait(50);  // the view takes the model's selection back on its next turn
  // Row 1 of the table is row 2 of the model, which lies between the two clicked rows. Ctrl adds
  // single rows and must not fill the gap.
  EXPECT_FALSE(table->selectionModel()->isRowSelected(1, {})) << "the row between is not chosen";
  EXPECT_TRUE(table->selectionModel()->isRowSelected(2, {}));
  // Shift starts from row 3, the last one clicked, and replaces what was chosen, so row 1 drops
  // out.
  clic(4, Qt::ShiftModifier);
  EXPECT_EQ(grid.selectedRows(), (std::vector<int>{3, 4})) << "Shift runs from the last row chosen";
  clic(2, Qt::NoModifier);
  EXPECT_EQ(grid.selectedRows(), std::vector<int>{2}) << "a plain click chooses that row alone";

  // The right button on a chosen row reaches the form (its pop-up menu),
  // the rows still chosen.
  clic(4, Qt::ControlModifier);
  std::vector<int> botones;
  form->on("TABMOV", Event::MouseUp, [&](EventArgs& e) { botones.push_back(e.button); });
  // Row 3 of the table is row 4 of the model, one of the two rows chosen at this moment.
  const QRect celda = table->visualRect(table->model()->index(3, 0));
  QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
  window->flush();
  EXPECT_EQ(botones, std::vector<int>{mouse::kRight});
  EXPECT_EQ(grid.selectedRows(), (std::vector<int>{2, 4}));

  // A quick click, its press and release in one millisecond and at one
  // address (as a tap or a program's input sends them), is still a click.
  alignas(QMouseEvent) unsigned char lugar[sizeof(QMouseEvent)];
  // Both events are built in the same buffer with the same time, so they differ only in their
  // type. Were the window to tell repeats by address and time alone, it would drop the release as
  // already seen.
  for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    auto* e = new (lugar) QMouseEvent(
        tipo, QPointF(celda.center()), table->viewport()->mapToGlobal(QPointF(celda.center())),
        Qt::RightButton, tipo == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
        Qt::NoModifier);
    e->setTimestamp(424242);
    QApplication::sendEvent(table->viewport(), e);
    // An object placed in a buffer is not destroyed by itself, so this is done by hand before the
    // next event takes its place.
    e->~QMouseEvent();
  }
  EXPECT_EQ(botones, (std::vector<int>{mouse::kRight, mouse::kRight}));
}

// A box with an edit mask drops, key by key, what does not fit its position,
// as the driver refuses it, and puts in the mask's own characters where a
// digit comes at their place.
TEST_F(QtForm, AnEditMaskTakesOnlyTheKeysThatFit) {
  auto form = std::make_shared<Form>("FRMMASCARAS");
  form->setSize(300, 100);
  form->add<TextBox>("TXT-ANO", {10, 10, 60, 21}).setEditMask("9999");
  form->add<TextBox>("TXT-FECHA", {10, 40, 120, 21}).setEditMask("9999/99/99");
  form->add<TextBox>("TXT-HORA", {150, 10, 60, 21}).setEditMask("99.99");
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  // From "20a245" the letter is dropped and the last 5 finds no place left, which gives 2024. In
  // "2025-0x5/07" the hyphen and the x are dropped and the mask supplies its own slash when the 0
  // arrives. "1730" gets its point in the same way.
  const struct {
    const char* control;
    const char* typed;
    const char* text;
  } cases[] = {{"TXT-ANO", "20a245", "2024"},
               {"TXT-FECHA", "2025-0x5/07", "2025/05/07"},
               {"TXT-HORA", "1730", "17.30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* w = window->widgetOf(c.control);
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QTest::keyClicks(w, c.typed);
    EXPECT_EQ(form->text(c.control).text(), c.text);
  }
}

// A grid's masked column opens an editor that shows the mask's places and
// drops what does not fit, as the driver refuses it; other columns' take all.
TEST_F(QtForm, AMaskedGridColumnsEditorTakesOnlyTheKeysThatFit) {
  auto form = std::make_shared<Form>("FRMRUTAS");
  form->setSize(400, 200);
  auto& grid = form->add<Grid>("TABRUTA", {0, 0, 400, 200});
  grid.setCols(2);
  grid.setHeader(0, "Origen");
  grid.setHeader(1, "Fecha");
  grid.setColEditMask(1, "9999/99/99");
  grid.setEditable(true);
  // The text ends in a tab, so the date cell starts empty and the editor has nothing but its
  // placeholder to show.
  grid.addItem("BOG\t");
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  window->flush();
  auto* table = widget<QTableView>("TABRUTA");
  QStyleOptionViewItem option;
  // The placeholder has an underscore for each digit and the mask's own slashes. The last case is
  // the column without a mask, where the placeholder is empty and the hyphen stays in the text.
  const struct {
    int col;
    const char* placeholder;
    const char* typed;
    const char* text;
  } cases[] = {{1, "____/__/__", "2025-0x5/07", "2025/05/07"},
               {1, "____/__/__", "20250507", "2025/05/07"},
               {0, "", "BOG-1", "BOG-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    // Each case gets a new editor, so no text is left over from the case before.
    std::unique_ptr<QWidget> editor(table->itemDelegate()->createEditor(
        table->viewport(), option, table->model()->index(0, c.col)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->placeholderText().toStdString(), c.placeholder);
    QTest::keyClicks(line, c.typed);
    EXPECT_EQ(line->text().toStdString(), c.text);
  }
}

// A mouse click on a date picker is its Click, as the driver's click is.
TEST_F(QtForm, AMouseClickOnADatePickerIsItsClick) {
  auto form = std::make_shared<Form>("FRMFECHAS");
  form->setSize(300, 100);
  form->add<DatePicker>("DTP-FECHA", {10, 10, 120, 21}).setDate({2024, 4, 2});
  int clics = 0;
  form->on("DTP-FECHA", Event::Click, [&clics] { ++clics; });
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* date = qobject_cast<QDateEdit*>(window->widgetOf("DTP-FECHA"));
  ASSERT_NE(date, nullptr);
  // The mouse lands on the line edit inside the date widget, which is no control by itself. The
  // window climbs from it to the picker's view.
  QLineEdit* line = date->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  // Five pixels from the left edge is on the text, away from the arrow that opens the calendar.
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(5, line->height() / 2));
  // Exactly one: the press and the release may pass through several nested widgets, yet they must
  // not add up to more clicks.
  EXPECT_EQ(clics, 1);
  // The click alone leaves the date as it was.
  EXPECT_EQ(form->datePicker("DTP-FECHA").date().text(), "2024/04/02");
}

// Digits typed over a date take the place of those shown, from Home or from
// where the cursor was put, in a date picker and in a date box alike.
TEST_F(QtForm, DigitsTypedOverADateReplaceIt) {
  auto form = std::make_shared<Form>("FRMFECHAS");
  form->setSize(300, 100);
  form->add<DatePicker>("DTP-FECHA", {10, 10, 120, 21}).setDate({2024, 4, 2});
  auto& caja = form->add<TextBox>("TXT-CORTE", {10, 40, 120, 21});
  caja.setDateMode(true);
  caja.setText("2026/12/29");
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  struct Case {
    const char* control;
    int cursor;  // where the cursor goes before typing
    const char* typed;
    const char* date;
  };
  // The order matters, as each case starts from the date the one before it left. With 2025/03/07
  // in the picker, 17 typed at cursor 8 makes it 2025/03/17, and 11 at cursor 5 then makes it
  // 2025/11/17. In the text box, a single 1 at cursor 8 turns 28 into 18 and keeps the second
  // digit.
  const Case cases[] = {
      {"DTP-FECHA", 0, "20250115", "2025/01/15"}, {"DTP-FECHA", 0, "2025/03/07", "2025/03/07"},
      {"DTP-FECHA", 8, "17", "2025/03/17"},       {"DTP-FECHA", 5, "11", "2025/11/17"},
      {"TXT-CORTE", 0, "20250115", "2025/01/15"}, {"TXT-CORTE", 0, "2024/02/28", "2024/02/28"},
      {"TXT-CORTE", 8, "1", "2024/02/18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.typed);
    QWidget* w = window->widgetOf(c.control);
    auto* date = qobject_cast<QDateEdit*>(w);
    // A picker has its line edit inside it, while a text box in date mode is a line edit itself.
    QLineEdit* line = date ? date->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(w);
    ASSERT_NE(line, nullptr);
    w->setFocus();
    if (c.cursor == 0)
      QTest::keyClick(w, Qt::Key_Home);
    else
      line->setCursorPosition(c.cursor);  // where a click puts it
    QTest::keyClicks(w, c.typed);
    if (date)
      EXPECT_EQ(form->datePicker(c.control).date().text(), c.date);
    else
      EXPECT_EQ(form->text(c.control).text(), c.date);
  }
}

// A picker whose format shows a time edits the date and the time in one box;
// the time typed reaches the picker.
TEST_F(QtForm, ATimedPickerEditsTheDateAndTheTime) {
  auto form = std::make_shared<Form>("FRMHORA");
  form->setSize(300, 100);
  auto& dtp = form->add<DatePicker>("DTP-ENTREGA", {10, 10, 160, 21});
  dtp.setFormat("yyyy/MM/dd - HH:mm");
  dtp.setDate({2024, 4, 2});
  dtp.setTime(8, 0);
  show(form, nullptr, false);
  window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* edit = qobject_cast<QDateTimeEdit*>(window->widgetOf("DTP-ENTREGA"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "2024/04/02 - 08:00");
  QLineEdit* line = edit->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  edit->setFocus();
  // In "2024/04/02 - 08:00" the date takes indexes 0 to 9 and the separator 10 to 12, so 13 is the
  // first digit of the hour.
  line->setCursorPosition(13);  // where a click on the hours puts it
  QTest::keyClicks(edit, "1430");
  // The four digits pass over the colon: 14 goes to the hour and 30 to the minute. Joined as 14 *
  // 100 + 30 they read 1430.
  EXPECT_EQ(dtp.value() + " " + std::to_string(dtp.hour() * 100 + dtp.minute()), "2024/04/02 1430");
  dtp.setTime(17, 5);
  window->flush();
  // The other direction: a time set by the program shows in the box with its minute filled up to
  // two digits.
  EXPECT_EQ(edit->text(), "2024/04/02 - 17:05");
}

}  // namespace
}  // namespace teskal::qt
