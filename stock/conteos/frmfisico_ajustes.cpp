// The count form's menu commands: the recalculation of the differences and
// the adjustment vouchers.
#include <cstdio>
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
  // The entry voucher takes the date picker and the warehouse combo and
  // holds them as the count's; the issue voucher takes the held ones, the
  // controls' only when an entry row comes before its first row.
  const Date d = datePicker("DTFecha").date();
  a.entrada = {.anio = d.year, .mes = d.month, .dia = d.day, .bodega = std::stoll(bodegaElegida())};
  Ajuste::Conteo tenido = a.entrada;
  if (fechaConteo_.size() >= 10 && !bodega_.empty())
    tenido = {.anio = std::stoi(fechaConteo_.substr(0, 4)),
              .mes = std::stoi(fechaConteo_.substr(5, 2)),
              .dia = std::stoi(fechaConteo_.substr(8, 2)),
              .bodega = std::stoll(bodega_)};
  a.salidaPrimeros = true;
  Grid& g = grid("TABMOV");
  bool entra = false, sale = false;
  for (int f = 1; f < g.rows(); ++f) {
    std::string cod = g.textMatrix(f, 1).substr(0, 20);
    cod.erase(cod.find_last_not_of(' ') + 1);
    const Decimal dif = g.value(f, 8).truncate(4);
    if (dif.isNegative() && !sale) {
      sale = true;
      a.salida = entra ? a.entrada : tenido;
    } else if (!dif.isZero() && !dif.isNegative()) {
      entra = true;
    }
    a.filas.push_back({cod, dif, g.rowData(f)});
  }
  if (entra) {
    char t[16];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", d.year, d.month, d.day);
    fechaConteo_ = t;
    bodega_ = bodegaElegida();
  }
  if (!ajustar(conexion_, a)) return;
  msgBox("El proceso ha finalizado", "Teskal - Valida Procesos", mb::kInformation);
}

}  // namespace teskal::stock
