#pragma once
// "Borrar Costos de Inventario 2012 (Ombrevia)" of the main menu's tools: the
// unit cost and total of the session company's 2012 inventory and sales lines
// set to zero, once the database grants the tools' right and the process's
// password (FRMPWDPROCESO) matches; asked nothing, in one unit, audited.
#include "platform/forms/form.h"

namespace teskal::erp {

// `menu` calls the password prompt and shows the hourglass.
void borrarCostos2012(forms::Form& menu);

}  // namespace teskal::erp
