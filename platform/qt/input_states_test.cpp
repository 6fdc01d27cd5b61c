// The window and the headless driver refuse alike: for each state that keeps
// a person from a control (read-only, disabled, hidden, in a disabled frame,
// a column not editable, a menu item hidden or disabled, the form waiting
// under a form it called), one form is driven once through the Qt window, as
// a person's mouse and keys reach it, and once through the driver; both must
// leave it unchanged, and both must change it without the state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"

namespace teskal::qt {
namespace {

using namespace teskal::forms;

// Puts small forms through two front ends and compares what each leaves behind. A table pairs an
// attempted input with a change made to the form beforehand; Window shows the form and sends it
// synthetic mouse and key events, while drive makes the same attempt through headless calls. In
// both paths changed reads the outcome from the form itself, so one measure judges them. The later
// tests repeat this under a called form and for grid selections made with Ctrl and Shift. Each run
// builds a new form, so no state carries over from one to the next.
class FRMESTADOS : public Form {
 public:
  // Counts handler runs instead of keeping a flag: changed wants exactly 1, so a click delivered
  // twice fails just as a lost one does.
  int grabados = 0;
  int nuevos = 0;

  // The nesting matters to the cases: TXT-NOMBRE lies in FRA-DATOS and MNU-NUEVO under
  // MNU-ARCHIVO, so a state set on the parent can be tried on the child. The grid's two rows are
  // the header and one data row, which leaves cell (1, 1) to edit.
  FRMESTADOS() : Form("FRMESTADOS") {
    setCaption("Teskal - Estados de los controles");
    setSize(420, 300);
    add<MenuBar>("MNU-PRINCIPAL");
    addMenu("MNU-ARCHIVO", "&Archivo", "MNU-PRINCIPAL");
    addMenu("MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO");
    add<Frame>("FRA-DATOS", {10, 10, 400, 60}).setCaption("Datos");
    add<TextBox>("TXT-NOMBRE", {10, 24, 200, 21}, "FRA-DATOS");
    auto& grid = add<Grid>("TABMOV", {10, 80, 400, 120});
    grid.setCols(2);
    grid.setRows(2);
    grid.setEditable(true);
    add<CommandButton>("CMD-GRABAR", {10, 210, 100, 30}).setCaption("&Grabar");
    add<CommandButton>("CMD-VER", {120, 210, 100, 30}).setCaption("&Ver");
    on("CMD-GRABAR", Event::Click, [this] { ++grabados; });
    on("MNU-NUEVO", Event::Click, [this] { ++nuevos; });
    // A called form over this one, while the state asks for it.
    on("CMD-VER", Event::Click, [this] {
      // Empty except in the called-form test; calling an empty std::function would throw.
      if (llamar) llamar(*this);
    });
  }
  // Read when CMD-VER is clicked, not when the handler is registered, so a test may set it after
  // the form is built.
  std::function<void(FRMESTADOS&)> llamar;
};

// What a person tries: type a name, edit a cell, click the button, choose the menu item.
enum class Try { Type, Edit, Click, Menu };

// A null apply also sets the expected result: the first test expects input to be taken exactly
// when apply is null. A row with an apply must therefore describe a state that refuses its
// attempt.
struct Case {
  const char* state;
  Try attempt;
  std::function<void(FRMESTADOS&)> apply;  // null: the form as it is, which takes the input
};

// Whether the try changed the form.
bool changed(const FRMESTADOS& f, Try t) {
  // The match is exact, so a name that arrives only in part, such as "AN", counts as unchanged.
  switch (t) {
    case Try::Type:
      return f.text("TXT-NOMBRE").text() == "ANA";
    case Try::Edit:
      return f.grid("TABMOV").textMatrix(1, 1) == "7";
    case Try::Click:
      return f.grabados == 1;
    case Try::Menu:
      return f.nuevos == 1;
  }
  return false;
}

// The four rows without a state are the control group. They prove that each attempt really reaches
// its target; without them a click that missed the control would pass for a refusal.
const Case kCases[] = {
    {"sin estado", Try::Type, nullptr},
    {"sin estado", Try::Edit, nullptr},
    {"sin estado", Try::Click, nullptr},
    {"sin estado", Try::Menu, nullptr},
    {"solo lectura", Try::Type, [](FRMESTADOS& f) { f.text("TXT-NOMBRE").setReadOnly(true); }},
    {"inhabilitado", Try::Type, [](FRMESTADOS& f) { f.control("TXT-NOMBRE").setEnabled(false); }},
    {"oculto", Try::Type, [](FRMESTADOS& f) { f.control("TXT-NOMBRE").setVisible(false); }},
    {"marco inhabilitado", Try::Type,
     [](FRMESTADOS& f) { f.control("FRA-DATOS").setEnabled(false); }},
    {"marco oculto", Try::Type, [](FRMESTADOS& f) { f.control("FRA-DATOS").setVisible(false); }},
    {"cuadrícula no editable", Try::Edit,
     [](FRMESTADOS& f) { f.grid("TABMOV").setEditable(false); }},
    {"columna no editable", Try::Edit,
     [](FRMESTADOS& f) { f.grid("TABMOV").setColEditable(1, false); }},
    {"cuadrícula inhabilitada", Try::Edit,
     [](FRMESTADOS& f) { f.control("TABMOV").setEnabled(false); }},
    {"botón inhabilitado", Try::Click,
     [](FRMESTADOS& f) { f.control("CMD-GRABAR").setEnabled(false); }},
    {"botón oculto", Try::Click, [](FRMESTADOS& f) { f.control("CMD-GRABAR").setVisible(false); }},
    {"opción inhabilitada", Try::Menu,
     [](FRMESTADOS& f) { f.menu("MNU-NUEVO").setEnabled(false); }},
    {"opción oculta", Try::Menu, [](FRMESTADOS& f) { f.menu("MNU-NUEVO").setVisible(false); }},
    {"menú inhabilitado", Try::Menu,
     [](FRMESTADOS& f) { f.menu("MNU-ARCHIVO").setEnabled(false); }},
    {"menú oculto", Try::Menu, [](FRMESTADOS& f) { f.menu("MNU-ARCHIVO").setVisible(false); }},
};

// --- through the window, as the mouse and the keys reach it

class Window {
 public:
  // The state is applied before the form is shown, so the window opens with it already in place.
  // backend_ is a member and so exists before show runs. The flush comes last because the grid
  // otherwise puts its layout off to a zero timer, and attempt needs the cells in their final
  // places.
  explicit Window(const Case& c) {
    form_ = std::make_shared<FRMESTADOS>();
    if (c.apply) c.apply(*form_);
    show(form_, nullptr, false);
    window_ = backend_.windowOf(*form_);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
    window_->flush();
  }
  // Closes whatever is still open, a called form included. Deferred deletions are then delivered
  // by hand, since processEvents alone does not run them outside an event loop; this happens while
  // backend_ is still alive.
  ~Window() {
    for (const auto& f : openForms()) f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  FRMESTADOS& form() { return *form_; }

  // A click where the control shows on the window: what is hidden or
  // disabled there does not get it.
  void clickAt(const char* control, bool twice = false) {
    QWidget* w = window_->widgetOf(control);
    const QPoint at = w->mapTo(window_, w->rect().center());
    clickWindow(at, twice);
  }
  void clickWindow(QPoint at, bool twice = false) {
    // Events go to the native window, not to the control's widget, so Qt itself decides who
    // receives them. Sent straight to the widget, they would skip the hit testing that passes over
    // a hidden control.
    QWindow* handle = window_->windowHandle();
    if (twice)
      QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    // Lets queued work run before the caller looks at the form, such as the zero timers the grid
    // view sets after a user's move.
    QCoreApplication::processEvents();
  }
  void keys(const QString& text, bool enter = false) {
    // Keys also go to the window and so reach whatever has the focus. If the click before them
    // gave TXT-NOMBRE no focus, the text does not land there. toLatin1 limits the text to Latin-1
    // characters.
    for (QChar ch : text) QTest::keyClick(window_->windowHandle(), ch.toLatin1());
    if (enter) QTest::keyClick(window_->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  void attempt(Try t) {
    switch (t) {
      case Try::Type:
        clickAt("TXT-NOMBRE");
        keys("ANA");
        break;
      case Try::Edit: {
        auto* table = qobject_cast<QTableView*>(window_->widgetOf("TABMOV"));
        // Table index (0, 1) is the grid's cell (1, 1), because the header takes grid row 0.
        // visualRect answers in viewport coordinates, so the mapping starts from the viewport;
        // starting from the table would be off by the header's height.
        const QRect cell = table->visualRect(table->model()->index(0, 1));
        clickWindow(table->viewport()->mapTo(window_, cell.center()), true);
        // The double click opens the editor where the cell allows it, and Enter commits the text
        // through the delegate to the model's setData. Without Enter the 7 would stay in the
        // editor.
        keys("7", true);
        break;
      }
      case Try::Click:
        clickAt("CMD-GRABAR");
        break;
      case Try::Menu: {
        // The bar's menu opened as a person opens it, its item chosen with the keys.
        QMenuBar* bar = window_->menuBar();
        // value(0) gives null when the bar has no actions. A hidden or disabled menu ends the
        // attempt here, with the form untouched.
        QAction* archivo = bar->actions().value(0);
        if (!archivo || !archivo->isVisible() || !archivo->isEnabled()) break;
        clickWindow(bar->mapTo(window_, bar->actionGeometry(archivo).center()));
        QMenu* menu = archivo->menu();
        // The click opens no menu while the window is blocked by a modal one, so visibility is
        // checked first. The keys below go directly to the menu widget and would not be stopped by
        // that block.
        if (QAction* nuevo = menu->actions().value(0);
            menu->isVisible() && nuevo && nuevo->isVisible() && nuevo->isEnabled()) {
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Return);
        }
        // An item that could not be chosen leaves the popup open, and an open popup would take the
        // next click meant for the window.
        menu->close();
        QCoreApplication::processEvents();
        break;
      }
    }
  }

 private:
  // Members are destroyed in reverse order, so form_ lets go of its form before backend_ goes.
  // window_ is a plain pointer that this class never deletes.
  QtBackend backend_;
  std::shared_ptr<FRMESTADOS> form_;
  FormWindow* window_ = nullptr;
};

// --- through the driver

bool drive(FRMESTADOS& f, Try t) {
  // The driver reports a refusal by throwing std::logic_error, which becomes false here. An
  // exception of another kind passes through and fails the test.
  try {
    switch (t) {
      case Try::Type:
        headless::type(f, "TXT-NOMBRE", "ANA");
        break;
      case Try::Edit:
        headless::editCell(f, "TABMOV", 1, 1, "7");
        break;
      case Try::Click:
        headless::click(f, "CMD-GRABAR");
        break;
      case Try::Menu:
        headless::menu(f, "MNU-NUEVO");
        break;
    }
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}

const char* tryName(Try t) {
  switch (t) {
    case Try::Type:
      return "escribir";
    case Try::Edit:
      return "editar";
    case Try::Click:
      return "pulsar";
    case Try::Menu:
      return "menú";
  }
  return "";
}

TEST(InputStates, TheWindowAndTheDriverRefuseTheSameStates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.state) + ", " + tryName(c.attempt));
    const bool takes = c.apply == nullptr;
    bool byWindow;
    {
      // The block ends the window and its Qt backend before the headless driver is created below.
      Window w(c);
      w.attempt(c.attempt);
      byWindow = changed(w.form(), c.attempt);
    }
    bool byDriver;
    {
      headless::Headless h;
      auto f = h.open<FRMESTADOS>();
      if (c.apply) c.apply(*f);
      const bool accepted = drive(*f, c.attempt);
      byDriver = changed(*f, c.attempt);
      // Catches both mismatches: a refusal that still altered the form, and an accepted call that
      // did nothing.
      EXPECT_EQ(accepted, byDriver) << "a refusal changes nothing, an accepted input does";
    }
    EXPECT_EQ(byWindow, takes) << "the window";
    EXPECT_EQ(byDriver, takes) << "the driver";
  }
}

// Under a called form, the caller takes no input in either; once it closes, both take it.
TEST(InputStates, AFormWaitingUnderACalledFormTakesNoInput) {
  for (Try t : {Try::Type, Try::Click, Try::Menu}) {
    SCOPED_TRACE(tryName(t));
    // Starts as true so that the test fails if the attempt inside the called form never runs.
    bool byWindow = true;
    {
      Window w(Case{"", t, nullptr});
      w.form().llamar = [&](FRMESTADOS& caller) {
        auto called = std::make_shared<Form>("FRMLLAMADO");
        called->setSize(200, 100);
        // Set before the call, so that it fires from the event loop while the called form is open.
        // Capturing called by value keeps that form alive until then.
        QTimer::singleShot(0, [&, called] {
          // Trying before the modal window is up would reach a caller that is not blocked yet.
          EXPECT_TRUE(
              QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }));
          w.attempt(t);
          byWindow = changed(caller, t);
          called->close();
        });
        caller.call(called);
      };
      w.clickAt("CMD-VER");
      // The second attempt has to wait until the caller is the only open form. For a click or a
      // menu choice the counter must then be exactly 1, so an input that slipped through earlier
      // would show here as 2.
      EXPECT_TRUE(QTest::qWaitFor([&] { return openForms().size() == 1; }));
      w.attempt(t);
      EXPECT_TRUE(changed(w.form(), t)) << "the window, once the called form closed";
    }
    bool byDriver = true;
    {
      headless::Headless h;
      auto f = h.open<FRMESTADOS>();
      f->llamar = [&](FRMESTADOS& caller) {
        // Registered under the called form's name before the call is made; the attempt on the
        // caller happens inside this script.
        h.script("FRMLLAMADO", [&](Form&) {
          EXPECT_FALSE(drive(caller, t));
          byDriver = changed(caller, t);
        });
        caller.call(std::make_shared<Form>("FRMLLAMADO"));
      };
      headless::click(*f, "CMD-VER");
      EXPECT_TRUE(drive(*f, t));
      EXPECT_TRUE(changed(*f, t)) << "the driver, once the called form closed";
    }
    EXPECT_FALSE(byWindow) << "the window";
    EXPECT_FALSE(byDriver) << "the driver";
  }
}

// Rows chosen with a click, Ctrl and Shift are marked alike through the
// window and through the driver.
TEST(InputStates, RowsChosenWithCtrlAndShiftAreMarkedAlike) {
  struct Click {
    int row;
    int shift;
  };
  // Rows are grid rows, so the first data row is 1. The last two steps start afresh: a plain click
  // on 1 drops the earlier choice, and Shift on 5 spans 1 to 5.
  const std::vector<Click> clicks = {
      {2, 0}, {4, shift::kCtrl}, {6, shift::kShift}, {3, shift::kCtrl}, {1, 0}, {5, shift::kShift}};
  // Builds a new form for each run. Eight rows with the header leave rows 1 to 7 to click.
  const auto lista = [] {
    auto f = std::make_shared<Form>("FRMFILAS");
    f->setSize(300, 260);
    auto& g = f->add<Grid>("TABMOV", {10, 10, 280, 240});
    g.setCols(1);
    g.setRows(8);
    g.setSelectionMode(Grid::SelectionMode::ByRow);
    return f;
  };
  std::vector<std::vector<int>> byWindow, byDriver;
  {
    QtBackend backend;
    auto f = lista();
    show(f, nullptr, false);
    FormWindow* window = backend.windowOf(*f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->flush();
    auto* table = qobject_cast<QTableView*>(window->widgetOf("TABMOV"));
    for (const Click& c : clicks) {
      Qt::KeyboardModifiers mods;
      if (c.shift & shift::kCtrl) mods |= Qt::ControlModifier;
      if (c.shift & shift::kShift) mods |= Qt::ShiftModifier;
      const QRect cell = table->visualRect(table->model()->index(c.row - 1, 0));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, cell.center());
      // Can be read at once, because the view marks the rows inside the click's own selection
      // signals. Keeping the list after every click compares each step, not just the end.
      byWindow.push_back(f->grid("TABMOV").selectedRows());
    }
    f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  {
    headless::Headless h;
    auto f = lista();
    h.show(f);
    for (const Click& c : clicks) {
      headless::clickCell(*f, "TABMOV", c.row, 0, c.shift);
      byDriver.push_back(f->grid("TABMOV").selectedRows());
    }
  }
  EXPECT_EQ(byDriver, byWindow);
  // A fixed answer as well, so that two runs that agree on a wrong result do not pass.
  EXPECT_EQ(byWindow.back(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// A block spanned with Shift from the current cell is the same block through
// the window and through the driver.
TEST(InputStates, ABlockSpannedWithShiftIsTheSame) {
  const auto cuadro = [] {
    auto f = std::make_shared<Form>("FRMBLOQUE");
    f->setSize(300, 200);
    auto& g = f->add<Grid>("TABMOV", {10, 10, 280, 180});
    g.setCols(3);
    g.setRows(6);
    return f;
  };
  Grid::Block byWindow, byDriver;
  {
    QtBackend backend;
    auto f = cuadro();
    show(f, nullptr, false);
    FormWindow* window = backend.windowOf(*f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->flush();
    auto* table = qobject_cast<QTableView*>(window->widgetOf("TABMOV"));
    const auto at = [&](int row, int col) {
      return table->visualRect(table->model()->index(row - 1, col)).center();
    };
    // The plain click makes (1, 0) the current cell, from which Shift on (4, 2) spans rows 1 to 4
    // and columns 0 to 2.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(4, 2));
    byWindow = f->grid("TABMOV").selection();
    f->requestClose(CloseReason::Program);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  {
    headless::Headless h;
    auto f = cuadro();
    h.show(f);
    headless::clickCell(*f, "TABMOV", 1, 0);
    headless::clickCell(*f, "TABMOV", 4, 2, shift::kShift);
    byDriver = f->grid("TABMOV").selection();
  }
  // Written as text, row1,col1-row2,col2, so a failure prints the corners in readable form.
  const auto text = [](const Grid::Block& b) {
    return std::to_string(b.row1) + "," + std::to_string(b.col1) + "-" + std::to_string(b.row2) +
           "," + std::to_string(b.col2);
  };
  EXPECT_EQ(text(byWindow), "1,0-4,2");
  EXPECT_EQ(text(byDriver), text(byWindow));
}

}  // namespace
}  // namespace teskal::qt
