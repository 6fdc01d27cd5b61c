#pragma once
// The report procedures of FrmReportes, registered by their system names
// ("REPORTE-MOV-AUXGEN"), and the dispatch of "Generar Informe": the chosen
// title's row of the dispatch table runs its procedure; a row whose procedure
// is not registered yet, or that has none, shows "Reporte en construcción".
//
// A report family registers its procedures once, before any form runs:
//
//   void registrarAuxiliares() {
//     reports::registrarReporte("REPORTE-MOV-AUXGEN", [](reports::FrmReportes& f) { ... });
//   }
#include <functional>
#include <string>
#include <string_view>

namespace teskal::erp::reports {

class FrmReportes;

using ProcedimientoReporte = std::function<void(FrmReportes&)>;

inline constexpr const char* kEnConstruccion = "Reporte en construcción";
inline constexpr const char* kTituloDespacho = "TeskalERP - Reportes";

// Registers (or replaces) the procedure of that name.
void registrarReporte(std::string nombre, ProcedimientoReporte procedimiento);
// Removes it again (tests).
void olvidarReporte(std::string_view nombre);
// Null when no procedure of that name is registered.
const ProcedimientoReporte* reporteRegistrado(std::string_view nombre);

// "Generar Informe": runs the report of the title clicked last, then blanks
// the master search's scratch fields.
void generarInforme(FrmReportes& f);

}  // namespace teskal::erp::reports
