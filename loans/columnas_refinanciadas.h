#pragma once
// The ten columns of a refinanced credit's schedule, as the refinancing form
// calculates it and the refinancings view shows it.
#include "common/documento/cabecera_captura.h"

namespace teskal::loans {

inline constexpr forms::GridColumn kColumnasRefinanciadas[] = {
    {"Cuota", 495, "#"},
    {"Valor Cuota", 1695, "#,###"},
    {"Fecha Recaudo", 1275, "#,###"},
    {"Saldo Anterior", 1500, "#,###"},
    {"Abono a Capital", 1500, "#,###"},
    {"Intereses", 1500, "#,###"},
    {"Saldo PostCuota", 1500, "#,###"},
    {"Capital Acumulado", 1500, "#,###"},
    {"Intereses Acum", 1500, "#,###"},
    {"Acumulado Pagos", 1500, "#,###"},
};

}  // namespace teskal::loans
