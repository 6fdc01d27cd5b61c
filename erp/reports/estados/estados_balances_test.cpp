// The trial balances from the reports form: the third-party clause, the data
// files against golden copies, the rows against the ledger's balance by
// level, the branch filters, the level cut, refusals, and no run rows left
// on any path.
#include <algorithm>
#include <map>

#include "common/text/text_routines.h"
#include "erp/reports/estados/estados_fixture.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

TEST(ClausulaTerceros, TheConditionTextsAndTheirRefusals) {
  const std::string sinCierre = " AND mae_comprobantes.com_ctb_mov <> 'C'";
  const std::string kSinMensaje = "(rehusada sin mensaje)";
  struct Caso {
    std::string lista;
    bool conCierre;
    std::string texto;
    std::string rechazo;
  } casos[] = {
      {"", true, "", ""},
      {"", false, sinCierre, ""},
      {"860", true, " AND ( lmov_ter = 860)", ""},
      {"860,990", false, " AND ( lmov_ter = 860 OR lmov_ter = 990)" + sinCierre, ""},
      {"12, 345", true, " AND ( lmov_ter = 12 OR lmov_ter =  345)", ""},
      {",860", true, " AND ( lmov_ter = 860)", ""},
      {"1,,2,", true, " AND ( lmov_ter = 1 OR lmov_ter = 2)", ""},
      {",,,", false, sinCierre, ""},
      // Twelve: the first ten; with the closing clause they no longer fit
      // the long form, so the builder's short one carries them all.
      {"1,2,3,4,5,6,7,8,9,10,11,12", true,
       " AND ( lmov_ter = 1 OR lmov_ter = 2 OR lmov_ter = 3 OR lmov_ter = 4 OR lmov_ter = 5 OR "
       "lmov_ter = 6 OR lmov_ter = 7 OR lmov_ter = 8 OR lmov_ter = 9 OR lmov_ter = 10)",
       ""},
      {"1,2,3,4,5,6,7,8,9,10,11,12", false, " AND lmov_ter IN (1,2,3,4,5,6,7,8,9,10)" + sinCierre,
       ""},
      // Ten long ids do not fit the long form: every one goes in the short form.
      {"80012345671,80012345672,80012345673,80012345674,80012345675,80012345676,80012345677,"
       "80012345678,80012345679,80012345670",
       false,
       " AND lmov_ter IN (80012345671,80012345672,80012345673,80012345674,80012345675,"
       "80012345676,80012345677,80012345678,80012345679,80012345670)" +
           sinCierre,
       ""},
      {"12345678901234,22345678901234,32345678901234,42345678901234,52345678901234,"
       "62345678901234,72345678901234,82345678901234,92345678901234,12345678901230",
       false,
       " AND lmov_ter IN (12345678901234,22345678901234,32345678901234,42345678901234,"
       "52345678901234,62345678901234,72345678901234,82345678901234,92345678901234,"
       "12345678901230) AND com_ctb_mov <> 'C'",
       ""},
      // 25 digits: its first 20, placed without a word (they match nobody).
      {"1234567890123456789012345", true, " AND ( lmov_ter = 12345678901234567890)", ""},
      {"00000000000000000860", true, " AND ( lmov_ter = 00000000000000000860)", ""},
      {"860, 12345678901234567890123", false,
       " AND ( lmov_ter = 860 OR lmov_ter =  1234567890123456789)" + sinCierre, ""},
      // Ten ids of 20 digits fit neither form.
      {"11111111111111111111,21111111111111111111,31111111111111111111,41111111111111111111,"
       "51111111111111111111,61111111111111111111,71111111111111111111,81111111111111111111,"
       "91111111111111111111,11111111111111111110",
       true, "", "Los terceros digitados no caben en la condición del informe"},
      // An entry that is no id refuses the run without a word.
      {"860, 86A", true, "", kSinMensaje},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    const ClausulaTerceros r = clausulaTerceros(c.lista, c.conCierre);
    EXPECT_EQ(r.texto, c.texto);
    EXPECT_EQ(r.rehusada ? (r.rechazo.empty() ? kSinMensaje : r.rechazo) : "", c.rechazo);
    EXPECT_LE(r.texto.size(), 200u);
  }
}

class BalancesTest : public EstadosBase {
 protected:
  // The ledger's balance by level, each code's record text as the report
  // writes it (an account line, or a heading's group total).
  std::map<std::string, FilaBalance> ledger(const char* desde, const char* hasta, bool cierre) {
    std::map<std::string, FilaBalance> m;
    for (FilaBalance& b :
         balancePorNiveles(root(), kEmpresa, desde, hasta, "1", "99999999999999999999", cierre))
      m[b.codigo] = b;
    return m;
  }
  static std::string montos(const FilaBalance& b) {
    return saldoEstado(b.anterior) + "|" + sumaEstado(b.debito) + "|" + sumaEstado(b.credito) +
           "|" + saldoEstado(b.final_) + "|";
  }
};

TEST_F(BalancesTest, TheTrialBalanceIsTheLedgersBalanceByLevel) {
  for (const auto& [cierre, dorado] :
       {std::pair{false, "ctbbalp.kwd"}, {true, "ctbbalp_cierre.kwd"}}) {
    SCOPED_TRACE(dorado);
    panel("Balance de Prueba", "2025/03/01", "2025/03/31");
    marcar(*f, "ChkCierre", cierre);
    generar();
    const auto l = compararConDorado(dorado);
    ASSERT_GT(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBBALP.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/03/01|2025/03/31|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    // Every posted account's line and every heading's total carry the
    // ledger's figures; headings add nothing to the grand total.
    const auto esperado = ledger("2025/03/01", "2025/03/31", cierre);
    std::size_t cuentas = 0, totales = 0;
    for (const auto& [codigo, b] : esperado) {
      if (b.mayor == "Aux") {
        const std::string linea = "|auxiliar|" + records::formatMask(codigo, "x(20)") + "|" +
                                  std::string(static_cast<std::size_t>(b.nivel), ' ') +
                                  records::formatMask(b.nombre, "x(45)") + "|" + montos(b);
        EXPECT_NE(std::find(l.begin(), l.end(), common::sinBlancosFinales(linea)), l.end())
            << linea;
        ++cuentas;
      } else {
        EXPECT_NE(
            std::find(l.begin(), l.end(),
                      "|mayor|" + codigo + "|" +
                          std::string(static_cast<std::size_t>(b.nivel), ' ') + b.nombre + "|"),
            l.end())
            << codigo;
        const std::string total = "|total|" + std::string(static_cast<std::size_t>(b.nivel), ' ') +
                                  "TOTAL " + records::formatMask(b.nombre, "x(46)") + "|" +
                                  montos(b);
        EXPECT_NE(std::find(l.begin(), l.end(), total), l.end()) << total;
        ++totales;
      }
    }
    EXPECT_GT(cuentas, 5u);
    EXPECT_GT(totales, 5u);
    // The grand total: the balances by nature cancel out (a credit account
    // lowers them); debits and credits add without sign.
    Decimal db, cr;
    for (const auto& [codigo, b] : esperado)
      if (b.mayor == "Aux") db += b.debito, cr += b.credito;
    EXPECT_EQ(l.back(), "|totalgen|TOTAL GENERAL DEL INFORME|" + monto("0.00") + "|" +
                            sumaEstado(db) + "|" + sumaEstado(cr) + "|" + monto("0.00") + "|");
    EXPECT_EQ(filasDeCorridas(), 0u);
  }
}

TEST_F(BalancesTest, GroupsCloseDeepestFirstWithOneLayoutRecordBeforeTheNextRow) {
  panel("Balance de Prueba", "2025/03/01", "2025/03/31");
  marcar(*f, "ChkCierre", false);
  generar();
  const auto l = compararConDorado("ctbbalp.kwd");
  std::vector<std::string> secciones;
  for (std::size_t i = 3; i < l.size(); ++i)
    secciones.push_back(l[i][0] == '|' ? l[i].substr(0, l[i].find('|', 1) + 1) : l[i]);
  // 1 ACTIVO, 11, 1105, the two cash accounts, then 13 begins after the
  // totals of 1105 and 11; class 2 after the totals down to class 1.
  const std::vector<std::string> inicio = {"|mayor|",    "|mayor|", "|mayor|",    "|auxiliar|",
                                           "|auxiliar|", "|total|", "|total|",    ">{\\N}",
                                           "|mayor|",    "|mayor|", "|auxiliar|", "|total|",
                                           "|total|",    "|total|", ">{\\N}",     "|mayor|"};
  ASSERT_GE(secciones.size(), inicio.size());
  EXPECT_EQ(std::vector<std::string>(secciones.begin(), secciones.begin() + inicio.size()), inicio);
  EXPECT_EQ(l[8], "|total|   TOTAL " + records::formatMask("CAJA", "x(46)") + "|" +
                      monto("1,200.00") + "|" + monto("30.00") + "|" + monto("170.00") + "|" +
                      monto("1,060.00") + "|");
  // The end: the last groups closed down to class 1, the grand total at once.
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[l.size() - 2].rfind("|total| TOTAL ", 0), 0u) << l[l.size() - 2];
}

TEST_F(BalancesTest, EveryTrialBalanceGivesTheLedgersBalances) {
  // Each code's four figures as the reports print them, by report.
  const auto esperado = ledger("2025/02/01", "2025/03/31", true);
  const auto figuras = [](const std::string& r) { return r.substr(r.size() - 96); };
  for (const char* titulo :
       {"Balance de Prueba", "Balance de Prueba por Niveles", "Balance de Prueba con Terceros"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2025/02/01", "2025/03/31");
    marcar(*f, "ChkCierre", true);
    generar();
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    const auto l = lineas(leer(kwd[0]));
    fs::remove(kwd[0]);
    std::size_t vistas = 0;
    for (const std::string& r : l) {
      // An account line carries its code in 20; a line by level its code trimmed.
      const bool cuenta = r.rfind("|auxiliar|", 0) == 0;
      const bool nivel = std::string(titulo) == "Balance de Prueba por Niveles" &&
                         (r.rfind("|grupo|", 0) == 0 || r.rfind("|mayor|", 0) == 0);
      if (!cuenta && !nivel) continue;
      const std::size_t desde = r.find('|', 1) + 1;
      const std::string codigo =
          common::sinBlancosFinales(r.substr(desde, r.find('|', desde) - desde));
      ASSERT_TRUE(esperado.count(codigo)) << codigo;
      EXPECT_EQ(figuras(r), montos(esperado.at(codigo))) << r;
      ++vistas;
    }
    EXPECT_EQ(vistas, std::string(titulo) == "Balance de Prueba por Niveles"
                          ? esperado.size()
                          : static_cast<std::size_t>(std::count_if(
                                esperado.begin(), esperado.end(),
                                [](const auto& e) { return e.second.mayor == "Aux"; })));
  }
  EXPECT_EQ(filasDeCorridas(), 0u);
}

TEST_F(BalancesTest, ADeepChartKeepsEveryGroup) {
  // Ten levels of one digit: nine headings, their totals deepest first.
  linkageEmpresa().codigo = 10;
  const std::string codigo = "1234567891";
  for (std::size_t n = 1; n <= codigo.size(); ++n)
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma) "
        "VALUES (10, 2025, RPAD(?, 20, '0'), '1111111111', ?, 'Deb', ?)",
        {codigo.substr(0, n), "NIVEL " + std::to_string(n), n < codigo.size() ? "May" : "Aux"});
  root().execute(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
      "VALUES (10, 'CC', 'CC', 1, 'M')");
  comprobante(10, "CC", "2025-03-05", {{"1234567891", "75", "0"}});
  panel("Balance de Prueba", "2025/03/01", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbbalp_profundo.kwd");
  ASSERT_EQ(l.size(), 3u + 9 + 1 + 9 + 1);
  EXPECT_EQ(l[12], "|auxiliar|" + records::formatMask(codigo, "x(20)") + "|" +
                       std::string(10, ' ') + records::formatMask("NIVEL 10", "x(45)") + "|" +
                       monto("0.00") + "|" + monto("75.00") + "|" + monto("0.00") + "|" +
                       monto("75.00") + "|");
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(l[13 + static_cast<std::size_t>(k)].rfind(
                  "|total|" + std::string(static_cast<std::size_t>(9 - k), ' ') + "TOTAL NIVEL " +
                      std::to_string(9 - k) + " ",
                  0),
              0u)
        << l[13 + static_cast<std::size_t>(k)];
}

TEST_F(BalancesTest, BranchCentreAndProjectChangeTheSumsNotTheAccounts) {
  const auto cuentas = [](const std::vector<std::string>& l) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      if (x.rfind("|auxiliar|", 0) == 0) r.push_back(x.substr(10, 20));
    return r;
  };
  panel("Balance de Prueba", "2025/02/01", "2025/03/31");
  marcar(*f, "ChkCierre", true);
  generar();
  const auto todas = cuentas(compararConDorado("ctbbalp_todas.kwd"));
  // Branch 01 has February's sale only.
  panel("Balance de Prueba", "2025/02/01", "2025/03/31");
  marcar(*f, "ChkCierre", true);
  elegir("CboSuc", "01");
  generar();
  const auto l = compararConDorado("ctbbalp_suc01.kwd");
  EXPECT_EQ(cuentas(l), todas);
  // The sale's 200 credit, and the closing's 500 debit of another branch not.
  EXPECT_EQ(l.back(), "|totalgen|TOTAL GENERAL DEL INFORME|" + monto("0.00") + "|" +
                          monto("200.00") + "|" + monto("200.00") + "|" + monto("0.00") + "|");
  // A branch without lines: the same accounts at zero.
  panel("Balance de Prueba", "2025/02/01", "2025/03/31");
  marcar(*f, "ChkCierre", true);
  elegir("CboSuc", "09");
  elegir("CboCen", "C1");
  elegir("CboProy", "P1");
  generar();
  const auto cero = compararConDorado("ctbbalp_suc09.kwd");
  EXPECT_EQ(cuentas(cero), todas);
  EXPECT_EQ(cero.back(), "|totalgen|TOTAL GENERAL DEL INFORME|" + monto("0.00") + "|" +
                             monto("0.00") + "|" + monto("0.00") + "|" + monto("0.00") + "|");
}

TEST_F(BalancesTest, TheTrialBalanceByLevelCutsTheChart) {
  const auto nivel = [&](const char* n) {
    panel("Balance de Prueba por Niveles", "2025/03/01", "2025/03/31");
    forms::headless::type(*f, "TxtNivel", n);
  };
  nivel("1");
  generar();
  const auto clases = compararConDorado("ctbbalpniv_1.kwd");
  EXPECT_EQ(clases[0], "TEMPLATE=REPORTES\\CTBBALPNIV.KWX");
  EXPECT_EQ(clases[1], "|EMPRESA|Comercial Andina|2025/03/01|2025/03/31|  1|");
  for (std::size_t i = 3; i + 1 < clases.size(); ++i)
    EXPECT_EQ(clases[i].rfind("|grupo|", 0), 0u) << clases[i];
  // The classes' totals are the report's for every level.
  nivel("4");
  generar();
  const auto cuatro = compararConDorado("ctbbalpniv_4.kwd");
  EXPECT_EQ(cuatro[1], "|EMPRESA|Comercial Andina|2025/03/01|2025/03/31|  4|");
  EXPECT_EQ(cuatro.back(), clases.back());
  EXPECT_GT(cuatro.size(), clases.size());
  nivel("12");
  generar();
  const auto todo = compararConDorado("ctbbalpniv_12.kwd");
  EXPECT_EQ(todo[1], "|EMPRESA|Comercial Andina|2025/03/01|2025/03/31| 12|");
  EXPECT_EQ(std::vector<std::string>(todo.begin() + 2, todo.end()),
            std::vector<std::string>(cuatro.begin() + 2, cuatro.end()));
  // A level-2 row: its code trimmed, two blanks, its name trimmed and then
  // cut to 45 (a cut that ends on a blank keeps it).
  EXPECT_NE(std::find_if(
                todo.begin(), todo.end(),
                [](const std::string& r) { return r.rfind("|mayor|22|  PROVEEDORES|", 0) == 0; }),
            todo.end());
  EXPECT_NE(std::find_if(todo.begin(), todo.end(),
                         [](const std::string& r) {
                           return r.rfind(
                                      "|mayor|220505|    PROVEEDORES NACIONALES DE BIENES Y "
                                      "SERVICIOS |",
                                      0) == 0;
                         }),
            todo.end());
  // Level 0: nothing.
  nivel("0");
  sinArchivo(kSinRegistrosEstados, kTituloEstados, 16);
  EXPECT_EQ(filasDeCorridas(), 0u);
}

TEST_F(BalancesTest, TheTrialBalanceByThirdParty) {
  panel("Balance de Prueba con Terceros", "2025/03/01", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbbalp_terceros.kwd");
  // 130505 with its third parties by name: 900 of the master, 901 not in it.
  const auto i = std::find_if(
      l.begin(), l.end(), [](const std::string& r) { return r.rfind("|auxiliar|130505", 0) == 0; });
  ASSERT_NE(i, l.end());
  EXPECT_EQ(i[1].rfind("|tercero|" + std::string(15, ' ') + "901|       ** No Existe Tercero", 0),
            0u)
      << i[1];
  EXPECT_EQ(i[2].rfind("|tercero|" + std::string(15, ' ') + "900|       CLIENTE NOVECIENTOS", 0),
            0u)
      << i[2];
  // The third parties split the account: the grand total counts the account once.
  EXPECT_EQ(l.back().substr(0, 36), "|totalgen|TOTAL GENERAL DEL INFORME|");
  EXPECT_EQ(l.back().substr(36, 23), monto("0.00"));
  EXPECT_EQ(l.back().substr(l.back().size() - 24), monto("0.00") + "|");

  // Third party 900 only: its accounts alone.
  panel("Balance de Prueba con Terceros", "2025/01/01", "2025/03/31");
  forms::headless::type(*f, "TxtTer", " 900");
  generar();
  const auto solo = compararConDorado("ctbbalp_tercero900.kwd");
  EXPECT_EQ(std::count_if(solo.begin(), solo.end(),
                          [](const std::string& r) { return r.rfind("|auxiliar|", 0) == 0; }),
            1);
  EXPECT_EQ(filasDeCorridas(), 0u);

  // An id of 25 digits runs on its first 20, which match nobody.
  panel("Balance de Prueba con Terceros", "2025/01/01", "2025/03/31");
  forms::headless::type(*f, "TxtTer", "1234567890123456789012345, 900");
  EXPECT_EQ(correr(), solo);
  EXPECT_EQ(filasDeCorridas(), 0u);

  // An entry that is no id: the run ends without a word, nothing run, the
  // pointer back to normal.
  panel("Balance de Prueba con Terceros", "2025/03/01", "2025/03/31");
  forms::headless::type(*f, "TxtTer", "860,86A");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(forms::mousePointer(), 0);
  data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM rep_corridas");
  EXPECT_EQ(rs["n"].int64(), 0);
  // All ten long ids reach the builder: nobody's, so nothing to list.
  forms::headless::type(
      *f, "TxtTer",
      "80012345671,80012345672,80012345673,80012345674,80012345675,80012345676,80012345677,"
      "80012345678,80012345679,80012345670");
  sinArchivo(kSinRegistrosEstados, kTituloEstados, 16);
  EXPECT_EQ(filasDeCorridas(), 0u);
}

TEST_F(BalancesTest, NoRunRowsAreLeftAfterAFailedRead) {
  // The builder's run, then the form's connection lost before its reading.
  data::Recordset id(f->conexion(), "SELECT CONNECTION_ID() AS id");
  const std::string conexion = id["id"].str();
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_rep_balpru(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT "
      "UNSIGNED, IN p_fecini DATE, IN p_fecfin DATE, IN p_ctaini VARCHAR(20), IN p_ctafin "
      "VARCHAR(20), IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5), IN p_cen VARCHAR(5), IN p_proy "
      "VARCHAR(10), IN p_terceros VARCHAR(1000)) MODIFIES SQL DATA BEGIN "
      "INSERT INTO rep_balpru (corrida, temp_cod, temp_nom, temp_nat, temp_niv, temp_ma) "
      "VALUES (p_corrida, '1', 'ACTIVO', 'Deb', 1, 'May'); KILL CONNECTION " +
      conexion + "; END");
  panel("Balance de Prueba", "2025/03/01", "2025/03/31");
  f->generar();
  teskal::testing::restoreRoutines(root(), {"sp_rep_balpru"});
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método", 0), 0u) << h.messages[0].text;
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(filasDeCorridas(), 0u);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
