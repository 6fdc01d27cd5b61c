// Opening and closing of the invoice capture.
#include "sales/frmfactura.h"

namespace teskal::sales {

void FRMFACTURA::abrir() {}
void FRMFACTURA::cerrar() {}
void FRMFACTURA::ELIMINAR_TEMPORAL() {}

}  // namespace teskal::sales
