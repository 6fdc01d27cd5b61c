// The imported sales made invoices ("Factura de Venta"), inventory issues
// ("Salida de Inventario") or delivery notes ("Remisión a Cliente"): each
// selected sale its own unit, so a refused or failed one changes nothing.
// A refusal or a failure is told as a database failure under the desk's
// method text, which the run leaves as it was: one the server did not answer
// ends the run, any other lets it go on with the next sale.
#include <cstddef>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "fuel/frmeds.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::fuel {

using namespace forms;

void FRMEDS::convertirVentas(Conversion c, const char* estadoTexto) {
  if (msgBox("Está seguro de ejecutar el proceso", "TeskalERP Valida Proceso",
             mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  auto& g = grid("TABMOV");
  estado(estadoTexto);
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const auto filas = g.selectedRows();
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const int r = filas[i];
    const std::uint64_t venta = presentarFila(r);
    std::string paso;  // the service's own step; the desk names its method text
    try {
      convertirVenta(conexion_, empresa_, usuario, venta, c, paso);
      // Only a sale that became its document is marked sent.
      g.setValue(r, 13, Decimal(1));
    } catch (const VentaRechazada& e) {
      msgBox(
          "Se generó error en el Método " + data::fitText(metodo_, 20) + "-  Error Id. " + e.what(),
          common::kTituloBaseDatos, mb::kCritical);
    } catch (const data::DbError& e) {
      common::reportDbError(metodo_, e);
      if (e.isClientKind()) return;  // the labels shown stay; the other sales are not sent
    }
    // Hidden after the last row only: with none selected, labels an earlier
    // run left on screen stay.
    if (i + 1 == filas.size()) {
      label("lblLotes").setVisible(false);
      label("lblConteo").setVisible(false);
    }
  }
  finEstado();
}

}  // namespace teskal::fuel
