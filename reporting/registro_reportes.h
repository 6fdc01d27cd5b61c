#pragma once
// The report procedures, registered by their system names
// ("REPORTE-MOV-AUXGEN") by the report families before any panel runs, and
// found again by the panel's dispatch. One registry for the whole program.
#include <functional>
#include <string>
#include <string_view>

namespace teskal::reporting {

class PanelInformes;

using ProcedimientoReporte = std::function<void(PanelInformes&)>;

// Registers (or replaces) the procedure of that name.
void registrarReporte(std::string nombre, ProcedimientoReporte procedimiento);
// Removes it again (tests).
void olvidarReporte(std::string_view nombre);
// Null when no procedure of that name is registered.
const ProcedimientoReporte* reporteRegistrado(std::string_view nombre);

}  // namespace teskal::reporting
