// CmdFinanciar: the invoice handed to the financing dialog and, once its terms
// are accepted, the payments rewritten as a cash down payment and one credit
// row per instalment, 30 days apart from the base date whatever interval the
// dialog used; the last row takes what the instalments leave of the total
// plus the interest.
#include <string>

#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/forms/backend.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::financiar() {
  auto& pedido = datosFinanciar();
  const Decimal total = text("TxtTOTAL").value().abs().truncate(2);
  common::detail::setImplied(pedido.valor, total, 2);
  pedido.fecha = static_cast<std::uint64_t>(text("TXTANO").value().abs().toInt64() % 10000 * 10000 +
                                            text("TXTMES").value().abs().toInt64() % 100 * 100 +
                                            text("TXTDIA").value().abs().toInt64() % 100);
  st.financiado = false;
  common::callForm(*this, "FRMFACFINANCIADO");

  auto& pago = grid("VSFPago");
  const auto& f = datosFinanciado();
  if (f.financiado.value() != 1) {
    check("ChkFinancia").setValue(0);
    pago.setRows(1);
    TOTALIZAR_PAGOS();
    return;
  }
  st.financiado = true;
  const Decimal interes = common::impliedValue(f.interes, 2);
  const Decimal inicial = common::impliedValue(f.inicial, 2);
  const Decimal cuota = common::impliedValue(f.cuota, 2);
  text("TxtValint").setValue(interes);
  check("ChkFinancia").setValue(1);
  Decimal resto = common::impliedValue(pedido.valor, 2) + interes;
  int fila = 1;
  pago.setRows(1);
  if (inicial > Decimal()) {
    pago.setRows(2);
    pago.setTextMatrix(1, 0, "Contado");
    pago.setTextMatrix(1, 1, primeraCuentaDePago(st.cuentasCaja));
    pago.setTextMatrix(1, 2, "(01) Efectivo");
    pago.setValue(1, 3, inicial);
    resto -= inicial;
    fila = 2;
  }
  const int cuotas = static_cast<int>(f.cuotas.value());
  pago.setRows(fila + cuotas);
  for (int j = 1; j <= cuotas; ++j, ++fila) {
    pago.setTextMatrix(fila, 0, "Crédito");
    pago.setTextMatrix(fila, 1, primeraCuentaDePago(st.cuentasCxc));
    pago.setValue(fila, 2, Decimal(30 * j));
    records::Digits<8> vence;
    records::Text<4> dias(std::to_string(30 * j % 10000));
    if (auto error = CALCVEN(conexionAdo().texto, f.fecha, dias, vence))
      common::reportDbError("CALCVEN", *error);
    pago.setValue(fila, 4, Decimal(static_cast<long long>(vence.value())));
    pago.setValue(fila, 3, j == cuotas ? resto : cuota);
    resto -= cuota;
  }
  TOTALIZAR_PAGOS();
}

}  // namespace teskal::sales
