// Control kinds beyond the event semantics of form_test.cpp.
#include "platform/forms/controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace teskal::forms {
namespace {

using headless::Headless;

// Declares the controls before the form is shown. Form::raise does nothing until the form is open,
// so settings made inside declare reach no handler, even one bound there. The name FRMTEST is also
// barred to controls, because Form::adopt refuses a control named like its form.
std::shared_ptr<Form> blank(Headless& h, std::function<void(Form&)> declare) {
  auto f = std::make_shared<Form>("FRMTEST");
  declare(*f);
  h.show(f);
  return f;
}

TEST(ItemLists, PositionsFromOneIndexesFromZeroAndSortedInsertion) {
  Headless h;
  auto f = blank(h, [](Form& f) { f.add<ComboBox>("CBO").setSorted(true); });
  ComboBox& c = f->combo("CBO");
  for (const char* s : {"bodega", "Almacén", "caja"}) c.addItem(s);
  // The sorted order is Almacén, bodega, caja. list() counts from zero and item() from one, so
  // list(0) and item(1) are the same entry and item(3) is the last.
  EXPECT_EQ(c.list(0), "Almacén");
  EXPECT_EQ(c.item(3), "caja");
  EXPECT_EQ(c.item(4), "") << "outside the list";
  // select() takes a position counted from one, so 2 reads back as listIndex 1.
  c.select(2);
  EXPECT_EQ(c.listIndex(), 1);
  EXPECT_EQ(c.position(), 2);
  EXPECT_EQ(c.text(), "bodega");
  // "Aaa" sorts first and pushes bodega from position 2 to 3. A selection kept as a bare number
  // would now read Almacén.
  c.addItem("Aaa");  // before the selection: the selection follows its item
  EXPECT_EQ(c.text(), "bodega");
  c.clear();
  // Position 0 can mean "none selected" because real positions start at one.
  EXPECT_EQ(c.position(), 0);
  EXPECT_EQ(c.listCount(), 0);
}

TEST(ItemLists, NamedItemsKeepTheirHiddenCodesThroughSortingAndRemoval) {
  Headless h;
  auto f = blank(h, [](Form& f) {
    auto& c = f.add<ComboBox>("CBO");
    c.addNamed("Colombia", "169");
    c.addNamed("Alemania", "023");
    c.addItem("Todos");
  });
  ComboBox& c = f->combo("CBO");
  EXPECT_EQ(c.list(0), "Colombia") << "a person reads the name alone";
  EXPECT_EQ(c.selectedCode(), "") << "none selected";
  headless::choose(*f, "CBO", "Colombia");
  EXPECT_EQ(c.selectedCode(), "169");
  // Turning sorting on reorders the items already there: Colombia moves from index 0 to 1, and its
  // code and the selection must move with it.
  c.setSorted(true);
  EXPECT_EQ(c.list(0), "Alemania");
  EXPECT_EQ(c.code(0), "023");
  EXPECT_EQ(c.selectedCode(), "169") << "the selection follows its item";
  EXPECT_EQ(c.code(2), "") << "a plain item has no code";
  // Removing Alemania brings Colombia back to index 0. Its code is found at the new place, while
  // the removed one gives -1.
  c.removeItem(0);
  EXPECT_EQ(c.findCode("169"), 0);
  EXPECT_EQ(c.findCode("023"), -1);
  c.clear();
  EXPECT_EQ(c.selectedCode(), "");
}

TEST(ItemLists, ListBoxMarksAndEditableComboText) {
  Headless h;
  int changes = 0;
  auto f = blank(h, [&](Form& f) {
    auto& l = f.add<ListBox>("LST");
    l.setMultiSelect(true);
    for (const char* s : {"a", "b", "c"}) l.addItem(s);
    f.add<ComboBox>("CBO").setStyle(ComboBox::Style::DropDown);
    f.on("CBO", Event::Change, [&] { ++changes; });
  });
  // Marks a and c, at indexes 0 and 2. Once b is removed c sits at index 1, so a mark tied to the
  // index instead of the item would be lost or land on nothing.
  headless::mark(*f, "LST", 0, true);
  headless::mark(*f, "LST", 2, true);
  f->list("LST").removeItem(1);
  EXPECT_EQ(f->list("LST").selectedCount(), 2);
  EXPECT_TRUE(f->list("LST").selected(1)) << "marks follow their items";
  headless::type(*f, "CBO", "libre");
  EXPECT_EQ(f->combo("CBO").text(), "libre");
  // The whole typed text counts as one change, not one for each of its five letters.
  EXPECT_EQ(changes, 1);
  // An item chosen from the list replaces what was typed.
  f->combo("CBO").addItem("de la lista");
  // The choice raises Change as well, which brings the count to two.
  headless::chooseIndex(*f, "CBO", 0);
  EXPECT_EQ(f->combo("CBO").text(), "de la lista");
  EXPECT_EQ(changes, 2);
}

TEST(TextBoxes, NumericPicturesPasswordsAndMaxLengthInCharacters) {
  Headless h;
  auto f = blank(h, [](Form& f) {
    f.add<TextBox>("TXT-VALOR").setNumeric("ZZZ,ZZZ,ZZ9.99");
    auto& clave = f.add<TextBox>("TXT-CLAVE");
    clave.setPasswordChar('*');
    clave.setMaxLength(5);
    f.add<TextBox>("TXT-FIJO").setReadOnly(true);
    f.add<TextBox>("TXT-FECHA").setDateMode(true);
  });
  TextBox& valor = f->text("TXT-VALOR");
  // The picture is 14 characters wide and "1,234,567.50" takes 12, so the display starts with two
  // blanks. The second decimal is filled with a zero, while value() still equals the number as
  // given.
  valor.setText("1234567.5");
  EXPECT_EQ(valor.value(), Decimal::fromString("1234567.5"));
  EXPECT_EQ(valor.displayText(), "  1,234,567.50");
  EXPECT_EQ(valor.alignment(), Align::Right);
  // The limit counts characters, not bytes. In UTF-8 each ñ takes two bytes, so the five
  // characters kept are seven bytes long, and a cut at five bytes would split the second ñ. The
  // password display likewise gives one asterisk for each character.
  headless::type(*f, "TXT-CLAVE", "añoñoño");
  EXPECT_EQ(f->text("TXT-CLAVE").text(), "añoño");
  EXPECT_EQ(f->text("TXT-CLAVE").displayText(), "*****");
  // Read-only binds the user: typing into the box is refused with an exception instead of being
  // dropped in silence.
  EXPECT_THROW(headless::type(*f, "TXT-FIJO", "x"), std::logic_error);
  // A date box refuses what its window's keys cannot type.
  for (const char* mal : {"2024-05-01", "2024/05/011", "hoy"})
    EXPECT_THROW(headless::type(*f, "TXT-FECHA", mal), std::logic_error) << mal;
  headless::type(*f, "TXT-FECHA", "2024/05/01");
  EXPECT_EQ(f->text("TXT-FECHA").text(), "2024/05/01");
}

// A date held as year-month-day shows as day/month/year; a label shows its
// value through its picture.
TEST(TextBoxes, DatesShownInTheirDisplayFormatAndNumericLabels) {
  Headless h;
  auto f = blank(h, [](Form& f) {
    auto& hoy = f.add<TextBox>("TxtHoy");
    hoy.setDateMode(true);
    // The display format comes first and the held format second. text() keeps answering in the
    // held one, so code that reads the box sees 20240531 and not 31/05/2024.
    hoy.setDateFormats("dd/MM/yyyy", "yyyyMMdd");
    f.add<Label>("TxtRegistros").setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  });
  auto& hoy = f->text("TxtHoy");
  // Besides a good date, the cases take an empty value, one digit too few and a letter among the
  // digits. Text that does not fit the held format is shown as it stands, so a bad value stays
  // visible.
  for (const auto& [valor, visto] :
       std::vector<std::pair<std::string, std::string>>{{"20240531", "31/05/2024"},
                                                        {"", ""},
                                                        {"2024053", "2024053"},
                                                        {"2024x531", "2024x531"}}) {
    hoy.setText(valor);
    EXPECT_EQ(hoy.text(), valor);
    EXPECT_EQ(hoy.displayText(), visto) << valor;
  }
  auto& registros = f->label("TxtRegistros");
  // The picture is 15 characters wide and its last place shows a digit even for zero: 0 gives 14
  // blanks and "0", 1234567 gives six blanks and nine characters, and twelve nines fill it with no
  // blank left.
  for (const auto& [n, visto] :
       std::vector<std::pair<long long, std::string>>{{0, "              0"},
                                                      {1234567, "      1,234,567"},
                                                      {999999999999, "999,999,999,999"}}) {
    registros.setValue(Decimal(n));
    EXPECT_EQ(registros.caption(), visto) << n;
  }
}

// A masked box puts in its mask's own characters where a digit comes at
// their place, as the window's box moves past them.
TEST(TextBoxes, EditMasksTakeOnlyWhatFitsEachPosition) {
  Headless h;
  auto f = blank(h, [](Form& f) {
    f.add<TextBox>("TXT-ANO").setEditMask("9999");
    f.add<TextBox>("TXT-NIVEL").setEditMask("z9");
    f.add<TextBox>("TXT-FECHA").setEditMask("9999/99/99");
    f.add<TextBox>("TXT-HORA").setEditMask("99.99");
  });
  // One typing attempt: the box, the text typed, and the text the box must hold afterwards.
  struct Case {
    const char* box;
    const char* text;
    const char* held;  // nullptr: refused
  };
  // In these masks 9 takes a digit and z a digit or a blank, so " 5" fits z9 but "5 " does not.
  // Text may stop short of the mask but not run past it: 202401 becomes 2024/01, without a second
  // slash, and 2024010512 is refused for its two extra digits. A separator typed in the wrong
  // place, as in 2024/1/5, or of another kind, as in 17:30, is refused.
  for (const Case& c : {Case{"TXT-ANO", "2024", "2024"},
                        Case{"TXT-ANO", "20", "20"},
                        Case{"TXT-ANO", "20a4", nullptr},
                        Case{"TXT-ANO", "20245", nullptr},
                        Case{"TXT-ANO", "-202", nullptr},
                        Case{"TXT-NIVEL", "12", "12"},
                        Case{"TXT-NIVEL", " 5", " 5"},
                        Case{"TXT-NIVEL", "5 ", nullptr},
                        Case{"TXT-NIVEL", "1.", nullptr},
                        Case{"TXT-FECHA", "2024/01/05", "2024/01/05"},
                        Case{"TXT-FECHA", "2024/01", "2024/01"},
                        Case{"TXT-FECHA", "2024/1/5", nullptr},
                        Case{"TXT-FECHA", "2024-01-05", nullptr},
                        Case{"TXT-FECHA", "20240105", "2024/01/05"},
                        Case{"TXT-FECHA", "202401", "2024/01"},
                        Case{"TXT-FECHA", "2024010512", nullptr},
                        Case{"TXT-FECHA", "", ""},
                        Case{"TXT-HORA", "1730", "17.30"},
                        Case{"TXT-HORA", "17.30", "17.30"},
                        Case{"TXT-HORA", "173", "17.3"},
                        Case{"TXT-HORA", "17:30", nullptr}}) {
    // Several cases share a box, so typing has to replace its text and not add to it: "20" typed
    // after "2024" must leave "20".
    if (c.held) {
      headless::type(*f, c.box, c.text);
      EXPECT_EQ(f->text(c.box).text(), c.held) << c.box << " " << c.text;
    } else {
      EXPECT_THROW(headless::type(*f, c.box, c.text), std::logic_error) << c.box << " " << c.text;
    }
  }
  // Code may set any text; the mask binds the user's typing only.
  f->text("TXT-ANO").setText("abc");
  EXPECT_EQ(f->text("TXT-ANO").text(), "abc");
}

TEST(DatePickers, PartsSetOneByOneStayARealDate) {
  Headless h;
  int changes = 0;
  auto f = blank(h, [&](Form& f) {
    f.add<DatePicker>("DTP");
    f.on("DTP", Event::Change, [&] { ++changes; });
  });
  DatePicker& d = f->datePicker("DTP");
  ASSERT_TRUE(d.setValue("2024/01/31"));
  // The 31st does not exist in February. 2024 is a leap year, so the day drops to 29, and the move
  // to 2023 below drops it again to 28.
  d.setMonth(2);
  EXPECT_EQ(d.value(), "2024/02/29") << "day cut to the month's last";
  d.setYear(2023);
  EXPECT_EQ(d.value(), "2023/02/28");
  d.setDay(15);
  EXPECT_EQ(d.day(), 15);
  // A date that does not exist gives false, leaves the old value in place and raises no Change.
  EXPECT_FALSE(d.setValue("2023/13/01"));
  EXPECT_EQ(d.value(), "2023/02/15");
  // Setting a range moves a date that lies outside it: 2023/02/15 is before the first day allowed
  // and becomes that day.
  d.setRange({2023, 3, 1}, {2023, 12, 31});
  EXPECT_EQ(d.value(), "2023/03/01") << "kept within the range";
  // The five are the first setValue, the month, the year, the day and the move into the range. The
  // refused 2023/13/01 adds none.
  EXPECT_EQ(changes, 5);
  headless::pickDate(*f, "DTP", "2023/07/20");
  EXPECT_EQ(d.month(), 7);
}

// A picker whose format has hours holds a time of day besides the date; the
// driver sets it only there, as a window shows no time in the others.
TEST(DatePickers, ATimeOnlyWhereTheFormatShowsOne) {
  Headless h;
  int changes = 0;
  auto f = blank(h, [&](Form& f) {
    f.add<DatePicker>("DTP");
    f.add<DatePicker>("DTP-HORA").setFormat("yyyy/MM/dd - HH:mm");
    f.on("DTP-HORA", Event::Change, [&] { ++changes; });
  });
  DatePicker& hora = f->datePicker("DTP-HORA");
  EXPECT_FALSE(f->datePicker("DTP").showsTime());
  ASSERT_TRUE(hora.showsTime());
  ASSERT_TRUE(hora.setValue("2024/03/15"));
  hora.setTime(8, 0);
  hora.setTime(8, 0);
  // One Change comes from setting the date and one from the first 8:00.
  EXPECT_EQ(changes, 2) << "the same time raises nothing";
  headless::pickDateTime(*f, "DTP-HORA", "2024/03/16 14:30");
  EXPECT_EQ(hora.value() + " " + std::to_string(hora.hour()) + ":" + std::to_string(hora.minute()),
            "2024/03/16 14:30");
  // In order: an hour past 23, a minute past 59, a day February lacks, a time without its colon,
  // and no time at all.
  for (const char* mal : {"2024/03/16 24:00", "2024/03/16 10:60", "2024/02/30 10:00",
                          "2024/03/16 1430", "2024/03/16"}) {
    SCOPED_TRACE(mal);
    EXPECT_THROW(headless::pickDateTime(*f, "DTP-HORA", mal), std::logic_error);
  }
  // Hour and minute are joined into one number, 14 * 100 + 30. The refused texts above must have
  // left the time as it was.
  EXPECT_EQ(hora.hour() * 100 + hora.minute(), 1430);
  EXPECT_THROW(headless::pickDateTime(*f, "DTP", "2024/03/16 14:30"), std::logic_error);
  // Code that sets a time out of range gets the nearest valid one, 31 to 23 and -5 to 0, where the
  // user's entry above is refused with an exception.
  hora.setTime(31, -5);
  EXPECT_EQ(hora.hour() * 100 + hora.minute(), 2300);
  headless::pickDate(*f, "DTP-HORA", "2024/04/01");
  EXPECT_EQ(hora.hour() * 100 + hora.minute(), 2300) << "a date picked keeps the time";
}

// The month on show follows the picked day and the person's paging; each new
// month raises Change once. Marked days are kept in order.
TEST(MonthCalendars, MonthOnShowAndMarkedDays) {
  Headless h;
  std::vector<std::string> events;
  auto f = blank(h, [&](Form& f) {
    f.add<MonthCalendar>("CAL");
    // The handlers write what the calendar shows at the moment of the event, so the log checks the
    // order of the events and also that the control was already up to date when each was raised.
    f.on("CAL", Event::Change, [&] {
      const MonthCalendar& c = f.calendar("CAL");
      events.push_back("mes " + std::to_string(c.shownMonth()) + "/" +
                       std::to_string(c.shownYear()));
    });
    f.on("CAL", Event::SelChange, [&] { events.push_back("dia " + f.calendar("CAL").value()); });
  });
  MonthCalendar& c = f->calendar("CAL");
  // Starts from a known day in November, so that the next pick is sure to cross into another month
  // whatever day the test runs on.
  headless::pickDate(*f, "CAL", "2026/11/30");
  events.clear();  // whatever today's month was
  // Crossing into December raises Change first and SelChange after it. The pick of the 20th stays
  // in the month and raises SelChange alone.
  headless::pickDate(*f, "CAL", "2026/12/15");
  headless::pickDate(*f, "CAL", "2026/12/20");
  // Paging to January raises Change without SelChange, and asking for the month already on show
  // raises nothing.
  headless::showMonth(*f, "CAL", 2027, 1);
  headless::showMonth(*f, "CAL", 2027, 1);
  EXPECT_EQ(c.value(), "2026/12/20") << "paging picks no day";
  EXPECT_EQ(events, (std::vector<std::string>{"mes 12/2026", "dia 2026/12/15", "dia 2026/12/20",
                                              "mes 1/2027"}));
  EXPECT_THROW(headless::showMonth(*f, "CAL", 2027, 0), std::logic_error);
  // The days are given out of order, so front() being the 8th shows that they were sorted.
  c.setMarkedDays({{2026, 12, 25}, {2026, 12, 8}});
  EXPECT_EQ(c.markedDays().front(), (Date{2026, 12, 8}));
  EXPECT_TRUE(c.marked({2026, 12, 25}));
  EXPECT_FALSE(c.marked({2026, 12, 24}));
  // On a disabled calendar the user's paging is refused, even to a valid month.
  c.setEnabled(false);
  EXPECT_THROW(headless::showMonth(*f, "CAL", 2027, 2), std::logic_error);
}

// A click on a day raises SelChange when it moves the date, then DateClick
// saying whether it did; the keyboard's move raises SelChange alone.
TEST(MonthCalendars, ClicksAndKeyboardMoves) {
  Headless h;
  std::vector<std::string> events;
  auto f = blank(h, [&](Form& f) {
    f.add<MonthCalendar>("CAL");
    f.on("CAL", Event::SelChange, [&] { events.push_back("sel " + f.calendar("CAL").value()); });
    f.on("CAL", Event::DateClick, [&](EventArgs& a) {
      events.push_back(std::string(a.dateChanged ? "clic movido " : "clic ") +
                       f.calendar("CAL").value());
    });
  });
  headless::pickDate(*f, "CAL", "2026/11/30");
  events.clear();  // whatever today was
  // The first click moves the date and gives both events, and the second, on the same day, gives
  // DateClick with dateChanged false. Then the keyboard moves to the 16th for one SelChange, and
  // repeating that move gives nothing: four entries in all.
  headless::pickDate(*f, "CAL", "2026/12/15");
  headless::pickDate(*f, "CAL", "2026/12/15");
  headless::selectDate(*f, "CAL", "2026/12/16");
  headless::selectDate(*f, "CAL", "2026/12/16");
  EXPECT_EQ(events, (std::vector<std::string>{"sel 2026/12/15", "clic movido 2026/12/15",
                                              "clic 2026/12/15", "sel 2026/12/16"}));
}

TEST(TreeViews, KeysPathsAndSubtrees) {
  Headless h;
  std::string clicked;
  auto f = blank(h, [&](Form& f) {
    f.add<TreeView>("TRV");
    // The handler takes the EventArgs because the key of the clicked node travels in them.
    f.on("TRV", Event::NodeClick, [&](EventArgs& a) { clicked = a.nodeKey; });
  });
  TreeView& t = f->tree("TRV");
  ASSERT_TRUE(t.addNode("1", "Activo"));
  // The last of the three image numbers is the one for the expanded node, read back below.
  ASSERT_TRUE(t.addNode("11", "Disponible", "1", 1, 2, 3));
  ASSERT_TRUE(t.addNode("1105", "Caja", "11"));
  ASSERT_TRUE(t.addNode("2", "Pasivo"));
  // Keys are unique in the whole tree and a parent must exist before its children. Either mistake
  // gives false and adds no node, so callers have to add nodes from the root down.
  EXPECT_FALSE(t.addNode("11", "Repetida", "1"));
  EXPECT_FALSE(t.addNode("9", "Huérfana", "8"));
  EXPECT_EQ(t.fullPath("1105"), "Activo\\Disponible\\Caja");
  EXPECT_EQ(t.node("11")->expandedImage, 3);
  // Only direct children are listed: 1105 hangs from 11 and is not among those of 1.
  EXPECT_EQ(t.children("1"), std::vector<std::string>{"11"});
  headless::clickNode(*f, "TRV", "1105");
  EXPECT_EQ(clicked, "1105");
  EXPECT_EQ(t.selectedKey(), "1105");
  // Takes 1105 along with 11, so of the four nodes only 1 and 2 are left.
  t.removeNode("11");
  EXPECT_EQ(t.nodeCount(), 2);
  EXPECT_EQ(t.node("1105"), nullptr);
  EXPECT_EQ(t.selectedKey(), "") << "the selected node went with its subtree";
}

// A click on a node gives the node's event and then the tree's Click, as the
// window's mouse does; a click beside the nodes the Click alone.
TEST(TreeViews, ANodeClickIsAClickOnTheTreeToo) {
  Headless h;
  std::vector<std::string> events;
  auto f = blank(h, [&](Form& f) {
    f.add<TreeView>("TRV");
    f.on("TRV", Event::NodeClick, [&](EventArgs& a) { events.push_back("node " + a.nodeKey); });
    f.on("TRV", Event::Click, [&] { events.push_back("click"); });
  });
  ASSERT_TRUE(f->tree("TRV").addNode("1", "Activo"));
  headless::clickNode(*f, "TRV", "1");
  EXPECT_EQ(events, (std::vector<std::string>{"node 1", "click"}));
  events.clear();
  headless::click(*f, "TRV");
  EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST(TreeViews, LinesRootColumnAndIndentationAsDeclared) {
  Headless h;
  auto f = blank(h, [](Form& f) { f.add<TreeView>("TRV"); });
  const TreeView& t = f->tree("TRV");
  EXPECT_FALSE(t.lines());
  EXPECT_TRUE(t.rootLines());
  EXPECT_EQ(t.indentation(), 0) << "the toolkit's own";
  // indentation is the value given and read the one expected back: a negative -4 reads as 0, the
  // same as leaving the choice to the toolkit.
  struct Case {
    bool lines, root;
    int indentation, read;
  } cases[] = {{true, true, 12, 12}, {true, false, 20, 20}, {false, true, -4, 0}};
  for (const Case& c : cases) {
    f->tree("TRV").setLines(c.lines);
    f->tree("TRV").setRootLines(c.root);
    f->tree("TRV").setIndentation(c.indentation);
    EXPECT_EQ(t.lines(), c.lines) << c.indentation;
    EXPECT_EQ(t.rootLines(), c.root) << c.indentation;
    EXPECT_EQ(t.indentation(), c.read) << c.indentation;
  }
}

TEST(ItemLists, ACombosDroppedDownHeightIsKeptApartFromItsBox) {
  Headless h;
  // The last number of the rectangle is the box's height, 21, which must stay the same whatever
  // height the dropped list is given.
  auto f = blank(h, [](Form& f) { f.add<ComboBox>("CBO", {10, 10, 120, 21}); });
  const ComboBox& c = f->combo("CBO");
  EXPECT_EQ(c.dropDownHeight(), 0) << "the list's usual rows";
  // 93 after 135 shows that a smaller height replaces a larger one, and -1 falls back to 0, the
  // usual rows.
  for (auto [given, read] : {std::pair{135, 135}, {93, 93}, {-1, 0}, {0, 0}}) {
    f->combo("CBO").setDropDownHeight(given);
    EXPECT_EQ(c.dropDownHeight(), read) << given;
    EXPECT_EQ(c.height(), 21) << "the box stays one line high";
  }
}

TEST(OtherControls, SystemColoursWithoutADesktopAreTheFixedDefaults) {
  // Each of these colours has three equal bytes, so the cases hold whichever end of the number red
  // is at.
  const std::pair<SystemColor, int> colores[] = {{SystemColor::ButtonFace, 0xF0F0F0},
                                                 {SystemColor::DarkShadow3D, 0x404040},
                                                 {SystemColor::WindowBackground, 0xFFFFFF}};
  // The first pass asks with no Headless made by this test, the second with one. The optional
  // builds it only when wanted and destroys it at the end of the pass.
  for (bool installed : {false, true}) {
    std::optional<Headless> h;
    if (installed) h.emplace();
    for (const auto& [color, valor] : colores)
      EXPECT_EQ(systemColor(color), valor) << installed << " " << static_cast<int>(color);
  }
}

TEST(OtherControls, StatusPanelsScrollProgressAndTabs) {
  Headless h;
  int scrolled = 0;
  auto f = blank(h, [&](Form& f) {
    auto& s = f.add<StatusBar>("STB");
    s.addPanel("Estado");
    s.addPanel();
    auto& b = f.add<ScrollBar>("VSB");
    b.setRange(0, 10);
    f.on("VSB", Event::Change, [&] { ++scrolled; });
    f.add<ProgressBar>("PRG").setRange(0, 50);
  });
  // Panels are numbered from one. The second was added without text and is filled here by its
  // number, while a number past the last throws.
  f->statusBar("STB").setPanelText(2, "Usuario: admin");
  EXPECT_EQ(f->statusBar("STB").panelText(1), "Estado");
  EXPECT_EQ(f->statusBar("STB").panelText(2), "Usuario: admin");
  EXPECT_THROW(f->statusBar("STB").panelText(3), std::out_of_range);
  // 99 lies past the range's end, so the bar stops at 10, and the whole move raises a single
  // Change.
  headless::scroll(*f, "VSB", 99);
  EXPECT_EQ(f->scrollBar("VSB").value(), 10);
  EXPECT_EQ(scrolled, 1);
  // As with the scroll bar, a value past the range is held at its end: 70 becomes 50.
  f->progress("PRG").setValue(70);
  EXPECT_EQ(f->progress("PRG").value(), 50);
}

TEST(OtherControls, FileListBoxListsMatchingFiles) {
  Headless h;
  // The process id in the folder's name keeps test runs going on at the same time from sharing
  // files.
  auto dir =
      std::filesystem::temp_directory_path() / ("teskal-forms-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the list reads the folder.
  for (const char* n : {"b.XLS", "a.xlsx", "c.txt"}) std::ofstream(dir / n) << "x";
  auto f = blank(h, [](Form& f) { f.add<FileListBox>("FIL"); });
  FileListBox& l = f->fileList("FIL");
  // Patterns are separated by semicolons and matched in any case: b.XLS fits *.xls, while c.txt
  // fits neither. The result comes in name order, not in the order the files were written.
  l.setPattern("*.xls;*.xlsx");
  l.setFolder(dir.string());
  EXPECT_EQ(l.items(), (std::vector<std::string>{"a.xlsx", "b.XLS"}));
  // A folder that does not exist empties the list instead of throwing, and the names from the
  // earlier folder do not linger.
  l.setFolder((dir / "no-existe").string());
  EXPECT_EQ(l.listCount(), 0);
  // A failed EXPECT lets the test go on, so the folder is removed even when a check above did not
  // hold.
  std::filesystem::remove_all(dir);
}

// Declares its controls and handlers in its constructor, as a real form would. The handlers may
// capture this because the form itself stores them.
class Toolbar : public Form {
 public:
  std::vector<std::string> log;
  Toolbar() : Form("FRMBAR") {
    add<AnimatedButton>("CMD-MAESTROS").setAnimation("maestros.gif", 3, 50);
    // "click" is logged after play() on purpose: if play() raised PlayEnd at once, "playend" would
    // come first in the log and the test below would notice.
    on("CMD-MAESTROS", Event::Click, [this] {
      animatedButton("CMD-MAESTROS").play();
      log.push_back("click");
    });
    on("CMD-MAESTROS", Event::PlayEnd, [this] { log.push_back("playend"); });
  }
};

TEST(OtherControls, PlayEndFollowsTheProcedureThatPlayed) {
  Headless h;
  auto f = h.open<Toolbar>();
  headless::click(*f, "CMD-MAESTROS");
  // The same order Form::post gives: work posted while a procedure runs waits until the outermost
  // one has returned.
  EXPECT_EQ(f->log, (std::vector<std::string>{"click", "playend"}));
}

TEST(GridValues, FourDecimalFixedPoint) {
  Headless h;
  auto f = blank(h, [](Form& f) { f.add<Grid>("GRD").setRows(2); });
  Grid& g = f->grid("GRD");
  // The thousands comma is accepted on reading, and the fifth decimal, a 9, rounds 1234.56789 up
  // to 1234.5679.
  g.setTextMatrix(1, 0, "1,234.56789");
  EXPECT_EQ(g.value(1, 0), Decimal::fromString("1234.5679"));
  // An exact half rounds away from zero: 0.12345 gives 0.1235, where rounding to the even digit
  // would give 0.1234.
  g.setValue(1, 1, Decimal::fromString("0.12345"));
  EXPECT_EQ(g.textMatrix(1, 1), "0.1235");
  // Text that is not a number may stand in a cell. Its value then reads as a default Decimal
  // instead of throwing, and the number held there before is gone.
  g.setTextMatrix(1, 1, "n/a");
  EXPECT_EQ(g.value(1, 1), Decimal());
}

}  // namespace
}  // namespace teskal::forms
