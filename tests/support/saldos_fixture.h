#pragma once
// Fixture of the document-balance finders: company 1 with the movement
// tables of 2024 and 2025, a receivable account (130505, by branch), an
// account without breakdown (130510), a "Cre" advance account (280505), a
// payable (220505), and a third party's documents saved in both years, an
// open capture of another user, and a credit of three instalments. The
// session is an ordinary user's own database account.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::saldos::testing {

inline constexpr long long kCliente = 900100;
inline constexpr const char* kCorte = "20250331";

struct Linea {
  std::string cuenta;
  std::string debito;
  std::string credito;
  std::string tipo;  // no document row when both are empty
  std::string numero;
  std::optional<std::string> emision = {};
  std::optional<std::string> vence = {};
  std::string sucursal = "";
  long long tercero = kCliente;
};

class SaldosTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    for (int y : {2024, 2025}) c.execute("CALL sp_crear_tablas_anio(?)", {y});
  }

  void SetUp() override {
    SessionTest::SetUp();
    auto& r = root();
    for (int y : {2024, 2025})
      for (const char* t : {"movctb_doc_", "movctb_det_", "movctb_cab_"})
        r.execute("DELETE FROM " + std::string(t) + std::to_string(y));
    for (const char* t :
         {"tmp_cabeza", "tmp_rdc_creditos", "mae_puc", "cred_creditos_det", "cred_creditos_cab"})
      r.execute(std::string("DELETE FROM ") + t);
    r.execute("DROP TABLE IF EXISTS proph_det_2025");
    const struct {
      const char* cod;
      const char* nat;
      int suc;
    } cuentas[] = {
        {"130505", "Deb", 1}, {"130510", "Deb", 0}, {"280505", "Cre", 0}, {"220505", "Cre", 0}};
    for (int y : {2024, 2025})
      for (const auto& k : cuentas)
        r.execute(
            "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_suc) "
            "VALUES (1, ?, RPAD(?, 20, '0'), 'Cuenta', ?, ?)",
            {y, k.cod, k.nat, k.suc});
    signIn(uniqueId("caja"), "U");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Demo S.A.S.";
    balancepickEntrada().cuenta = "130505";
    balancepickEntrada().tercero = kCliente;
    balancepickEntrada().fecha = kCorte;
    balancepickSalida().clear();
  }

  // A saved voucher of the date's year; its id.
  std::uint64_t comprobante(const std::string& fecha, const std::vector<Linea>& lineas,
                            const std::string& estado = "Activo") {
    const std::string y = fecha.substr(0, 4);
    auto& r = root();
    r.execute("INSERT INTO movctb_cab_" + y +
                  " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (1, 'CC', ?, ?, ?)",
              {std::to_string(++numero_), data::Value::date(fecha), estado});
    const auto id = r.lastIdentity();
    for (const Linea& l : lineas) {
      r.execute("INSERT INTO movctb_det_" + y +
                    " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_debito, lmov_credito) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                {id, l.cuenta, l.tercero, l.sucursal, data::Value::decimal(l.debito),
                 data::Value::decimal(l.credito)});
      const auto linea = r.lastIdentity();
      if (l.tipo.empty() && l.numero.empty()) continue;
      r.execute("INSERT INTO movctb_doc_" + y +
                    " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                {id, linea, l.tipo, l.numero, fecha_o_nulo(l.emision), fecha_o_nulo(l.vence)});
    }
    return id;
  }

  // An open capture of a user, dated; `cambia` the id of the stored voucher
  // of the date's year it changes (0: a new voucher).
  void captura(const std::string& usuario, const std::string& fecha,
               const std::vector<Linea>& lineas, std::uint64_t cambia = 0) {
    auto& r = root();
    r.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario, tmp_mov_id, "
        "tmp_mov_ano) VALUES (1, 'RC', ?, ?, ?, ?)",
        {data::Value::date(fecha), usuario, cambia, cambia ? std::stoi(fecha.substr(0, 4)) : 0});
    const auto id = r.lastIdentity();
    for (const Linea& l : lineas)
      r.execute(
          "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_suc, tmp_debito, tmp_credito, "
          "tmp_doc_tipdoc, tmp_doc_num, tmp_doc_fec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {id, l.cuenta, l.tercero, l.sucursal, data::Value::decimal(l.debito),
           data::Value::decimal(l.credito), l.tipo, l.numero, fecha_o_nulo(l.vence)});
  }

  // The customer's documents of the account 130505 that the cases below read:
  //   FV 100  2025 invoice 1000, paid 400 in 2025: 600, due 2025-02-15 (44 days)
  //   FV 101  1234.56, due 15 days before the cut-off
  //   NC 201  a credit note of 1234.56 on the debit account, due 15 days after
  //   FV 102  saved 500, settled by another user's open receipt
  //   FV 103  saved 300 and 200 more in the open capture: 500
  //   FV 104  voided: never counts
  //   FV 105  dated after the cut-off (December), due in 2026: negative days
  //   FV 106  in two branches: one row
  //   FV 099  a 2024 invoice: only the 2024 tables hold it
  //   a line without a document row: empty type and number
  void documentos() {
    comprobante("2024-11-20", {{"130505", "800", "0", "FV", "99", "2024-11-20", "2024-12-20"}});
    comprobante("2025-01-16",
                {{"130505", "1000", "0", "FV", "100", "2025-01-16", "2025-02-15"},
                 {"130505", "1234.56", "0", "FV", "101", "2025-03-01", "2025-03-16"},
                 {"130505", "0", "1234.56", "NC", "201", "2025-03-20", "2025-04-15"},
                 {"130505", "500", "0", "FV", "102", "2025-02-01", "2025-03-01"},
                 {"130505", "300", "0", "FV", "103", "2025-02-01", "2025-03-03"},
                 {"130505", "70", "0", "", ""},
                 {"130505", "100", "0", "FV", "106", "2025-02-10", "2025-03-11", "01"},
                 {"130505", "50", "0", "FV", "106", "2025-02-10", "2025-03-21", "02"},
                 {"130505", "999", "0", "FV", "100", "2025-01-16", "2025-02-15", "", 777}});
    comprobante("2025-02-20", {{"130505", "0", "400", "FV", "100", "2025-02-20", "2025-02-15"}});
    comprobante("2025-02-21", {{"130505", "0", "30", "", ""}});
    comprobante("2025-03-05", {{"130505", "900", "0", "FV", "104", "2025-03-05", "2025-03-05"}},
                "Anulado");
    comprobante("2025-12-10", {{"130505", "250", "0", "FV", "105", "2025-12-10", "2026-01-10"}});
    captura("otro", "2025-03-30",
            {{"130505", "0", "500", "FV", "102", {}, "2025-03-30"},
             {"130505", "200", "0", "FV", "103", {}, "2025-03-30"}});
  }

  static data::Value fecha_o_nulo(const std::optional<std::string>& f) {
    return f ? data::Value::date(*f) : data::Value();
  }

 private:
  int numero_ = 0;
};

}  // namespace teskal::saldos::testing
