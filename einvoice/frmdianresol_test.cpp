// The numbering resolutions of a prefix and the copy of the newest one onto
// the company's voucher types of that prefix.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "einvoice/fe_fixture.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;

// Prepares two types of company 1 on the prefix FE, and ranges of other prefixes and companies
// that must stay out of the answer.
class FeResolutions : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    // A second type on FE, so the copy has more than one row to reach.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_pref, "
        "com_fe_cltec) VALUES (1, 'FX', 'Factura POS electrónica', 1, 'FE', 'vieja')");
    // FV comes before FX by code, so these are the figures the panel must show.
    root().execute(
        "UPDATE mae_comprobantes SET com_fac_res = '1876', com_fac_fec = 20290101, "
        "com_fac_ini = 1, com_fac_fin = 1000, com_fac_ven = 20300101 WHERE empresa = 1 "
        "AND com_cod = 'FV'");
    // The three ranges of company 1 on FE go in out of date order. The newest has a number of 35
    // characters, more than the 30 the grid keeps, and dates with dashes.
    root().execute(
        "INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, "
        "ToNumber, ValidDateFrom, ValidDateTo, TechnicalKey) VALUES "
        "(1, '18760000001', '2029/06/01', 'FE', 1, 5000, '2029/06/01', '2030/06/01', 'k-2029'),"
        "(1, ?, '2030-03-15', 'FE', 1, 5000000, '2030-03-16', '2031-03-15', ?),"
        "(1, '18760000000', '2028/01/10', 'FE', 1, 100, '2028/01/10', '2029/01/10', 'k-2028'),"
        "(1, '99', '2030/04/01', 'DSE', 1, 10, '2030/04/01', '2031/04/01', 'k-dse'),"
        "(2, '77', '2030/05/01', 'FE', 1, 10, '2030/05/01', '2031/05/01', 'k-otra')",
        {std::string(35, '9'), std::string(256, 'K')});  // the key's whole width
    linkageFePrefijo().prefijo = "FE";
    // The desk's right: the prefix and range are written through a routine
    // that asks for it.
    grant(usuario_, "op", "5", "");
  }
  std::shared_ptr<Form> abrirResol() {
    auto r = h.open("FRMDIANRESOL", "EINVDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
};

// Follows one whole use: the list, the panel, the copy, and the rows stored afterwards.
TEST_F(FeResolutions, ShowsTheAnswersNewestFirstAndCopiesTheFirstOntoEveryTypeOfThePrefix) {
  auto f = abrirResol();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Resoluciones DIAN de factura electrónica");
  const auto& g = f->grid("TABMOV");
  // The header and three ranges; those of DSE and of company 2 are left out.
  ASSERT_EQ(g.rows(), 4);
  // Newest first, the 35 nines cut to 30.
  EXPECT_EQ(columna(g, 0),
            (std::vector<std::string>{std::string(30, '9'), "18760000001", "18760000000"}));
  EXPECT_EQ(g.textMatrix(1, 1), "2030-03-15");
  // The dates shown as short dates, the range's ends as numbers.
  for (int c : {1, 5, 6}) EXPECT_EQ(g.colFormat(c), "Short Date") << c;
  EXPECT_EQ(g.displayText(1, 1), "2030/03/15");
  EXPECT_EQ(g.displayText(1, 6), "2031/03/15");
  // The same cell read as a number and as text, since the copy takes the range's ends by value.
  EXPECT_EQ(g.value(1, 4), Decimal(5000000));
  EXPECT_EQ(g.textMatrix(1, 4), "5000000");
  EXPECT_EQ(g.textMatrix(1, 7), std::string(256, '*'));
  // "k-2029" has six characters, hence six stars.
  EXPECT_EQ(g.textMatrix(2, 7), "******");
  // The grid is editable, but its BeforeEdit handler cancels the edit.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 2, 0, "x"));
  // The panel: the first type of the prefix.
  EXPECT_EQ(f->label("capNum").caption(), "1876");
  EXPECT_EQ(f->label("capFec").caption(), "2029/01/01");
  EXPECT_EQ(f->label("capNumFin").caption(), "1000");
  EXPECT_EQ(f->label("capFecFin").caption(), "2030/01/01");
  EXPECT_EQ(f->label("capKey").caption(), "********");

  // Row 1 is copied whatever row is selected.
  hl::clickCell(*f, "TABMOV", 3, 0);
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El comprobante se ha actualizado con éxito");
  EXPECT_FALSE(f->isOpen());
  // The handle keeps the closed form's labels readable, and the start of validity shows the copied
  // resolution date.
  EXPECT_EQ(f->label("capFecIni").caption(), "2030/03/15");
  // Not limited to a company, so that company 2's type on the same prefix is seen to stay
  // untouched.
  data::Recordset rs(
      root(),
      "SELECT empresa, com_cod, com_fac_res, com_fac_pref, com_fac_fec, com_fac_ini, "
      "com_fac_fin, com_fac_ven, com_fe_cltec FROM mae_comprobantes WHERE "
      "com_fac_pref = 'FE' ORDER BY empresa, com_cod");
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(
        rs["empresa"].str() + " " + rs["com_cod"].str() + " " + rs["com_fac_res"].str() + " " +
        rs["com_fac_fec"].str() + " " + rs["com_fac_ini"].str() + "-" + rs["com_fac_fin"].str() +
        " " + rs["com_fac_ven"].str() + " " + std::to_string(rs["com_fe_cltec"].str().size()));
  // The dates are stored as yyyymmdd numbers, and only the key's length is compared: all 256
  // characters must arrive.
  const std::string nueva = std::string(30, '9') + " 20300315 1-5000000 20310315 256";
  // Company 2 keeps an empty resolution number, which leaves the two blanks after "FV".
  EXPECT_EQ(filas, (std::vector<std::string>{"1 FV " + nueva, "1 FX " + nueva, "2 FV  0 0-0 0 7"}));
}

// The panel slashes the eight digits of every date, a zero one too, and a
// prefix no type has shows the cleared record's blank dates slashed; the
// grid shows the answer's dates short, and keeps their text as received.
TEST_F(FeResolutions, ThePanelSlashesEveryDateAndTheGridShowsItsDatesShort) {
  // Gives FX a prefix of its own with zero dates, to tell a record whose dates are zero from no
  // record at all.
  root().execute(
      "UPDATE mae_comprobantes SET com_fac_pref = 'FZ', com_fac_fec = 0, com_fac_ven = 0 "
      "WHERE com_cod = 'FX'");
  const struct {
    const char* prefijo;
    const char* fecha;
    const char* vence;
  } casos[] = {{"FE", "2029/01/01", "2030/01/01"},
               {"FZ", "0000/00/00", "0000/00/00"},
               {"QQ", "    /  /  ", "    /  /  "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prefijo);
    // The form reads the prefix only as it opens, so each case sets it first and opens a new form.
    linkageFePrefijo().prefijo = c.prefijo;
    auto f = abrirResol();
    EXPECT_EQ(f->label("capFec").caption(), c.fecha);
    EXPECT_EQ(f->label("capFecIni").caption(), c.fecha);
    EXPECT_EQ(f->label("capFecFin").caption(), c.vence);
    f->close();
  }
  linkageFePrefijo().prefijo = "FE";
  auto f = abrirResol();
  const auto& g = f->grid("TABMOV");
  // textMatrix gives the text as received, with dashes; displayText gives it through the column's
  // format.
  for (const auto& [col, texto, corta] :
       {std::tuple{1, "2030-03-15", "2030/03/15"}, std::tuple{5, "2030-03-16", "2030/03/16"},
        std::tuple{6, "2031-03-15", "2031/03/15"}}) {
    EXPECT_EQ(g.textMatrix(1, col), texto) << col;
    EXPECT_EQ(g.displayText(1, col), corta) << col;
  }
  EXPECT_EQ(g.displayText(1, 4), "5000000");
}

// Each case passes the checks before its own and stops at a different one: blank prefix, month 13,
// no type on the prefix.
TEST_F(FeResolutions, ABlankPrefixABadDateAndNoTypeOfThePrefixChangeNothingAndSaySo) {
  const struct {
    const char* prefijo;
    const char* fecha;
    const char* mensaje;
  } casos[] = {{"", "2030/03/15", "no tiene prefijo"},
               {"FE", "2030/13/15", "no es válida"},
               {"DSE", "2030/04/01", "Ningún tipo de comprobante"}};
  // Takes DS off its prefix so that no type is left on DSE and the last case counts zero rows.
  root().execute("UPDATE mae_comprobantes SET com_fac_pref = 'XX' WHERE com_cod = 'DS'");
  // A range without prefix, so the blank case has a row in the grid; with the header alone the
  // button would return before its prefix check.
  root().execute(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix) "
      "VALUES (1, 'sin', '2030/01/01', '')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prefijo);
    // Matches the resolution numbered with 35 nines and not the one numbered "99", which has only
    // two.
    root().execute("UPDATE fe_rangos SET ResolutionDate = ? WHERE ResolutionNumber LIKE '999%'",
                   {std::string(c.fecha)});
    linkageFePrefijo().prefijo = c.prefijo;
    h.messages.clear();
    auto f = abrirResol();
    ASSERT_GT(f->grid("TABMOV").rows(), 1);
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(c.mensaje), std::string::npos) << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    // 20300315 is the number a copy of 2030/03/15 would have stored, so no row may hold it.
    data::Recordset rs(root(),
                       "SELECT COUNT(*) FROM mae_comprobantes WHERE com_fac_fec = 20300315");
    EXPECT_EQ(rs[0].int64(), 0);
    f->close();
  }
  // A user without the right is told, and nothing of the copy stays.
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  // Makes the dates valid again after the loop, so that only the missing right can stop the copy.
  root().execute("UPDATE fe_rangos SET ResolutionDate = '2030/03/15'");
  linkageFePrefijo().prefijo = "FE";
  h.messages.clear();
  {
    auto f = abrirResol();
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("no tiene permiso para cambiar el prefijo"),
              std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    // The dates and key are updated before the routine refuses the range, so finding neither shows
    // that the unit of work undid them.
    data::Recordset rs(root(),
                       "SELECT COUNT(*) FROM mae_comprobantes WHERE com_fac_fec = 20300315 "
                       "OR com_fe_cltec LIKE 'KKK%'");
    EXPECT_EQ(rs[0].int64(), 0);
    f->close();
  }
  // No answer for the prefix: the button does nothing.
  linkageFePrefijo().prefijo = "ZZ";
  h.messages.clear();
  auto f = abrirResol();
  // Only the header, so the button returns before its checks and without a message.
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  hl::click(*f, "cmd-salvar");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
}

}  // namespace
}  // namespace teskal::einvoice::testing
