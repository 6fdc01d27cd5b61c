/*
 * Lets the user pick one of a product's six sale prices; the choice goes back to the caller
 * through the shared record lkListaPrecios. Opening takes the product code from that record, fills
 * the grid from mae_productos and answers with list 1 at once. Later row changes overwrite the
 * answer, so closing the form merely keeps the last row selected.
 */
#include "sales/frmlistaprecios_venta.h"

#include <string>

#include "common/capture_records.h"
#include "common/db_error_message.h"
#include "common/session_records.h"
#include "common/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/frmfactura_records.h"

namespace teskal::sales {

using namespace forms;

FRMLISTAPRECIOSVENTA::FRMLISTAPRECIOSVENTA() : Form("frmlistaprecios") {
  setCaption("Lista de Precios Producto");
  setSize(300, 260);
  setResizable(false);
  add<Label>("CmStatic1", {12, 12, 70, 16}).setCaption("Producto");
  add<Label>("TxtCodProd", {84, 12, 200, 16});
  add<Label>("LblSeries", {12, 36, 100, 16}).setCaption("Precios");
  auto& g = add<Grid>("VsFlexlp", {12, 56, 270, 170});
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
  g.setColFormat(2, "#,###.##");
  g.setColAlignment(2, Align::Right);
  on(Event::Opened, &FRMLISTAPRECIOSVENTA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("VsFlexlp", Event::RowColChange, [this] { responder(grid("VsFlexlp").row()); });
  on("VsFlexlp", Event::DblClick, [this] { close(); });
}

// A product not found leaves its prices at 0: list 1 at 0 is the answer.
void FRMLISTAPRECIOSVENTA::abrir() {
  auto& lp = lkListaPrecios();
  label("TxtCodProd").setCaption(lp.producto.trimmed());
  auto& g = grid("VsFlexlp");
  for (int n = 1; n <= 6; ++n) {
    g.setTextMatrix(n, 0, std::to_string(n));
    g.setTextMatrix(n, 1, "Precio " + std::to_string(n));
    // Each row starts at zero, so a missing product or a failed read still leaves six rows to
    // answer from.
    g.setValue(n, 2, Decimal());
  }
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(
        conexion_,
        "SELECT art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, "
        "art_pre_vta5, art_pre_vta6 FROM mae_productos WHERE empresa = ? AND "
        "art_codigo = ?",
        {static_cast<long long>(linkageEmpresa().codigo.value()), lp.producto.trimmed()});
    for (; !rs.eof(); rs.moveNext())
      for (int n = 1; n <= 6; ++n) {
        // The sign is dropped and decimals beyond the second are cut, not rounded: -12.349 is
        // shown as 12.34.
        Decimal precio = rs["art_pre_vta" + std::to_string(n)].decimal().abs().truncate(2);
        // Only an exact N blanks list 5 or 6, and it does so by showing zero; the row can still be
        // chosen.
        if ((n == 5 && lkPermisoPrecios().precio5.str() == "N") ||
            (n == 6 && lkPermisoPrecios().precio6.str() == "N"))
          precio = Decimal();
        g.setValue(n, 2, precio);
      }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Precios", e);
  }
  // Placed after the catch so the caller's record gets list 1 even when the read failed.
  responder(1);
}

void FRMLISTAPRECIOSVENTA::responder(int fila) {
  // Row 0 is the header; a row outside 1 to 6 leaves the previous answer as it was.
  if (fila < 1 || fila > 6) return;
  auto& lp = lkListaPrecios();
  lp.lista = static_cast<unsigned>(fila);
  common::detail::setImplied(lp.precio, grid("VsFlexlp").value(fila, 2), 2);
}

}  // namespace teskal::sales
