// Event semantics of the form model, driven through the headless backend.
#include "platform/forms/form.h"

#include <gtest/gtest.h>

#include "platform/forms/focus_policy.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/input.h"
#include "platform/forms/registry.h"

namespace teskal::forms {
namespace {

using headless::Headless;

// A form that logs every event it receives as "control.Event".
class Probe : public Form {
 public:
  std::vector<std::string> log;

  // OPT1 and OPT2 sit inside FRA while OPT3 sits directly on the form, and TXT-A is the first
  // control that can take the focus. The tests on exclusivity, cascading and hiding depend on this
  // layout and on the declaration order, so new controls are best added at the end.
  Probe() : Form("FRMPROBE") {
    add<Frame>("FRA", {0, 0, 300, 200});
    add<TextBox>("TXT-A", {10, 10, 100, 20}, "FRA");
    add<TextBox>("TXT-B", {10, 40, 100, 20});
    add<ComboBox>("CBO", {10, 70, 100, 20});
    add<CheckBox>("CHK", {10, 100, 100, 20});
    add<OptionButton>("OPT1", {10, 130, 100, 20}, "FRA");
    add<OptionButton>("OPT2", {10, 150, 100, 20}, "FRA");
    add<OptionButton>("OPT3", {10, 170, 100, 20});
    auto& f2 = add<CommandButton>("CMD-F2", {200, 10, 80, 25});
    f2.setShortcutKey(vk::kF2);
    auto& ok = add<CommandButton>("CMD-OK", {200, 40, 80, 25});
    ok.setDefault(true);
    auto& esc = add<CommandButton>("CMD-ESC", {200, 70, 80, 25});
    esc.setCancel(true);
    add<Timer>("TMR").setInterval(1000);
    // Each listed control is bound to each listed event, so an unexpected event shows up in the
    // log as well as an expected one. Capturing c by value is enough because it points to a string
    // literal, which outlives the form. FRA, QueryClose and Return are not bound and leave no
    // entry.
    for (const char* c : {"TXT-A", "TXT-B", "CBO", "CHK", "OPT1", "OPT2", "OPT3", "CMD-F2",
                          "CMD-OK", "CMD-ESC", "TMR"})
      for (Event e : {Event::Click, Event::Change, Event::SelChange, Event::GotFocus,
                      Event::LostFocus, Event::KeyDown, Event::KeyUp, Event::Timer})
        on(c, e, [this, c](EventArgs& a) { record(c, a); });
    // These entries start with "form". Opening already logs events, which is why the tests clear
    // the log before the step they measure.
    for (Event e : {Event::Opened, Event::Closed, Event::Activated})
      on(e, [this](EventArgs& a) { record("form", a); });
  }

  // The key code is added just for the key events: F2 released on the check box gives
  // "CHK.KeyUp(113)", while a click gives plain "CHK.Click".
  void record(const std::string& who, const EventArgs& a) {
    std::string s = who + "." + std::string(eventName(a.event));
    if (a.event == Event::KeyDown || a.event == Event::KeyUp)
      s += "(" + std::to_string(a.keyCode) + ")";
    log.push_back(s);
  }
  void clearLog() { log.clear(); }
};

using Log = std::vector<std::string>;

TEST(FormEvents, SettersFromCodeRaiseTheUsersEventsBeforeTheyReturn) {
  Headless h;
  auto f = h.open<Probe>();
  f->combo("CBO").addItem("Uno");
  f->combo("CBO").addItem("Dos");
  f->clearLog();

  // select() counts from 1, so 2 picks "Dos", the second item added. The comparison follows
  // directly, with no event loop in between, which shows that SelChange ran inside the call.
  f->combo("CBO").select(2);
  EXPECT_EQ(f->log, Log{"CBO.SelChange"});
  EXPECT_EQ(f->combo("CBO").text(), "Dos");
  f->combo("CBO").select(2);  // no change, no event
  f->combo("CBO").select(0);  // position 0: none
  EXPECT_EQ(f->combo("CBO").listIndex(), -1);

  // Drops whatever the two select() calls above left, so that the next comparison covers just the
  // option, check and text setters.
  f->clearLog();
  f->option("OPT1").setValue(true);
  f->check("CHK").setValue(1);
  f->text("TXT-B").setText("hola");
  // The second call sets the text the box already holds. The expected log has a single
  // TXT-B.Change, so a setter raises its event on a real change and not on each call.
  f->text("TXT-B").setText("hola");
  EXPECT_EQ(f->log, (Log{"OPT1.Click", "CHK.Click", "TXT-B.Change"}));
}

TEST(FormEvents, OptionButtonsAreExclusiveWithinTheirContainer) {
  Headless h;
  auto f = h.open<Probe>();
  // OPT3 is set first on purpose: if exclusivity spanned the whole form, setting OPT1 or OPT2
  // afterwards would clear it. OPT2 then clears OPT1 because both have FRA as their container.
  f->option("OPT3").setValue(true);
  f->option("OPT1").setValue(true);
  f->option("OPT2").setValue(true);
  EXPECT_FALSE(f->option("OPT1").value());
  EXPECT_TRUE(f->option("OPT2").value());
  EXPECT_TRUE(f->option("OPT3").value()) << "another container";
}

TEST(FormEvents, FocusMovesRaiseLostFocusThenGotFocus) {
  Headless h;
  auto f = h.open<Probe>();
  EXPECT_EQ(f->focused(), &f->control("TXT-A")) << "first in tab order gets the focus on open";
  f->clearLog();
  f->text("TXT-B").setFocus();
  // A click moves the focus before it acts, so TXT-B.LostFocus and CHK.GotFocus come ahead of
  // CHK.Click. A procedure bound to Click can rely on the previous box having been left already.
  headless::click(*f, "CHK");
  EXPECT_EQ(f->log, (Log{"TXT-A.LostFocus", "TXT-B.GotFocus", "TXT-B.LostFocus", "CHK.GotFocus",
                         "CHK.Click"}));
  EXPECT_EQ(f->check("CHK").value(), 1);
}

TEST(FormEvents, FunctionKeyButtonsFireWhereverTheFocusIs) {
  Headless h;
  auto f = h.open<Probe>();
  for (const char* where : {"TXT-A", "CBO", "CHK"}) {
    f->control(where).setFocus();
    f->clearLog();
    headless::press(*f, vk::kF2);
    // press() sends the key down and up. The down stroke is taken by the button's shortcut, so the
    // focused control logs no KeyDown, but the release still reaches it as KeyUp(113).
    EXPECT_EQ(f->log, (Log{"CMD-F2.Click", std::string(where) + ".KeyUp(113)"})) << where;
  }
  // A disabled button's key does nothing but reach the control.
  f->button("CMD-F2").setEnabled(false);
  f->clearLog();
  headless::keyDown(*f, vk::kF2);
  // The focus is still on CHK from the last pass of the loop, hence CHK in the expected entry.
  // Sending the down stroke alone leaves no KeyUp to account for.
  EXPECT_EQ(f->log, Log{"CHK.KeyDown(113)"});
}

TEST(FormEvents, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  Headless h;
  auto f = h.open<Probe>();
  f->text("TXT-B").setFocus();
  f->clearLog();
  // Unlike a shortcut key, Enter and Escape first reach the focused box as KeyDown (13 and 27),
  // and the default or cancel button is clicked after that. The order of the expected log fixes
  // this sequence.
  headless::keyDown(*f, vk::kReturn);
  headless::keyDown(*f, vk::kEscape);
  EXPECT_EQ(f->log,
            (Log{"TXT-B.KeyDown(13)", "CMD-OK.Click", "TXT-B.KeyDown(27)", "CMD-ESC.Click"}));

  // Enter on a focused button presses that button, not the default one.
  f->button("CMD-ESC").setFocus();
  f->clearLog();
  // The result says whether the form used the key. Here it is true because the focused button was
  // pressed; CMD-OK, although it is the default, logs nothing.
  EXPECT_TRUE(input::keyDown(*f, vk::kReturn));
  EXPECT_EQ(f->log, (Log{"CMD-ESC.KeyDown(13)", "CMD-ESC.Click"}));
  // A key the focused control's widget uses itself goes only to the control.
  f->text("TXT-B").setFocus();
  f->clearLog();
  // The last argument says that the focused widget uses the key itself. The call then returns
  // false and CMD-OK is not clicked, though the box still gets its KeyDown.
  EXPECT_FALSE(input::keyDown(*f, vk::kReturn, 0, true));
  EXPECT_EQ(f->log, (Log{"TXT-B.KeyDown(13)"}));
}

// A window with no cancel button closes with Escape as through its close
// command, or else its close box, where the form may still ask first; the
// program's first window stays.
TEST(FormEvents, EscapeLeavesAWindowThroughItsClosePath) {
  Headless h;
  // The first window must exist before the loop, because Escape leaves the program's first window
  // open. Each form in the loop is opened from it and so can be closed by the key.
  auto first = h.open<Probe>();
  struct Case {
    const char* caption;  // of the form's menu command; null: none
    bool refuse;          // its QueryClose cancels the close
    bool closed;
    Log log;
  };
  // The caption decides the path. "&Salir" and " Cerrar " count as close commands despite the
  // ampersand and the spaces, so the item's click runs and its close() gives reason Code. "Salir
  // del programa" does not match as a whole, so Escape acts like the close box and the reason is
  // User.
  const Case cases[] = {
      {nullptr, false, true, {"QueryClose(User)"}},
      {nullptr, true, false, {"QueryClose(User)"}},
      {"&Salir", false, true, {"MNU-SALIR.Click", "QueryClose(Code)"}},
      {" Cerrar ", false, true, {"MNU-SALIR.Click", "QueryClose(Code)"}},
      {"Salir del programa", false, true, {"QueryClose(User)"}},
  };
  for (const Case& c : cases) {
    auto f = std::make_shared<Form>("FRMVENTANA");
    f->add<TextBox>("TXT", {10, 10, 100, 20});
    Log log;
    if (c.caption) {
      f->add<MenuBar>("MNU");
      f->addMenu("MNU-ARCHIVO", "&Archivo", "MNU");
      f->addMenu("MNU-SALIR", c.caption, "MNU-ARCHIVO");
      // The init-capture takes a raw pointer that hides the shared_ptr of the same name. The form
      // stores this handler, so capturing the shared_ptr would make the form own itself and it
      // would not be destroyed.
      f->on("MNU-SALIR", Event::Click, [&log, f = f.get()] {
        log.push_back("MNU-SALIR.Click");
        f->close();
      });
    }
    f->on(Event::QueryClose, [&log, &c](EventArgs& a) {
      log.push_back(a.closeReason == CloseReason::User ? "QueryClose(User)" : "QueryClose(Code)");
      a.cancel = c.refuse;
    });
    first->open(f);
    headless::press(*f, vk::kEscape);
    EXPECT_EQ(f->isOpen(), !c.closed) << (c.caption ? c.caption : "sin orden");
    EXPECT_EQ(log, c.log) << (c.caption ? c.caption : "sin orden");
    // The case that refuses is still open here. Its handlers refer to this pass's log, so it is
    // closed before that goes out of scope; reason Program works because it does not ask
    // QueryClose.
    if (f->isOpen()) f->requestClose(CloseReason::Program);
  }
  first->clearLog();
  // With its cancel button still set, Escape would click CMD-ESC. Removing that role leaves the
  // first-window rule as the thing being checked.
  first->button("CMD-ESC").setCancel(false);
  headless::press(*first, vk::kEscape);
  EXPECT_TRUE(first->isOpen());
}

// The editing keys in a box with the focus: the box's own, unless the form's
// menu gives one to an enabled item (Salir on Ctrl+X, the capture's copies on
// Ctrl+V and Ctrl+Z, Anular on Ctrl+A), which runs instead.
TEST(FormEvents, InABoxTheEditingKeysEditUnlessTheMenuDefinesThem) {
  Headless h;
  // Built by hand instead of through h.open(), so that the menu, its shortcuts and the combo style
  // are in place before the form is shown.
  auto f = std::make_shared<Probe>();
  f->add<MenuBar>("MNU");
  f->addMenu("MNU-EDICION", "&Edición", "MNU");
  const struct {
    int key;
    int shift;
    const char* menu;  // the item the form's menu gives it; null: none
  } keys[] = {{'X', shift::kCtrl, "MNU-SALIR"},
              {'V', shift::kCtrl, "MnuCV"},
              {'Z', shift::kCtrl, "MnuCZ"},
              {'A', shift::kCtrl, "MNU-ANULAR"},
              {vk::kDelete, shift::kShift, "MNU-BORRAR"},
              {'C', shift::kCtrl, nullptr},
              {'Y', shift::kCtrl, nullptr},
              {vk::kInsert, shift::kCtrl, nullptr},
              {vk::kInsert, shift::kShift, nullptr}};
  for (const auto& k : keys) {
    if (!k.menu) continue;
    f->addMenu(k.menu, k.menu, "MNU-EDICION").setShortcut(k.key, k.shift);
    // The raw pointer avoids an ownership cycle between the form and its stored handler. The item
    // logs its bare name, which cannot be confused with a "control.Event" entry from a box.
    f->on(k.menu, Event::Click, [f = f.get(), m = k.menu] { f->log.push_back(m); });
  }
  f->combo("CBO").setStyle(ComboBox::Style::DropDown);
  h.show(f);
  // Checks that a key is left to the box: keyDown() returns false and the KeyDown event is the
  // sole entry. For 'V' in TXT-A that entry is "TXT-A.KeyDown(86)".
  auto boxEdits = [&](const char* box, int key, int shift) {
    f->clearLog();
    EXPECT_FALSE(input::keyDown(*f, key, shift)) << box << " " << key;
    EXPECT_EQ(f->log, Log{std::string(box) + ".KeyDown(" + std::to_string(key) + ")"})
        << box << " " << key;
  };
  for (const char* box : {"TXT-A", "CBO"}) {
    f->control(box).setFocus();
    for (const auto& k : keys) {
      if (!k.menu) {
        boxEdits(box, k.key, k.shift);
        continue;
      }
      f->clearLog();
      // When the menu owns the key, the result is true and the item's name stands alone in the
      // log: the box does not get even a KeyDown.
      EXPECT_TRUE(input::keyDown(*f, k.key, k.shift)) << box << " " << k.menu;
      EXPECT_EQ(f->log, Log{k.menu}) << box;
    }
  }
  // An item the form disabled leaves the key to the box.
  f->control("TXT-A").setFocus();
  f->menu("MnuCV").setEnabled(false);
  boxEdits("TXT-A", 'V', shift::kCtrl);
  // Here the parent menu is disabled while MNU-SALIR keeps its own enabled flag. Ctrl+X goes back
  // to the box all the same, so a shortcut depends on the whole chain of menus above its item.
  f->menu("MNU-EDICION").setEnabled(false);
  boxEdits("TXT-A", 'X', shift::kCtrl);
}

// The form's KeyUp handler runs ahead of the box's and can stop the key by writing 0 into the
// shared EventArgs. F6 therefore logs just "form", while F7 logs "form" and then "TXT". KeyDown is
// not bound, so Enter leaves a single entry through Return.
class KeyForm : public Form {
 public:
  std::vector<std::string> log;
  KeyForm() : Form("FRMKEYS") {
    setKeyPreview(true);
    add<TextBox>("TXT", {0, 0, 10, 10});
    on(Event::KeyUp, [this](EventArgs& a) {
      log.push_back("form");
      if (a.keyCode == vk::kF6) a.keyCode = 0;  // handled here
    });
    on("TXT", Event::KeyUp, [this] { log.push_back("TXT"); });
    on("TXT", Event::Return, [this] { log.push_back("Return"); });
  }
};

TEST(FormEvents, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
  Headless h;
  auto f = h.open<KeyForm>();
  headless::keyUp(*f, vk::kF6);
  headless::keyUp(*f, vk::kF7);
  headless::keyDown(*f, vk::kReturn);
  EXPECT_EQ(f->log, (std::vector<std::string>{"form", "form", "TXT", "Return"}));
}

TEST(FormEvents, ContainersCascadeEnabledAndVisible) {
  Headless h;
  auto f = h.open<Probe>();
  Control& a = f->control("TXT-A");
  f->frame("FRA").setEnabled(false);
  // enabled() reports the control's own flag, which the frame does not touch; effectivelyEnabled()
  // also takes the containers into account. Code that must know whether the user can act on a
  // control needs the second.
  EXPECT_TRUE(a.enabled());
  EXPECT_FALSE(a.effectivelyEnabled());
  EXPECT_THROW(headless::type(*f, "TXT-A", "x"), std::logic_error);
  f->frame("FRA").setEnabled(true);
  f->frame("FRA").setVisible(false);
  EXPECT_FALSE(a.effectivelyVisible());
  EXPECT_FALSE(a.setFocus());
  f->frame("FRA").setVisible(true);
  // Typing works again once the frame is enabled and visible, with nothing set on TXT-A itself.
  // The cascade is worked out from the containers and leaves no trace in the child.
  headless::type(*f, "TXT-A", "x");
  EXPECT_EQ(f->text("TXT-A").text(), "x");
}

TEST(FormEvents, TabPagesShowOnlyTheCurrentPage) {
  Headless h;
  auto f = std::make_shared<Form>("FRMTABS");
  auto& tabs = f->add<TabControl>("TAB", {0, 0, 300, 200});
  tabs.addTab("Datos");
  tabs.addTab("Otros");
  // Both boxes have the same rectangle and the same container, so the page number in the Place is
  // all that tells which of them shows.
  f->add<TextBox>("TXT-0", {10, 30, 50, 20}, {"TAB", 0});
  f->add<TextBox>("TXT-1", {10, 30, 50, 20}, {"TAB", 1});
  // Starts at a value that is no page index. If Click did not run, the later comparison with 0
  // would fail instead of passing by chance.
  int previous = -2;
  f->on("TAB", Event::Click, [&](EventArgs& a) { previous = a.previousTab; });
  h.show(f);
  EXPECT_TRUE(f->control("TXT-0").effectivelyVisible());
  EXPECT_FALSE(f->control("TXT-1").effectivelyVisible());
  headless::selectTab(*f, "TAB", 1);
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(f->control("TXT-0").effectivelyVisible());
  EXPECT_TRUE(f->control("TXT-1").effectivelyVisible());
}

class SelfClosing : public Form {
 public:
  int closed = 0;
  bool afterClose = false;
  // Starts as Program, a reason that none of the tests expects to read back, so finding Code or
  // User proves that the Closed handler stored it.
  CloseReason reason = CloseReason::Program;
  SelfClosing() : Form("FRMSELF") {
    add<CommandButton>("CMD-SALIR", {0, 0, 10, 10});
    on("CMD-SALIR", Event::Click, [this] {
      // Asking twice within one procedure must still run Closed once. Both calls merely record the
      // request, so the next line reads isOpen() as true.
      close();
      close();
      afterClose = isOpen();  // still open until this procedure returns
    });
    on(Event::Closed, [this](EventArgs& a) {
      ++closed;
      reason = a.closeReason;
    });
  }
};

// Menu items may repeat a name or differ from another only in case: each is
// reached and handled by its exact name; any other control's name stays unique.
TEST(FormControls, MenuItemsByTheirExactNames) {
  class Menus : public Form {
   public:
    std::vector<std::string> log;
    Menus() : Form("FRMMENUS") {
      add<MenuBar>("BARRA");
      addMenu("MNU", "&Menu", "BARRA");
      addMenu("MnuInv", "Movimiento", "MNU");
      addMenu("Mnuinv", "Saldo", "MNU");
      addMenu("Sep", "-", "MNU");
      // A second "Sep" is accepted here, as separators often share a name. The same repetition
      // with a text box throws, as the checks at the end of the test show.
      addMenu("Sep", "-", "MNU");
      add<TextBox>("TXT", {0, 0, 10, 10});
      for (const char* m : {"MnuInv", "Mnuinv"})
        on(m, Event::Click, [this, m] { log.push_back(m); });
    }
    void otroTexto() { add<TextBox>("txt", {0, 0, 10, 10}); }
    void otroMenu() { addMenu("TXT", "-", "MNU"); }
  };
  Headless h;
  auto f = std::make_shared<Menus>();
  h.show(f);
  // The items are chosen in the opposite order to their declaration. If the two names shared one
  // handler, the log would repeat a name instead of showing "Mnuinv" and then "MnuInv".
  headless::menu(*f, "Mnuinv");
  headless::menu(*f, "MnuInv");
  EXPECT_EQ(f->log, (std::vector<std::string>{"Mnuinv", "MnuInv"}));
  EXPECT_EQ(f->menu("Mnuinv").caption(), "Saldo");
  EXPECT_EQ(f->menu("MNUINV").caption(), "Movimiento") << "any other case: the first";
  EXPECT_THROW(f->otroTexto(), std::logic_error);
  EXPECT_THROW(f->otroMenu(), std::logic_error);
}

TEST(FormLifecycle, CloseIsDeferredUntilTheProcedureReturnsAndClosedRunsOnce) {
  Headless h;
  auto f = h.open<SelfClosing>();
  headless::click(*f, "CMD-SALIR");
  EXPECT_TRUE(f->afterClose);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->closed, 1);
  EXPECT_EQ(f->reason, CloseReason::Code);
  // Closing a closed form again, by code or by the close box, has no effect: the count of Closed
  // stays at 1.
  f->close();
  headless::closeBox(*f);
  EXPECT_EQ(f->closed, 1);
  EXPECT_THROW(headless::click(*f, "CMD-SALIR"), std::logic_error)
      << "a closed form takes no input";
}

TEST(FormLifecycle, CloseBoxGivesTheUserReason) {
  Headless h;
  auto f = h.open<SelfClosing>();
  headless::closeBox(*f);
  EXPECT_EQ(f->reason, CloseReason::User);
  EXPECT_TRUE(openForms().empty());
}

TEST(FormLifecycle, QueryCloseMayKeepTheFormOpenButNotWhenTheProgramEnds) {
  Headless h;
  auto f = h.open<SelfClosing>();
  std::vector<CloseReason> preguntas;
  bool negar = true;
  // The handler is bound after the form is open, which the event map allows. It refuses for as
  // long as negar is true, and preguntas records the reason of each request it was asked about.
  f->on(Event::QueryClose, [&](EventArgs& a) {
    preguntas.push_back(a.closeReason);
    a.cancel = negar;
  });
  headless::closeBox(*f);
  headless::click(*f, "CMD-SALIR");  // a close from a procedure, refused after it returns
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->closed, 0);
  EXPECT_EQ(preguntas, (std::vector<CloseReason>{CloseReason::User, CloseReason::Code}));
  // negar is still true, yet the form closes and preguntas stays at two entries. With reason
  // Program, QueryClose is not asked at all, so cleanup that must run when the program ends
  // belongs in Closed.
  f->requestClose(CloseReason::Program);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(preguntas.size(), 2u);
  EXPECT_EQ(f->closed, 1);

  auto g = h.open<SelfClosing>();
  g->on(Event::QueryClose, [&](EventArgs& a) { a.cancel = false; });
  headless::closeBox(*g);
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(g->reason, CloseReason::User);
}

class Caller : public Form {
 public:
  std::vector<std::string> log;
  Caller() : Form("FRMCALLER") {
    add<CommandButton>("CMD-CALL", {0, 0, 10, 10});
    add<CommandButton>("CMD-OPEN", {0, 20, 10, 10});
    on("CMD-CALL", Event::Click, [this] {
      log.push_back("calling");
      // call() blocks inside this click, so the entry after it is logged once the called form has
      // closed. open() in the other button returns while the opened form is still showing, so
      // "opened" comes straight away.
      auto r = call("FRMCALLED");
      log.push_back(r ? "returned" : "failed: " + r.message);
    });
    on("CMD-OPEN", Event::Click, [this] {
      open("FRMCALLED");
      log.push_back("opened");
    });
    on(Event::Activated, [this] { log.push_back("activated"); });
  }
};

TEST(FormLifecycle, CallReturnsWhenTheCalledFormClosesThenTheCallerIsActivated) {
  Headless h;
  // Registers a form under this name so that call() can find it. Without it the call returns a
  // failed result, as AMissingFormIsAFailureTheCallerGetsBack shows.
  h.standIn("", "FRMCALLED");
  // The script has to be set before the caller exists, so it reads the log through this pointer.
  // The pointer is filled in before the click, and the script runs no earlier than that click.
  std::vector<std::string>* log = nullptr;
  h.script("FRMCALLED", [&](Form& called) {
    log->push_back("script " + called.name());
    EXPECT_EQ(activeForm(), &called);
  });
  auto f = h.open<Caller>();
  log = &f->log;
  headless::click(*f, "CMD-CALL");
  // "activated" comes after "returned": the caller's procedure finishes first and Activated is
  // raised afterwards. Code following call() therefore runs before any refresh done in Activated.
  EXPECT_EQ(f->log, (Log{"calling", "script FRMCALLED", "returned", "activated"}));
  EXPECT_EQ(activeForm(), f.get());
  EXPECT_FALSE(h.form("FRMCALLED")->isOpen()) << "closed after its script";
  EXPECT_TRUE(h.shown.back().modal);
}

TEST(FormLifecycle, OpenReturnsAtOnceAndClosingTheOpenedFormActivatesTheOpener) {
  Headless h;
  h.standIn("", "FRMCALLED");
  auto f = h.open<Caller>();
  headless::click(*f, "CMD-OPEN");
  auto opened = h.form("FRMCALLED");
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isOpen());
  EXPECT_EQ(f->log, Log{"opened"});
  // The opener is activated even though it was not waiting: its click ended long before the opened
  // form closed.
  headless::closeBox(*opened);
  EXPECT_EQ(f->log, (Log{"opened", "activated"}));
}

TEST(FormLifecycle, AMissingFormIsAFailureTheCallerGetsBack) {
  Headless h;
  auto f = h.open<Caller>();
  headless::click(*f, "CMD-CALL");
  EXPECT_EQ(f->log, (Log{"calling", "failed: No existe el formulario FRMCALLED"}));
}

// A calls B from a click; B calls C while it opens; C closes itself at once.
class Chain : public Form {
 public:
  // log is kept as a reference so that all the forms of a chain write into one sequence. The
  // vector must outlive each form that holds it.
  Chain(std::string name, std::string next, std::vector<std::string>& log)
      : Form(std::move(name)), next_(std::move(next)), log_(log) {
    add<CommandButton>("CMD", {0, 0, 10, 10});
    on("CMD", Event::Click, [this] { callNext(); });
    on(Event::Opened, [this] {
      // this->name() is needed because the constructor's parameter, also called name, hides the
      // method inside these lambdas. FRMB calls on while it is still opening, and FRMC asks to
      // close from its own Opened.
      log_.push_back(this->name() + " opened");
      if (this->name() == "FRMB") callNext();
      if (this->name() == "FRMC") close();
    });
    on(Event::Activated, [this] { log_.push_back(this->name() + " activated"); });
    on(Event::Closed, [this] { log_.push_back(this->name() + " closed"); });
  }

 private:
  void callNext() {
    if (next_.empty()) return;
    auto r = call(next_);
    log_.push_back(name() + " back from " + next_ + (r ? "" : " (failed)"));
  }
  std::string next_;
  std::vector<std::string>& log_;
};

TEST(FormLifecycle, NestedCallsActivateEachCallerAfterItsProcedure) {
  Headless h;
  std::vector<std::string> log;
  // The factories capture log by reference. Declaring b and c after log means that they are
  // destroyed before it.
  ScopedForm b("", "FRMB", [&] { return std::make_unique<Chain>("FRMB", "FRMC", log); });
  ScopedForm c("", "FRMC", [&] { return std::make_unique<Chain>("FRMC", "", log); });
  h.script("FRMB",
           [&](Form& f) { log.push_back("script B, open: " + std::to_string(f.isOpen())); });
  auto a = std::make_shared<Chain>("FRMA", "FRMB", log);
  h.show(a);
  EXPECT_EQ(log, Log{"FRMA opened"}) << "no Activated when a form first opens";
  log.clear();
  headless::click(*a, "CMD");
  // FRMC opens and closes entirely within FRMB's Opened. FRMB is activated once that procedure
  // ends, and its script runs after that. The script leaves FRMB open, so it is closed for it, and
  // just then does FRMA's call return.
  EXPECT_EQ(log, (Log{"FRMB opened", "FRMC opened", "FRMC closed", "FRMB back from FRMC",
                      "FRMB activated", "script B, open: 1", "FRMB closed", "FRMA back from FRMB",
                      "FRMA activated"}));
  EXPECT_EQ(h.count("FRMC"), 1) << "recorded though it closed while opening";
}

TEST(FormEvents, ALostFocusProcedureMayKeepTheFocus) {
  Headless h;
  auto f = std::make_shared<Form>("FRMVALIDA");
  f->add<TextBox>("TXT-CODIGO");
  f->add<TextBox>("TXT-NOMBRE");
  std::vector<std::string> log;
  f->on("TXT-CODIGO", Event::LostFocus, [&] {
    log.push_back("lost codigo");
    if (f->text("TXT-CODIGO").text().empty()) f->text("TXT-CODIGO").setFocus();
  });
  f->on("TXT-NOMBRE", Event::GotFocus, [&] { log.push_back("got nombre"); });
  f->on("TXT-NOMBRE", Event::LostFocus, [&] { log.push_back("lost nombre"); });
  h.show(f);
  // The box is empty, so its procedure takes the focus back and TXT-NOMBRE gets no GotFocus. After
  // "11" is typed the procedure runs again and lets go, which gives two "lost codigo" entries and
  // one "got nombre".
  headless::press(*f, vk::kTab);
  EXPECT_EQ(f->focused(), &f->control("TXT-CODIGO"));
  headless::type(*f, "TXT-CODIGO", "11");
  headless::press(*f, vk::kTab);
  EXPECT_EQ(f->focused(), &f->control("TXT-NOMBRE"));
  EXPECT_EQ(log, (Log{"lost codigo", "lost codigo", "got nombre"}));
}

// A code refused on leaving its box, as the capture forms check a seller.
TEST(FormEvents, ARefusedValueIsToldOnceAndTheUserMayMoveOn) {
  Headless h;
  auto f = std::make_shared<Form>("FRMVALIDA");
  f->add<TextBox>("txtVen");
  f->add<TextBox>("TxtProy");
  f->add<CommandButton>("CMD-SALIR");
  f->on("txtVen", Event::LostFocus, [&] {
    if (f->text("txtVen").text() == "1") return;
    msgBox("** No Existe el Tercero **", "Teskal - Valida Campo Registro", mb::kCritical);
    f->text("txtVen").setFocus();
  });
  f->on("CMD-SALIR", Event::Click, [&] { f->close(); });
  h.show(f);
  auto avisos = [&] { return h.messages.size(); };

  headless::type(*f, "txtVen", "77");
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 1u);
  EXPECT_EQ(f->focused(), &f->control("txtVen")) << "refused: the focus stays";
  // The refusal is remembered and no value has changed since, so this Tab moves on without running
  // LostFocus.
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 1u) << "the same value is not told twice";
  EXPECT_EQ(f->focused(), &f->control("TxtProy"));

  // Back in the box, each new value is checked again, and so is leaving it anew.
  headless::focus(*f, "txtVen");
  // The box still holds "77", but the focus did leave it in between, which ended the earlier
  // refusal. The value is checked afresh and the second message appears.
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 2u);
  headless::type(*f, "txtVen", "78");
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 3u);
  EXPECT_EQ(f->focused(), &f->control("txtVen"));
  // A check may read other boxes: a new value anywhere asks it again.
  f->text("TxtProy").setText("P1");
  // txtVen still holds "78", just refused. Setting TxtProy from code counts as a change on the
  // form and clears the remembered refusal, so the same text is asked about a fourth time.
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 4u);
  EXPECT_EQ(f->focused(), &f->control("txtVen"));
  headless::type(*f, "txtVen", "1");
  headless::press(*f, vk::kTab);
  EXPECT_EQ(avisos(), 4u);
  EXPECT_EQ(f->focused(), &f->control("TxtProy"));

  // A refused box never keeps the user in the form.
  headless::type(*f, "txtVen", "79");
  // Moving the focus to the button runs the check and shows the fifth message. The Click procedure
  // still runs afterwards and closes the form.
  headless::click(*f, "CMD-SALIR");
  EXPECT_EQ(avisos(), 5u);
  EXPECT_FALSE(f->isOpen());
}

// A box whose lookup asks on every exit: its procedure runs again with the
// same value after it kept the focus.
TEST(FormEvents, ABoxAskingOnEveryExitIsAskedAgainWithTheSameValue) {
  Headless h;
  auto f = std::make_shared<Form>("FRMPLACA");
  f->add<TextBox>("TXT-PLACA");
  f->add<TextBox>("TXT-KM");
  // Lifts the once-per-value rule for this one box, named by form and control. Without it the
  // second Tab in the loop would move to TXT-KM with preguntas still at 1.
  askOnEveryExit("FRMPLACA", "TXT-PLACA");
  int preguntas = 0;
  f->on("TXT-PLACA", Event::LostFocus, [&] {
    if (f->text("TXT-PLACA").text() == "ABC123") return;
    ++preguntas;
    f->text("TXT-PLACA").setFocus();
  });
  h.show(f);
  headless::type(*f, "TXT-PLACA", "NUE77A");
  for (int salida = 1; salida <= 3; ++salida) {
    headless::press(*f, vk::kTab);
    EXPECT_EQ(preguntas, salida);
    EXPECT_EQ(f->focused(), &f->control("TXT-PLACA"));
  }
  headless::type(*f, "TXT-PLACA", "ABC123");
  headless::press(*f, vk::kTab);
  EXPECT_EQ(preguntas, 3);
  EXPECT_EQ(f->focused(), &f->control("TXT-KM"));
}

// A LostFocus procedure that sends the focus elsewhere is not asked again.
TEST(FormEvents, ALostFocusProcedureMovingTheFocusRunsOnce) {
  Headless h;
  auto f = h.open<Probe>();
  ASSERT_EQ(f->focused(), &f->control("TXT-A"));
  // This binding replaces the logging one from Probe, so no TXT-A.LostFocus appears below. The
  // procedure's own move wins: TXT-B, the original target, gets no GotFocus and CHK keeps the
  // focus.
  f->on("TXT-A", Event::LostFocus, [&] { f->check("CHK").setFocus(); });
  f->clearLog();
  f->text("TXT-B").setFocus();
  EXPECT_EQ(f->focused(), &f->control("CHK"));
  EXPECT_EQ(f->log, (Log{"CHK.GotFocus"}));
}

TEST(FormEvents, HidingTheFocusedControlMovesTheFocusOn) {
  Headless h;
  auto f = h.open<Probe>();
  ASSERT_EQ(f->focused(), &f->control("TXT-A"));
  // Hiding the frame hides TXT-A along with OPT1 and OPT2, so the focus skips them and lands on
  // TXT-B, the next control outside the frame.
  f->frame("FRA").setVisible(false);
  EXPECT_EQ(f->focused(), &f->control("TXT-B"));
}

TEST(FormLifecycle, AProcedureThatFailsAfterAskingToCloseStillCloses) {
  Headless h;
  auto f = std::make_shared<Form>("FRMFALLA");
  f->add<CommandButton>("CMD");
  int clicks = 0;
  f->on(Event::Click, [&] { ++clicks; });  // the form itself
  f->on("CMD", Event::Click, [&] {
    f->close();
    throw std::runtime_error("falla");
  });
  h.show(f);
  // An empty name and the form's own name both mean the form itself, so these two clicks reach the
  // same handler.
  headless::click(*f, "");
  headless::click(*f, "FRMFALLA");
  EXPECT_EQ(clicks, 2);
  // The exception reaches whoever raised the click, but the close requested before the throw is
  // still carried out. A failing procedure does not leave its form half closed.
  EXPECT_THROW(headless::click(*f, "CMD"), std::runtime_error);
  EXPECT_FALSE(f->isOpen());
}

TEST(FormLifecycle, AnOpenedThatFailsAfterAskingToCloseStillCloses) {
  Headless h;
  auto f = std::make_shared<Form>("FRMFALLA");
  int closed = 0;
  f->on(Event::Opened, [&] {
    f->close();
    throw std::runtime_error("falla");
  });
  f->on(Event::Closed, [&] { ++closed; });
  // The same rule holds while opening: show() passes the exception on, yet Closed has run once and
  // the form is gone from openForms().
  EXPECT_THROW(h.show(f), std::runtime_error);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(openForms().empty());
}

TEST(FormLifecycle, TimersTickOnlyWhileEnabled) {
  Headless h;
  auto f = h.open<Probe>();
  f->clearLog();
  headless::tick(*f, "TMR");
  f->timer("TMR").setEnabled(false);
  // A disabled timer refuses the tick with an exception, so the log holds just the entry from the
  // first one.
  EXPECT_THROW(headless::tick(*f, "TMR"), std::logic_error);
  EXPECT_EQ(f->log, Log{"TMR.Timer"});
}

TEST(FormModel, ControlNamesMatchCaseInsensitively) {
  Headless h;
  auto f = h.open<Probe>();
  EXPECT_EQ(&f->text("txt-a"), &f->text("TXT-A"));
  // CHK exists but is no TextBox, while NADA does not exist; both end in the same exception type,
  // because either is a mistake in the form's code.
  EXPECT_THROW(f->text("CHK"), std::logic_error) << "wrong kind";
  EXPECT_THROW(f->control("NADA"), std::logic_error);
  EXPECT_THROW(f->add<Label>("txt-A"), std::logic_error) << "repeated name";
}

TEST(FormModel, BgrColoursBecomeRgb) {
  // The first and last bytes trade places and the middle one stays: 0xC0FFFF becomes 0xFFFFC0.
  EXPECT_EQ(fromBgr(0x0000FF), 0xFF0000);
  EXPECT_EQ(fromBgr(0xC0FFFF), 0xFFFFC0);
  // A value with the top bit set is not swapped byte by byte. Swapping 0x00000F would give
  // 0x0F0000, whereas 0xF0F0F0 is expected here.
  EXPECT_EQ(fromBgr(0x8000000F), 0xF0F0F0);
  EXPECT_EQ(toBgr(0x123456), 0x563412);
}

}  // namespace
}  // namespace teskal::forms
