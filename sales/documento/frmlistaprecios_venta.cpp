/*
 * Fills a six-row price grid for one product when the form opens, and keeps the record behind
 * lkListaPrecios in step with the selected row. The prices are read once over a connection that
 * stays open until the form closes. From then on no query is needed, because each row change
 * copies the row number and its price from the grid.
 */
#include "sales/documento/frmlistaprecios_venta.h"

#include <string>

#include "common/documento/lista_precios.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

FRMLISTAPRECIOSVENTA::FRMLISTAPRECIOSVENTA() : Form("frmlistaprecios") {
  setCaption("Lista de Precios Producto");
  setSize(300, 260);
  setResizable(false);
  common::lista_precios::controles(*this, "#,###.##");
  on(Event::Opened, &FRMLISTAPRECIOSVENTA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("VsFlexlp", Event::RowColChange, [this] { responder(grid("VsFlexlp").row()); });
  on("VsFlexlp", Event::DblClick, [this] { close(); });
}

// A product not found leaves its price column empty: list 1 at 0 is the
// answer.
void FRMLISTAPRECIOSVENTA::abrir() {
  auto& lp = lkListaPrecios();
  label("TxtCodProd").setCaption(lp.producto.trimmed());
  auto& g = grid("VsFlexlp");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    if (const auto precios = common::lista_precios::leer(conexion_, lp.producto.trimmed()))
      for (int n = 1; n <= 6; ++n) {
        // Only an exact N withholds the price; a blank permission shows it. A withheld row holds
        // 0, which is also what responder hands back.
        const bool negado = (n == 5 && lkPermisoPrecios().precio5.str() == "N") ||
                            (n == 6 && lkPermisoPrecios().precio6.str() == "N");
        g.setValue(n, 2, negado ? Decimal() : (*precios)[n - 1]);
      }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Precios", e);
  }
  // Runs after a failed read too, so the record gets list 1 with whatever row 1 holds.
  responder(1);
}

void FRMLISTAPRECIOSVENTA::responder(int fila) {
  // A row outside 1 to 6 is no list and leaves the previous answer standing.
  if (fila < 1 || fila > 6) return;
  auto& lp = lkListaPrecios();
  lp.lista = static_cast<unsigned>(fila);
  common::detail::setImplied(lp.precio, grid("VsFlexlp").value(fila, 2), 2);
}

}  // namespace teskal::sales
