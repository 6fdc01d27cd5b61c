#pragma once
// The account annexes of PanelInformes ("Informes de Movimiento Contable"):
// per account and value of one dimension of the lines (third party, branch,
// cost centre, project) the opening balance, the period's debits and credits
// and the closing balance, grouped by the value then the account, or by the
// account then the value. One routine, sp_reporte_anexos, reads the ledger
// by its one rule set; eight members differ in their dimension, layout,
// sections and templates.
#include <string>
#include <vector>

#include "reporting/tesoreria/tesoreria.h"

namespace teskal::reporting {

struct MiembroAnexo {
  const char* procedimiento;  // REPORTE-MOV-ANX...
  const char* dimension;      // 'ter', 'suc', 'cen', 'proy'
  bool dimensionPrimero;      // groups by the value, lines by account
  const char* seccion;        // the value's section word: "tercero", "sucursal" ...
  const char* plantilla;      // CTBANX...; "E" added for the exportable layout
  const char* lista;          // the value's list read when the value comes first, or nullptr
  bool terceros = false;      // filters by the third parties typed in TxtTer
};

const std::vector<MiembroAnexo>& miembrosAnexo();

// Runs one member; true when the report program was started.
bool reporteAnexo(PanelInformes& f, const MiembroAnexo& m);

// 23 characters: a third party's id grouped by commas, 0 as "0".
std::string idAnexo(std::int64_t id);

// Registers the members' procedures.
void registrarAnexos();

}  // namespace teskal::reporting
