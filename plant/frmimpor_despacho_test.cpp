// The seven documents of an imported dispatch as the run writes them: a clean
// row field by field, each refusal alone with the others committed, a
// failure after each document leaving nothing of its row, a second run and a
// second session adding nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "plant/frmimpor.h"
#include "plant/frmimpor_fixture.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"

namespace teskal::plant {
namespace {

namespace hl = forms::headless;

// Cement, sand and gravel with stock in the plant's warehouse 7 and an
// additive without; the entry type EP numbered from 30, the issue SP from 7,
// the order OM and the delivery note RM by the remission; the customer of
// the workbook allowed an hour of mixer, which the transport product bills.
class DespachoPlantaTest : public testing::ImportacionTest {
 protected:
  void SetUp() override {
    ImportacionTest::SetUp();
    root().execute(
        "UPDATE mae_comprobantes SET com_controla = 0 WHERE empresa = 1 AND com_cod IN ('OM', "
        "'RM')");
    root().execute("UPDATE mae_comprobantes SET com_prox = 7 WHERE empresa = 1 AND com_cod = 'SP'");
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 30 WHERE empresa = 1 AND com_cod = 'EP'");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, "
        "art_controlex, art_costo) VALUES (1, 'MP-GRA', 'Grava', '', 'MPC', 1, 0), "
        "(1, 'MP-XXX', 'Aditivo', '', 'MPC', 1, 1200.50)");
    root().execute(
        "UPDATE mae_productos SET art_pre_vta1 = 420000 WHERE empresa = 1 AND art_codigo = "
        "'CON-3000'");
    root().execute(
        "UPDATE mae_productos SET art_pre_vta1 = 80000 WHERE empresa = 1 AND art_codigo = "
        "'TRA-MIX'");
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(1, 'CON-3000', 'MP-GRA', 0.5)");
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (9001, 1, 'EP', 'S-1', '2025-03-01', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
        "(9001, 'MP-CEM', 7, 100, 50000), (9001, 'MP-ARE', 7, 40, 1000), "
        "(9001, 'MP-GRA', 7, 30, 1000)");
    root().execute("UPDATE mae_terceros SET TER_TIEMPO_MIXER = '01:00' WHERE TER_NIT = 800100200");
    for (const char* t : {"SP", "RM"}) grant(usuario_, "com", "", "", t);
  }

  // The workbook read, `antes` typing into the grid, then the run.
  std::shared_ptr<FRMIMPOR> correr(const teskal::testing::FilasLibro& libro,
                                   const std::function<void(FRMIMPOR&)>& antes = {}) {
    auto f = h.open<FRMIMPOR>();
    f->setLibrary("PLANTDESK");
    leer(*f, escribir(libro));
    hl::choose(*f, "cbobode", "0010 | CONCRETOS DESPACHADOS");
    hl::choose(*f, "cbobods", "0007 | PLANTA NORTE");
    if (antes) antes(*f);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    return f;
  }
  // R-0001's times: 80 minutes from arrival to end, 20 past the allowance.
  static void tiempos(FRMIMPOR& f) {
    const int r = filaDe(f, "R-0001");
    const auto& m = f.columnas();
    EXPECT_TRUE(hl::editCell(f, "TABMOV", r, m.salida, "09:30"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", r, m.llegada, "10:00"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", r, m.inicio, "10:10"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", r, m.fin, "11:30"));
  }
  // R-0001 and R-0003 (whose kept product and times charge no mixer).
  static teskal::testing::FilasLibro dos() {
    auto l = libro();
    l.resize(4);
    l.erase(l.begin() + 2);
    return l;
  }
  static teskal::testing::FilasLibro soloPrimera() {
    auto l = libro();
    l.resize(2);
    return l;
  }
  std::string mensaje() const { return h.messages.empty() ? "" : h.messages.back().text; }
  long long documentos(const std::string& donde = "1") {
    return cuenta("movinv_cab_2025 WHERE cab_id <> 9001 AND " + donde);
  }
  std::string filasDe(const std::string& sql) {
    std::string r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      for (std::size_t c = 0; c < rs.fieldCount(); ++c)
        r += (c ? "|" : "") + rs[static_cast<int>(c)].str();
      r += "\n";
    }
    return r;
  }
  // The rows of a remission, documents and voucher, in one text.
  std::string delDespacho(const std::string& remision) {
    return filasDe(
               "SELECT c.cab_tip, c.cab_num, c.cab_fec, c.cab_nit, c.cab_bod1, c.cab_ctrl_num, "
               "c.cab_comenta, c.cab_estado, d.det_cod, d.det_bod, d.det_inv, d.det_cantidad, "
               "d.det_cosuni, d.det_total, d.det_comenta, v.ven_mon, v.ven_valuni, "
               "v.ven_valuni_mon, v.ven_total, v.ven_total_mon, v.ven_baseimp, v.ven_concepto "
               "FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id LEFT JOIN "
               "movinv_ven_2025 v ON v.det_id = d.det_id WHERE c.empresa = 1 AND c.cab_odc = '" +
               remision + "' ORDER BY c.cab_id, d.det_id") +
           filasDe(
               "SELECT c.mov_origen, c.mov_tipo, c.mov_num, c.mov_fec, c.mov_concepto, "
               "d.lmov_orden, d.lmov_cta, d.lmov_tiplin, d.lmov_debito, d.lmov_credito, "
               "d.lmov_concepto = c.mov_concepto, c.mov_origen_id = (SELECT cab_id FROM "
               "movinv_cab_2025 WHERE cab_tip = 'EP' AND cab_odc = '" +
               remision +
               "') FROM movctb_cab_2025 c JOIN movctb_det_2025 d ON d.mov_id = c.id WHERE "
               "c.mov_concepto LIKE '%" +
               remision + "' ORDER BY d.lmov_orden");
  }
};

// A remission of 25 characters is marked as imported by its first 20.
TEST_F(DespachoPlantaTest, TheImportMarkHoldsTheRemissionsFirstTwentyCharacters) {
  root().execute("DELETE FROM movinv_fab_importa WHERE empresa = 1 AND num LIKE 'REM-A%'");
  auto l = encabezado();
  l.push_back(fila(6, kLarga, "Realizado", "CONCRETO 3000 PSI"));
  correr(l);
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  data::Recordset rs(root(),
                     "SELECT GROUP_CONCAT(num) AS n FROM movinv_fab_importa WHERE empresa = 1 AND "
                     "num LIKE 'REM-A%'");
  EXPECT_EQ(rs["n"].str(), "REM-ABCDEFGHIJKLMNOP");
}

// The delivery note takes out the concrete at its unit cost cut to four
// decimals times the cubic metres, cut to the cent: 1404.0813 x 7.5 is
// 10530.60, a cent under what the entry put in.
TEST_F(DespachoPlantaTest, TheSevenDocumentsOfACleanRow) {
  correr(soloPrimera(), tiempos);
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  const std::string odp = "ODP IMPORTADA DE PLANTA VELMORIS REM No. R-0001";
  const std::string smp = "AUT - CONSUMO DE MATERIAS PRIMAS S/REM. No. R-0001";
  const std::string ept = "AUT - ENTRADA PRODUCTO FABRICADO S/ODP No. R-0001";
  const std::string rem = "ENTREGADO A CLIENTE S/REM No. R-0001";
  const std::string mix =
      "ENTREGA A CLI S/REM No. R-0001|MIXER: MX-01  |TIEMPOS: 10:00-10:10-11:30";
  EXPECT_EQ(delDespacho("R-0001"),
            "OM|R-0001|2025-03-18|800100200|0||" + odp +
                "|Fabrica|CON-3000|0|1|7.5000|0.0000|"
                "0.00|" +
                odp +
                "|||||||\n"
                "SP|7|2025-03-18|0|10||" +
                smp +
                "|Activo|MP-ARE|7|1|-6.1250|25.0000|-153.12|"
                "CONSUMO Arena|||||||\n"
                "SP|7|2025-03-18|0|10||" +
                smp +
                "|Activo|MP-CEM|7|1|-2.4975|500.0000|-1248.75|"
                "CONSUMO |||||||\n"
                "SP|7|2025-03-18|0|10||" +
                smp +
                "|Activo|MP-GRA|7|1|-3.7500|33.3333|-124.99|"
                "CONSUMO |||||||\n"
                "SP|7|2025-03-18|0|10||" +
                smp +
                "|Activo|MP-XXX|7|1|-7.5000|1200.5000|-9003.75|"
                "CONSUMO |||||||\n"
                "EP|30|2025-03-18|0|7||" +
                ept + "|Activo|CON-3000|10|1|7.5000|1404.0813|10530.61|" + ept +
                "|||||||\n"
                "RM|R-0001|2025-03-18|800100200|0|MX-01|" +
                rem +
                "|Activo|CON-3000|10|1|-7.5000|"
                "1404.0813|-10530.60|" +
                rem +
                "|COP|420000.0000|420000.0000|3150000.00|3150000.00|"
                "3150000.0000|" +
                rem +
                "\n"
                "RM|R-0001-T|2025-03-18|800100200|0|MX-01|" +
                mix +
                "|Activo|TRA-MIX|0|1|-0.5000|"
                "0.0000|0.00|" +
                mix + "|COP|80000.0000|80000.0000|40000.00|40000.00|40000.0000|" + mix +
                "\n"
                "fab|EP|30|2025-03-18|" +
                ept +
                "|1|14050501|det|0.00|10530.61|1|1\n"
                "fab|EP|30|2025-03-18|" +
                ept + "|2|14300501|det|10530.61|0.00|1|1\n");
  EXPECT_EQ(filasDe("SELECT empresa, num, hor_sal, hor_ent, hor_ini, hor_fin FROM "
                    "movinv_fab_importa WHERE num = 'R-0001'"),
            "1|R-0001|09:30|10:00|10:10|11:30\n");
  EXPECT_EQ(prox("SP"), 8);
  EXPECT_EQ(prox("EP"), 31);
  EXPECT_EQ(prox("RM"), 1);
  EXPECT_EQ(prox("OM"), 1);
}

// A stock cost over its quantity is cut to four decimals, never rounded
// first; the times are kept as the grid shows them through "#0:00" (a
// typed 930 shows and is kept as 0930), by the mark and the mixer note alike
// (there, in its five characters).
TEST_F(DespachoPlantaTest, CostsCutNotRoundedAndTimesKeptAsShown) {
  // 1001 / 201 = 4.98009950...: 4.9800, where rounding to six decimals first
  // gave 4.980100 and so 4.9801.
  root().execute(
      "UPDATE movinv_det_2025 SET det_cantidad = 201, det_total = 1001 WHERE cab_id = 9001 AND "
      "det_cod = 'MP-GRA'");
  correr(soloPrimera(), [](FRMIMPOR& f) {
    tiempos(f);
    EXPECT_TRUE(hl::editCell(f, "TABMOV", filaDe(f, "R-0001"), f.columnas().salida, "930"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", filaDe(f, "R-0001"), f.columnas().fin, "945"));
  });
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  EXPECT_EQ(filasDe("SELECT d.det_cosuni, d.det_total FROM movinv_det_2025 d JOIN movinv_cab_2025 "
                    "c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'SP' AND c.cab_odc = 'R-0001' AND "
                    "d.det_cod = 'MP-GRA'"),
            "4.9800|-18.67\n");
  EXPECT_EQ(filasDe("SELECT hor_sal, hor_ent, hor_fin FROM movinv_fab_importa WHERE num = "
                    "'R-0001'"),
            "0930|10:00|0945\n");
  EXPECT_EQ(filasDe("SELECT cab_comenta FROM movinv_cab_2025 WHERE cab_num = 'R-0001-T'"),
            "ENTREGA A CLI S/REM No. R-0001|MIXER: MX-01  |TIEMPOS: 10:00-10:10-0945 \n");
}

// The mixer note posts nothing to the ledger: a transport product whose
// family has no inventory account bills the mixer time all the same.
TEST_F(DespachoPlantaTest, TheTransportProductNeedsNoAccount) {
  root().execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES (1, 'SRV', 'SERVICIOS', "
      "'')");
  root().execute("UPDATE mae_productos SET art_fam = 'SRV' WHERE art_codigo = 'TRA-MIX'");
  correr(soloPrimera(), tiempos);
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  EXPECT_EQ(documentos("cab_num = 'R-0001-T'"), 1);
}

// The mixer note's number when the type is not numbered: the part of the
// remission before its first blank and "-T" over the start of its first 18
// characters, the rest kept; what does not fit is dropped.
TEST_F(DespachoPlantaTest, TheMixerNotesNumberFromTheRemission) {
  const std::string conBlanco = "R-0001 NORTE", larga = "ABCDEFGHIJKLMNOPQ";  // 17 characters
  auto l = dos();
  l[1][1] = conBlanco;
  l[2][1] = larga;
  correr(l, [&](FRMIMPOR& f) {
    const auto& m = f.columnas();
    for (const std::string& r : {conBlanco, larga}) {
      const int fila = filaDe(f, r);
      EXPECT_TRUE(hl::editCell(f, "TABMOV", fila, f.columnas().codigo, "CON-3000"));
      EXPECT_TRUE(hl::editCell(f, "TABMOV", fila, m.llegada, "10:00"));
      EXPECT_TRUE(hl::editCell(f, "TABMOV", fila, m.fin, "11:30"));
    }
  });
  EXPECT_EQ(mensaje().rfind("El proceso de importación se ha realizado con éxito", 0), 0u)
      << mensaje();
  EXPECT_EQ(filasDe("SELECT cab_num, cab_comenta FROM movinv_cab_2025 WHERE cab_tip = 'RM' AND "
                    "cab_comenta LIKE 'ENTREGA A CLI%' ORDER BY cab_id"),
            "R-0001-TORTE|ENTREGA A CLI S/REM No. R-0001|MIXER: MX-01  |TIEMPOS: 10:00-     "
            "-11:30\n"
            "ABCDEFGHIJKLMNOPQ-|ENTREGA A CLI S/REM No. ABCDEFGHIJKLMNOPQ|MIXER: MX-01  |TIEMPOS: "
            "10:00-     -11:30\n");
}

// Each refusal rolls its row back alone; R-0003 of the same run commits.
struct Rechazo {
  const char* nombre;
  const char* motivo;
  std::function<void(teskal::testing::FilasLibro&)> libro;
  std::vector<const char*> sql;  // run before the reading
  bool conTiempos;
  const char* producto;  // typed into R-0001's code
  // The start of the box told at once for a failure of kind 1.
  const char* registro = nullptr;
};

class RechazoDespachoTest : public DespachoPlantaTest,
                            public ::testing::WithParamInterface<Rechazo> {};

TEST_P(RechazoDespachoTest, TheRowIsListedWithItsReasonAndTheOtherCommits) {
  const Rechazo& c = GetParam();
  auto l = dos();
  if (c.libro) c.libro(l);
  for (const char* q : c.sql) root().execute(q);
  correr(l, [&](FRMIMPOR& f) {
    if (c.conTiempos) tiempos(f);
    if (c.producto) {
      EXPECT_TRUE(hl::editCell(f, "TABMOV", filaDe(f, "R-0001"), f.columnas().codigo, c.producto));
    }
  });
  EXPECT_EQ(mensaje(), std::string("Revise estas filas:\nR-0001: ") + c.motivo);
  // A failure of kind 1 was told at once with its whole error record: its
  // status text stands between its codes and its description.
  if (c.registro) {
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[0].text.rfind(c.registro, 0), 0u) << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find("HY000"), std::string::npos) << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find("No coinciden los tipos: mucha"), std::string::npos);
  }
  EXPECT_EQ(documentos("cab_odc = 'R-0001'"), 0);
  EXPECT_EQ(cuenta("movinv_fab_importa WHERE num = 'R-0001'"), 0);
  EXPECT_EQ(documentos("cab_odc = 'R-0003'"), 4);
  EXPECT_EQ(cuenta("movctb_cab_2025"), 1);
  // The counters moved by R-0003 alone.
  EXPECT_EQ(prox("SP"), 8);
  EXPECT_EQ(prox("EP"), 31);
}

INSTANTIATE_TEST_SUITE_P(
    Planta, RechazoDespachoTest,
    ::testing::Values(
        Rechazo{"producto", "Producto no existe: CON-9999", {}, {}, false, "CON-9999"},
        Rechazo{"materia",
                "Producto no existe: MP-NOEX",
                {},
                {"INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, "
                 "art_fam, art_controlex) VALUES (1, 'CON-3500', 'CONCRETO 3500 PSI', '', 'CON', "
                 "1)",
                 "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) "
                 "VALUES (1, 'CON-3500', 'MP-CEM', 0.3), (1, 'CON-3500', 'MP-NOEX', 1)"},
                false,
                "CON-3500"},
        // A cell without "_" is read whole: no number, no customer.
        Rechazo{"nit",
                "El cliente de la remisión no existe",
                [](auto& l) { l[1][5] = std::string("800100200 sede norte"); },
                {},
                false,
                nullptr},
        // A real quantity that is no number fails as the step in force, the
        // warehouse set before it.
        Rechazo{"cantidadReal",
                "Se generó error en el Método det_bod             -  Error No. 13 No coinciden "
                "los tipos: mucha",
                [](auto& l) { l[1][11] = std::string("mucha"); },
                {},
                false,
                nullptr,
                "Se generó error en el Método det_bod             -  Error No. 1"},
        Rechazo{"cliente",
                "El cliente de la remisión no existe",
                [](auto& l) { l[1][5] = std::string("123456_1"); },
                {},
                false,
                nullptr},
        Rechazo{"transporte",
                "No existe producto de transporte",
                {},
                {"UPDATE mae_productos SET art_transporte = 0"},
                true,
                nullptr},
        // A date cell whose digits are no day, one that is no digits and one
        // of a year without movement tables: the server refuses the row.
        Rechazo{"fechaSinDia",
                "Se generó error en el Método cab_estado          -  Error Id. El valor del "
                "campo \"Fecha\" no es válido",
                [](auto& l) { l[1][3] = std::string("2025/13/45"); },
                {},
                false,
                nullptr},
        Rechazo{"fechaSinDigitos",
                "El documento no es válido",
                [](auto& l) { l[1][3] = std::string("quince de marzo"); },
                {},
                false,
                nullptr},
        Rechazo{"fechaSinTablas",
                "Año Sin Tablas de Movimiento",
                [](auto& l) { l[1][3] = std::string("2019/03/05"); },
                {},
                false,
                nullptr},
        Rechazo{"periodo",
                "El período 2025/04 está bloqueado",
                [](auto& l) { l[1][3] = teskal::testing::Fecha{45757}; },
                {"INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_abr) VALUES (1, 2025, 1)"},
                false,
                nullptr}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The issue takes its number as the counter or the remission gives it and
// the voucher the entry's, whatever the year already holds: a counter of 0
// gives a blank number and moves to 1.
TEST_F(DespachoPlantaTest, TheIssueAndTheVoucherTakeTheirNumbersAsGiven) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> sql;
    const char* numero;  // the issue's
    long long proximo;   // SP's counter after the run
    long long vouchers;  // EP 30 in the year's vouchers
  };
  const Caso casos[] = {
      {"contador en cero",
       {"UPDATE mae_comprobantes SET com_prox = 0 WHERE empresa = 1 AND com_cod = 'SP'"},
       "",
       1,
       1},
      {"número del contador ya usado",
       {"INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (9002, 1, 'SP', '7', '2025-03-01', 'Activo')",
        // Its trigger moved the counter on: set back, as a type's form may.
        "UPDATE mae_comprobantes SET com_prox = 7 WHERE empresa = 1 AND com_cod = 'SP'"},
       "7",
       8,
       1},
      {"remisión ya usada",
       {"UPDATE mae_comprobantes SET com_controla = 0 WHERE empresa = 1 AND com_cod = 'SP'",
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (9002, 1, 'SP', 'R-0001', '2025-03-01', 'Activo')"},
       "R-0001",
       7,
       1},
      {"asiento de número usado",
       {"INSERT INTO movctb_cab_2025 (empresa, mov_origen, mov_tipo, mov_num, mov_fec) VALUES "
        "(1, 'conta', 'EP', '30', '2025-03-01')",
        "UPDATE mae_comprobantes SET com_prox = 30 WHERE empresa = 1 AND com_cod = 'EP'"},
       "7",
       8,
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* q : c.sql) root().execute(q);
    correr(soloPrimera(), tiempos);
    EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
    EXPECT_EQ(filasDe("SELECT cab_num FROM movinv_cab_2025 WHERE cab_tip = 'SP' AND cab_odc = "
                      "'R-0001'"),
              std::string(c.numero) + "\n");
    EXPECT_EQ(prox("SP"), c.proximo);
    EXPECT_EQ(cuenta("movctb_cab_2025 WHERE mov_tipo = 'EP' AND mov_num = '30'"), c.vouchers);
    // Back to before, for the next case.
    for (const char* q :
         {"DELETE FROM movinv_fab_importa WHERE num = 'R-0001'", "DELETE FROM movinv_ven_2025",
          "DELETE FROM movinv_odp_2025", "DELETE FROM movinv_det_2025 WHERE cab_id <> 9001",
          "DELETE FROM movinv_cab_2025 WHERE cab_id <> 9001", "DELETE FROM movctb_det_2025",
          "DELETE FROM movctb_cab_2025",
          "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 7 WHERE empresa = 1 AND "
          "com_cod = 'SP'",
          "UPDATE mae_comprobantes SET com_prox = 30 WHERE empresa = 1 AND com_cod = 'EP'"})
      root().execute(q);
  }
}

// Every document of a dispatch numbered by a counter at 0 takes a blank
// number and leaves the counter at 1; the voucher carries the entry's blank
// number, and the mixer's note, numbered right after the plant's, the 1.
TEST_F(DespachoPlantaTest, ACounterAtZeroGivesEachDocumentABlankNumberAndLeavesOne) {
  root().execute(
      "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 0 WHERE empresa = 1 AND "
      "com_cod IN ('OM', 'RM', 'EP', 'SP')");
  correr(soloPrimera(), tiempos);
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  const auto numeros = [&](const char* tipo) {
    return filasDe(std::string("SELECT CONCAT('[', cab_num, ']') FROM movinv_cab_2025 WHERE "
                               "cab_tip = '") +
                   tipo + "' AND cab_id <> 9001 ORDER BY cab_id");
  };
  EXPECT_EQ(numeros("OM"), "[]\n");
  EXPECT_EQ(numeros("SP"), "[]\n");
  EXPECT_EQ(numeros("EP"), "[]\n");
  EXPECT_EQ(numeros("RM"), "[]\n[1]\n");
  for (const char* tipo : {"OM", "SP", "EP"}) EXPECT_EQ(prox(tipo), 1) << tipo;
  EXPECT_EQ(prox("RM"), 2);
  EXPECT_EQ(cuenta("movctb_cab_2025 WHERE mov_tipo = 'EP' AND mov_num = ''"), 1);
}

// A material out of use is written as the check left it: the row imports.
TEST_F(DespachoPlantaTest, AMaterialOutOfUseIsImported) {
  root().execute("UPDATE mae_productos SET art_descontinuado = 1 WHERE art_codigo = 'MP-ARE'");
  correr(soloPrimera(), tiempos);
  EXPECT_EQ(mensaje().rfind("El proceso de importación se ha realizado con éxito", 0), 0u)
      << mensaje();
  EXPECT_EQ(cuenta("movinv_fab_importa WHERE num = 'R-0001'"), 1);
  EXPECT_EQ(cuenta("movinv_det_2025 WHERE det_cod = 'MP-ARE' AND cab_id <> 9001"), 1);
}

// The voucher is posted as the account grid stands and the row imports: a
// grid of no lines gives the header alone, and a formula without materials
// (its issue the header alone) its one line of no value.
struct CasoAsiento {
  const char* nombre;
  bool sinCuentas;       // the voucher step finds the grid with its title row only
  const char* esperado;  // the voucher's rows
  long long documentos;  // R-0001's inventory documents
};

class AsientoDespachoTest : public DespachoPlantaTest,
                            public ::testing::WithParamInterface<CasoAsiento> {};

TEST_P(AsientoDespachoTest, IsPostedAsTheGridStands) {
  const CasoAsiento& c = GetParam();
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, "
      "art_controlex) VALUES (1, 'CON-3500', 'CONCRETO 3500 PSI', '', 'CON', 1)");
  if (c.sinCuentas)
    FRMIMPOR::documentosDePrueba([](FRMIMPOR& f, int fila) {
      hl::setup::rows(f.grid("TABMOV3"), 1);
      FRMIMPOR::Trabajo t;
      t.entrada.numero = "30";
      f.CONTABILIZAR_EDP(*f.unidad(), f.despacho(fila), t);
      EXPECT_EQ(f.grid("TABMOV3").rows(), 1);
    });
  correr(soloPrimera(), [&](FRMIMPOR& f) {
    if (!c.sinCuentas) {
      EXPECT_TRUE(hl::editCell(f, "TABMOV", filaDe(f, "R-0001"), f.columnas().codigo, "CON-3500"));
    }
  });
  EXPECT_EQ(mensaje(), "El proceso de importación se ha realizado con éxito");
  EXPECT_EQ(filasDe("SELECT c.mov_origen, c.mov_tipo, c.mov_num, c.mov_fec, IFNULL(d.lmov_orden, "
                    "'-'), IFNULL(d.lmov_cta, '-'), IFNULL(d.lmov_debito, '-'), "
                    "IFNULL(d.lmov_credito, '-') FROM movctb_cab_2025 c LEFT JOIN "
                    "movctb_det_2025 d ON d.mov_id = c.id ORDER BY d.lmov_orden"),
            c.esperado);
  EXPECT_EQ(documentos("cab_odc = 'R-0001'"), c.documentos);
}

INSTANTIATE_TEST_SUITE_P(
    Planta, AsientoDespachoTest,
    ::testing::Values(CasoAsiento{"sinCuentas", true, "fab|EP|30|2025-03-18|-|-|-|-\n", 0},
                      CasoAsiento{"sinComposicion", false,
                                  "fab|EP|30|2025-03-18|1|14300501|0.00|0.00\n", 4}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A failure after each document: the row leaves nothing and the counters
// stay where they were.
// The failure names the last step or column set before it, where given.
struct FallaDespacho {
  const char* disparador;
  const char* metodo = nullptr;
};
class FallaDespachoTest : public DespachoPlantaTest,
                          public ::testing::WithParamInterface<FallaDespacho> {};

TEST_P(FallaDespachoTest, LeavesNothingOfTheRow) {
  root().execute(std::string("CREATE TRIGGER prueba_falla ") + GetParam().disparador +
                 " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF");
  correr(soloPrimera(), tiempos);
  const std::string metodo = GetParam().metodo ? GetParam().metodo : "";
  EXPECT_EQ(mensaje().rfind("Revise estas filas:\nR-0001: Se "
                            "generó error en el Método " +
                                metodo,
                            0),
            0u)
      << mensaje();
  EXPECT_NE(mensaje().find("Falla de prueba"), std::string::npos) << mensaje();
  EXPECT_EQ(documentos(), 0);
  for (const char* t :
       {"movinv_det_2025 WHERE cab_id <> 9001", "movinv_ven_2025", "movinv_odp_2025",
        "movctb_cab_2025", "movctb_det_2025", "movinv_fab_importa WHERE num = 'R-0001'"})
    EXPECT_EQ(cuenta(t), 0) << t;
  EXPECT_EQ(prox("SP"), 7);
  EXPECT_EQ(prox("EP"), 30);
}

INSTANTIATE_TEST_SUITE_P(
    Planta, FallaDespachoTest,
    ::testing::Values(
        // The order's header, line and production data.
        FallaDespacho{"BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW IF NEW.cab_tip = 'OM' THEN",
                      "cab_estado"},
        FallaDespacho{"BEFORE INSERT ON movinv_det_2025 FOR EACH ROW IF NEW.det_comenta LIKE "
                      "'ODP IMPORTADA%' THEN",
                      "crea_fecha"},
        FallaDespacho{
            "BEFORE INSERT ON movinv_odp_2025 FOR EACH ROW IF NEW.odp_ped = 'R-0001' THEN",
            "odp_ped"},
        // After the order: the issue's header, then its line.
        FallaDespacho{"BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW IF NEW.cab_tip = 'SP' THEN",
                      "cab_estado"},
        FallaDespacho{"BEFORE INSERT ON movinv_det_2025 FOR EACH ROW IF NEW.det_comenta LIKE "
                      "'CONSUMO %' THEN",
                      "crea_fecha"},
        // After the issue: the entry's header.
        FallaDespacho{"BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW IF NEW.cab_tip = 'EP' THEN",
                      "ESCRIBIR-CABEZA EPT"},
        // After the entry: the delivery note's header, line and sale values.
        FallaDespacho{"BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW IF NEW.cab_tip = 'RM' THEN",
                      "modif_usuario"},
        FallaDespacho{"BEFORE INSERT ON movinv_det_2025 FOR EACH ROW IF NEW.det_comenta LIKE "
                      "'ENTREGADO A CLIENTE%' THEN",
                      "modif_usuario"},
        FallaDespacho{"BEFORE INSERT ON movinv_ven_2025 FOR EACH ROW IF NEW.ven_concepto LIKE "
                      "'ENTREGADO A CLI%' THEN",
                      "ven_concepto"},
        // After the delivery note: the mark.
        FallaDespacho{"BEFORE INSERT ON movinv_fab_importa FOR EACH ROW IF NEW.num = 'R-0001' THEN",
                      "ACTUALIZAR-FAB-IMPOR"},
        // After the mark: the voucher's header, then its line.
        FallaDespacho{
            "BEFORE INSERT ON movctb_cab_2025 FOR EACH ROW IF NEW.mov_origen = 'fab' THEN",
            "ACTUALIZAR-CABECERA-"},
        FallaDespacho{
            "BEFORE INSERT ON movctb_det_2025 FOR EACH ROW IF NEW.lmov_tiplin = 'det' THEN",
            "ACTUALIZAR-DETALLE-C"},
        // After the voucher: the mixer note's header.
        FallaDespacho{
            "BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW IF NEW.cab_num = 'R-0001-T' THEN"},
        // The mixer note's last row, once its header and line are written.
        FallaDespacho{"BEFORE INSERT ON movinv_ven_2025 FOR EACH ROW IF NEW.ven_concepto LIKE "
                      "'ENTREGA A CLI%' THEN"}));

// The workbook read again after its run loads nothing imported; a mark
// deleted brings the row back, and the numbers the year holds refuse it.
TEST_F(DespachoPlantaTest, ASecondRunAddsNothing) {
  correr(dos(), tiempos);
  const long long hechos = documentos();
  EXPECT_EQ(hechos, 9);
  auto f = correr(dos());
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(documentos(), hechos);

  root().execute("DELETE FROM movinv_fab_importa WHERE num = 'R-0001'");
  correr(dos());
  EXPECT_EQ(mensaje(),
            "Revise estas filas:\nR-0001: El número R-0001 ya "
            "existe para el tipo OM");
  EXPECT_EQ(documentos(), hechos);
  EXPECT_EQ(prox("SP"), 9);
  EXPECT_EQ(prox("EP"), 32);
}

// Two sessions on the same workbook: the other one's unit holds R-0001's mark
// while this run writes the row, which waits for it and is refused once it
// commits; R-0003 is imported by this run alone.
TEST_F(DespachoPlantaTest, TwoSessionsImportEachRemissionOnce) {
  data::Connection otra(conexionAdo().texto.trimmed());
  otra.execute("START TRANSACTION");
  otra.execute("INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, 'R-0001')");
  std::thread confirma;
  correr(dos(), [&](FRMIMPOR& f) {
    tiempos(f);
    // Read before the other commits, so both sessions hold the row.
    confirma = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      otra.execute("COMMIT");
    });
  });
  confirma.join();
  // The mark's key refuses it, told at once in the standard box under the
  // step, then listed in the summary.
  const std::string falla =
      "Se generó error en el Método ACTUALIZAR-FAB-IMPOR-  Error Id. Duplicate entry "
      "'1-R-0001' for key 'ux_movinv_fab_importa'";
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, falla);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(mensaje(), "Revise estas filas:\nR-0001: " + falla);
  EXPECT_EQ(documentos("cab_odc = 'R-0001'"), 0);
  EXPECT_EQ(documentos("cab_odc = 'R-0003'"), 4);
  EXPECT_EQ(cuenta("movinv_fab_importa WHERE empresa = 1 AND num IN ('R-0001', 'R-0003')"), 2);
}

}  // namespace
}  // namespace teskal::plant
