// How numeric boxes and cells read what the user typed, and what a box does
// with a text that is not a number of the system's rule.
#include "platform/forms/number_text.h"

#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"

namespace teskal::forms {
namespace {

TEST(NumberText, PointDecimalsCommaThousands) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: refused
    const char* why;    // part of the refusal's message
  };
  const Case cases[] = {
      {"1500.50", "1500.5", ""},
      {"1,500.50", "1500.5", ""},
      {"1,234,567", "1234567", ""},
      {" -12,345.678 ", "-12345.678", ""},
      {"+7", "7", ""},
      {".5", "0.5", ""},
      {"", "0", ""},
      {"1.500,50", nullptr, "coma después del punto"},
      {"1.5,00", nullptr, "coma después del punto"},
      {"1,5", nullptr, "grupos de tres cifras"},
      {"1,50", nullptr, "grupos de tres cifras"},
      {"1,5000", nullptr, "grupos de tres cifras"},
      {"1,500,5", nullptr, "grupos de tres cifras"},
      {"1,50.25", nullptr, "grupos de tres cifras"},
      {"1234,567", nullptr, "grupos de tres cifras"},
      {",500", nullptr, "grupos de tres cifras"},
      {"1,,500", nullptr, "grupos de tres cifras"},
      {"1.2.3", nullptr, "más de un punto"},
      {"1..5", nullptr, "más de un punto"},
      {"12a", nullptr, "no son cifras"},
      {"-", nullptr, "no tiene cifras"},
  };
  for (const Case& c : cases) {
    const NumberText n = readNumber(c.text);
    if (c.value) {
      ASSERT_TRUE(n.value) << c.text << ": " << n.error;
      EXPECT_EQ(*n.value, Decimal::fromString(c.value)) << c.text;
      EXPECT_EQ(n.error, "") << c.text;
    } else {
      EXPECT_FALSE(n.value) << c.text << " read as " << n.value->toString();
      EXPECT_NE(n.error.find(std::string("\"") + c.text + "\""), std::string::npos) << n.error;
      EXPECT_NE(n.error.find(c.why), std::string::npos) << c.text << ": " << n.error;
      EXPECT_NE(n.error.find("El punto separa los decimales y la coma los miles"),
                std::string::npos);
    }
  }
}

TEST(NumberText, BoxKeepsFocusAndTextUntilItIsANumber) {
  headless::Headless h;
  int clicks = 0;
  auto f = std::make_shared<Form>("FRMTEST");
  f->add<TextBox>("TXT-VALOR").setNumeric("ZZZ,ZZZ,ZZ9.99");
  f->add<TextBox>("TXT-OTRO");
  f->add<CommandButton>("CMD-SALVAR");
  f->on("CMD-SALVAR", Event::Click, [&] { ++clicks; });
  h.show(f);

  headless::type(*f, "TXT-VALOR", "1.500,50");
  EXPECT_THROW(headless::click(*f, "CMD-SALVAR"), std::logic_error);
  EXPECT_EQ(clicks, 0) << "the save never saw 1.5005";
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("\"1.500,50\" no es un número válido"), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(f->focused(), &f->control("TXT-VALOR"));
  EXPECT_EQ(f->text("TXT-VALOR").text(), "1.500,50") << "what was typed stays";
  EXPECT_EQ(f->text("TXT-VALOR").value(), Decimal());
  EXPECT_EQ(f->text("TXT-VALOR").displayText(), "1.500,50");
  // The button again, after the warning: still refused, told only once.
  EXPECT_THROW(headless::click(*f, "CMD-SALVAR"), std::logic_error);
  EXPECT_THROW(headless::focus(*f, "TXT-OTRO"), std::logic_error);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(f->focused(), &f->control("TXT-VALOR"));

  headless::type(*f, "TXT-VALOR", "1,500.50");
  headless::click(*f, "CMD-SALVAR");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(f->text("TXT-VALOR").value(), Decimal::fromString("1500.5"));

  // A box that is not numeric takes any text.
  headless::type(*f, "TXT-OTRO", "1.500,50");
  headless::click(*f, "CMD-SALVAR");
  EXPECT_EQ(clicks, 2);
  // A letter in a number is refused like a misplaced separator: "2a" is
  // neither 2 nor 0, and stays for the user to correct.
  for (const char* mal : {"1,5", "1.2.3", "-", "2a", "12x", "a2", "abc", "$ 100"}) {
    headless::type(*f, "TXT-VALOR", mal);
    EXPECT_THROW(headless::click(*f, "CMD-SALVAR"), std::logic_error) << mal;
    EXPECT_EQ(f->text("TXT-VALOR").text(), mal);
    EXPECT_EQ(f->focused(), &f->control("TXT-VALOR")) << mal;
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(h.messages.size(), 9u);
  EXPECT_NE(
      h.messages[4].text.find("\"2a\" no es un número válido: tiene caracteres que no son cifras"),
      std::string::npos)
      << h.messages[4].text;
  // A box the user cannot type into keeps what the program put in it.
  headless::type(*f, "TXT-VALOR", "2");
  f->text("TXT-VALOR").setReadOnly(true);
  f->text("TXT-VALOR").setText("n/d");
  headless::click(*f, "CMD-SALVAR");
  EXPECT_EQ(clicks, 3);
}

// An amount wider than the box's picture would show only its low-order digits
// ("$78901,234,567,890.00") and reach the database as typed: the box keeps
// the focus and names the largest value it holds.
TEST(NumberText, ABoxRefusesANumberWiderThanItsPicture) {
  struct Case {
    const char* picture;
    const char* typed;
    const char* refusal;  // "": taken
  };
  const Case cases[] = {
      {"$$$,$$$,$$$,$$$,$$9.99", "12345678901234567890",
       "El valor es mayor que el máximo permitido: 99,999,999,999,999.99"},
      {"$$$,$$$,$$$,$$$,$$9.99", "99,999,999,999,999.99", ""},
      {"$$$,$$$,$$$,$$$,$$9.99", "-100,000,000,000,000",
       "El valor es mayor que el máximo permitido: 99,999,999,999,999.99"},
      {"$$$,$$$,$$$,$$$,$$9.99", "000,000,000,000,000,001.5", ""},
      {"$$$,$$$,$$9", "100000000", "El valor es mayor que el máximo permitido: 99,999,999"},
      {"-----,---,---,--9.99", "-10000000000000",
       "El valor es mayor que el máximo permitido: 9,999,999,999,999.99"},
      {"ZZZ9.99", "12345.5", "El valor es mayor que el máximo permitido: 9,999.99"},
      // Not amounts: a year or a code keeps its low-order digits, as the forms read them.
      {"ZZZ9", "12024", ""},
      {"ZZZ,ZZZ,ZZZ,ZZ9", "90012345678901", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.typed);
    headless::Headless h;
    int clicks = 0;
    auto f = std::make_shared<Form>("FRMTEST");
    f->add<TextBox>("TXT-VALOR").setNumeric(c.picture);
    f->add<CommandButton>("CMD-SALVAR");
    f->on("CMD-SALVAR", Event::Click, [&] { ++clicks; });
    h.show(f);
    headless::type(*f, "TXT-VALOR", c.typed);
    if (*c.refusal) {
      EXPECT_THROW(headless::click(*f, "CMD-SALVAR"), std::logic_error);
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.refusal);
      EXPECT_EQ(f->text("TXT-VALOR").text(), c.typed) << "what was typed stays";
      EXPECT_EQ(f->text("TXT-VALOR").displayText(), c.typed) << "shown as typed, not cut";
    } else {
      headless::click(*f, "CMD-SALVAR");
      EXPECT_TRUE(h.messages.empty());
    }
    EXPECT_EQ(clicks, *c.refusal ? 0 : 1);
  }
}

TEST(NumberText, GridCellsReadTheSameRule) {
  headless::Headless h;
  auto f = std::make_shared<Form>("FRMTEST");
  Grid& g = f->add<Grid>("GRD");
  g.setCols(1);
  g.setRows(4);
  h.show(f);
  g.setTextMatrix(1, 0, "1,500.50");
  g.setTextMatrix(2, 0, "1.500,50");
  g.setTextMatrix(3, 0, "1,5");
  EXPECT_EQ(g.value(1, 0), Decimal::fromString("1500.5"));
  EXPECT_EQ(g.value(2, 0), Decimal()) << "never 1.5005";
  EXPECT_EQ(g.value(3, 0), Decimal()) << "never 15";
}

}  // namespace
}  // namespace teskal::forms
