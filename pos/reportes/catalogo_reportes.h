#pragma once
// The reports form's data: the tree of groups and titles, the dispatch rows
// of "Generar Informe" (button and menu), and the title rows and panel steps
// registered in the report core. A report family adds its procedures by name
// (reporting::registrarReporte) and, where a title needs a panel, its rows.
#include <string>
#include <vector>

#include "platform/records/fields.h"

namespace teskal::pos::reportes {

inline constexpr const char* kEnConstruccion = "Reporte en construcción";
inline constexpr const char* kTituloDespacho = "TeskalPOS - Reportes";
inline constexpr const char* kInformeFiscal = "Comprobante Informe Diario Fiscal";
inline constexpr const char* kInformeUtilidad = "Utilidad en Ventas por Referencia";
inline constexpr const char* kInformeLegalizacion = "Legalizacion bodegas provisionales";
inline constexpr const char* kInformeMaximos = "Productos sobre saldo Máximo";
inline constexpr const char* kInformeMinimos = "Productos bajo saldo Mínimo";
inline constexpr const char* kInformeLotes = "Vencimiento de Lotes";

struct GrupoArbol {
  const char* nombre;
  std::vector<const char*> titulos;
  // Sub-family nodes, shown before the group's own titles ("Control de
  // Efectivos" over "Cierre de Caja").
  std::vector<GrupoArbol> subfamilias = {};
};
// In tree order; a node's key is "G<n>" for a group, "G<n>.T<k>" for a title,
// "G<n>.S<m>" for a sub-family and "G<n>.S<m>.T<k>" for its titles.
const std::vector<GrupoArbol>& arbolReportes();

// Per title, the report procedure's name (none: "Reporte en construcción")
// and whether the menu's "Generar Informe" runs it too.
struct FilaDespacho {
  const char* titulo;
  const char* procedimiento;
  bool menu;
};
const std::vector<FilaDespacho>& filasDespacho();
// The first row whose title is the text given, over its first 100 characters.
const FilaDespacho* filaDeDespacho(const records::Text<100>& titulo);

// The form's own title rows and panel steps, into the core's registries.
void registrarFilasCatalogo();

}  // namespace teskal::pos::reportes
