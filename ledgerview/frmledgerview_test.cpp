// The accounting query on the small books of the fixture: opening, balances
// of both natures, title accounts and filters, a month's movements, the
// document balances and movements, printing, the searches and the third
// party's check.
#include "ledgerview/frmledgerview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ledgerview/frmledgerview_fixture.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"

namespace teskal::ledgerview {
namespace {

// The four amounts of a balance row, two decimals each.
std::string montos(const Grid& g, int r) {
  std::string s;
  for (int c = 1; c <= 4; ++c) s += (c > 1 ? "|" : "") + g.value(r, c).toString(2);
  return s;
}

TEST(ParaLaConsulta, LastDaysAndArguments) {
  EXPECT_EQ(ultimoDia(2024, 2), 29);
  EXPECT_EQ(ultimoDia(2023, 2), 28);
  // Every year that 4 divides has its 29th, 1900 and 2100 too.
  EXPECT_EQ(ultimoDia(2100, 2), 29);
  EXPECT_EQ(ultimoDia(1900, 2), 29);
  EXPECT_EQ(ultimoDia(2000, 2), 29);
  EXPECT_EQ(ultimoDia(2024, 4), 30);
  EXPECT_EQ(argumento("FV", 5, true), "fv   ");
  EXPECT_EQ(argumento("ÑANDÚ ", 5, false), "ñandú");
  EXPECT_EQ(argumento("01", 5, false), "01");
}

TEST_F(LedgerViewTest, OpensOnTheYearOfTheDayWithEmptyGrids) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption().rfind("Teskal - Consultas Contabilidad - FERRETERÍA ANDINA S.A.S.", 0),
            0u);
  EXPECT_EQ(f->text("TxtAno").value().toInt64(), 2024);
  EXPECT_TRUE(f->text("TxtCta").hasFocus());
  // The search and the print are pictures without captions.
  EXPECT_EQ(f->button("CmdIr").caption(), "");
  EXPECT_NE(f->button("CmdIr").picture().find("informe_buscar.png"), std::string::npos);
  EXPECT_EQ(f->pictureButton("CMD-IMPRIMIR").caption(), "");
  EXPECT_NE(f->pictureButton("CMD-IMPRIMIR").normalPicture().find("imprimir.png"),
            std::string::npos);
  const auto& g = f->grid("VSFCTB");
  ASSERT_EQ(g.rows(), 14);
  EXPECT_EQ(g.textMatrix(1, 0), "Enero");
  EXPECT_EQ(g.textMatrix(12, 0), "Diciembre");
  EXPECT_EQ(g.textMatrix(13, 0), "TOTAL CUENTA");
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(montos(g, r), "0.00|0.00|0.00|0.00") << r;
  EXPECT_EQ(f->grid("VSFDET").rows(), 1);
  EXPECT_EQ(f->grid("VSFDET").cols(), 15);
  EXPECT_EQ(f->grid("VSFDOC").rows(), 1);
  EXPECT_TRUE(f->text("TxtSuc").enabled());
  EXPECT_FALSE(f->text("TxtTer").enabled());
  EXPECT_FALSE(f->text("TxtProy").enabled());
  // The account's name and the documents' total are plain boxes: they take
  // what is typed, and the queries never read them.
  hl::type(*f, "TxtCtaNom", "A mano");
  hl::type(*f, "TxtTotDoc", "12");
  EXPECT_EQ(f->text("TxtCtaNom").text(), "A mano");
}

// The worked rows for both natures; the title account sums its sub-accounts;
// the annulled voucher counts nowhere.
TEST_F(LedgerViewTest, MonthlyBalancesByNature) {
  struct {
    const char* cuenta;
    const char* nombre;
    const char* enero;
    const char* febrero;
    const char* marzo;
    const char* diciembre;
    const char* total;
  } casos[] = {
      {"110505", "CAJA GENERAL", "1000.00|500.00|200.00|1300.00", "1300.00|0.00|0.00|1300.00",
       "1300.00|100.00|0.00|1400.00", "1400.00|0.00|0.00|1400.00", "1000.00|600.00|200.00|1400.00"},
      {"220505", "PROVEEDORES NACIONALES", "1000.00|500.00|200.00|700.00",
       "700.00|0.00|0.00|700.00", "700.00|100.00|0.00|600.00", "600.00|0.00|0.00|600.00",
       "1000.00|600.00|200.00|600.00"},
      {"1105", "CAJA", "1000.00|500.00|200.00|1300.00", "1300.00|50.00|0.00|1350.00",
       "1350.00|100.00|0.00|1450.00", "1450.00|0.00|0.00|1450.00", "1000.00|650.00|200.00|1450.00"},
  };
  auto f = abrir();
  for (const auto& k : casos) {
    entrar(*f, "TxtCta", k.cuenta);
    EXPECT_TRUE(h.messages.empty()) << k.cuenta;
    const auto& g = f->grid("VSFCTB");
    EXPECT_EQ(f->text("TxtCtaNom").text(), k.nombre) << k.cuenta;
    EXPECT_EQ(montos(g, 1), k.enero) << k.cuenta;
    EXPECT_EQ(montos(g, 2), k.febrero) << k.cuenta;
    EXPECT_EQ(montos(g, 3), k.marzo) << k.cuenta;
    EXPECT_EQ(montos(g, 12), k.diciembre) << k.cuenta;
    EXPECT_EQ(montos(g, 13), k.total) << k.cuenta;
  }
  // The title account: its filters cleared and closed, no documents.
  entrar(*f, "TxtCta", "1105");
  for (const char* c : {"ChkTer", "ChkSuc", "ChkCen", "ChkProy", "ChkDoc", "ChkBP", "ChkBC"})
    EXPECT_EQ(f->check(c).value(), 0) << c;
  EXPECT_FALSE(f->text("TxtSuc").enabled());
  EXPECT_FALSE(f->grid("VSFDOC").enabled());
}

// Each filter and their mix, from the lines; a filter box the new account does
// not carry is blanked before the balances, so it never narrows them.
// The chart is asked for the account without its blanks; the queries take
// it as the box holds it when they run, blanks inside kept, confirmed or not.
TEST_F(LedgerViewTest, TheQueriesTakeTheAccountAsTheBoxHoldsIt) {
  auto esperado = abrir();
  entrar(*esperado, "TxtCta", "220505");
  hl::clickCell(*esperado, "VSFCTB", 1, 1);
  const auto& lineas = esperado->grid("VSFDET");
  ASSERT_GT(lineas.rows(), 1);

  auto f = abrir();
  entrar(*f, "TxtCta", "1105 05");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TxtCtaNom").text(), "CAJA GENERAL");
  const auto& g = f->grid("VSFCTB");
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(montos(g, r), "0.00|0.00|0.00|0.00") << r;
  EXPECT_EQ(g.row(), 13);
  EXPECT_EQ(g.col(), 4);

  entrar(*f, "TxtCta", "110505");
  EXPECT_EQ(montos(g, 13), "1000.00|600.00|200.00|1400.00");
  hl::type(*f, "TxtCta", "220505");
  hl::clickCell(*f, "VSFCTB", 1, 1);
  const auto& det = f->grid("VSFDET");
  ASSERT_EQ(det.rows(), lineas.rows());
  for (int r = 1; r < det.rows(); ++r) EXPECT_EQ(fila(det, r, 0, 3), fila(lineas, r, 0, 3)) << r;
}

TEST_F(LedgerViewTest, FiltersNarrowTheBalances) {
  struct {
    const char* cuenta;
    std::vector<std::pair<const char*, const char*>> filtros;
    const char* enero;
    const char* total;
  } casos[] = {
      {"110505", {{"TxtSuc", "01"}}, "1000.00|500.00|0.00|1500.00", "1000.00|600.00|0.00|1600.00"},
      {"110505", {{"TxtSuc", "02"}}, "0.00|0.00|200.00|-200.00", "0.00|0.00|200.00|-200.00"},
      {"110505", {{"TxtCen", "a1"}}, "0.00|500.00|0.00|500.00", "0.00|500.00|0.00|500.00"},
      {"110505",
       {{"TxtSuc", "01"}, {"TxtCen", "B2"}},
       "0.00|0.00|0.00|0.00",
       "0.00|100.00|0.00|100.00"},
      {"220505",
       {{"TxtTer", "800100200"}},
       "1000.00|500.00|0.00|500.00",
       "1000.00|600.00|0.00|400.00"},
      {"220505", {{"TxtProy", "OB1"}}, "0.00|0.00|200.00|200.00", "0.00|0.00|200.00|200.00"},
  };
  for (const auto& k : casos) {
    auto f = abrir();
    entrar(*f, "TxtCta", k.cuenta);
    for (const auto& [caja, valor] : k.filtros) entrar(*f, caja, valor);
    EXPECT_EQ(montos(f->grid("VSFCTB"), 1), k.enero) << k.cuenta << " " << k.filtros[0].second;
    EXPECT_EQ(montos(f->grid("VSFCTB"), 13), k.total) << k.cuenta << " " << k.filtros[0].second;
    f->close();
  }
  auto f = abrir();
  entrar(*f, "TxtCta", "110505");
  entrar(*f, "TxtSuc", "02");
  EXPECT_FALSE(f->text("TxtSuc").transparent() || f->text("TxtSucNom").transparent());
  entrar(*f, "TxtCta", "220505");
  EXPECT_EQ(f->text("TxtSuc").text(), "");
  EXPECT_FALSE(f->text("TxtSuc").enabled());
  // A filter the account does not carry is shown through, one it carries opaque.
  EXPECT_TRUE(f->text("TxtSuc").transparent() && f->text("TxtSucNom").transparent());
  EXPECT_FALSE(f->text("TxtTer").transparent());
  EXPECT_EQ(montos(f->grid("VSFCTB"), 13), "1000.00|600.00|200.00|600.00");
  EXPECT_TRUE(f->text("TxtTer").hasFocus());
}

TEST_F(LedgerViewTest, UnknownBlankAndYearWithoutTables) {
  auto f = abrir();
  entrar(*f, "TxtCta", "999999");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe Cuenta **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
  EXPECT_TRUE(f->text("TxtCta").hasFocus());
  EXPECT_EQ(montos(f->grid("VSFCTB"), 13), "0.00|0.00|0.00|0.00");

  h.messages.clear();
  entrar(*f, "TxtCta", "");
  entrar(*f, "TxtCen", "A1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe dar una cuenta para la consulta");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);

  // 2019 has a chart but no movement tables: silence and zeros.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat) SELECT "
      "empresa, 2019, puc_cod, puc_nom, puc_ma, puc_nat FROM mae_puc WHERE puc_ano = 2024");
  h.messages.clear();
  hl::type(*f, "TxtAno", "2019");
  entrar(*f, "TxtCta", "110505");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(montos(f->grid("VSFCTB"), 13), "0.00|0.00|0.00|0.00");
  hl::clickCell(*f, "VSFCTB", 1, 1);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("VSFDET").rows(), 1);
}

// A month's lines with the extra values of each kind of account; the heading
// and total rows list nothing; with "DMA" the dates still come year first.
TEST_F(LedgerViewTest, MonthMovementsWithTheirExtraValues) {
  auto f = abrir();
  const auto& det = f->grid("VSFDET");
  entrar(*f, "TxtCta", "110505");
  hl::clickCell(*f, "VSFCTB", 1, 1);
  ASSERT_EQ(det.rows(), 4);
  EXPECT_EQ(fila(det, 1, 0, 3), "SI|1|2024-01-01|Saldo inicial caja");
  EXPECT_EQ(fila(det, 3, 0, 3), "NC|11|2024-01-20|Pago de taxis");
  EXPECT_EQ(det.value(2, 4).toString(2), "500.00");
  EXPECT_EQ(det.value(3, 5).toString(2), "200.00");
  EXPECT_EQ(det.textMatrix(2, 7) + det.textMatrix(2, 8), "01A1");
  EXPECT_EQ(det.value(3, 14).toInt64(), std::stoll(valor("SELECT id FROM movctb_cab_2024 WHERE "
                                                         "mov_tipo = 'NC' AND mov_num = '11'")));
  for (int r : {0, 13}) {
    hl::clickCell(*f, "VSFCTB", r, 1);
    EXPECT_EQ(det.rows(), 1) << r;
  }

  struct {
    const char* cuenta;
    int mes;
    const char* extras;
    const char* titulos;
  } casos[] = {
      {"130505", 1, "FV|1001|2024/02/09", "Tipo|Número|Vence"},
      {"111005", 3, "CH|4455|2024/03/10", "Tipo|Número|Vence"},
      {"236540", 1, "200.00|2.500|", "Base|Porc|"},
  };
  for (const auto& k : casos) {
    entrar(*f, "TxtCta", k.cuenta);
    hl::clickCell(*f, "VSFCTB", k.mes, 1);
    ASSERT_EQ(det.rows(), 2) << k.cuenta;
    EXPECT_EQ(det.textMatrix(1, 10) + "|" + det.textMatrix(1, 11) + "|" + det.textMatrix(1, 12),
              k.extras)
        << k.cuenta;
    EXPECT_EQ(fila(det, 0, 10, 12), k.titulos) << k.cuenta;
  }
  EXPECT_TRUE(det.colHidden(12));

  linkageFormatoFec().orden = "DMA";
  auto g = abrir();
  entrar(*g, "TxtCta", "110505");
  hl::clickCell(*g, "VSFCTB", 3, 1);
  ASSERT_EQ(g->grid("VSFDET").rows(), 2);
  EXPECT_EQ(g->grid("VSFDET").textMatrix(1, 2), "2024/03/10");
  // The documents' dates too; a document's movements as the server gives them.
  entrar(*g, "TxtCta", "130505");
  hl::clickCell(*g, "VSFCTB", 2, 1);
  ASSERT_EQ(g->grid("VSFDOC").rows(), 4);
  EXPECT_EQ(fila(g->grid("VSFDOC"), 1, 2, 3), "2024/01/10|2024/02/09");
  hl::clickCell(*g, "VSFDOC", 2, 0);
  ASSERT_EQ(g->grid("VSFDET").rows(), 3);
  EXPECT_EQ(g->grid("VSFDET").textMatrix(1, 2), "2024-02-20");
}

// The documents at the end of the month clicked, in three years; a document's
// movements with their ids.
TEST_F(LedgerViewTest, DocumentBalancesAtMonthEndsAndTheirMovements) {
  auto f = abrir();
  const auto& doc = f->grid("VSFDOC");
  entrar(*f, "TxtCta", "130505");
  EXPECT_EQ(f->check("ChkDoc").value(), 1);
  hl::clickCell(*f, "VSFCTB", 2, 1);
  EXPECT_EQ(f->text("TxtPerDoc").text(), "2024/02/29");
  ASSERT_EQ(doc.rows(), 4);
  EXPECT_EQ(fila(doc, 1, 0, 3), "FV|1001|2024-01-10|2024-02-09");
  EXPECT_EQ(doc.value(1, 4).toInt64(), 20);
  EXPECT_EQ(doc.value(1, 5).toString(2), "100.00");
  EXPECT_EQ(fila(doc, 2, 0, 1) + "|" + doc.value(2, 5).toString(2), "FV|1002|15.50");
  EXPECT_EQ(doc.value(2, 4).toInt64(), -20);
  EXPECT_EQ(fila(doc, 3, 0, 1) + "|" + doc.value(3, 5).toString(2), "NC|7|-40.00");
  EXPECT_EQ(f->text("TxtTotDoc").value().toString(2), "75.50");

  hl::clickCell(*f, "VSFCTB", 1, 1);
  ASSERT_EQ(doc.rows(), 2);
  EXPECT_EQ(doc.value(1, 4).toInt64(), -9);
  hl::clickCell(*f, "VSFCTB", 3, 1);
  ASSERT_EQ(doc.rows(), 3) << "1001 paid in March";
  EXPECT_EQ(doc.textMatrix(1, 1) + "|" + doc.textMatrix(2, 1), "1002|7");
  // The total row leaves the documents as they were.
  hl::clickCell(*f, "VSFCTB", 13, 1);
  EXPECT_EQ(doc.rows(), 3);
  EXPECT_EQ(f->text("TxtPerDoc").text(), "2024/03/31");

  hl::clickCell(*f, "VSFCTB", 2, 1);
  hl::clickCell(*f, "VSFDOC", 2, 0);
  const auto& det = f->grid("VSFDET");
  ASSERT_EQ(det.rows(), 3);
  EXPECT_EQ(fila(det, 1, 0, 3), "FV|1002|2024-02-20|Factura 1002");
  EXPECT_EQ(fila(det, 2, 0, 3), "RC|300|2024-02-25|Abono factura 1002");
  EXPECT_EQ(fila(det, 2, 10, 12), "FV|1002|2024-03-20");
  EXPECT_EQ(det.value(2, 6).toInt64(), 900300400);
  // A document's movements carry no ids; the last cell written is current.
  EXPECT_EQ(det.textMatrix(2, 13) + det.textMatrix(2, 14), "");
  EXPECT_EQ(det.row(), 2);
  EXPECT_EQ(det.col(), 12);

  hl::type(*f, "TxtAno", "2023");
  entrar(*f, "TxtCta", "130505");
  hl::clickCell(*f, "VSFCTB", 2, 1);
  EXPECT_EQ(f->text("TxtPerDoc").text(), "2023/02/28");
  ASSERT_EQ(doc.rows(), 2);
  EXPECT_EQ(doc.textMatrix(1, 1), "900");
  // 2100 gets its 29 February too, which counts as February's last day: the
  // invoice of the 28th is listed, and its movements.
  hl::type(*f, "TxtAno", "2100");
  entrar(*f, "TxtCta", "130505");
  hl::clickCell(*f, "VSFCTB", 2, 1);
  EXPECT_EQ(f->text("TxtPerDoc").text(), "2100/02/29");
  ASSERT_EQ(doc.rows(), 2);
  EXPECT_EQ(doc.textMatrix(1, 1), "5");
  EXPECT_EQ(doc.value(1, 4).toInt64(), -30);
  hl::clickCell(*f, "VSFDOC", 1, 0);
  ASSERT_EQ(det.rows(), 2);
  EXPECT_EQ(det.textMatrix(1, 3), "Factura 5");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// The drill-downs take the year in the box, one typed since the balances were
// shown included.
TEST_F(LedgerViewTest, DrillDownsTakeTheYearInTheBox) {
  auto f = abrir();
  entrar(*f, "TxtCta", "130505");
  hl::type(*f, "TxtAno", "2023");
  hl::clickCell(*f, "VSFCTB", 2, 1);
  EXPECT_EQ(f->text("TxtPerDoc").text(), "2023/02/28");
  const auto& doc = f->grid("VSFDOC");
  ASSERT_EQ(doc.rows(), 2);
  EXPECT_EQ(doc.textMatrix(1, 1), "900");
  const auto& det = f->grid("VSFDET");
  ASSERT_EQ(det.rows(), 2);
  EXPECT_EQ(det.textMatrix(1, 1), "900");
}

// Every query of the form passes a server warning (code 1) over and goes on,
// and tells any other failure under the step it happened in: the opening, or
// the column being read, a row that lacks one never reaching the grid.
TEST_F(LedgerViewTest, TheQueriesPassAWarningOverAndTellAFailureByItsStep) {
  struct Caso {
    const char* rutina;
    const char* parametros;
    const char* grilla;
    std::function<void(Form&)> llegar;  // runs the procedure from the window
  };
  const auto mes = [this](const char* cuenta, int m) {
    return [=](Form& f) {
      entrar(f, "TxtCta", cuenta);
      hl::clickCell(f, "VSFCTB", m, 1);
    };
  };
  const Caso casos[] = {
      {"sp_consulta_ctb",
       "a INT UNSIGNED, b INT, c VARCHAR(20), d BIGINT UNSIGNED, e VARCHAR(5), f VARCHAR(5), g "
       "VARCHAR(5)",
       "VSFCTB", [this](Form& f) { entrar(f, "TxtCta", "110505"); }},
      {"sp_consulta_auxctb",
       "a INT UNSIGNED, b INT, m INT, c VARCHAR(20), d BIGINT UNSIGNED, e VARCHAR(5), f "
       "VARCHAR(5), g VARCHAR(5)",
       "VSFDET", mes("110505", 1)},
      {"sp_consulta_saldoc",
       "a INT UNSIGNED, b INT, c VARCHAR(10), d VARCHAR(20), e BIGINT UNSIGNED, f INT", "VSFDOC",
       mes("130505", 2)},
      {"sp_consulta_auxdoc",
       "a INT UNSIGNED, b INT, c VARCHAR(10), d VARCHAR(20), e BIGINT UNSIGNED, f VARCHAR(5), g "
       "VARCHAR(20)",
       "VSFDET",
       [mes](Form& f) {
         mes("130505", 2)(f);
         hl::clickCell(f, "VSFDOC", 1, 0);
       }},
  };
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      teskal::testing::restoreRoutines(
          c, {"sp_consulta_ctb", "sp_consulta_auxctb", "sp_consulta_saldoc", "sp_consulta_auxdoc"});
    }
  } restaurar{root()};
  auto f = abrir();
  for (const Caso& k : casos) {
    const auto correr = [&](const std::string& cuerpo) {
      root().execute(std::string("CREATE OR REPLACE PROCEDURE ") + k.rutina + "(" + k.parametros +
                     ") SQL SECURITY INVOKER BEGIN " + cuerpo + "; END");
      h.messages.clear();
      k.llegar(*f);
    };
    correr("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
    EXPECT_TRUE(h.messages.empty()) << k.rutina << ": " << h.messages.front().text;
    correr("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no se pudo'");
    ASSERT_EQ(h.messages.size(), 1u) << k.rutina;
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Open", 0), 0u)
        << h.messages[0].text;
    if (std::string(k.grilla) == "VSFCTB") {
      teskal::testing::restoreRoutines(root(), {k.rutina});
      continue;
    }
    // The first column comes, the second is missing.
    correr(std::string("SELECT 'x' AS ") +
           (std::string(k.rutina) == "sp_consulta_saldoc" ? "ldoc_tipdoc" : "mov_tipo"));
    ASSERT_EQ(h.messages.size(), 1u) << k.rutina;
    const std::string segunda =
        std::string(k.rutina) == "sp_consulta_saldoc" ? "ldoc_num" : "mov_num";
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método " + segunda, 0), 0u)
        << h.messages[0].text;
    EXPECT_EQ(f->grid(k.grilla).rows(), 1) << k.rutina;
    teskal::testing::restoreRoutines(root(), {k.rutina});
  }
}

// A document's movements as the procedure gives them: the third party by its
// low 14 digits, the dates as returned whatever the session's order.
TEST_F(LedgerViewTest, ADocumentsMovementsShowTheThirdPartysLow14Digits) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_consulta_auxdoc"}); }
  } restaurar{root()};
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_auxdoc(a INT UNSIGNED, b INT, c VARCHAR(10), d "
      "VARCHAR(20), e BIGINT UNSIGNED, f VARCHAR(5), g VARCHAR(20)) SQL SECURITY INVOKER "
      "SELECT 'FV' AS mov_tipo, '1' AS mov_num, '15/03/2022' AS mov_fec, 'x' AS lmov_concepto, "
      "1 AS lmov_debito, 0 AS lmov_credito, 1234567890123456 AS lmov_ter, '' AS lmov_suc, '' AS "
      "lmov_cen, '' AS lmov_proy, 'FV' AS lmov_tdoc, '1' AS lmov_ndoc, '30/03/2022' AS "
      "lmov_vence");
  linkageFormatoFec().orden = "DMA";
  auto f = abrir();
  entrar(*f, "TxtCta", "130505");
  hl::clickCell(*f, "VSFCTB", 2, 1);
  hl::clickCell(*f, "VSFDOC", 1, 0);
  const auto& det = f->grid("VSFDET");
  ASSERT_EQ(det.rows(), 2);
  EXPECT_EQ(det.value(1, 6).toInt64(), 34567890123456);
  EXPECT_EQ(det.textMatrix(1, 2) + "|" + det.textMatrix(1, 12), "15/03/2022|30/03/2022");
}

// The search passes the year the last query read: a refused account's from
// the year box, a document click's from the cut-off box even when it stopped
// for a blank account.
TEST_F(LedgerViewTest, TheSearchPassesTheYearTheLastQueryRead) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::make_unique<Busqueda>(false); });
  auto f = abrir();
  const auto anoBuscado = [&] {
    hl::focus(*f, "TxtCta");
    hl::click(*f, "CmdIr");
    return seekformEntrada().ano.value();
  };
  hl::type(*f, "TxtAno", "2023");
  entrar(*f, "TxtCta", "999999");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe Cuenta **");
  EXPECT_EQ(anoBuscado(), 2023u);

  hl::type(*f, "TxtCta", "");
  hl::type(*f, "TxtPerDoc", "2019/05/31");
  hl::clickCell(*f, "VSFDOC", 0, 0);
  EXPECT_EQ(f->grid("VSFDET").rows(), 1);
  EXPECT_EQ(anoBuscado(), 2019u);
}

// Without its validation object the form still opens, as its opening checks
// nothing; checking an account then tells that the module is missing.
TEST_F(LedgerViewTest, WithoutTheValidationObjectTheAccountCheckTellsIt) {
  struct Restaurar {
    ~Restaurar() {
      objects::registerClass("MASTERCHECK.CLSVALMAE",
                             [] { return objects::create("MASTERCHECK.CLSVALMAE.2011"); });
    }
  } restaurar;
  objects::registerClass("MASTERCHECK.CLSVALMAE", []() -> std::unique_ptr<objects::Object> {
    throw std::runtime_error("No se encontró la librería MASTERCHECK.DLL");
  });
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  entrar(*f, "TxtCta", "110505");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Este módulo no está instalado en este equipo.", 0), 0u);
  EXPECT_TRUE(f->text("TxtCta").hasFocus());
}

TEST_F(LedgerViewTest, PrintsTheVoucherOfTheLineFromBothViews) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir();
  hl::click(*f, "CMD-IMPRIMIR");  // the heading row only: nothing
  EXPECT_FALSE(std::filesystem::exists(impresion.carpeta() / "llamada"));
  EXPECT_TRUE(h.messages.empty());

  entrar(*f, "TxtCta", "110505");
  hl::clickCell(*f, "VSFCTB", 3, 1);
  hl::clickCell(*f, "VSFDET", 1, 3);
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  std::string datos = teskal::testing::esperarArchivo(impresion.llamada());
  EXPECT_NE(datos.find("Venta de contado"), std::string::npos);
  EXPECT_NE(datos.find("Cheque"), std::string::npos) << "the whole voucher";
  std::filesystem::remove(impresion.carpeta() / "llamada");

  entrar(*f, "TxtCta", "130505");
  hl::clickCell(*f, "VSFCTB", 2, 1);
  hl::clickCell(*f, "VSFDOC", 2, 0);
  hl::clickCell(*f, "VSFDET", 2, 0);
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  // The row has no header id: the print class gets 0 and finds no voucher.
  datos = teskal::testing::esperarArchivo(impresion.llamada());
  EXPECT_EQ(datos.find("Abono factura 1002"), std::string::npos);
  EXPECT_NE(datos.find("ANDINA"), std::string::npos) << "the company's heading";
}

// Each kind copies a picked code and name into its boxes and puts the focus
// there; a search closed without a pick copies nothing; the year box opens none.
TEST_F(LedgerViewTest, SearchesCopyOnlyAPick) {
  struct {
    const char* caja;
    const char* clase;
    const char* nombre;
    const char* esperado;
    const char* cuenta;  // one whose filters open the box
  } casos[] = {
      {"TxtCta", "CTA", "TxtCtaNom", "130505", "220505"},
      {"TxtTer", "TER", "TxtTerNom", "900300400", "220505"},
      {"TxtSuc", "SUC", "TxtSucNom", "01", "110505"},
      {"TxtCen", "CEN", "TxtCenNom", "A1", "110505"},
      {"TxtProy", "PROY", "TxtProyNom", "OB1", "220505"},
  };
  auto f = abrir();
  for (const auto& k : casos) {
    entrar(*f, "TxtCta", k.cuenta);
    for (bool elegido : {false, true}) {
      h.standIn("SEEKFORM.dll", "SEEKFORM",
                [elegido] { return std::make_unique<Busqueda>(elegido); });
      const std::string clase = k.clase;
      h.script("SEEKFORM", [elegido, clase, k](Form&) {
        if (!elegido) return;
        seekformSalida().nit = 900300400;
        seekformSalida().codigo = clase == "CTA" ? "130505" : k.esperado;
        seekformSalida().nombre = "Elegido " + clase;
      });
      hl::type(*f, k.caja, "");
      hl::setup::text(f->text(k.nombre), "");  // the name the last pick copied
      hl::focus(*f, k.caja);
      hl::focus(*f, "VSFDET");
      hl::click(*f, "CmdIr");
      EXPECT_EQ(seekformEntrada().tipo.trimmed(), k.clase);
      EXPECT_EQ(seekformEntrada().ano.value(), 2024u);
      if (elegido) {
        const std::string dato = std::string(k.caja) == "TxtTer"
                                     ? std::to_string(f->text(k.caja).value().toInt64())
                                     : f->text(k.caja).text();
        EXPECT_EQ(dato, k.esperado) << k.clase;
        EXPECT_EQ(f->text(k.nombre).text(), "Elegido " + clase);
        EXPECT_TRUE(f->text(k.caja).hasFocus()) << k.clase;
      } else {
        EXPECT_EQ(f->text(k.caja).text(), "") << k.clase;
        EXPECT_EQ(f->text(k.nombre).text(), "") << k.clase;
      }
    }
  }
  const int veces = h.count("SEEKFORM");
  hl::focus(*f, "TxtAno");
  hl::click(*f, "CmdIr");
  EXPECT_EQ(h.count("SEEKFORM"), veces);
}

TEST_F(LedgerViewTest, ThirdPartyUnknownAndKnown) {
  auto f = abrir();
  entrar(*f, "TxtCta", "220505");
  entrar(*f, "TxtTer", "123");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
  EXPECT_TRUE(f->text("TxtTer").hasFocus());
  EXPECT_EQ(f->text("TxtTerNom").text(), "");
  h.messages.clear();
  entrar(*f, "TxtTer", "800100200");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TxtTerNom").text(), "Distribuidora del Norte");
  EXPECT_EQ(montos(f->grid("VSFCTB"), 13), "1000.00|600.00|0.00|400.00");
}

// The query's routines run on an ordinary user's own account; an account that
// holds a quote reaches the procedure as a value (one that fits the account:
// a longer one is refused).
TEST_F(LedgerViewTest, ProceduresRunForAnOrdinaryUserWithBoundValues) {
  data::Connection c(conexionAdo().texto.trimmed());
  {
    data::Recordset rs(c, "CALL sp_consulta_ctb(1, 2024, ?, 0, '', '', '')", {"110505"});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["mes"].int64(), 1);
    EXPECT_EQ(rs["sa"].str(), "1000.00");
  }
  {
    data::Recordset rs(c, "CALL sp_consulta_auxctb(1, 2024, 1, ?, 0, '', '', '')",
                       {"';drop table mae_puc"});  // the account's 20 characters
    EXPECT_TRUE(rs.eof());
  }
  {
    data::Recordset rs(c, "CALL sp_consulta_saldoc(1, 2024, '2024/02/29', '130505', 0, 1)");
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) ++n;
    EXPECT_EQ(n, 3);
  }
  {
    data::Recordset rs(
        c, "CALL sp_consulta_auxdoc(1, 2024, '2024/02/29', '130505', 0, 'fv   ', '1002')");
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) ++n;
    EXPECT_EQ(n, 2);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_puc WHERE puc_ano = 2024"), "7");
}

}  // namespace
}  // namespace teskal::ledgerview
