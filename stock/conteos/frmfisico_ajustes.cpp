// The count form's menu commands: the recalculation of the differences and
// the adjustment vouchers.
#include <string>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/conteos/fisico_conteo.h"
#include "stock/conteos/frmfisico.h"

namespace teskal::stock {

using namespace forms;

void FRMFISICO::recalcular() {
  Grid& g = grid("TABMOV");
  recalcularDiferencias(conexion_, g, g.col());
}

void FRMFISICO::generarAjustes() {
  Ajuste a;
  if (!tiposDeAjuste(*this, a)) return;
  const Date d = datePicker("DTFecha").date();
  a.anio = d.year;
  a.mes = d.month;
  a.dia = d.day;
  bodega_ = bodegaElegida();
  a.bodega = std::stoll(bodega_);
  Grid& g = grid("TABMOV");
  for (int f = 1; f < g.rows(); ++f) {
    std::string cod = g.textMatrix(f, 1).substr(0, 20);
    cod.erase(cod.find_last_not_of(' ') + 1);
    a.filas.push_back({cod, g.value(f, 8).truncate(4), g.rowData(f)});
  }
  if (!ajustar(conexion_, a)) return;
  msgBox("El proceso ha finalizado", "Teskal - Valida Procesos", mb::kInformation);
}

}  // namespace teskal::stock
