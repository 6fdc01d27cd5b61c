// The withholding totals of a treasury capture (sp_causacion_tes), called from
// an ordinary user's session on captures of a small chart: an expense, the
// three withholdings, VAT (a tax that is no withholding), a withholding kind
// on an account without the tax flag, and one that is a withholding only in
// another year's chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "treasury/tesoreria_fixture.h"

namespace teskal::treasury {
namespace {

// Checks the four totals sp_causacion_tes returns for a capture: the base and three kinds of
// withholding. SetUp() loads a small chart through the root connection and signs in an ordinary
// user; captura() writes a header with its lines and returns the id, which the test passes to the
// procedure on a second connection. Each case compares the single row returned with a text of four
// amounts joined by bars.
struct Linea {
  const char* cuenta;
  const char* debito;
  const char* credito;
  const char* tipo = "det";
};

class CausacionTest : public TesoreriaTest {
 protected:
  void SetUp() override {
    TesoreriaTest::SetUp();
    // Account 236545 stands twice on purpose: flagged as a tax in the year before and plain in
    // this one, so a lookup that forgot the year would take its line for a withholding. 236541 has
    // a withholding kind but no tax flag.
    const struct {
      int anio;
      const char *cod, *tipoimp;
      int impuesto;
    } cuentas[] = {{anio_, "519595", "", 0},       {anio_, "236540", "06", 1},
                   {anio_, "236740", "05", 1},     {anio_, "236840", "07", 1},
                   {anio_, "240801", "01", 1},     {anio_, "236541", "06", 0},
                   {anio_ - 1, "236545", "06", 1}, {anio_, "236545", "", 0}};
    for (const auto& c : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
          "puc_tipo_impuesto, puc_tipoimp) VALUES (1, ?, RPAD(?, 20, '0'), 'Cuenta', '1122', "
          "'aux', ?, ?)",
          {c.anio, std::string(c.cod), c.impuesto, std::string(c.tipoimp)});
    usuario_ = uniqueId("tesorero");
    signIn(usuario_, "U");
  }

  long long captura(const std::vector<Linea>& lineas) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'cde', ?, 'CE', ?)",
        {usuario_, dia(10)});
    // Read before the lines are inserted, since those inserts generate ids of their own.
    const long long id = static_cast<long long>(root().lastIdentity());
    for (const Linea& l : lineas)
      root().execute(
          "INSERT INTO tmp_detalle (tmp_id, tmp_tip_reg, tmp_cta, tmp_debito, tmp_credito) "
          "VALUES (?, ?, ?, ?, ?)",
          {id, std::string(l.tipo), std::string(l.cuenta), Decimal::fromString(l.debito),
           Decimal::fromString(l.credito)});
    return id;
  }

  std::string usuario_;
};

TEST_F(CausacionTest, TheFourTotalsSplitTheCapturesLinesByTheirAccountsKind) {
  // A line counts as its debit less the size of its credit, whichever sign the credit was stored
  // with: -25.00 and 25.00 both lower the total by 25.00. In the VAT case the base is 500.00 +
  // 95.00 - 10.00 = 585.00.
  const struct {
    const char* caso;
    std::vector<Linea> lineas;
    const char* esperado;  // base|rf|ri|rc
  } casos[] = {
      {"an expense and its three withholdings",
       {{"519595", "1000.00", "0"},
        {"236540", "0", "-25.00"},
        {"236740", "0", "-28.50"},
        {"236840", "0", "-9.66"}},
       "1000.00|-25.00|-28.50|-9.66"},
      {"a loaded credit is positive and counts negative",
       {{"519595", "1000.00", "0"}, {"236540", "0", "25.00"}},
       "1000.00|-25.00|0.00|0.00"},
      {"VAT and a withholding kind without the tax flag are the base",
       {{"519595", "500.00", "0"}, {"240801", "95.00", "0"}, {"236541", "0", "-10.00"}},
       "585.00|0.00|0.00|0.00"},
      {"a withholding only in another year's chart is the base",
       {{"519595", "100.00", "0"}, {"236545", "0", "-2.50"}},
       "97.50|0.00|0.00|0.00"},
      {"the bank line is no line of the total",
       {{"519595", "150.25", "0"}, {"111005", "0", "150.25", "pag"}},
       "150.25|0.00|0.00|0.00"},
      {"a negative expense", {{"519595", "0", "-150.25"}}, "-150.25|0.00|0.00|0.00"},
      {"a capture without lines", {}, "0.00|0.00|0.00|0.00"},
  };
  data::Connection sesion(conexionAdo().texto.trimmed());
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const long long id = captura(k.lineas);
    // The checksum is taken before and after the call, so a procedure that altered any work line
    // would fail the case even with the right totals.
    const std::string antes = data::Recordset(root(), "CHECKSUM TABLE tmp_detalle")[1].str();
    data::Recordset rs(sesion, "CALL sp_causacion_tes(?)", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["base"].str() + "|" + rs["rf"].str() + "|" + rs["ri"].str() + "|" + rs["rc"].str(),
              k.esperado);
    // A capture without lines must also give its one row, of zeros, and not an empty result.
    rs.moveNext();
    EXPECT_TRUE(rs.eof()) << "one row";
    rs.close();
    EXPECT_EQ(data::Recordset(root(), "CHECKSUM TABLE tmp_detalle")[1].str(), antes)
        << "nothing written";
  }
  // Another capture's id: its own lines only.
  const long long otra = captura({{"519595", "7.00", "0"}});
  data::Recordset rs(sesion, "CALL sp_causacion_tes(?)", {otra});
  EXPECT_EQ(rs["base"].str(), "7.00");
}

}  // namespace
}  // namespace teskal::treasury
