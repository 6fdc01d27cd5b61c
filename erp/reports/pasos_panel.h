#pragma once
// The panel steps of FrmReportes that the title rows name. Each step is
// registered in the report core under every name the system gives it
// (HABILITAR-FECHAS, HABILITA-FECHAS and FILTRO-FECHAS are one step), where
// the form finds it (reporting/registro_reportes.h: pasoPanel). A step
// enables what its filter needs, paints it white and, for a list, fills it;
// it never disables anything: the reset that starts every click did that.
#include "reporting/registro_reportes.h"

namespace teskal::erp::reports {

class FrmReportes;

using namespace reporting;

// Registers this form's steps in the core (again: the same steps).
void registrarPasosPanel();

// LIMPIAR-PARAMETROS: every group and control of the panel disabled, inputs
// grey, four lists emptied, GrpTipTer hidden, the captions the steps change
// put back ("Desde " on LblFecini among them), the chosen order state blank.
// Typed texts, ticks, dates and the other lists stay.
void limpiarParametros(FrmReportes& f);

}  // namespace teskal::erp::reports
