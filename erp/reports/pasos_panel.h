#pragma once
// The panel steps a title row names, keyed by the system's names. The same
// step goes by several names in the system (HABILITAR-FECHAS, HABILITA-FECHAS
// and FILTRO-FECHAS are one step); each of them finds it here. A step enables
// what its filter needs, paints it white and, for a list, fills it; it never
// disables anything: the reset that starts every click did that.
#include <functional>
#include <string_view>

namespace teskal::erp::reports {

class FrmReportes;

using PasoPanel = std::function<void(FrmReportes&)>;

// The step of that name; null when there is none.
const PasoPanel* pasoPanel(std::string_view nombre);

// LIMPIAR-PARAMETROS: every group and control of the panel disabled, inputs
// grey, four lists emptied, GrpTipTer hidden, the captions the steps change
// put back ("Desde " on LblFecini among them), the chosen order state blank.
// Typed texts, ticks, dates and the other lists stay.
void limpiarParametros(FrmReportes& f);

}  // namespace teskal::erp::reports
