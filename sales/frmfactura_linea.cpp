// The lines of the invoice capture: product, warehouse and stock, line
// totals, adding, showing, changing and removing a line.
#include "sales/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::VALIDA_ARTICULO() {}
void FRMFACTURA::VALIDA_BODEGA() {}
void FRMFACTURA::TOTALIZAR_PRODUCTO() {}
void FRMFACTURA::ADICIONAR_REGISTRO() {}
void FRMFACTURA::MODIFICAR_REGISTRO() {}
void FRMFACTURA::ELIMINAR_REGISTRO_TABMOV() {}
void FRMFACTURA::MOSTRAR_DATOS_DETALLE() {}
void FRMFACTURA::MOSTRAR_CAMPOS_ROW() {}

void FRMFACTURA::lineaCantidad() {}
void FRMFACTURA::lineaPrecio(bool) {}
void FRMFACTURA::lineaPorDescuento() {}
void FRMFACTURA::lineaValorDescuento() {}
void FRMFACTURA::lineaCopiarAnterior() {}
void FRMFACTURA::lineaCopiarCabecera() {}
void FRMFACTURA::lineaListaPrecios() {}
void FRMFACTURA::habilitarDescuento() {}

}  // namespace teskal::sales
