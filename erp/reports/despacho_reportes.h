#pragma once
// The dispatch of "Generar Informe": the chosen title's row of the dispatch
// table runs its procedure, registered by name in the report core
// (reporting/registro_reportes.h); a row whose procedure is not registered
// yet, or that has none, shows "Reporte en construcción".
//
// A report family registers its procedures once, before any form runs:
//
//   void registrarAuxiliares() {
//     reports::registrarReporte("REPORTE-MOV-AUXGEN", [](reports::FrmReportes& f) { ... });
//   }
#include <functional>
#include <string>

#include "reporting/registro_reportes.h"

namespace teskal::erp::reports {

class FrmReportes;

using namespace reporting;

inline constexpr const char* kEnConstruccion = "Reporte en construcción";
inline constexpr const char* kTituloDespacho = "TeskalERP - Reportes";

// Registers a procedure of this program's reports form in the core.
void registrarReporte(std::string nombre, std::function<void(FrmReportes&)> procedimiento);

// "Generar Informe": runs the report of the title clicked last, then blanks
// the master search's scratch fields.
void generarInforme(FrmReportes& f);

}  // namespace teskal::erp::reports
