#pragma once
// Credit 7 of the small credits company with its open instalment documents
// in the year's tables of the fixture's day, which the server's clock is
// pinned to (the refinancing form reads the year of the server's date and
// lists the documents dated up to it; the base date it offers is that day,
// the fixture's is January 15, before it): "7-1" whole (405,369 of capital and 18,518 of interest),
// "7-2" paid down to 323,886.70 (all capital), "7-3" overpaid to -50.00; "70-1" belongs to another
// credit and a "7-1" of last year's tables is not this year's. The receivable and deferred-interest
// accounts of the year, and credit 7's earlier refinancing, still active.
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "loans/credit_records.h"
#include "loans/creditos_fixture.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {

class RefinanciaTest : public CreditosTest {
 protected:
  static constexpr const char* kDia = "2026-03-18";

  void SetUp() override {
    data::fixServerDay(kDia);  // before the session's connections open
    CreditosTest::SetUp();
    ano_ = 2026;
    for (int a : {ano_, ano_ - 1}) tablasDelAnio(a);
    // The year's tables are the user's too, as for a year made after the login.
    root().execute("CALL SP_DERECHOS_CUENTA(?)", {usuario_});
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = ?", {ano_});
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_cxc, puc_tipo_fpago, puc_tipo_interesd) VALUES "
        "(1, ?, RPAD('13050501', 20, '0'), 'CARTERA CREDITOS', 'Aux', 'Deb', 1, 1, 0), "
        "(1, ?, RPAD('27050501', 20, '0'), 'INTERESES DIFERIDOS', 'Aux', 'Cre', 0, 0, 1)",
        {ano_, ano_});
    root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano) VALUES (1, ?)", {ano_});
    documentosDelCredito();
  }

  // The credit's earlier refinancing and its documents as described above,
  // from scratch, nothing posted in the years given.
  void documentosDelCredito(std::initializer_list<int> otrosAnos = {}) {
    std::vector<int> anos{ano_, ano_ - 1};
    anos.insert(anos.end(), otrosAnos);
    for (int a : anos) {
      const std::string y = std::to_string(a);
      for (const char* t : {"movctb_doc_", "movctb_det_", "movctb_cab_", "movctb_totmes_"})
        root().execute(std::string("DELETE FROM ") + t + y);
    }
    root().execute("DELETE FROM cred_creditos_detr");
    root().execute("DELETE FROM cred_creditos_cabr");
    root().execute(
        "INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_valcred, credr_fecha, "
        "credr_cuotas, credr_tasa) VALUES (1, 7, 800000, '2024/05/15', 4, 1.5)");
    const std::string enero = std::to_string(ano_) + "-01-01";
    voucher(ano_, 901, enero,
            {{"7-1", "423887", "0"}, {"7-2", "423887", "0"}, {"70-1", "5000", "0"}});
    voucher(ano_, 902, enero, {{"7-2", "0", "100000.30"}, {"7-3", "0", "50"}});
    voucher(ano_ - 1, 903, std::to_string(ano_ - 1) + "-12-01", {{"7-1", "999", "0"}});
  }

  void TearDown() override {
    CreditosTest::TearDown();
    data::fixServerDay("");
  }

  struct Linea {
    const char* numero;
    const char* debito;
    const char* credito;
  };
  // A voucher of the year with one receivable line of the debtor per line
  // given and its control document.
  void voucher(int ano, int id, const std::string& fecha, std::initializer_list<Linea> lineas) {
    const std::string y = std::to_string(ano);
    root().execute("INSERT INTO movctb_cab_" + y +
                       " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
                       "VALUES (?, 1, 'CR', ?, ?, 'Activo')",
                   {id, std::to_string(id), fecha});
    for (const Linea& l : lineas) {
      root().execute("INSERT INTO movctb_det_" + y +
                         " (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
                         "VALUES (?, '13050501', 52413987, ?, ?)",
                     {id, Decimal::fromString(l.debito), Decimal::fromString(l.credito)});
      root().execute("INSERT INTO movctb_doc_" + y +
                         " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                         "VALUES (?, LAST_INSERT_ID(), 'CR', ?, ?, ?)",
                     {id, std::string(l.numero), fecha, fecha});
    }
  }

  // The refinancing form on a credit, as the credits list calls it.
  std::shared_ptr<forms::Form> abrir(long long credito = 7, long long nit = 52413987) {
    linkageEmpresa().nombre = "MOTOS DEL VALLE S.A.S.";
    auto& e = frmrefinanciaLinkageEntrada();
    e.nit = nit;
    e.nombre = "GÓMEZ RESTREPO MARÍA FERNANDA";
    e.credito = credito;
    auto r = h.open("FRMREFINANCIA", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // The payment typed and confirmed with Enter, the base date first.
  void abonar(forms::Form& f, const std::string& abono, const std::string& cuotas = "",
              const std::string& fecha = "") {
    namespace hl = forms::headless;
    hl::type(f, "TxtFecha", fecha.empty() ? std::to_string(ano_) + "/01/15" : fecha);
    if (!cuotas.empty()) hl::type(f, "TxtCuotas", cuotas);
    hl::type(f, "TxtAbono", abono);
    hl::press(f, forms::vk::kReturn);
  }

  std::string y() const { return std::to_string(ano_); }

  int ano_ = 0;
};

}  // namespace teskal::loans
