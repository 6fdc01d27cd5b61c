#pragma once
// The report catalogue of FrmReportes as data: the tree (families,
// sub-families and titles with the rights and company conditions that guard
// them), the title rows (what the panel enables for a title) and the
// dispatch rows (the report procedure each title runs). The form reads these
// tables; nothing here touches a control.
#include <vector>

#include "reporting/registro_reportes.h"

namespace teskal::erp::reports {

using namespace reporting;

// A condition on the company of the session.
enum class Condicion {
  Ninguna,
  Niif,        // the accounting framework is "NIIF"
  Quorvantis,  // company kind, compared in full and case-sensitively
  Zaraveva,
};

struct TituloArbol {
  const char* texto;
  Condicion condicion = Condicion::Ninguna;
};

struct SubfamiliaArbol {
  const char* texto;
  const char* opcion;  // second option id, under the family's first
  Condicion condicion;
  std::vector<TituloArbol> titulos;
};

struct FamiliaArbol {
  const char* texto;
  const char* opcion;         // first option id; null: always shown
  const char* opcionTitulos;  // second option id guarding the titles as a group; null: none
  Condicion condicion;
  // Shown only when the family before it was shown.
  bool trasLaAnterior;
  // Its titles take the family pictures (1, 2, 4) instead of 3, 3, 3.
  bool titulosComoFamilia;
  std::vector<TituloArbol> titulos;
  std::vector<SubfamiliaArbol> subfamilias;
};

const std::vector<FamiliaArbol>& arbolReportes();

// Adds the catalogue's own title rows (the master-data and ledger movement
// titles) to the report core's, where the panel finds them
// (reporting/registro_reportes.h: filaDeTitulo); the families add theirs
// after these.
void registrarFilasCatalogo();

// What "Generar Informe" does for a title: run the report procedure of that
// name, or, with no procedure, show "Reporte en construcción".
struct FilaDespacho {
  const char* titulo;
  const char* procedimiento;  // null: the construction message
};
const std::vector<FilaDespacho>& filasDespacho();

}  // namespace teskal::erp::reports
