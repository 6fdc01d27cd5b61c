// The disbursement's counterpart: the bank line the save posts, and the
// cheque counter a new voucher moves in the same transaction.
#include "common/comprobante/comprobante_contable.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmcde.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

// The account's next cheque becomes the one typed plus one, never less than
// it stands: the counter runs back only with the chart's right, never from a
// payment's save.
void avanzarCheque(data::Transaction& tx, std::uint32_t empresa, int ano, const std::string& cuenta,
                   long long cheque) {
  tx.connection().execute(
      "UPDATE mae_puc SET puc_proxcheque = GREATEST(IFNULL(puc_proxcheque, 0), ?) WHERE "
      "empresa = ? AND puc_ano = ? AND puc_cod = RPAD(?, 20, '0')",
      {cheque + 1, static_cast<long long>(empresa), static_cast<long long>(ano), cuenta});
}

// The bank line: the account chosen, the beneficiary, the cheque's bank data
// and the payee as its box holds it, who is also the voucher's concept; the
// line's own concept is blank.
bool FRMCDE::contrapartida(ReciboCaptura& r) {
  // No account chosen gives a line without account, which the kernel refuses.
  const std::string banco = rdc::cuentaDeItem(combo("CboBanco").text(), rdc::kNombreCuentaPago);
  r.concepto = common::primeros(text("Txtpaguesea").text(), 100);
  common::LineaComprobante k;
  k.cuenta = banco;
  k.tercero = r.pagador;
  k.banco =
      // The cheque as typed; a blank one takes the voucher's number.
      common::DatosBanco{r.tipo, common::primeros(text("TxtChq").text(), 20),
                         fechaDeDigitos(text("txtFecChq").text()),
                         common::primeros(text("Txtpaguesea").text(), 100)};
  r.contrapartida = k;
  return true;
}

// A new voucher's cheque moves the account's next cheque; a change leaves it.
void FRMCDE::trasGrabar(data::Transaction& tx, const ReciboCaptura& r) {
  if (cambio()) return;
  avanzarCheque(tx, r.empresa, r.fecha / 10000, r.contrapartida->cuenta,
                text("TxtChq").value().abs().truncate(0).toInt64());
}

bool FRMCDE::mostrarContrapartida(const LineaGuardada& k, const std::string& concepto) {
  text("Txtpaguesea").setText(concepto);
  auto& bancos = combo("CboBanco");
  bancos.setListIndex(-1);
  for (int i = 0; i < bancos.listCount(); ++i)
    if (rdc::cuentaDeItem(bancos.list(i), rdc::kNombreCuentaPago) == k.cuenta)
      bancos.setListIndex(i);
  // The cheque and its date as the bank row keeps them, the date's digits run
  // together; a line without one shows a blank cheque and the zero date.
  text("TxtChq").setText(sinBlancosFinales(k.bcoNum));
  text("txtFecChq")
      .setText(std::to_string(fechaDeDigitos(k.bcoFec.empty() ? "00010101" : k.bcoFec)));
  return bancos.listIndex() >= 0;
}

}  // namespace teskal::treasury
