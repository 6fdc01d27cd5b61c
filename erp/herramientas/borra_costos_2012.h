#pragma once
// "Borrar Costos de Inventario 2012 (Ombrevia)" of the main menu's tools: the
// unit cost and total of the session company's 2012 inventory and sales lines
// set to zero, once the database grants the tools' right and the process's
// password (FRMPWDPROCESO) matches; confirmed, in one unit, audited.
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kConfirmaBorraCostos =
    "Está seguro de borrar los costos de inventario del año 2012 de la empresa ?";
inline constexpr const char* kSinTablas2012 = "Año Sin Tablas de Movimiento";

// `menu` calls the password prompt and shows the hourglass.
void borrarCostos2012(forms::Form& menu);

}  // namespace teskal::erp
