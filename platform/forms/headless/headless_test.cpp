#include "platform/forms/headless/headless.h"

#include <gtest/gtest.h>

namespace teskal::forms::headless {
namespace {

class Asker : public Form {
 public:
  std::vector<int> answers;
  Asker() : Form("FRMASK") {
    add<CommandButton>("CMD-BORRAR", {0, 0, 10, 10});
    on("CMD-BORRAR", Event::Click, [this] {
      answers.push_back(msgBox("¿Desea borrar el registro?", "Teskal - Confirma", 36));
      answers.push_back(msgBox("Registro borrado", "Teskal - Actualiza Tabla de Datos", 64));
    });
  }
};

TEST(HeadlessMessages, AnsweredFromTheQueueAndRecorded) {
  Headless h;
  h.answers.push_back(mb::kNo);
  auto f = h.open<Asker>();
  click(*f, "CMD-BORRAR");
  EXPECT_EQ(f->answers, (std::vector<int>{mb::kNo, mb::kOk})) << "OK-only box needs no answer";
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "¿Desea borrar el registro?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Confirma");
  EXPECT_EQ(h.messages[0].style, 36);
  EXPECT_EQ(h.messages[1].answer, mb::kOk);
}

TEST(HeadlessMessages, AQuestionWithoutAnAnswerOrAWrongAnswerFailsLoudly) {
  Headless h;
  auto f = h.open<Asker>();
  EXPECT_THROW(click(*f, "CMD-BORRAR"), std::logic_error);
  ASSERT_EQ(h.messages.size(), 1u) << "recorded all the same";
  h.answers.push_back(mb::kOk);  // not a button of a Yes/No box
  EXPECT_THROW(click(*f, "CMD-BORRAR"), std::logic_error);
  EXPECT_TRUE(mb::validAnswer(292, mb::kYes));
  EXPECT_TRUE(mb::validAnswer(1, mb::kCancel));
  EXPECT_FALSE(mb::validAnswer(16, mb::kYes));
}

TEST(HeadlessDialogs, FilesColoursAndInputsFromTheirQueues) {
  Headless h;
  h.files.push_back("/tmp/plan.xlsx");
  EXPECT_EQ(openFileDialog("Abrir", "Hojas de cálculo|*.xls;*.xlsx"), "/tmp/plan.xlsx");
  EXPECT_EQ(saveFileDialog("Guardar", "Texto|*.txt"), "") << "none left: cancelled";
  ASSERT_EQ(h.dialogs.size(), 2u);
  EXPECT_EQ(h.dialogs[0].filter, "Hojas de cálculo|*.xls;*.xlsx");
  EXPECT_EQ(h.dialogs[1].mode, FileDialog::Mode::Save);
  h.colors.push_back(0x336699);
  EXPECT_EQ(pickColor(), 0x336699);
  EXPECT_EQ(pickColor(), std::nullopt);
  { BusyPointer busy; }
  EXPECT_EQ(h.pointers, (std::vector<int>{pointer::kHourglass, pointer::kDefault}));
}

class Menus : public Form {
 public:
  std::vector<std::string> log;
  Menus() : Form("FRMMENU") {
    add<MenuBar>("CfMenu1");
    addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
    addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut(vk::kF10);
    addMenu("mnuPopup", "Opciones");
    addMenu("mnuCopiar", "Copiar", "mnuPopup");
    addMenu("mnuBuscar", "Buscar", "mnuPopup").setShortcut(vk::kF7);
    add<Grid>("TAB", {0, 0, 100, 100});
    on("MNU-SALIR", Event::Click, [this] { log.push_back("salir"); });
    on("mnuCopiar", Event::Click, [this] { log.push_back("copiar"); });
    on("mnuBuscar", Event::Click, [this] { log.push_back("buscar"); });
    on("TAB", Event::MouseUp, [this](EventArgs& a) {
      if (a.button == mouse::kRight) popupMenu("mnuPopup");
      log.push_back("after popup");
    });
  }
};

TEST(HeadlessMenus, ShortcutsMenuClicksAndPopupChoices) {
  Headless h;
  auto f = h.open<Menus>();
  press(*f, vk::kF10);
  menu(*f, "MNU-SALIR");
  f->menu("MNU-ARCHIVO").setEnabled(false);
  EXPECT_THROW(menu(*f, "MNU-SALIR"), std::logic_error) << "its menu is disabled";
  h.popupChoices.push_back("mnuCopiar");
  mouseUp(*f, "TAB", mouse::kRight);
  EXPECT_EQ(f->log, (std::vector<std::string>{"salir", "salir", "copiar", "after popup"}));
  EXPECT_EQ(h.popups, std::vector<std::string>{"mnuPopup"});
}

// The window draws only the bar's menus: a menu of no bar is reached through
// what the form does to show it (the right click) or the key it binds, never
// clicked as though it stood on the bar.
TEST(HeadlessMenus, APopupsItemsAreReachedOnlyWhereTheFormShowsIt) {
  Headless h;
  auto f = h.open<Menus>();
  EXPECT_THROW(menu(*f, "mnuCopiar"), std::logic_error) << "no window shows the pop-up";
  EXPECT_THROW(click(*f, "mnuCopiar"), std::logic_error);
  EXPECT_THROW(menu(*f, "mnuPopup"), std::logic_error);
  press(*f, vk::kF7);
  EXPECT_EQ(f->log, std::vector<std::string>{"buscar"}) << "the item's key reaches it";
  f->log.clear();
  mouseUp(*f, "TAB", mouse::kRight);
  EXPECT_EQ(f->log, std::vector<std::string>{"after popup"}) << "dismissed: nothing chosen";
  EXPECT_THROW(menu(*f, "mnuCopiar"), std::logic_error) << "the pop-up is gone";
  f->control("CfMenu1").setVisible(false);
  EXPECT_THROW(menu(*f, "MNU-SALIR"), std::logic_error) << "its bar is hidden";
}

TEST(HeadlessForms, CalledFormsRunTheirScriptsInOrderOrCloseAtOnce) {
  Headless h;
  h.standIn("", "FRMEMP");
  std::vector<std::string> seen;
  h.script("frmemp", [&](Form& f) { seen.push_back("first " + f.name()); });
  h.script("FRMEMP", [&](Form& f) {
    seen.push_back("second");
    f.close();
  });
  EXPECT_TRUE(h.call("FRMEMP"));
  EXPECT_TRUE(h.call("FRMEMP"));
  EXPECT_TRUE(h.call("FRMEMP"));
  EXPECT_EQ(seen, (std::vector<std::string>{"first FRMEMP", "second"}));
  EXPECT_EQ(h.count("FRMEMP"), 3);
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_FALSE(h.call("FRMNADA"));
}

// At the end of a test the forms left open are closed, callers first, and
// none of their Closed procedures runs: what they would use is gone by then.
TEST(HeadlessForms, TheEndClosesWhatIsLeftOpenWithoutItsProcedures) {
  std::vector<std::string> closed;
  std::shared_ptr<Form> first, second;
  {
    Headless h;
    first = std::make_shared<Form>("FRMUNO");
    second = std::make_shared<Form>("FRMDOS");
    first->on(Event::Closed, [&] { closed.push_back("FRMUNO"); });
    second->on(Event::Closed, [&] { closed.push_back("FRMDOS"); });
    second->on(Event::Activated, [&] { closed.push_back("FRMDOS activated"); });
    h.show(first);
    first->open(second);
    ASSERT_EQ(h.shown.size(), 2u);
  }
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(second->isOpen());
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(openForms().empty());
}

// Keys go where the window puts them: over the text the program selected,
// else at the caret, and on into the next keys typed.
TEST(HeadlessKeys, KeysTypeOverTheSelectionOrGoInAtTheCaret) {
  Headless h;
  auto f = std::make_shared<Form>("FRMVALOR");
  auto& valor = f->add<TextBox>("TxtValor", {0, 0, 100, 20});
  valor.setNumeric("$$$,$$$,$$9.99");
  auto& nota = f->add<TextBox>("TxtNota", {0, 30, 100, 20});
  nota.setMaxLength(4);
  f->add<TextBox>("TxtFijo", {0, 60, 100, 20}).setReadOnly(true);
  f->add<CommandButton>("CMD-OK", {0, 90, 100, 20});
  h.show(f);
  valor.setText("0.00");
  valor.setFocus();
  valor.selectAll();
  typeKeys(*f, "150");
  typeKeys(*f, "00");
  EXPECT_EQ(valor.text(), "15000");
  // Nothing selected: what is shown stays beside the keys, as in the window
  // (the caret kept at the end of a shorter text the program wrote).
  valor.setText("0.00");
  typeKeys(*f, "1");
  EXPECT_EQ(valor.text(), "0.001");
  valor.setText("0.00");
  valor.setSelection(0, 0);
  typeKeys(*f, "1");
  EXPECT_EQ(valor.text(), "10.00");
  valor.setSelection(1, 4);
  typeKeys(*f, "9");
  EXPECT_EQ(valor.text(), "19");
  // The box's limit cuts the keys as it cuts typing.
  focus(*f, "TxtNota");
  typeKeys(*f, "abcdef");
  EXPECT_EQ(nota.text(), "abcd");
  // Keys reach only a box with the focus that may be typed into.
  f->text("TxtFijo").setFocus();
  EXPECT_THROW(typeKeys(*f, "1"), std::logic_error);
  focus(*f, "CMD-OK");
  EXPECT_THROW(typeKeys(*f, "1"), std::logic_error);
}

}  // namespace
}  // namespace teskal::forms::headless
