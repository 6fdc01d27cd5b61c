#include "erp/cierres/frmcierrectb.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "erp/erp_forms.h"
#include "tests/support/comprobante_prueba.h"
#include "tests/support/session_test.h"
#include "tests/support/totales_dia.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::type;
using teskal::testing::comprobantePrueba;

namespace {

constexpr long long kNit = 900123456;

class CierreContable : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute("CALL sp_crear_tablas_anio(2025)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    auto& r = root();
    for (const char* t : {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024",
                          "movctb_doc_2025", "movctb_det_2025", "movctb_cab_2025", "movctb_bloqueo",
                          "mae_comprobantes", "mae_puc", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    r.execute("DROP TRIGGER IF EXISTS tr_falla");
    r.execute("INSERT INTO empresas (cod, nit, rsocial) VALUES (1, ?, 'DEMO')", {kNit});
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, "
        "com_controla, com_prox) VALUES (1, 'CI', 'CIERRE', 1, 'C', 1, 15), "
        "(1, 'SI', 'SALDOS', 1, 'S', 1, 3), (1, 'CC', 'CONTABLE', 1, 'M', 1, 1)");
    // Level descriptor 1122: six-character codes.
    for (int ano : {2024, 2025})
      r.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ter, "
          "puc_tipo_utilidad, puc_tipo_perdida) VALUES "
          "(1, ?, '11050500000000000000', '1122', 'CAJA', 0, 0, 0), "
          "(1, ?, '13050500000000000000', '1122', 'CLIENTES', 1, 0, 0), "
          "(1, ?, '22050500000000000000', '1122', 'PROVEEDORES', 1, 0, 0), "
          "(1, ?, '36050500000000000000', '1122', 'UTILIDAD', 0, 1, 0), "
          "(1, ?, '36100500000000000000', '1122', 'PERDIDA', 0, 0, 1), "
          "(1, ?, '41350500000000000000', '1122', 'VENTAS', 1, 0, 0), "
          "(1, ?, '51050600000000000000', '1122', 'SUELDOS', 0, 0, 0), "
          "(1, ?, '61350500000000000000', '1122', 'COSTO', 0, 0, 0)",
          {ano, ano, ano, ano, ano, ano, ano, ano});
    // A year of sales, a collection, expenses and costs; an annulled sale
    // that must not count. Income 1,500.00, expenses 500.00: a profit of 1,000.00.
    comprobantePrueba(r, 1, "CC", "2024-03-05", "Activo",
                      {{"130505", "1000", "0", 900, "01", "C1"}, {"413505", "0", "1000", 900}});
    comprobantePrueba(r, 1, "CC", "2024-04-10", "Activo",
                      {{"110505", "1000", "0", 0, "01"}, {"130505", "0", "1000", 900, "01", "C1"}});
    comprobantePrueba(r, 1, "CC", "2024-05-02", "Activo",
                      {{"510506", "300", "0"}, {"110505", "0", "300", 0, "01"}});
    comprobantePrueba(r, 1, "CC", "2024-06-01", "Activo",
                      {{"613505", "200", "0"}, {"220505", "0", "200", 800}});
    comprobantePrueba(r, 1, "CC", "2024-07-01", "Activo",
                      {{"110505", "500", "0", 0, "02"}, {"413505", "0", "500", 901}});
    comprobantePrueba(r, 1, "CC", "2024-08-01", "Anulado",
                      {{"110505", "5000", "0", 0, "01"}, {"413505", "0", "5000", 900}});
    signIn(uniqueId("cierre"), "A");
    linkageEmpresa().codigo = 1;
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla");
    SessionTest::TearDown();
  }

  // Types the year, answers the question (0: none is expected) and clicks;
  // the form's last message.
  std::string cerrar(const std::string& ano, int respuesta = forms::mb::kYes) {
    auto f = h.open<erp::FRMCIERRECTB>();
    type(*f, "TXT-ANO", ano);
    h.messages.clear();
    if (respuesta) h.answers.push_back(respuesta);
    click(*f, "CMD-ACEPTAR");
    abierto_ = f->isOpen();
    return h.messages.empty() ? std::string() : h.messages.back().text;
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? std::string() : rs[0].str();
  }
  // The lines of the year's vouchers of one origin: account, third party,
  // branch, centre, debit, credit.
  std::vector<std::string> lineas(int ano, const char* origen) {
    std::vector<std::string> v;
    const std::string a = std::to_string(ano);
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_ter, d.lmov_suc, d.lmov_cen, "
                       "d.lmov_debito, d.lmov_credito) AS l FROM movctb_cab_" +
                           a + " c JOIN movctb_det_" + a +
                           " d ON d.mov_id = c.id WHERE c.mov_origen = ? ORDER BY d.lmov_orden",
                       {origen});
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs["l"].str());
    return v;
  }
  std::string cabeceras(int ano, const char* origen) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(mov_tipo, ' ', mov_num, ' ', mov_fec) ORDER BY id) "
        "FROM movctb_cab_" +
        std::to_string(ano) + " WHERE mov_origen = '" + origen + "'");
  }
  bool abierto_ = false;
};

TEST_F(CierreContable, ClosesAProfitYearAndOpensTheNext) {
  EXPECT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Cierre");
  EXPECT_FALSE(abierto_);
  // The result accounts brought to zero, by third party where the account
  // carries them, the company's tax id otherwise; the profit credited.
  const std::string nit = std::to_string(kNit);
  EXPECT_EQ(lineas(2024, "cierr"),
            (std::vector<std::string>{"413505|900|||1000.00|0.00", "413505|901|||500.00|0.00",
                                      "510506|" + nit + "|||0.00|300.00",
                                      "613505|" + nit + "|||0.00|200.00",
                                      "360505|" + nit + "|||0.00|1000.00"}));
  EXPECT_EQ(cabeceras(2024, "cierr"), "CI 15 2024-12-31");
  // Classes 1 to 3 by account, third party, branch and centre; the customer
  // collected in full is left out.
  EXPECT_EQ(
      lineas(2025, "saldo"),
      (std::vector<std::string>{"110505|0|01||700.00|0.00", "110505|0|02||500.00|0.00",
                                "220505|800|||0.00|200.00", "360505|" + nit + "|||0.00|1000.00"}));
  EXPECT_EQ(cabeceras(2025, "saldo"), "SI 3 2025-01-01");
  // The headers name no concept and no third party.
  EXPECT_EQ(valor("SELECT CONCAT('[', (SELECT CONCAT(mov_concepto, '|', mov_ter_id) FROM "
                  "movctb_cab_2024 WHERE mov_origen = 'cierr'), '] [', (SELECT "
                  "CONCAT(mov_concepto, '|', mov_ter_id) FROM movctb_cab_2025 WHERE mov_origen "
                  "= 'saldo'), ']')"),
            "[|0] [|0]");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(com_prox ORDER BY com_cod) FROM mae_comprobantes "
                  "WHERE com_cod IN ('CI', 'SI')"),
            "16,4");
  // The next year's opening equals the closed year's final balances of classes 1 to 3.
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_2025 d "
                  "JOIN movctb_cab_2025 c ON c.id = d.mov_id WHERE LEFT(d.lmov_cta, 1) = '1'"),
            valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_2024 d "
                  "JOIN movctb_cab_2024 c ON c.id = d.mov_id AND c.mov_estado = 'Activo' "
                  "WHERE LEFT(d.lmov_cta, 1) = '1'"));
  // The vouchers' own audit rows tell the closing; it writes no row of its own.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
  // The closing and the opening kept in both years' totals by day.
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2025")), "0");
}

// A type whose counter is 0 gives a blank number and is left at 1.
TEST_F(CierreContable, ACounterOfZeroGivesABlankNumberAndMovesToOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'CI'");
  EXPECT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  EXPECT_EQ(cabeceras(2024, "cierr"), "CI  2024-12-31");
  EXPECT_EQ(cabeceras(2025, "saldo"), "SI 3 2025-01-01");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(com_prox ORDER BY com_cod) FROM mae_comprobantes "
                  "WHERE com_cod IN ('CI', 'SI')"),
            "1,4");
}

TEST_F(CierreContable, ALossYearDebitsTheLossAccount) {
  comprobantePrueba(root(), 1, "CC", "2024-09-01", "Activo",
                    {{"510506", "2000", "0"}, {"110505", "0", "2000", 0, "01"}});
  EXPECT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  const auto l = lineas(2024, "cierr");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "361005|" + std::to_string(kNit) + "|||1000.00|0.00");
  EXPECT_EQ(lineas(2025, "saldo").back(), "361005|" + std::to_string(kNit) + "|||1000.00|0.00");
}

// The earlier run's vouchers go before the checks: a failed check leaves the
// year with neither voucher. A closed year is the kernel's to refuse: its
// vouchers stay.
TEST_F(CierreContable, AFailedCheckEndsWithTheEarlierRunsVouchersRemoved) {
  struct Caso {
    const char* cambio;
    const char* mensaje;
    bool quedan;  // the earlier run's vouchers stay
  } casos[] = {
      {"UPDATE mae_comprobantes SET com_ctb_mov = 'M' WHERE com_cod = 'CI'",
       "No existe un comprobante para procesar cierre de año", false},
      {"UPDATE mae_comprobantes SET com_ctb_mov = 'M' WHERE com_cod = 'SI'",
       "No existe un comprobante para procesar saldos del nuevo año", false},
      {"UPDATE empresas SET nit = 0",
       "No existe número de nit en la compañía para el proceso de cierre", false},
      {"UPDATE mae_puc SET puc_tipo_utilidad = 0",
       "No existe una cuenta para contabilizar utilidaes", false},
      // A descriptor beginning with 0 gives no code: as if there were no account.
      {"UPDATE mae_puc SET puc_desc = '0122' WHERE puc_tipo_perdida = 1",
       "No existe una cuenta para contabilizar pérdidas", false},
      {"INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2024, 1)",
       "El año 2024 está cerrado", true},
  };
  for (const auto& c : casos) {
    ASSERT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
    const std::string cierre = cabeceras(2024, "cierr");
    const std::string saldos = cabeceras(2025, "saldo");
    root().execute(c.cambio);
    EXPECT_EQ(cerrar("2024"), c.mensaje);
    EXPECT_FALSE(abierto_);
    EXPECT_EQ(cabeceras(2024, "cierr"), c.quedan ? cierre : "") << c.mensaje;
    EXPECT_EQ(cabeceras(2025, "saldo"), c.quedan ? saldos : "") << c.mensaje;
    root().execute("UPDATE mae_comprobantes SET com_ctb_mov = 'C' WHERE com_cod = 'CI'");
    root().execute("UPDATE mae_comprobantes SET com_ctb_mov = 'S' WHERE com_cod = 'SI'");
    root().execute("UPDATE empresas SET nit = ?", {kNit});
    root().execute("UPDATE mae_puc SET puc_tipo_utilidad = 1 WHERE puc_cod LIKE '360505%'");
    root().execute("UPDATE mae_puc SET puc_desc = '1122'");
    root().execute("DELETE FROM movctb_bloqueo");
  }
}

TEST_F(CierreContable, LockedMonthsPassAndASecondRunReplacesTheFirst) {
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_dic) VALUES (1, 2024, 1)");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene) VALUES (1, 2025, 1)");
  ASSERT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  const auto primero = lineas(2025, "saldo");
  // A late voucher, then the closing again: the earlier run's vouchers go
  // whole, the new ones take the next numbers.
  comprobantePrueba(root(), 1, "CC", "2024-11-20", "Activo",
                    {{"110505", "100", "0", 0, "01"}, {"413505", "0", "100", 901}});
  ASSERT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  EXPECT_EQ(cabeceras(2024, "cierr"), "CI 16 2024-12-31");
  EXPECT_EQ(cabeceras(2025, "saldo"), "SI 4 2025-01-01");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 d LEFT JOIN movctb_cab_2024 c "
                  "ON c.id = d.mov_id WHERE c.id IS NULL"),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2025 d LEFT JOIN movctb_cab_2025 c "
                  "ON c.id = d.mov_id WHERE c.id IS NULL"),
            "0");
  const auto l = lineas(2025, "saldo");
  ASSERT_EQ(l.size(), primero.size());
  EXPECT_EQ(l.back(), "360505|" + std::to_string(kNit) + "|||0.00|1100.00");
}

// The next year's tables are made by the closing; the closed year's own are
// not.
TEST_F(CierreContable, TheClosingMakesTheNextYearsTables) {
  for (const char* ano : {"2088", "2089", "2090"})
    root().execute(
        std::string("INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, "
                    "puc_ter, puc_tipo_utilidad, puc_tipo_perdida) SELECT empresa, ") +
        ano +
        ", puc_cod, puc_desc, puc_nom, puc_ter, puc_tipo_utilidad, puc_tipo_perdida FROM mae_puc "
        "WHERE puc_ano = 2024");
  root().execute("CALL sp_crear_tablas_anio(2090)");
  auto tablas = [&](const char* ano) {
    return valor(std::string("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                             "DATABASE() AND table_name IN ('movctb_cab_") +
                 ano + "', 'movctb_det_" + ano + "')");
  };
  EXPECT_EQ(cerrar("2090"), "El proceso de cierre contable se ha ejecutado con éxito");
  EXPECT_EQ(tablas("2091"), "2");
  // A year of no movements still gets both headers, each with its number,
  // and no line.
  for (const auto& [ano, origen, dia] :
       {std::tuple{2090, "cierr", "2090-12-31"}, std::tuple{2091, "saldo", "2091-01-01"}}) {
    const std::string c = cabeceras(ano, origen);
    EXPECT_TRUE(c.size() > 11 && c.substr(c.size() - 11) == std::string(" ") + dia) << c;
    EXPECT_TRUE(lineas(ano, origen).empty()) << origen;
  }
  // A closed year without its tables fails as any database step, and is not
  // told as done; the removal of the earlier run names no step of its own,
  // so the last column read (the loss account's descriptor) is named.
  EXPECT_NE(cerrar("2088").find("Se generó error en el Método puc_desc"), std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.size(), 2u);  // the question, then the failure
  EXPECT_EQ(tablas("2088"), "0");
  EXPECT_EQ(tablas("2089"), "2");  // made before the checks, as the closing's first step
  // The question comes first; then the box is read as a number, and a year
  // the year tables cannot have is refused by the database's message.
  EXPECT_EQ(cerrar("24", forms::mb::kNo),
            "Desea generar el cierre de movimientos contables para el año dado ?");
  EXPECT_TRUE(abierto_);
  EXPECT_NE(cerrar("24").find("Año inválido"), std::string::npos) << h.messages.back().text;
  EXPECT_FALSE(abierto_);
  EXPECT_EQ(cerrar("2024", forms::mb::kNo),
            "Desea generar el cierre de movimientos contables para el año dado ?");
  EXPECT_TRUE(abierto_);
  EXPECT_EQ(cabeceras(2024, "cierr"), "");
  for (const char* ano : {"2089", "2091"}) {
    std::vector<std::string> hechas;
    {
      data::Recordset rs(root(), std::string("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = DATABASE() AND table_name "
                                             "LIKE '%\\_") +
                                     ano + "'");
      for (; !rs.eof(); rs.moveNext()) hechas.push_back(rs[0].str());
    }
    for (const auto& t : hechas) root().execute("DROP TABLE `" + t + "`");
  }
}

// The routine that makes them answers only a user of the tools, and never
// inside a transaction, whose work its tables would commit.
TEST_F(CierreContable, TheYearTablesRoutineChecksItsCaller) {
  struct Caso {
    const char* tipo;
    bool herramientas;
    bool transaccion;
    const char* error;  // empty: made
  } casos[] = {
      {"U", false, false, "No tiene derecho a generar el cierre de año"},
      {"U", true, false, ""},
      {"A", false, true, "Las tablas del año no se crean dentro de una transacción"},
      {"A", false, false, ""},
  };
  int n = 0;
  for (const auto& c : casos) {
    const std::string id = uniqueId("tablas" + std::to_string(++n) + "x");
    signIn(id, c.tipo);
    if (c.herramientas)
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
          "VALUES (1, ?, 'op', 'Y1', '', '')",
          {id});
    data::Connection sesion(userConnectionText(id, "Clave.2024"));
    for (const char* rutina : {"sp_crea_tablas_ctb", "sp_crea_tablas_inv"}) {
      std::string error;
      try {
        if (c.transaccion) sesion.execute("START TRANSACTION");
        sesion.execute(std::string("CALL ") + rutina + "(2025)");
      } catch (const data::DbError& e) {
        error = e.what();
      }
      if (c.transaccion) sesion.execute("ROLLBACK");
      if (*c.error) {
        EXPECT_NE(error.find(c.error), std::string::npos) << rutina << " " << id << ": " << error;
      } else {
        EXPECT_EQ(error, "") << rutina << " " << id;
      }
    }
  }
}

// A failure of either voucher leaves nothing, told under the step it came at:
// a header after its number was taken under the numbering's name, a line
// under the closing procedures'.
TEST_F(CierreContable, AFailureInTheOpeningVoucherLeavesNothing) {
  ASSERT_EQ(cerrar("2024"), "El proceso de cierre contable se ha ejecutado con éxito");
  struct Caso {
    const char* tabla;
    const char* paso;
  };
  for (const Caso& c : {Caso{"movctb_det_2025", "CREAR CIERRE AÑO"},
                        Caso{"movctb_cab_2025", "SACAR-PROXIMO-COMPRO"},
                        Caso{"movctb_cab_2024", "SACAR-PROXIMO-COMPRO"}}) {
    SCOPED_TRACE(c.tabla);
    root().execute(std::string("CREATE TRIGGER tr_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
    const std::string mensaje = cerrar("2024");
    root().execute("DROP TRIGGER tr_falla");
    EXPECT_NE(mensaje.find(std::string("Se generó error en el Método ") + c.paso),
              std::string::npos)
        << mensaje;
  }
  root().execute(
      "CREATE TRIGGER tr_falla BEFORE INSERT ON movctb_det_2025 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
  const std::string mensaje = cerrar("2024");
  EXPECT_NE(mensaje.find("Se generó error en el Método CREAR CIERRE AÑO"), std::string::npos)
      << mensaje;
  EXPECT_FALSE(abierto_);
  // The first run's vouchers and the counters stand as they were.
  EXPECT_EQ(cabeceras(2024, "cierr"), "CI 15 2024-12-31");
  EXPECT_EQ(cabeceras(2025, "saldo"), "SI 3 2025-01-01");
  // The headers name no concept and no third party.
  EXPECT_EQ(valor("SELECT CONCAT('[', (SELECT CONCAT(mov_concepto, '|', mov_ter_id) FROM "
                  "movctb_cab_2024 WHERE mov_origen = 'cierr'), '] [', (SELECT "
                  "CONCAT(mov_concepto, '|', mov_ter_id) FROM movctb_cab_2025 WHERE mov_origen "
                  "= 'saldo'), ']')"),
            "[|0] [|0]");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(com_prox ORDER BY com_cod) FROM mae_comprobantes "
                  "WHERE com_cod IN ('CI', 'SI')"),
            "16,4");
}

}  // namespace
