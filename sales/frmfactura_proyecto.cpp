// The invoice's project.
#include "sales/frmfactura.h"

namespace teskal::sales {

void FRMFACTURA::VALIDA_PROYECTO() {}

}  // namespace teskal::sales
