// The invoice's voucher types and header checks.
#include "sales/frmfactura.h"

namespace teskal::sales {

// Has no effect on st or the form's controls, so callers may run it at any point.
void FRMFACTURA::CARGAR_CBOCOM() {}
void FRMFACTURA::CARGAR_BCOREC() {}
void FRMFACTURA::cambiarComprobante() {}
void FRMFACTURA::validarComprobanteElegido() {}
void FRMFACTURA::validarNumero() {}
void FRMFACTURA::validarDia() {}
void FRMFACTURA::revisarResolucion() {}
void FRMFACTURA::anotarChecks() {}
void FRMFACTURA::buscarMaestro() {}
void FRMFACTURA::VALIDA_SUCURSAL() {}
void FRMFACTURA::VALIDA_VENDEDOR() {}
void FRMFACTURA::VALIDA_ZONA() {}
// The result is the constant 0, with nothing written; the electronic hand-off takes its header id
// from st.grabada.cabId instead.
long long FRMFACTURA::CREAR_CABEZA() { return 0; }
void FRMFACTURA::REESCRIBIR_CABEZA() {}

}  // namespace teskal::sales
