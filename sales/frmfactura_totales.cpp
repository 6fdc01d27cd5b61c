// The invoice's totals and payments, and the invoice discount spread over
// the lines.
#include "sales/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::TOTALIZAR_COMPROBANTE() {}
void FRMFACTURA::TOTALIZAR_PAGOS() {}
void FRMFACTURA::APLICAR_DESCUENTO_FACTURA() {}
void FRMFACTURA::pagoCerrarLista(EventArgs&) {}
void FRMFACTURA::pagoAntesEditar(EventArgs&) {}
void FRMFACTURA::pagoValidar(EventArgs&) {}
void FRMFACTURA::pagoDespuesEditar(EventArgs&) {}
void FRMFACTURA::pagoTecla(EventArgs&) {}
void FRMFACTURA::codigoTecla(EventArgs&) {}

}  // namespace teskal::sales
