// MNUPOS: the payments of a sale. Each payment button opens its dialog and,
// when it hands back an amount, adds a row to VSFPago; the paid total in
// TxtTotalRec is always the sum of the grid (TOTALIZAR_PAGOS).
#include <string>

#include "common/records/pos_records.h"
#include "common/validacion/validacion.h"
#include "platform/forms/grid.h"
#include "pos/mnupos.h"

namespace teskal::pos {

namespace {

records::Text<20> cuentaDe(const records::Text<20>& cuenta) {
  return cuenta.trimmed().empty() ? records::Text<20>(kCuentaCaja) : cuenta;
}

// A screen amount as the dialogs take it: 2 decimals, further ones dropped,
// without sign.
Decimal importe(const forms::TextBox& caja) { return caja.value().truncate(2).abs(); }

}  // namespace

void MNUPOS::ADICIONAR_PAGO() {
  const Decimal valor = pago_.valor.value();
  if (valor.isZero()) return;
  auto& g = grid("VSFPago");
  const int fila = g.rows();
  g.setRows(fila + 1);
  g.setTextMatrix(fila, 0, pago_.forma.trimmed());
  g.setTextMatrix(fila, 1, pago_.cuenta.trimmed());
  g.setTextMatrix(fila, 2, pago_.tipo.trimmed());
  g.setValue(fila, 3, valor);
  g.setTextMatrix(fila, 4, pago_.documento.trimmed());
  g.setValue(fila, 5, Decimal(0));
  g.setValue(fila, 6, Decimal(1));
  TOTALIZAR_PAGOS();
}

void MNUPOS::pagoEfectivo() {
  call("FRMEFECTIVO");
  pago_.forma = "Contado";
  pago_.cuenta = cuentaDe(caja_.cta_efectivo);
  pago_.tipo = "Efectivo";
  pago_.documento = "";
  pago_.valor = common::impliedValue(lkEfectivo().valor, 2).abs();
  ADICIONAR_PAGO();
}

void MNUPOS::pagoTarjeta(const char* form, const records::Text<20>& cuenta, const char* medio) {
  auto& t = lkTarjeta();
  t.total = importe(text("TxtTOTAL"));
  t.pagado = importe(text("TxtTotalRec"));
  call(form);
  if (t.valor.value().isZero()) return;
  pago_.forma = "Contado";
  pago_.cuenta = cuentaDe(cuenta);
  pago_.tipo = medio;
  pago_.documento = t.texto.str() + std::string(50, ' ');
  // The amount's four highest integer digits and its sign are dropped.
  pago_.valor = t.valor.value().abs();
  ADICIONAR_PAGO();
}

}  // namespace teskal::pos
