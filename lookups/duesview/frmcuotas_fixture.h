#pragma once
// A company with a receivable account of 2024 and a customer's credit 12 of
// three instalments, each caused as the control document "12-n" of type CR:
// instalment 1 partly paid (30,000.00 of its interest), instalment 2 with a
// payment of 100,000.00 still in an unsaved capture of another user, and
// instalment 3 not yet due at the cut-off date, 10 March 2024. The forms work
// on an ordinary user's own database account, as in a session.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::duesview::testing {

class CuotasTest : public teskal::testing::SessionTest {
 protected:
  static constexpr long long kCliente = 800100200;

  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DROP TRIGGER IF EXISTS tg_prueba_falla");
    root().execute("DROP TABLE IF EXISTS proph_det_2024");
    tablasDelAnio(2024);
    for (const char* t :
         {"movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024", "mae_puc", "tmp_cabeza",
          "tmp_rdc_creditos", "cred_creditos_det", "cred_creditos_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    createUser(usuario_, "Cajera de prueba", "U", 0, "", "Clave.2024");
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;

    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter, puc_doc, "
        "puc_suc, puc_cen) VALUES (1, 2024, RPAD('130510', 20, '0'), 'Créditos a clientes', "
        "'Deb', 1, 1, 1, 0), (1, 2024, RPAD('414505', 20, '0'), 'Intereses', 'Cre', 1, 0, 0, 0)");
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_mora, cred_tasa, "
        "cred_cuotas) VALUES (12, 1, ?, 2.5, 1.8, 3), (13, 1, 900300400, 3.0, 1.8, 1)",
        {kCliente});
    root().execute(
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_feccta, cred_cap, cred_int) "
        "VALUES (12, 1, '2024/01/15', 1000000, 50000), (12, 2, '2024/02/15', 1000000, 40000), "
        "(12, 3, '2024/03/15', 1000000, 30000), (13, 1, '2024/01/15', 500000, 5000)");
    // The causation of the three instalments, a payment on the first and a
    // voided voucher that counts for nothing.
    voucher(1, "2024-01-01", "Activo",
            {{"12-1", "1050000", "0"}, {"12-2", "1040000", "0"}, {"12-3", "1030000", "0"}});
    voucher(2, "2024-02-20", "Activo", {{"12-1", "0", "30000"}});
    voucher(3, "2024-02-21", "Anulado", {{"12-2", "0", "1040000"}});
    // Another user's receipt being captured pays part of the second one.
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario) VALUES "
        "(500, 1, 'RC', '2024-03-05', 'otra')");
    root().execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_suc, tmp_credito, tmp_si_ldoc, "
        "tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec) VALUES "
        "(500, '130510', ?, '01', 100000, 1, 'CR', '12-2', '2024-02-15')",
        {kCliente});

    duesviewEntrada().clear();
    duesviewEntrada().cuenta = "130510";
    duesviewEntrada().tercero = kCliente;
    duesviewEntrada().fecha = 20240310;
    duesviewEntrada().modulo = "rdc";
    duesviewSalida().aceptado = "N";
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tg_prueba_falla");
    root().execute("DROP TABLE IF EXISTS proph_det_2024");
    SessionTest::TearDown();
  }

  struct Linea {
    const char* numero;
    const char* debito;
    const char* credito;
  };
  // A voucher of 2024 with one receivable line of the customer per
  // instalment line given, in branch 01, and its control document.
  void voucher(int id, const char* fecha, const char* estado, std::initializer_list<Linea> lineas) {
    root().execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (?, 1, 'CG', ?, ?, ?)",
        {id, std::to_string(id), fecha, estado});
    for (const Linea& l : lineas) {
      root().execute(
          "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
          "lmov_debito, lmov_credito) VALUES (?, '130510', ?, '01', '20', ?, ?)",
          {id, kCliente, Decimal::fromString(l.debito), Decimal::fromString(l.credito)});
      root().execute(
          "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi) "
          "VALUES (?, LAST_INSERT_ID(), 'CR', ?, ?)",
          {id, std::string(l.numero), fecha});
    }
  }

  std::shared_ptr<forms::Form> abrir() {
    auto r = h.open("FRMCUOTAS", "DUESVIEW.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  std::string valor(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(root(), sql, params);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  const std::string usuario_ = uniqueId("cuotas");
};

}  // namespace teskal::duesview::testing
