#pragma once
// The report families of the reports form, each in a folder of its own under
// erp/reports/ (auxiliares/, movimientos/ ...). A family publishes one
// registration function that adds its title rows and registers its
// procedures by name in the report core; the list below is the only place
// that names it.

namespace teskal::erp::reports {

// Registers the form's own title rows and panel steps, then every report
// family (idempotent: a name registered again replaces the procedure, so a
// test that replaced one puts the real ones back; a title already there
// keeps its row).
void registrarFamiliasReportes();

}  // namespace teskal::erp::reports
