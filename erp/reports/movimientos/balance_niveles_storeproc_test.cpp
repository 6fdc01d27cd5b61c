// The report builder's "SP-BALPRU" and the general ledger's balance by level
// read the ledger by one rule set: over the builder's ledger they give the
// same rows, code by code, with and without the closing vouchers.
#include <gtest/gtest.h>

#include <map>

#include "reporting/balance_niveles.h"
#include "reporting/storeproc_fixture.h"

namespace teskal::erp::reports {
namespace {

using reporting::balancePorNiveles;
using reporting::FilaBalance;

// Over the ledger where the two rule sets agree: the statements leave out
// the lines of a type missing from mae_comprobantes and of an account
// without its chart row, which the ledger's reading counts.
class BalanceNivelesYBuilder : public reporting::testing::LibroBuilderTest {
 protected:
  void SetUp() override {
    LibroBuilderTest::SetUp();
    root().execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
        "VALUES (1, 'XX', 'XX', 1, 'M')");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, "
        "puc_ma, puc_gru, puc_grugyp) VALUES "
        "(1, 2031, RPAD('11050501', 20, '0'), '11222', 'CAJA AUXILIAR', 'Deb', 'Aux', 'Bal', ''), "
        "(1, 2031, RPAD('41350501', 20, '0'), '11222', 'VENTAS AUXILIAR', 'Cre', 'Aux', 'GyP', "
        "'Bru')");
  }
  void TearDown() override {
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'XX'");
    root().execute(
        "DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2031 AND puc_cod IN "
        "(RPAD('11050501', 20, '0'), RPAD('41350501', 20, '0'))");
    LibroBuilderTest::TearDown();
  }
};

TEST_F(BalanceNivelesYBuilder, TheTrialBalanceEqualsTheBalanceByLevel) {
  for (const auto& [excluyeCierre, condicion] :
       {std::pair{false, ""}, {true, " AND mae_comprobantes.com_ctb_mov <> 'C'"}}) {
    for (const auto& [desde, hasta] :
         {std::pair{reporting::testing::kDesde, reporting::testing::kHasta},
          {"2031/01/01", "2031/12/31"},
          {"2031/03/11", "2031/03/20"}}) {
      std::map<std::string, std::string> esperado;
      data::Connection c(connectionText());
      for (const FilaBalance& f :
           balancePorNiveles(c, 1, desde, hasta, "0", "99999999", !excluyeCierre))
        // The ledger names a code only by a chart row of its own; the
        // statements by the row its code padded finds ("36"'s for "3600").
        esperado[f.codigo] = (f.codigo == "3600" ? "RESULTADOS DEL EJERCICIO" : f.nombre) + "|" + f.naturaleza + "|" + f.mayor + "|" +
                             std::to_string(f.nivel) + "|" + f.anterior.toString(2) + "|" +
                             f.debito.toString(2) + "|" + f.credito.toString(2) + "|" +
                             f.final_.toString(2);
      ASSERT_FALSE(esperado.empty());
      const auto r = runStoreproc("SP-BALPRU", condicion, desde, hasta);
      ASSERT_EQ(r.refusal, "");
      std::map<std::string, std::string> obtenido;
      for (const std::string& fila : rows(r,
                                          "temp_cod, CONCAT_WS('|', temp_nom, temp_nat, temp_ma, "
                                          "temp_niv, temp_sa, temp_db, temp_cr, temp_sf)",
                                          "temp_cod")) {
        const auto corte = fila.find('|');
        obtenido[fila.substr(0, corte)] = fila.substr(corte + 1);
      }
      EXPECT_EQ(obtenido, esperado) << desde << "-" << hasta << condicion;
    }
  }
}

// The ledger's rows by code over a period, closing vouchers counted.
std::map<std::string, FilaBalance> porCodigo(data::Connection& c, const std::string& desde,
                                             const std::string& hasta) {
  std::map<std::string, FilaBalance> m;
  for (FilaBalance& f : balancePorNiveles(c, 1, desde, hasta, "0", "99999999", true))
    m[f.codigo] = f;
  return m;
}

// Where another code has the ledger's figure for a row, it is the ledger's:
// the trial balance by third party's level rows are the balance by level;
// the balance sheet's rows its balances from January 1 (equity's with the
// profit, credits less debits of classes 4 and 5); the withholding lines
// their balances from January 1; the profit and loss's debits and credits
// of a code that one section holds are the period's.
TEST_F(BalanceNivelesYBuilder, EachCodeGivesTheLedgersFiguresWhereItHasThem) {
  data::Connection c(connectionText());
  const auto texto = [](const Decimal& d) { return d.toString(2); };
  for (const auto& [desde, hasta] : {std::pair{"2031/03/01", "2031/04/30"},
                                     {"2031/04/01", "2031/05/31"},
                                     {"2031/01/01", "2031/12/31"}}) {
    const std::string periodo = std::string(desde) + "-" + hasta;
    const auto libro = porCodigo(c, desde, hasta);
    const auto anio = porCodigo(c, "2031/01/01", hasta);

    auto r = runStoreproc("SP-BALPRU-TER", "", desde, hasta);
    ASSERT_EQ(r.refusal, "");
    std::size_t filas = 0;
    for (const std::string& f :
         rows(r, "temp_cod, temp_sa, temp_db, temp_cr, temp_sf", "temp_cod", "temp_ter = -1")) {
      const auto x = f.find('|');
      const FilaBalance& e = libro.at(f.substr(0, x));
      EXPECT_EQ(f.substr(x + 1), texto(e.anterior) + "|" + texto(e.debito) + "|" +
                                     texto(e.credito) + "|" + texto(e.final_))
          << periodo << " " << f;
      ++filas;
    }
    EXPECT_EQ(filas, libro.size()) << periodo;

    r = runStoreproc("SP-BALGEN", "", desde, hasta);
    ASSERT_EQ(r.refusal, "");
    const Decimal utilidad = anio.at("4").final_ - anio.at("5").final_;
    filas = 0;
    for (const std::string& f : rows(r, "temp_cod, temp_sf", "temp_grupo, temp_cod",
                                     "temp_grupo < 4 AND temp_cod NOT IN ('36', '3600')")) {
      const auto x = f.find('|');
      const std::string cod = f.substr(0, x);
      EXPECT_EQ(f.substr(x + 1), texto(anio.at(cod).final_ + (cod == "3" ? utilidad : Decimal())))
          << periodo << " " << f;
      ++filas;
    }
    EXPECT_GE(filas, 10u) << periodo;

    r = runStoreproc("SP-TRIRF", "", desde, hasta);
    ASSERT_EQ(r.refusal, "");
    filas = 0;
    for (const std::string& f :
         rows(r, "temp_cod, temp_sf", "temp_tlin, temp_cod", "temp_tlin LIKE '_C'")) {
      const auto x = f.find('|');
      EXPECT_EQ(f.substr(x + 1), texto(anio.at(f.substr(0, x)).final_)) << periodo << " " << f;
      ++filas;
    }
    EXPECT_GE(filas, 2u) << periodo;

    r = runStoreproc("SP-GYP", "", desde, hasta);
    ASSERT_EQ(r.refusal, "");
    filas = 0;
    for (const std::string& f :
         rows(r, "temp_cod, temp_db, temp_cr", "temp_cod",
              "temp_niv >= 2 AND temp_cod IN (SELECT g.temp_cod FROM rep_gyp g WHERE g.corrida = "
              "rep_gyp.corrida GROUP BY g.temp_cod HAVING COUNT(*) = 1)")) {
      const auto x = f.find('|');
      const FilaBalance& e = libro.at(f.substr(0, x));
      EXPECT_EQ(f.substr(x + 1), texto(e.debito) + "|" + texto(e.credito)) << periodo << " " << f;
      ++filas;
    }
    EXPECT_GE(filas, 6u) << periodo;
  }
}

}  // namespace
}  // namespace teskal::erp::reports
