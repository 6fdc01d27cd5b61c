/*
 * Seeds one account and two vouchers with their lines once per suite, then sets the session and
 * both finders' inputs before each test. The lines and the inputs must name the same account,
 * 130505, and third party, 900321457, or the pictures lose their rows. The tests share the stored
 * rows, while each starts with these input values set again.
 */
#pragma once
// The documents both finders' pictures show: a customer's invoices, a part
// payment and a credit note of 2025 on the receivable 130505.
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "tests/support/test_database.h"

namespace teskal::saldos::testing {

class SaldosPantallas : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection r(connectionText());
    // Must come before the inserts below, which write to the 2025 tables.
    r.execute("CALL sp_crear_tablas_anio(2025)");
    // RPAD stores the code as 130505 followed by fourteen zeros, 20 characters in all; the voucher
    // lines carry the short form.
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_suc, puc_cen) "
        "VALUES (1, 2025, RPAD('130505', 20, '0'), 'Clientes nacionales', 'Deb', 1, 1)");
    // Fixed ids let the lines below refer to vouchers 1 and 2 directly.
    r.execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_tipo, mov_num, mov_fec) VALUES "
        "(1, 1, 'FV', '1', '2025-01-20'), (2, 1, 'RC', '1', '2025-03-02')");
    const char* documentos[][7] = {
        {"FV", "10234", "2025-01-20", "2025-02-19", "01", "10", "2450000"},
        {"FV", "10251", "2025-02-03", "2025-03-05", "01", "20", "1180500"},
        {"FV", "10277", "2025-02-27", "2025-03-29", "02", "10", "3720000"},
        {"FV", "10302", "2025-03-18", "2025-04-17", "01", "10", "865900"},
        {"FV", "10315", "2025-03-27", "2025-04-26", "02", "30", "5400000"},
        {"NC", "412", "2025-03-10", "2025-03-10", "01", "10", "-215000"},
    };
    int linea = 0;
    for (const auto& d : documentos) {
      // The sign picks the column: "2450000" is a debit, while "-215000" becomes a credit of
      // "215000", d[6] + 1 stepping past the minus.
      const bool credito = d[6][0] == '-';
      r.execute(
          "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, "
          "lmov_cen, lmov_debito, lmov_credito) VALUES (?, 1, '130505', 900321457, ?, ?, ?, ?)",
          {++linea, d[4], d[5], credito ? "0" : d[6], credito ? d[6] + 1 : "0"});
      // linea was already raised by the insert above, so this row joins that same line.
      r.execute(
          "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
          "ldoc_vence) VALUES (1, ?, ?, ?, ?, ?)",
          {linea, d[0], d[1], data::Value::date(d[2]), data::Value::date(d[3])});
    }
    // Line id 100 stays clear of the loop's 1 to 6.
    r.execute(
        "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, "
        "lmov_cen, lmov_credito) VALUES (100, 2, '130505', 900321457, '01', '10', 1000000)");
    // Naming FV 10234 ties the payment to that invoice: 2450000 less 1000000 leaves 1450000.
    r.execute(
        "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
        "ldoc_vence) VALUES (2, 100, 'FV', '10234', '2025-03-02', '2025-02-19')");
  }
  void SetUp() override {
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "DISTRIBUIDORA ANDINA S.A.S.";
    linkageUsuario().usuario = "caja1";
    balancepickEntrada().cuenta = "130505";
    balancepickEntrada().tercero = 900321457;
    balancepickEntrada().fecha = "20250331";
    duesviewEntrada().cuenta = "130505";
    duesviewEntrada().tercero = 900321457;
    duesviewEntrada().fecha = "20250331";
    duesviewEntrada().modulo = "rdc";
    duesviewSalida().aceptado = "N";
  }
};

}  // namespace teskal::saldos::testing
