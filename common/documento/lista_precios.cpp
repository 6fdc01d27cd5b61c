/*
 * Lays out the grid for a product's six sale prices and reads those prices from the product
 * master. The two functions do not call each other: the grid is left with its price column empty,
 * and element n - 1 of the array read matches grid row n.
 */
#include "common/documento/lista_precios.h"

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::common::lista_precios {

using namespace forms;

void controles(Form& f, const char* formato) {
  f.add<Label>("CmStatic1", {12, 12, 70, 16}).setCaption("Producto");
  f.add<Label>("TxtCodProd", {84, 12, 200, 16});
  f.add<Label>("LblSeries", {12, 36, 100, 16}).setCaption("Precios");
  auto& g = f.add<Grid>("VsFlexlp", {12, 56, 270, 170});
  g.setToolTip("Seleccione el precio a aplicar");
  g.setCols(3);
  g.setRows(7);
  g.setFixedRows(1);
  const struct {
    const char* titulo;
    int ancho;
  } columnas[] = {{"No.", 375}, {"Lista", 1500}, {"Precio de Venta", 1500}};
  for (int c = 0; c < 3; ++c) {
    g.setHeader(c, columnas[c].titulo);
    g.setColWidth(c, columnas[c].ancho);
  }
  g.setColFormat(2, formato);
  g.setColAlignment(2, Align::Right);
  // Row 0 is the fixed header, so the lists run from row 1 to row 6, the last of the seven rows
  // set above.
  for (int n = 1; n <= 6; ++n) {
    g.setTextMatrix(n, 0, std::to_string(n));
    g.setTextMatrix(n, 1, "Precio " + std::to_string(n));
  }
}

std::optional<std::array<Decimal, 6>> leer(data::Connection& conexion,
                                           const std::string& producto) {
  data::Recordset rs(conexion,
                     "SELECT art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, "
                     "art_pre_vta5, art_pre_vta6 FROM mae_productos WHERE empresa = ? AND "
                     "art_codigo = ?",
                     {linkageEmpresa().codigo.value(), producto});
  if (rs.eof()) return std::nullopt;
  std::array<Decimal, 6> precios{};
  // The columns count from 1 and the array from 0. The sign goes first and the rest is cut, not
  // rounded: -12.349 gives 12.34.
  for (int n = 1; n <= 6; ++n)
    precios[n - 1] = rs["art_pre_vta" + std::to_string(n)].decimal().abs().truncate(2);
  return precios;
}

}  // namespace teskal::common::lista_precios
