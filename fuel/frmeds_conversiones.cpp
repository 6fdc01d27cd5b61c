// The imported sales made invoices ("Factura de Venta"), inventory issues
// ("Salida de Inventario") or delivery notes ("Remisión a Cliente"): each
// selected sale its own unit, so a refused or failed one changes nothing and
// the run goes on with the next.
#include <string>

#include "common/session/session_records.h"
#include "fuel/frmeds.h"
#include "platform/data/db_error.h"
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
  int convertidas = 0, rechazadas = 0;
  std::string lista;
  for (const int r : g.selectedRows()) {
    if (r <= 0 || r >= g.rows()) continue;
    const std::uint64_t venta = presentarFila(r);
    std::string motivo, paso;
    try {
      convertirVenta(conexion_, empresa_, usuario, venta, c, paso);
      g.setValue(r, 13, Decimal(1));
      ++convertidas;
    } catch (const VentaRechazada& e) {
      motivo = e.what();
    } catch (const data::DbError& e) {
      motivo = "Error de la base de datos en " + paso + ": " + e.description();
    }
    if (!motivo.empty()) {
      ++rechazadas;
      lista.append("\n").append(std::to_string(venta)).append(": ").append(motivo);
    }
  }
  label("lblLotes").setVisible(false);
  label("lblConteo").setVisible(false);
  finEstado();
  // A run that converted every sale says nothing; refused ones are told.
  if (rechazadas == 0) return;
  std::string cierre = "Ventas convertidas: ";
  cierre.append(std::to_string(convertidas)).append("\nVentas rechazadas: ");
  cierre.append(std::to_string(rechazadas)).append(lista);
  msgBox(cierre, "TeskalERP Valida Proceso", mb::kExclamation);
}

}  // namespace teskal::fuel
