// The count form's menu commands: the recalculation of the differences and
// the adjustment vouchers.
#include <string>

#include "common/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/fisico_conteo.h"
#include "stock/frmfisico.h"

namespace teskal::stock {

using namespace forms;

// Hands the grid and its current column to recalcularConteo and lists the row numbers it returns;
// a database error is reported and ends the command before that list is looked at.
void FRMFISICO::recalcular() {
  Grid& g = grid("TABMOV");
  std::vector<int> fuera;
  {
    // The inner block ends the pointer's life before the box below opens; fuera is declared
    // outside so that it outlasts it.
    BusyPointer espera;
    try {
      fuera = recalcularConteo(conexion_, g, g.col());
    } catch (const data::DbError& e) {
      common::reportDbError("RECALCULO-DIFERENCIAS", e);
      return;
    }
  }
  if (fuera.empty()) return;
  std::string filas;
  // The separator goes before each number but the first: rows 3 and 7 read "3, 7".
  for (int f : fuera) filas += (filas.empty() ? "" : ", ") + std::to_string(f);
  msgBox("La diferencia excede el tamaño permitido (8 enteros) en las filas: " + filas +
             ". Esas filas no se recalcularon",
         "Teskal - Valida Información", mb::kCritical);
}

void FRMFISICO::generarAjustes() {
  constexpr const char* kTitulo = "Teskal - Valida Comprobantes de Inventario";
  const std::string ent = combo("CboCOMPENT").text();
  // A text of blanks alone counts as no choice, the same as an empty one.
  if (ent.find_first_not_of(' ') == std::string::npos) {
    msgBox("Debe seleccionar un comprobante para las entradas por Ajuste", kTitulo, mb::kCritical);
    return;
  }
  const std::string sal = combo("CboCOMPSAL").text();
  if (sal.find_first_not_of(' ') == std::string::npos) {
    msgBox("Debe seleccionar un comprobante para las Salidas por Ajuste", kTitulo, mb::kCritical);
    return;
  }
  // The code is the first five characters without trailing blanks, so "AJ   Entrada" gives "AJ";
  // leading blanks would stay.
  const auto codigo = [](const std::string& t) {
    std::string c = t.substr(0, 5);
    c.erase(c.find_last_not_of(' ') + 1);
    return c;
  };
  Ajuste a;
  a.tipoEntrada = codigo(ent);
  a.tipoSalida = codigo(sal);
  const Date d = datePicker("DTFecha").date();
  a.anio = d.year;
  a.mes = d.month;
  a.dia = d.day;
  bodega_ = bodegaElegida();
  a.bodega = std::stoll(bodega_);
  Grid& g = grid("TABMOV");
  // Row 0 holds the headings. Column 8 is cut, not rounded, to four decimals: 2.34567 goes as
  // 2.3456.
  for (int f = 1; f < g.rows(); ++f) {
    std::string cod = g.textMatrix(f, 1).substr(0, 20);
    cod.erase(cod.find_last_not_of(' ') + 1);
    a.filas.push_back({cod, g.value(f, 8).truncate(4), g.rowData(f)});
  }
  ResultadoAjuste r;
  {
    BusyPointer espera;
    r = generarAjuste(conexion_, a);
  }
  // Both refusals come back in the result, and either one returns before the closing message.
  if (r.yaGenerado) {
    msgBox("Ya se generaron los comprobantes de ajuste de este conteo", kTitulo, mb::kCritical);
    return;
  }
  if (r.error) {
    common::reportDbError(r.fase, *r.error);
    return;
  }
  msgBox("El proceso ha finalizado", "Teskal - Valida Procesos", mb::kInformation);
}

}  // namespace teskal::stock
