// The invoice's customer: check, credit quota, price policies, promissory note.
#include "sales/frmfactura.h"

namespace teskal::sales {

void FRMFACTURA::VALIDA_TERCERO() {}
void FRMFACTURA::VALIDA_CLI_ANTICIPOS() {}
void FRMFACTURA::VALIDA_CLI_SUCURSALES() {}
bool FRMFACTURA::clienteVigente() const { return st.clienteValidado != 0; }

}  // namespace teskal::sales
