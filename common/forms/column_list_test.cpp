/*
 * Takes one column list through a form's whole round trip: lengths limited when the form is built,
 * a selected row shown, the values read back for a save, the controls emptied. The database test
 * does this on a single form, so each check starts from what the step before left in the controls.
 * The plain test needs no connection and covers the statement texts and the refusals.
 */
#include "common/forms/column_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/connection.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

using namespace forms;

// The widths are short enough for a test text to overrun them, and the order here fixes the
// indexes v[0] to v[4] read below.
constexpr Column kColumnas[] = {
    {"nombre", 5, "TXT-NOMBRE"}, {"valor", 0, "TXT-VALOR"},   {"activo", 0, "CHK-ACTIVO"},
    {"tipo", 3, "CBO-TIPO"},     {"ciudad", 4, "CBO-CIUDAD"},
};

class FRMCOLUMNAS : public Form {
 public:
  FRMCOLUMNAS() : Form("FRMCOLUMNAS") {
    add<TextBox>("TXT-NOMBRE");
    add<TextBox>("TXT-VALOR").setNumeric("ZZZ,ZZ9.99");
    add<CheckBox>("CHK-ACTIVO");
    auto& tipo = add<ComboBox>("CBO-TIPO");
    forms::headless::setup::addItem(tipo, "AB");
    forms::headless::setup::addItem(tipo, "CDE");
    add<ComboBox>("CBO-CIUDAD").setStyle(ComboBox::Style::DropDown);
    // Left out of kColumnas: it serves only as a control of a kind the list refuses.
    add<Label>("LBL-NOTA");
    limitLengths(*this, kColumnas);
  }
};

class ColumnListTest : public teskal::testing::DatabaseTest {};

TEST_F(ColumnListTest, OneListShowsLimitsAndSavesEveryKindOfControl) {
  FRMCOLUMNAS f;
  EXPECT_EQ(f.text("TXT-NOMBRE").maxLength(), 5);
  EXPECT_EQ(f.text("TXT-VALOR").maxLength(), 0) << "a number is not cut as a text";
  EXPECT_EQ(f.combo("CBO-CIUDAD").maxLength(), 4);

  data::Connection conn(connectionText());
  data::Recordset rs(conn,
                     "SELECT 'Ñandú' AS nombre, 1234.50 AS valor, 2 AS activo, 'CDE' AS tipo, "
                     "'Cali' AS ciudad");
  showColumns(f, rs, kColumnas);
  EXPECT_EQ(f.text("TXT-NOMBRE").text(), "Ñandú");
  EXPECT_EQ(f.text("TXT-VALOR").value(), Decimal::fromScaled(123450, 2));
  // The row holds 2, yet the box reads 1, since a check gives only 0 or 1.
  EXPECT_EQ(f.check("CHK-ACTIVO").value(), 1);
  // "AB" was added first at index 0, so the row's "CDE" selects index 1.
  EXPECT_EQ(f.combo("CBO-TIPO").listIndex(), 1);
  EXPECT_EQ(f.combo("CBO-CIUDAD").text(), "Cali");

  // Set by code (not typed), a text longer than its column is cut when saved.
  headless::setup::text(f.text("TXT-NOMBRE"), "Ñandúes grandes");
  headless::setup::text(f.text("TXT-VALOR"), "1,234.5");
  auto v = columnValues(f, kColumnas);
  ASSERT_EQ(v.size(), 5u);
  // The width counts characters, not bytes: these five take seven bytes in UTF-8.
  EXPECT_EQ(v[0].text(), "Ñandú");
  EXPECT_EQ(v[1].kind(), data::Value::Kind::Decimal);
  // The typed grouping comma is dropped: 12345 with one decimal is 1234.5.
  EXPECT_EQ(v[1].text(), Decimal::fromScaled(12345, 1).toString());
  EXPECT_EQ(v[2].integer(), 1);
  EXPECT_EQ(v[3].text(), "CDE");
  EXPECT_EQ(v[4].text(), "Cali");
  headless::setup::text(f.text("TXT-NOMBRE"), "ab  ");
  EXPECT_EQ(columnValues(f, kColumnas)[0].text(), "ab") << "no trailing blanks";

  clearColumns(f, kColumnas);
  v = columnValues(f, kColumnas);
  EXPECT_EQ(v[0].text(), "");
  EXPECT_EQ(v[2].integer(), 0);
  EXPECT_EQ(f.combo("CBO-TIPO").listIndex(), -1);
  EXPECT_EQ(v[4].text(), "");
}

TEST(ColumnList, StatementsNameOnlyPlainColumnsAndKnownControls) {
  EXPECT_EQ(columnNames(kColumnas), "nombre, valor, activo, tipo, ciudad");
  EXPECT_EQ(columnMarks(kColumnas), "?, ?, ?, ?, ?");
  const Column dos[] = {{"nombre", 5, "TXT-NOMBRE"}, {"valor", 0, "TXT-VALOR"}};
  EXPECT_EQ(columnAssignments(dos), "nombre = ?, valor = ?");
  // Names are joined into the SQL text rather than bound, so the second one would otherwise add an
  // assignment of its own.
  for (const char* malo : {"", "nombre = 1, clave", "`x`", "a b"}) {
    const Column c[] = {{malo, 5, "TXT-NOMBRE"}};
    EXPECT_THROW(columnNames(c), std::logic_error) << malo;
    EXPECT_THROW(columnAssignments(c), std::logic_error) << malo;
  }
  FRMCOLUMNAS f;
  // The label exists on the form, so it is its kind that is refused, not an unknown name.
  const Column etiqueta[] = {{"nota", 10, "LBL-NOTA"}};
  EXPECT_THROW(columnValues(f, etiqueta), std::logic_error);
  EXPECT_THROW(clearColumns(f, etiqueta), std::logic_error);
}

}  // namespace
}  // namespace teskal::common
