#pragma once
// Fixture of the voucher correction and code replacement tools: company 1
// with the tables of 2023 and 2024, a chart of 2024, an invoice FV 1 (its
// accounting voucher, registry row and lines) that legalised the delivery
// note RM 7, an annulled voucher CG 5, an electronic invoice FV 2 with its
// CUFE, a voucher CG 3 of February, a month locked when a test asks, two
// products and two third parties. The session is an ordinary user holding
// "Y2" on a database account of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::erp::testing {

class CorreccionTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    for (int y : {2023, 2024}) c.execute("CALL sp_crear_tablas_anio(?)", {y});
  }

  void SetUp() override {
    SessionTest::SetUp();
    auto& r = root();
    for (int y : {2023, 2024})
      for (const char* t : {"movctb_det_", "movctb_cab_", "movinv_det_", "movinv_cab_"})
        r.execute("DELETE FROM " + std::string(t) + std::to_string(y));
    for (const char* t : {"mae_comprobantes", "mae_puc", "movinv_rel_facturas", "movinv_leg",
                          "movinv_cab_fe", "movctb_bloqueo", "mae_productos", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    r.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (800, 900, 111, 222)");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_fac, com_rem, com_ctb, com_not, "
        "com_fac_tiponot) VALUES (1, 'FV', 1, 0, 1, 0, ''), (1, 'RM', 0, 1, 0, 0, ''), "
        "(1, 'CG', 0, 0, 1, 0, ''), (1, 'NC', 0, 0, 1, 1, 'C'), (2, 'XX', 1, 1, 1, 0, '')");
    for (const char* c : {"130505", "413505", "110505", "110510"})
      r.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) "
          "VALUES (1, 2024, RPAD(?, 20, '0'), 'Cuenta', 'Aux')",
          {c});
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) "
        "VALUES (1, 2024, RPAD('1105', 20, '0'), 'Caja', 'M')");
    r.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800, 'Uno'), (900, 'Dos')");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'P1', 'Uno'), "
        "(1, 'P2', 'Dos')");

    fv1_ = contable(2024, "FV", "1", "2024-03-10", "Activo",
                    {{"130505", "100", "0"}, {"413505", "0", "100"}});
    factura_ = documento(2024, "FV", "1", "2024-03-10", "Activo");
    r.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_suc, "
        "fac_vendedor) VALUES (1, 2024, ?, 'FV', '1', '01', 111)",
        {factura_});
    remision_ = documento(2024, "RM", "7", "2024-03-05", "Factura");
    r.execute("UPDATE movinv_cab_2024 SET cab_num_fac = 'FV 1' WHERE cab_id = ?", {remision_});
    r.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
        "det_com_leg, det_num_leg) VALUES (?, 'P1', 1, 2, 2, 'FV', '1')",
        {remision_});
    r.execute(
        "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, "
        "leg_cantidad) VALUES (1, 2024, ?, 2024, ?, 0, 2)",
        {factura_, remision_});
    contable(2024, "CG", "5", "2024-05-20", "Anulado",
             {{"110505", "50", "0"}, {"130505", "0", "50"}});
    contable(2024, "CG", "3", "2024-02-14", "Activo",
             {{"110505", "30", "0"}, {"130505", "0", "30"}});
    contable(2024, "FV", "2", "2024-03-12", "Activo", {{"130505", "70", "0"}});
    const auto fe = documento(2024, "FV", "2", "2024-03-12", "Activo");
    r.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe) VALUES (1, 2024, ?, "
        "'cufe-fv2')",
        {fe});
    // 2023: an invoice of the same type and number, and another company's.
    contable(2023, "FV", "1", "2023-06-01", "Activo", {{"130505", "40", "0"}});
    documento(2023, "FV", "1", "2023-06-01", "Activo");
    r.execute(
        "INSERT INTO movinv_det_2023 (cab_id, det_cod, det_bod, det_cantidad) SELECT cab_id, "
        "'P1', 1, 1 FROM movinv_cab_2023");
    r.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) VALUES (?, 'P1', "
        "1, -2)",
        {factura_});

    usuario_ = uniqueId("herr");
    signIn(usuario_, "U");
    for (const char* op : {"Y", "Y2"}) grant(usuario_, "op", op, "");
    linkageEmpresa().codigo = 1;
  }

  struct Linea {
    const char* cuenta;
    const char* debito;
    const char* credito;
  };
  // An accounting voucher with its lines (third party 800, branch 01); its id.
  std::uint64_t contable(int ano, const std::string& tipo, const std::string& num,
                         const std::string& fecha, const std::string& estado,
                         const std::vector<Linea>& lineas, std::uint32_t empresa = 1) {
    const std::string y = std::to_string(ano);
    root().execute("INSERT INTO movctb_cab_" + y +
                       " (empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id) VALUES "
                       "(?, ?, ?, ?, ?, 800)",
                   {empresa, tipo, num, fecha, estado});
    data::Recordset id(root(), "SELECT LAST_INSERT_ID()");
    const auto mov = static_cast<std::uint64_t>(id.field(std::size_t{0}).int64());
    for (const auto& l : lineas)
      root().execute("INSERT INTO movctb_det_" + y +
                         " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_debito, lmov_credito) "
                         "VALUES (?, ?, 800, '01', ?, ?)",
                     {mov, l.cuenta, l.debito, l.credito});
    return mov;
  }
  // A sales or inventory header (third party 800, seller 111, branch 01); its id.
  std::uint64_t documento(int ano, const std::string& tipo, const std::string& num,
                          const std::string& fecha, const std::string& estado,
                          std::uint32_t empresa = 1) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(ano) +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit, cab_ven, "
                       "cab_suc) VALUES (?, ?, ?, ?, ?, 800, 111, '01')",
                   {empresa, tipo, num, fecha, estado});
    data::Recordset id(root(), "SELECT LAST_INSERT_ID()");
    return static_cast<std::uint64_t>(id.field(std::size_t{0}).int64());
  }

  std::string valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? "<none>" : rs.field(std::size_t{0}).str();
  }
  void bloquearMes(const char* columna) {
    root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, ") + columna +
                   ") VALUES (1, 2024, 1)");
  }
  // Summary rows of a tool in the log ("form|description|rows"): none is written.
  std::vector<std::string> auditoria() {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT CONCAT(tabla, '|', descripcion, '|', reg_id, '|', usuario) FROM "
                       "aud_log WHERE evento = 'HERRAMIENTA' ORDER BY id");
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs.field(std::size_t{0}).str());
    return r;
  }
  // A form opened on a year, a type and (index >= 0) a voucher of its list.
  template <class F>
  std::shared_ptr<F> abrir(const std::string& ano, const std::string& tipo, int indice = 0) {
    auto f = h.open<F>();
    forms::headless::type(*f, "TXTANO", ano);
    forms::headless::choose(*f, "CboTDoc", tipo);
    if (indice >= 0) forms::headless::chooseIndex(*f, "CboNDoc", indice);
    return f;
  }
  // Accepts, answering the question Yes; the last message shown.
  std::string aceptar(forms::Form& f) {
    h.answers.push_back(forms::mb::kYes);
    forms::headless::click(f, "CMD-ACEPTAR");
    h.answers.clear();
    return h.messages.empty() ? "" : h.messages.back().text;
  }

  std::string usuario_;
  std::uint64_t fv1_ = 0, factura_ = 0, remision_ = 0;
};

}  // namespace teskal::erp::testing
