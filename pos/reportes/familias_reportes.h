#pragma once

namespace teskal::pos::reportes {

// Registers the form's own title rows and steps, then every report family's
// procedures and rows, in the report core. Once before the form is used;
// tests that replace a procedure call it again to put the real ones back.
void registrarFamiliasReportes();

}  // namespace teskal::pos::reportes
