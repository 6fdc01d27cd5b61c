// The controls beyond the everyday ones: tabs, trees, check lists, pictures,
// the animated toolbar, pop-up menus and the mouse.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QTreeWidget>

#include "platform/qt/animated_image_button.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"

namespace teskal::qt {
namespace {

using namespace teskal::forms;

// Pictures for the buttons: a rounded tile with a letter, one per frame.
std::string drawPicture(const QTemporaryDir& dir, const QString& name, QColor colour,
                        const QString& letter, int frames, QSize size) {
  // The frames lie side by side in one strip: three frames of 80 by 90 give an image 240 wide and
  // 90 high. A new QImage holds undefined pixels, so it must be filled before anything is drawn on
  // it.
  QImage strip(size.width() * frames, size.height(), QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int f = 0; f < frames; ++f) {
    // Each frame's tile sits one pixel further right and one higher, so that the frames differ. At
    // 80 by 90 the tile is 64 by 62: frame 0 starts at (8, 6), frame 1 at (89, 5) and frame 2 at
    // (170, 4). The last ends at x 234, still inside its own frame.
    const QRectF tile(f * size.width() + 8 + f, 6 - f, size.width() - 16, size.height() - 28);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(tile, 12, 12);
    p.setPen(Qt::white);
    QFont font("DejaVu Sans");
    font.setPixelSize(size.height() / 3);
    font.setBold(true);
    p.setFont(font);
    p.drawText(tile, Qt::AlignCenter, letter);
  }
  // The painter is ended first, so that no painting is still under way when the image is written
  // out.
  p.end();
  const QString path = dir.filePath(name + ".png");
  // The picture goes into the temporary directory, which is removed with its contents when the
  // QTemporaryDir is destroyed. The returned path therefore holds only as long as that directory
  // lives.
  strip.save(path);
  return path.toStdString();
}

// The form most of these tests drive. Its constructor builds the controls, and its handlers write
// what happened into a log, so a test acts on a widget or on the model and then compares the log's
// text and order.
class FRMCONSULTA : public Form {
 public:
  // One entry for each logged event, oldest first. Tests look at the last entries or clear the log
  // before they act.
  std::vector<std::string> log;
  // Negative until the first move over LBL-ZONA, so a test can tell that the handler ran.
  int mouseX = -1, mouseY = -1;

  explicit FRMCONSULTA(const QTemporaryDir& art) : Form("FRMCONSULTA") {
    setCaption("Teskal - Consulta de Cuentas");
    setSize(720, 500);
    struct Tool {
      const char* name;
      const char* letter;
      QColor colour;
      const char* tip;
    } tools[] = {
        {"CMD-MAESTROS", "M", QColor(0x2B, 0x6C, 0xB0), "Mantenimiento de datos maestros"},
        {"CMD-MOVCTB", "C", QColor(0x2F, 0x85, 0x5A), "Comprobantes contables"},
        {"CMD-MOVTES", "T", QColor(0xB7, 0x79, 0x1F), "Comprobantes de Tesorería"},
        {"CMD-REPORTES", "R", QColor(0x8E, 0x44, 0xAD), "Reportes del Sistema TeskalERP"},
    };
    int left = 10;
    // Buttons are 80 wide and placed every 86, which leaves a gap of 6: they start at 10, 96, 182
    // and 268. The loop leaves 354 in the variable for the button without art that follows.
    for (const Tool& t : tools) {
      auto& b = add<AnimatedButton>(t.name, {left, 8, 80, 90});
      // The frame count is given twice, once to draw the strip and once to cut it up; the two must
      // agree or the frames are cut in the wrong places.
      b.setAnimation(drawPicture(art, t.name, t.colour, t.letter, 3, {80, 90}), 3, 5);
      b.setToolTip(t.tip);
      left += 86;
    }
    // This button gets no picture on purpose: the animated button test expects its tip to serve as
    // its caption.
    add<AnimatedButton>("CMD-SINARTE", {left, 8, 80, 90}).setToolTip("Nómina");

    auto& buscar = add<PictureButton>("CMD-BUSCAR", {560, 20, 70, 60});
    buscar.setPictures(drawPicture(art, "buscar", QColor(0x4A, 0x55, 0x68), "?", 1, {70, 60}));
    buscar.setToolTip("Buscar cuenta");
    add<PictureButton>("CMD-OPCIONES", {636, 20, 74, 60}).setCaption("&Opciones");

    auto& paginas = add<TabControl>("TAB-DATOS", {10, 108, 700, 330});
    paginas.addTab("Plan de &cuentas");
    // addTab returns the new tab's index, here 1, which is what the hint is attached to.
    paginas.setTabToolTip(paginas.addTab("&Terceros"), "Los terceros de la empresa");
    paginas.addTab("O&pciones");
    // Place names the container and the page, counted from 0, so the tab control has to be there
    // before the controls put on it.
    auto& puc = add<TreeView>("TRV-PUC", {10, 34, 330, 284}, Place("TAB-DATOS", 0));
    struct Node {
      const char* key;
      const char* text;
      const char* parent;
    } nodes[] = {
        {"1", "1 ACTIVO", ""},
        {"11", "11 DISPONIBLE", "1"},
        {"1105", "1105 CAJA", "11"},
        {"110505", "110505 CAJA GENERAL", "1105"},
        {"110510", "110510 CAJAS MENORES", "1105"},
        {"1110", "1110 BANCOS", "11"},
        {"13", "13 DEUDORES", "1"},
        {"2", "2 PASIVO", ""},
        {"3", "3 PATRIMONIO", ""},
        {"4", "4 INGRESOS", ""},
    };
    // The array lists each parent ahead of its children, so the parent key is already in the tree
    // when a child names it. An empty parent makes a top node, of which there are four.
    for (const Node& n : nodes) puc.addNode(n.key, n.text, n.parent, 1, 2, 3);
    // With these three open, all ten nodes are on show. The mouse test relies on it, since it
    // clicks node 11 where it is drawn.
    for (const char* k : {"1", "11", "1105"}) puc.setExpanded(k, true);
    add<Label>("LBL-CUENTA", {356, 40, 80, 17}, Place("TAB-DATOS", 0)).setCaption("Cuenta");
    add<TextBox>("TXT-CUENTA", {440, 36, 140, 21}, Place("TAB-DATOS", 0));
    auto& ayuda = add<Label>("LBL-AYUDA", {356, 70, 330, 60}, Place("TAB-DATOS", 0));
    ayuda.setCaption("Seleccione una cuenta del plan para ver su saldo y sus movimientos del año.");
    ayuda.setForeColor(0x5A6472);
    auto& logo = add<PictureBox>("PIC-LOGO", {356, 150, 140, 110}, Place("TAB-DATOS", 0));
    logo.setPicture(drawPicture(art, "logo", QColor(0x1F, 0x4E, 0x79), "T", 1, {140, 110}));
    logo.setBorder(false);

    auto& terceros = add<ListBox>("LST-TERCEROS", {10, 34, 330, 284}, Place("TAB-DATOS", 1));
    terceros.setCheckBoxes(true);
    // With check boxes, a ticked row counts as a selected one, and several may be ticked at once.
    // The tests read the ticks through selected() and selectedCount().
    terceros.setMultiSelect(true);
    for (const char* t :
         {"800123456 COMERCIALIZADORA ANDINA S.A.S.", "900456789 TRANSPORTES DEL VALLE LTDA",
          "79123456 PEDRO PÉREZ", "52987654 MARÍA GÓMEZ"})
      terceros.addItem(t);
    add<MonthCalendar>("CAL-CORTE", {10, 34, 260, 190}, Place("TAB-DATOS", 2))
        .setDate({2024, 4, 2});
    add<CheckBox>("CHK-CERRADOS", {290, 40, 200, 20}, Place("TAB-DATOS", 2))
        .setCaption("Incluir períodos cerrados");
    auto& nivel = add<ScrollBar>("HSB-NIVEL", {290, 80, 200, 18}, Place("TAB-DATOS", 2));
    // The range starts at 1, so a single step up from the start is expected to give 2.
    nivel.setRange(1, 6);
    auto& clase = add<ComboBox>("CBO-CLASE", {290, 110, 200, 21}, Place("TAB-DATOS", 2));
    for (const char* c : {"Activo", "Pasivo", "Patrimonio", "Ingresos", "Gastos", "Costos"})
      clase.addItem(c);

    auto& avance = add<ProgressBar>("PRB-AVANCE", {10, 446, 700, 16});
    avance.setValue(65);
    add<StatusBar>("STB-ESTADO").setSimpleText("Listo");

    add<Label>("LBL-ZONA", {230, 466, 260, 17}).setCaption("Pase el ratón por aquí");
    // The two entries name MNU-POPUP as their parent. Their order matters, because the menu test
    // picks the second one by its index.
    addMenu("MNU-POPUP", "Acciones");
    addMenu("MNU-VER", "&Ver movimientos", "MNU-POPUP");
    addMenu("MNU-EXPORTAR", "&Exportar", "MNU-POPUP");

    // The log entry is written before play() is called, so "click" comes ahead of "playend"
    // however soon the animation ends.
    on("CMD-MAESTROS", Event::Click, [this] {
      log.push_back("click");
      animatedButton("CMD-MAESTROS").play();
    });
    on("CMD-MAESTROS", Event::PlayEnd, [this] { log.push_back("playend"); });
    // The entry after popupMenu() marks the moment the call returns. A chosen item's own entry
    // must therefore come before it in the log.
    on("CMD-OPCIONES", Event::Click, [this] {
      popupMenu("MNU-POPUP");
      log.push_back("after popup");
    });
    on("MNU-EXPORTAR", Event::Click, [this] { log.push_back("exportar"); });
    // By the time this runs the model already holds the new page, so the old one has to come from
    // the event: going from the first to the second page logs "tab 0>1".
    on("TAB-DATOS", Event::Click, [this](EventArgs& e) {
      log.push_back("tab " + std::to_string(e.previousTab) + ">" +
                    std::to_string(tabs("TAB-DATOS").current()));
    });
    // The node is looked up by the key the event carries, and its text is copied into the account
    // box, so one click shows in the log and in another control.
    on("TRV-PUC", Event::NodeClick, [this](EventArgs& e) {
      log.push_back("node " + e.nodeKey);
      text("TXT-CUENTA").setText(tree("TRV-PUC").node(e.nodeKey)->text);
    });
    on("TRV-PUC", Event::Click, [this] { log.push_back("tree click"); });
    on("HSB-NIVEL", Event::Change,
       [this] { log.push_back("nivel " + std::to_string(scrollBar("HSB-NIVEL").value())); });
    on("LBL-ZONA", Event::MouseMove, [this](EventArgs& e) {
      mouseX = e.x;
      mouseY = e.y;
    });
  }
};

// Gives each test a fresh backend and a shown form. A test reaches the model through form and the
// Qt widgets through widget(), and calls window->flush() between a change to the model and a look
// at the widgets where the change is not expected at once.
class QtControls : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_shared<FRMCONSULTA>(art);
    // The form is shown before its window is asked for. The wait for exposure then makes sure the
    // window is really on the screen before a test clicks or grabs it. A failed ASSERT here makes
    // GoogleTest skip the test's body, while TearDown still runs.
    show(form, nullptr, false);
    window = backend.windowOf(*form);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->flush();
  }
  void TearDown() override {
    // Forms are closed while the backend still lives. Qt carries out deleteLater() only from an
    // event loop, and none runs between tests, so the pending deletions are sent by hand.
    for (const auto& f : openForms()) f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Finds a control's widget by name and checks its Qt class. It uses EXPECT because ASSERT works
  // only in functions returning void; on a mismatch the test is marked failed and the caller gets
  // null.
  template <class W>
  W* widget(const char* name) {
    auto* w = qobject_cast<W*>(window->widgetOf(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Declared first and so destroyed last, after the form and the picture directory.
  QtBackend backend;
  QTemporaryDir art;
  std::shared_ptr<FRMCONSULTA> form;
  // Not owned here: it is looked up from the backend in SetUp and must not be used once the form
  // is closed.
  FormWindow* window = nullptr;
};

TEST_F(QtControls, TabsShowOnlyTheCurrentPage) {
  auto* bar = widget<QWidget>("TAB-DATOS")->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 3);
  EXPECT_EQ(bar->tabText(1), "&Terceros");
  // A tab's hint shows over its caption; a tab given none shows none.
  EXPECT_EQ(bar->tabToolTip(1), "Los terceros de la empresa");
  EXPECT_EQ(bar->tabToolTip(0), "");
  EXPECT_TRUE(widget<QTreeWidget>("TRV-PUC")->isVisible());
  EXPECT_FALSE(widget<QListWidget>("LST-TERCEROS")->isVisible());
  // Controls on a page are direct children of the tab control's widget, not of a widget for each
  // page. Changing the page therefore has to show and hide them one by one, which the visibility
  // checks confirm.
  EXPECT_EQ(widget<QTreeWidget>("TRV-PUC")->parentWidget(), window->widgetOf("TAB-DATOS"));
  // Taken before the page changes, so the picture shows the tree's page. The path is relative to
  // the test program's own directory, and a picture that can't be saved fails the test.
  EXPECT_TRUE(saveScreenshot(
      window, QCoreApplication::applicationDirPath() + "/../screenshots/FRMCONSULTA.png"));

  bar->setCurrentIndex(1);  // as the user's click does
  EXPECT_EQ(form->tabs("TAB-DATOS").current(), 1);
  EXPECT_EQ(form->log.back(), "tab 0>1");
  EXPECT_FALSE(widget<QTreeWidget>("TRV-PUC")->isVisible());
  EXPECT_TRUE(widget<QListWidget>("LST-TERCEROS")->isVisible());

  // Now the other way, from model to widget. There is no flush in between, so the tab bar and the
  // visible controls must follow at once.
  form->tabs("TAB-DATOS").setCurrent(2);
  EXPECT_EQ(bar->currentIndex(), 2);
  EXPECT_TRUE(widget<QCalendarWidget>("CAL-CORTE")->isVisible());
  EXPECT_FALSE(widget<QListWidget>("LST-TERCEROS")->isVisible());
  form->tabs("TAB-DATOS").setTabEnabled(0, false);
  EXPECT_FALSE(bar->isTabEnabled(0));
}

// The person's paging reaches the model (the month on show), and the marked
// days are drawn apart, in bold, until the marks change.
TEST_F(QtControls, CalendarPagesAndMarkedDays) {
  auto* cal = widget<QCalendarWidget>("CAL-CORTE");
  MonthCalendar& c = form->calendar("CAL-CORTE");
  form->tabs("TAB-DATOS").setCurrent(2);
  window->flush();
  EXPECT_EQ(cal->monthShown(), 4);
  cal->showNextMonth();  // as the arrow does
  EXPECT_EQ(c.shownMonth(), 5);
  // Paging changes only the month on show: it goes from 4 to 5 while the chosen date stays on 2
  // April.
  EXPECT_EQ(c.value(), "2024/04/02");
  c.setMarkedDays({{2024, 5, 1}, {2024, 5, 13}});
  window->flush();
  EXPECT_TRUE(cal->dateTextFormat(QDate(2024, 5, 13)).fontWeight() == QFont::Bold);
  EXPECT_FALSE(cal->dateTextFormat(QDate(2024, 5, 14)).fontWeight() == QFont::Bold);
  // The new list replaces the old one whole. The 13th is no longer in it, so its bold must be
  // taken back and not merely left unrenewed.
  c.setMarkedDays({{2024, 5, 1}});
  window->flush();
  EXPECT_FALSE(cal->dateTextFormat(QDate(2024, 5, 13)).fontWeight() == QFont::Bold);
  c.setDate({2024, 7, 20});
  window->flush();
  EXPECT_EQ(cal->monthShown(), 7);
}

// The title bar, its text, the days and the neighbouring months' days are
// drawn in their own colours when given, and in the look's own when not.
TEST_F(QtControls, CalendarTitleAndDaysTakeTheirBackColours) {
  auto* cal = widget<QCalendarWidget>("CAL-CORTE");
  MonthCalendar& c = form->calendar("CAL-CORTE");
  form->tabs("TAB-DATOS").setCurrent(2);
  window->flush();
  // These are the object names QCalendarWidget gives its inner parts. They are not part of its
  // public interface, hence the null checks before use.
  auto* titulo = cal->findChild<QWidget*>("qt_calendar_navigationbar");
  auto* dias = cal->findChild<QWidget*>("qt_calendar_calendarview");
  ASSERT_NE(titulo, nullptr);
  ASSERT_NE(dias, nullptr);
  // The look's own colours are read before any is set, so the end of the test can check the return
  // to them without assuming a style.
  const QColor tituloPropio = titulo->palette().color(QPalette::Highlight);
  const QColor diasPropio = dias->palette().color(QPalette::Base);
  c.setTitleBackColor(0x000080);
  c.setTitleForeColor(0xFFFF00);
  c.setMonthBackColor(0xC0C0C0);
  c.setTrailingForeColor(0x808000);
  window->flush();
  // Colours are written 0xRRGGBB: 0x000080 is red 0, green 0, blue 0x80. Swapping red and blue
  // would turn this title maroon and the check would fail.
  EXPECT_EQ(titulo->palette().color(QPalette::Highlight), QColor(0, 0, 0x80));
  EXPECT_EQ(titulo->palette().color(QPalette::HighlightedText), QColor(0xFF, 0xFF, 0));
  EXPECT_EQ(dias->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
  // QCalendarWidget draws the days of the neighbouring months with the disabled text colour, so
  // the trailing colour is looked for there.
  EXPECT_EQ(dias->palette().color(QPalette::Disabled, QPalette::Text), QColor(0x80, 0x80, 0));
  c.setTitleBackColor(kDefaultColor);
  c.setTitleForeColor(kDefaultColor);
  c.setMonthBackColor(kDefaultColor);
  c.setTrailingForeColor(kDefaultColor);
  window->flush();
  EXPECT_EQ(titulo->palette().color(QPalette::Highlight), tituloPropio);
  EXPECT_EQ(dias->palette().color(QPalette::Base), diasPropio);
}

// Each day heading is drawn whole in the program's Spanish: the short names
// where the columns hold them, the single letters in a calendar as narrow as
// the inventory desk's.
TEST_F(QtControls, CalendarDayHeadingsFitTheirColumns) {
  auto* cal = widget<QCalendarWidget>("CAL-CORTE");
  MonthCalendar& c = form->calendar("CAL-CORTE");
  form->tabs("TAB-DATOS").setCurrent(2);
  // Set outright, so that the headings don't depend on the language of the machine running the
  // test.
  cal->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
  auto* tabla = cal->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(tabla, nullptr);
  // Seven columns in 165 pixels have at most 23 each, against 37 in 260. The third case goes back
  // from narrow to wide, so the short names must return after the letters.
  const struct {
    int ancho;
    const char* lunes;
  } casos[] = {{260, "lun"}, {165, "L"}, {300, "lun"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.ancho);
    c.setRect({10, 34, k.ancho, 190});
    window->flush();
    // Lets the resize and layout events run, so that the column widths read below belong to the
    // new size.
    QCoreApplication::processEvents();
    QFont bold = tabla->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Row 0 of the view's model holds the day headings, with Monday expected in column 0. The
    // prefix "L" would also match "lun", so in the narrow case it is the width check that rules
    // out the longer name.
    const QString lunes = tabla->model()->data(tabla->model()->index(0, 0)).toString();
    EXPECT_TRUE(lunes.startsWith(QString::fromUtf8(k.lunes), Qt::CaseInsensitive))
        << lunes.toStdString();
    for (int d = 0; d < 7; ++d) {
      const QString dia = tabla->model()->data(tabla->model()->index(0, d)).toString();
      EXPECT_LE(fm.horizontalAdvance(dia), tabla->columnWidth(d)) << dia.toStdString();
    }
  }
}

// A check box's back colour fills its whole box, as the order monitor's
// state boxes show their rows' colours behind their captions.
TEST_F(QtControls, ACheckBoxIsFilledWithItsBackColour) {
  form->tabs("TAB-DATOS").setCurrent(2);
  CheckBox& c = form->check("CHK-CERRADOS");
  c.setForeColor(0xFFFF00);
  c.setBackColor(0x535300);
  window->flush();
  auto* caja = widget<QCheckBox>("CHK-CERRADOS");
  const QImage imagen = caja->grab().toImage();
  // The sample is taken three pixels from the right edge at half height, away from the tick mark
  // on the left, so it shows whether the colour reaches across the whole box.
  EXPECT_EQ(imagen.pixelColor(imagen.width() - 3, imagen.height() / 2), QColor(0x53, 0x53, 0x00));
}

TEST_F(QtControls, TreeNodesAndCheckListsFollowTheModel) {
  auto* tree = widget<QTreeWidget>("TRV-PUC");
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  QTreeWidgetItem* activo = tree->topLevelItem(0);
  EXPECT_EQ(activo->text(0), "1 ACTIVO");
  EXPECT_TRUE(activo->isExpanded());
  // Follows 1 to 11 to 1105, whose children are 110505 and 110510. The second of them is the one
  // clicked below.
  QTreeWidgetItem* caja = activo->child(0)->child(0);
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->childCount(), 2);
  emit tree->itemClicked(caja->child(1), 0);
  // The size is unsigned: with fewer than two entries the subtraction below would wrap round and
  // index far outside the log.
  ASSERT_GE(form->log.size(), 2u);
  EXPECT_EQ(form->log[form->log.size() - 2], "node 110510");
  EXPECT_EQ(form->log.back(), "tree click");
  EXPECT_EQ(form->tree("TRV-PUC").selectedKey(), "110510");
  EXPECT_EQ(form->text("TXT-CUENTA").text(), "110510 CAJAS MENORES");
  form->tree("TRV-PUC").addNode("1115", "1115 REMESAS EN TRÁNSITO", "11");
  window->flush();
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->childCount(), 3);

  // The image list: a strip of two 16-pixel pictures, its grey clear; a node
  // shows its own picture, and its selected one while selected.
  QImage strip(32, 16, QImage::Format_RGB32);
  strip.fill(QColor(0xC0, 0xC0, 0xC0));
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) {
      strip.setPixelColor(x, y, Qt::red);
      strip.setPixelColor(16 + x, y, Qt::blue);
    }
  // PNG keeps the pixels exactly, so the grey read back still equals the colour to be cleared.
  const QString ruta = art.filePath("arbol.png");
  ASSERT_TRUE(strip.save(ruta));
  form->tree("TRV-PUC").setImages({ruta.toStdString(), 16, 0xC0C0C0});
  // Picture numbers count from 1: the node shows picture 1, the red one, and picture 2, the blue
  // one, while selected. It becomes the fifth top node, hence index 4 below.
  ASSERT_TRUE(form->tree("TRV-PUC").addNode("9", "9 CUENTAS DE ORDEN", "", 1, 2));
  window->flush();
  // Asks the item for its icon on each call, so the same lambda sees the picture change after the
  // node is selected.
  const auto pixel = [&](int x, int y) {
    return tree->topLevelItem(4)->icon(0).pixmap(16, 16).toImage().pixelColor(x, y);
  };
  EXPECT_EQ(pixel(8, 8), QColor(Qt::red));
  EXPECT_EQ(pixel(1, 1).alpha(), 0);
  form->tree("TRV-PUC").select("9");
  window->flush();
  EXPECT_EQ(pixel(8, 8), QColor(Qt::blue));
  EXPECT_TRUE(tree->topLevelItem(0)->icon(0).isNull()) << "a node without a picture shows none";

  form->tabs("TAB-DATOS").setCurrent(1);
  auto* list = widget<QListWidget>("LST-TERCEROS");
  ASSERT_EQ(list->count(), 4);
  // Both directions on one list: a tick in the widget must select row 2 in the model, and
  // selecting row 0 in the model must tick the widget. The final count of 2 shows that neither
  // undid the other.
  list->item(2)->setCheckState(Qt::Checked);  // the user ticks it
  EXPECT_TRUE(form->list("LST-TERCEROS").selected(2));
  form->list("LST-TERCEROS").setSelected(0, true);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(form->list("LST-TERCEROS").selectedCount(), 2);
}

// The mouse on the tree: a node gives its NodeClick and the tree's Click, as
// the driver's node click does; beside the nodes the Click alone.
TEST_F(QtControls, AMouseClickOnTheTreeIsItsClickOnANodeToo) {
  auto* tree = widget<QTreeWidget>("TRV-PUC");
  QTreeWidgetItem* disponible = tree->topLevelItem(0)->child(0);
  ASSERT_NE(disponible, nullptr);
  form->log.clear();
  // An item view takes its mouse events on the viewport, and visualItemRect() gives its rectangle
  // in the viewport's coordinates, so the two fit without conversion.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(disponible).center());
  EXPECT_EQ(form->log, (std::vector<std::string>{"node 11", "tree click"}));
  form->log.clear();
  // Three pixels above the bottom edge, below the ten rows on show, so no node lies under the
  // pointer.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    QPoint(tree->viewport()->width() / 2, tree->viewport()->height() - 3));
  EXPECT_EQ(form->log, std::vector<std::string>{"tree click"});
}

TEST_F(QtControls, TreeLinesAndIndentationFollowTheModel) {
  auto* tree = widget<QTreeWidget>("TRV-PUC");
  // Grabbed before any line setting is touched, to be compared with the tree at the end of the
  // test.
  const QImage plain = tree->grab().toImage();
  struct Case {
    bool lines, root;
    int indentation, shown;
  } cases[] = {{true, true, 12, 12}, {false, false, 30, 30}, {false, true, 0, -1}};
  for (const Case& c : cases) {
    TreeView& t = form->tree("TRV-PUC");
    t.setLines(c.lines);
    t.setRootLines(c.root);
    t.setIndentation(c.indentation);
    window->flush();
    EXPECT_EQ(tree->rootIsDecorated(), c.root) << c.indentation;
    if (c.shown > 0) {
      EXPECT_EQ(tree->indentation(), c.shown);
    } else {
      // An untouched tree tells what the current style indents by.
      QTreeWidget fresh;
      EXPECT_EQ(tree->indentation(), fresh.indentation()) << "the toolkit's own";
    }
  }
  // Lines drawn: the same tree with lines is not the tree without them.
  form->tree("TRV-PUC").setLines(true);
  window->flush();
  EXPECT_NE(tree->grab().toImage(), plain);
}

TEST_F(QtControls, AComboListFillsItsDroppedDownHeight) {
  form->tabs("TAB-DATOS").setCurrent(2);
  window->flush();
  auto* box = widget<QComboBox>("CBO-CLASE");
  // sizeHintForRow() gives -1 for a row that doesn't exist, so the check that follows also shows
  // that the list was filled.
  const int row = box->view()->sizeHintForRow(0);
  ASSERT_GT(row, 0);
  // The height includes the box itself, 21 high. With rows of 20, 81 leaves 60 and gives 3 rows;
  // 91 leaves 70 and still gives 3, as a part row doesn't count. A height of 10 leaves nothing,
  // yet one row remains. A height of 0 gives 16.
  for (auto [height, rows] :
       {std::pair{21 + 3 * row, 3}, {21 + 3 * row + row / 2, 3}, {10, 1}, {0, 16}}) {
    form->combo("CBO-CLASE").setDropDownHeight(height);
    window->flush();
    EXPECT_EQ(box->maxVisibleItems(), rows) << height;
  }
}

TEST_F(QtControls, TheSystemColoursAreThePalettes) {
  const std::pair<SystemColor, QPalette::ColorRole> colores[] = {
      {SystemColor::ButtonFace, QPalette::Button},
      {SystemColor::DarkShadow3D, QPalette::Shadow},
      {SystemColor::WindowBackground, QPalette::Base}};
  for (const auto& [color, papel] : colores) {
    // rgb() carries the alpha in its top byte: opaque white is 0xFFFFFFFF. The mask drops it,
    // leaving 0xFFFFFF, the form in which the backend gives colours.
    const int rgb = static_cast<int>(QApplication::palette().color(papel).rgb() & 0xFFFFFF);
    EXPECT_EQ(backend.systemColor(color), rgb) << static_cast<int>(color);
    EXPECT_EQ(forms::systemColor(color), rgb) << "asked through the backend";
  }
}

TEST_F(QtControls, AnAnimatedButtonPlaysThenRaisesPlayEnd) {
  auto* tool = widget<AnimatedImageButton>("CMD-MAESTROS");
  EXPECT_EQ(tool->frameCount(), 3);
  EXPECT_EQ(tool->toolTip(), "Mantenimiento de datos maestros");
  EXPECT_EQ(widget<AnimatedImageButton>("CMD-SINARTE")->caption(), "Nómina");
  QTest::mouseClick(tool, Qt::LeftButton);
  EXPECT_TRUE(tool->isPlaying());
  // Keeps the event loop turning while it waits, which the animation needs to advance, and gives
  // up after 2000 ms. The order is compared only afterwards.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->log.size() == 2; }, 2000));
  EXPECT_EQ(form->log, (std::vector<std::string>{"click", "playend"}));
}

TEST_F(QtControls, APopUpMenuRunsTheChosenItemBeforeReturning) {
  // Queued before the click, because the click doesn't return until the menu is closed. The timer
  // fires inside the menu's own event loop, when the menu is the active popup.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "&Exportar");
    // Triggering an action from code doesn't close its menu, so the menu is closed by hand to let
    // popupMenu() return.
    menu->actions()[1]->trigger();
    menu->close();
  });
  QTest::mouseClick(widget<QWidget>("CMD-OPCIONES"), Qt::LeftButton);
  EXPECT_EQ(form->log, (std::vector<std::string>{"exportar", "after popup"}));
}

TEST_F(QtControls, MouseMovesReachTheControlUnderThePointer) {
  QWidget* zona = window->widgetOf("LBL-ZONA");
  // The event is built by hand and sent straight to the label, so the test doesn't depend on where
  // the real pointer is.
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), zona->mapToGlobal(QPointF(12, 7)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(zona, &move);
  EXPECT_EQ(form->mouseX, 12);
  EXPECT_EQ(form->mouseY, 7);
  // Without tracking, Qt reports moves only while a button is held. The event sent above would
  // arrive either way, so tracking needs its own check.
  EXPECT_TRUE(zona->hasMouseTracking());
}

TEST_F(QtControls, ScrollBarsProgressAndPictures) {
  EXPECT_EQ(widget<QProgressBar>("PRB-AVANCE")->value(), 65);
  form->progress("PRB-AVANCE").setValue(90);
  EXPECT_EQ(widget<QProgressBar>("PRB-AVANCE")->value(), 90);
  form->tabs("TAB-DATOS").setCurrent(2);
  auto* nivel = widget<QScrollBar>("HSB-NIVEL");
  EXPECT_EQ(nivel->maximum(), 6);
  // Does what a press on the bar's arrow does: the value goes from 1 to 2, the model follows and
  // Change is raised.
  nivel->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(form->scrollBar("HSB-NIVEL").value(), 2);
  EXPECT_EQ(form->log.back(), "nivel 2");
  form->scrollBar("HSB-NIVEL").setValue(5);
  EXPECT_EQ(nivel->value(), 5);
  EXPECT_EQ(form->log.back(), "nivel 5") << "the model's own change raises it once";
}

// Labels as forms place them: one line in a box barely taller than the font,
// on the form and in a frame.
class FRMETIQUETAS : public Form {
 public:
  // Heights; the last two at a larger size of the font, as a form may set it.
  static constexpr int kAltos[] = {12, 13, 14, 16, 17, 18, 22};
  // Places each height twice, as LBL-n on the form and as LBL-FRA-n in the frame; the test builds
  // the same names from kAltos. Seven rows of 32 starting at 10 put the last at 202, and its copy
  // in the frame ends at 234, inside the frame's 250.
  FRMETIQUETAS() : Form("FRMETIQUETAS") {
    setSize(720, 260);
    add<Frame>("FRA-CLIENTE", {350, 5, 360, 250}).setCaption("Datos del Adquiriente");
    int top = 10;
    for (int alto : kAltos) {
      const std::string n = std::to_string(alto);
      auto& l = add<Label>("LBL-" + n, {10, top, 300, alto});
      auto& f = add<Label>("LBL-FRA-" + n, {10, top + 10, 300, alto}, "FRA-CLIENTE");
      // The two tallest labels get font sizes 12 and 16, from 18 - 6 and 22 - 6; the others keep
      // the form's font.
      if (alto >= 18) {
        l.setFontSize(alto - 6);
        f.setFontSize(alto - 6);
      }
      top += 32;
    }
  }
};

// How much darker than the first pixel (the background) the image is, summed.
int ink(const QImage& image) {
  // The corner pixel stands for the background, so no text may reach it. Lighter pixels count as 0
  // and can't cancel out darker ones.
  const int back = qGray(image.pixel(0, 0));
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += std::max(0, back - qGray(image.pixel(x, y)));
  return n;
}

// The first row of the image with ink, or its height when there is none.
int firstInkedRow(const QImage& image) {
  const int back = qGray(image.pixel(0, 0));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < back - 40) return y;
  return image.height();
}

// The caption painted with the label's font and room to spare above and below.
QImage withRoom(const QLabel& label) {
  // The image is three line heights tall and the text's baseline lies in the middle one, leaving a
  // full line free above for the accents. The width is the label's own, so long captions end at
  // the same place in both images.
  const QFontMetrics m = label.fontMetrics();
  QImage room(label.width(), 3 * m.height(), QImage::Format_RGB32);
  room.fill(label.palette().color(QPalette::Window));
  QPainter p(&room);
  p.setFont(label.font());
  p.setPen(label.palette().color(QPalette::WindowText));
  p.drawText(QPoint(1, m.height() + m.ascent()), label.text());
  return room;
}

// What the screen shows of the label: only what its repaints reached.
QImage onScreen(FormWindow& window, const QLabel& label) {
  // The window's pixels are read from the screen, since label.grab() would paint the label afresh
  // and hide a repaint that covered too little. The position is mapped to the window because a
  // label may sit inside a frame.
  const QPoint at = label.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), label.width(), label.height())
      .toImage();
}

TEST(QtLabels, CapitalAccentsAreDrawnWhole) {
  QtBackend backend;
  auto form = std::make_shared<FRMETIQUETAS>();
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (const char* lugar : {"LBL-", "LBL-FRA-"})
    for (int alto : FRMETIQUETAS::kAltos) {
      const std::string name = lugar + std::to_string(alto);
      auto* label = qobject_cast<QLabel*>(window->widgetOf(name));
      ASSERT_NE(label, nullptr) << name;
      // What the accents add to the plain capitals, on the screen and as drawn
      // with room: their ink and the rows they rise above the capitals. The
      // caption changes on the shown form, as a customer's name does.
      int shown = 0, whole = 0, rowsShown = 0, rowsWhole = 0;
      // Subtracts the plain caption from the accented one. If the ink is 50000 and then 52000, the
      // accents add 2000; if the first inked rows are 6 and then 3, the accents rise 3 rows. Plain
      // goes first, so the accents must appear through a caption change.
      for (const auto& [caption, sign] :
           {std::pair{"AEIOU SIDERURGICA GALON", -1}, {"ÁÉÍÓÚ SIDERÚRGICA GALÓN", 1}}) {
        form->label(name).setCaption(caption);
        window->flush();
        QCoreApplication::processEvents();
        const QImage screen = onScreen(*window, *label);
        const QImage room = withRoom(*label);
        shown += sign * ink(screen);
        whole += sign * ink(room);
        rowsShown -= sign * firstInkedRow(screen);
        rowsWhole -= sign * firstInkedRow(room);
      }
      // Makes sure the accents add something measurable when drawn with room. Otherwise the
      // comparisons below would compare next to nothing.
      ASSERT_GT(whole, 1000);
      ASSERT_GT(rowsWhole, 0);
      // A frame's background differs a shade from the label's own.
      EXPECT_GE(shown, whole * 90 / 100) << name << " clips its accents";
      EXPECT_EQ(rowsShown, rowsWhole) << name << " cuts the accents' top rows";
    }
  form->requestClose(CloseReason::Program);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A picture button's caption has its own line under the picture: a picture
// as tall as the button is scaled to fit above it, never drawn over it.
TEST(QtPictureButtons, TheCaptionKeepsItsLineUnderThePicture) {
  QtBackend backend;
  QTemporaryDir art;
  // One solid colour, so that any pixel of the picture can be told from the button and its
  // caption.
  QImage lleno(70, 60, QImage::Format_RGB32);
  lleno.fill(QColor(0xD0, 0x10, 0x10));
  const QString ruta = art.filePath("lleno.png");
  ASSERT_TRUE(lleno.save(ruta));
  auto form = std::make_shared<Form>("FRMBOTONES");
  form->setSize(200, 120);
  auto& boton = form->add<PictureButton>("CMD-GRABAR", {10, 10, 80, 70});
  boton.setPictures(ruta.toStdString());
  boton.setCaption("Actualizar Tablas");
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  QWidget* w = window->widgetOf("CMD-GRABAR");
  ASSERT_NE(w, nullptr);
  const QImage imagen = w->grab().toImage();
  const int renglon = w->fontMetrics().height();
  int rojos = 0, rojosArriba = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QColor c = imagen.pixelColor(x, y);
      // The picture's colour is (208, 16, 16). The limits leave room for pixels blended at the
      // edges by scaling.
      if (c.red() > 180 && c.green() < 60 && c.blue() < 60) {
        ++rojos;
        // With an image 70 high and a text line of 15, rows 0 to 52 count as above the caption.
        // Any red pixel lower down makes the two counts differ.
        if (y < imagen.height() - renglon - 2) ++rojosArriba;
      }
    }
  // Without this check a button with no picture at all would pass, as 0 equals 0.
  EXPECT_GT(rojos, 1000) << "the picture is drawn";
  EXPECT_EQ(rojos, rojosArriba) << "the picture reaches into the caption's line";
  form->requestClose(CloseReason::Program);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A tick deep in a long check list keeps the list where it is, also when the
// form fills the list again on each tick: the next click lands where aimed.
TEST(QtLists, ATickKeepsTheListWhereItIs) {
  QtBackend backend;
  auto form = std::make_shared<Form>("FRMCUENTAS");
  form->setSize(300, 200);
  auto& lista = form->add<ListBox>("LST-CUENTAS", {10, 10, 280, 120});
  lista.setCheckBoxes(true);
  // Fills the list with 200 rows and puts back the marks it had. They are read before clear(),
  // which drops them with the rows, and set only once the rows exist again. On the first call the
  // list is empty and there are none to restore.
  const auto llenar = [&lista] {
    std::vector<bool> marcas;
    for (int i = 0; i < lista.listCount(); ++i) marcas.push_back(lista.selected(i));
    lista.clear();
    for (int i = 0; i < 200; ++i) lista.addItem("5105" + std::to_string(10 + i) + " GASTOS");
    for (std::size_t i = 0; i < marcas.size(); ++i)
      if (marcas[i]) lista.setSelected(static_cast<int>(i), true);
  };
  llenar();
  bool refill = false;
  form->on("LST-CUENTAS", Event::SelChange, [&] {
    // The flag is cleared before the refill starts. Marks set again during the refill may raise
    // the event once more, and the cleared flag keeps that from starting another refill.
    if (std::exchange(refill, false)) llenar();
  });
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* view = qobject_cast<QListWidget*>(window->widgetOf("LST-CUENTAS"));
  ASSERT_NE(view, nullptr);
  for (bool refills : {false, true}) {
    SCOPED_TRACE(refills ? "la lista se llena de nuevo" : "la misma lista");
    // Row 150 at the top leaves 50 rows from there on, so the list isn't held at its end. Rows 151
    // and 152 lie just below the top and need no scrolling to be ticked.
    view->scrollToItem(view->item(150), QAbstractItemView::PositionAtTop);
    const int top = view->verticalScrollBar()->value();
    ASSERT_GT(top, 0);
    refill = refills;
    // Each pass ticks its own row: row 151 is already ticked in the second pass, and ticking it
    // again would change nothing and raise no event.
    const int fila = refills ? 152 : 151;
    view->item(fila)->setCheckState(Qt::Checked);  // the person ticks it
    window->flush();
    EXPECT_TRUE(form->list("LST-CUENTAS").selected(fila));
    EXPECT_EQ(view->verticalScrollBar()->value(), top);
  }
  form->requestClose(CloseReason::Program);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A list line of capitals with accents, in a small fixed font as a query's
// history shows a person's name: its accents rise above the plain capitals
// on the screen as they do drawn with room.
TEST(QtLists, CapitalAccentsAreDrawnWhole) {
  QtBackend backend;
  auto form = std::make_shared<Form>("FRMHISTORIA");
  form->setSize(400, 200);
  auto& lista = form->add<ListBox>("LST-DETALLE", {10, 10, 380, 180});
  lista.setFont({"Courier New", 8, false});
  lista.addItem("GOMEZ RESTREPO MARIA");
  lista.addItem("GÓMEZ RESTREPO MARÍA");
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  QCoreApplication::processEvents();
  auto* view = qobject_cast<QListWidget*>(window->widgetOf("LST-DETALLE"));
  ASSERT_NE(view, nullptr);
  const QFontMetrics m(view->font());
  // In a font whose accents didn't rise above the capitals, the two lines would start at the same
  // row and the comparison would mean nothing.
  ASSERT_GT(accentRise(m), 0);
  int filas[2];
  for (int i : {0, 1}) {
    // Only the row's own rectangle is grabbed, so an accent that reaches out of the row is lost
    // here just as it is on the screen.
    const QRect r = view->visualItemRect(view->item(i));
    const QImage linea = view->viewport()->grab(r).toImage();
    // The first row the text reaches, light on a current line or dark.
    const int fondo = qGray(linea.pixel(0, 0));
    // The height stands for "nothing found yet". The outer loop stops as soon as a row is found,
    // and the check after it fails if none was.
    filas[i] = linea.height();
    for (int y = 0; y < linea.height() && filas[i] == linea.height(); ++y)
      for (int x = 0; x < linea.width(); ++x)
        if (std::abs(qGray(linea.pixel(x, y)) - fondo) > 60) {
          filas[i] = y;
          break;
        }
    ASSERT_LT(filas[i], linea.height());
  }
  // The accents' own rows: as many as they rise drawn with room, at least one.
  EXPECT_LT(filas[1], filas[0]) << "the accents are cut off above the line";
  form->requestClose(CloseReason::Program);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace teskal::qt
