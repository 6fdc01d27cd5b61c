// The corrections of the imported sales before they become documents: the
// customer ("Cambiar ID Tercero", asked with FRMPIDENIT) and the date
// ("Cambiar Fecha", asked with FRMPIDEFECHA, the day at 23:59:59), and the
// payment forms of the current sale (FRMPIDEPAGO). One statement per sale,
// each committed on its own; a sale no longer there changes nothing. A
// failure is told under the desk's method text, which the run does not set;
// one the server did not answer ends the run, any other lets it go on. The
// id is not looked up among the third parties and a sale that already has a
// document of the system is changed too (only eds_sales_cab changes).
#include <cstddef>
#include <string>

#include "common/forms/db_error_message.h"
#include "fuel/frmeds.h"
#include "fuel/frmpide.h"
#include "fuel/frmpidepago.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr const char* kTituloValida = "TeskalERP Valida Proceso";

bool confirmado() {
  return msgBox("Está seguro de ejecutar el proceso", kTituloValida, mb::kYesNo | mb::kQuestion) ==
         mb::kYes;
}

}  // namespace

void FRMEDS::cambiarTercero() {
  linkagePideNit().nit = 0;
  if (const OpenResult r = call("FRMPIDENIT"); !r) {
    msgBox(r.message, "TeskalERP - Valida Comando", mb::kCritical);
    return;
  }
  const auto nit = static_cast<std::int64_t>(linkagePideNit().nit.value());
  if (nit == 0) {
    msgBox("El ID del tercero debe ser diferente de 0", kTituloValida, mb::kCritical);
    return;
  }
  if (!confirmado()) return;
  corregirVentas("Cambiando Tercero en Comprobantes",
                 "UPDATE eds_sales_cab SET customer_document = ? WHERE empresa = ? AND id = ?",
                 nit);
}

void FRMEDS::cambiarFecha() {
  if (const OpenResult r = call("FRMPIDEFECHA"); !r) {
    msgBox(r.message, "TeskalERP - Valida Comando", mb::kCritical);
    return;
  }
  const std::string fecha = linkagePideFecha().fecha.str();
  if (!confirmado()) return;
  corregirVentas(
      "Cambiando Fecha en Comprobantes",
      "UPDATE eds_sales_cab SET date_sale = ? WHERE empresa = ? AND id = ?",
      fecha.substr(0, 4) + "-" + fecha.substr(5, 2) + "-" + fecha.substr(8, 2) + " 23:59:59");
}

void FRMEDS::formaPago() {
  // Only a sale's row: the header row holds the titles.
  const auto& g = grid("TABMOV");
  if (g.row() <= 0 || g.row() >= g.rows()) return;
  linkageFormaPago().venta = catorceDigitos(g.value(g.row(), 0).toInt64());
  if (const OpenResult r = call("FRMPIDEPAGO"); !r)
    msgBox(r.message, "TeskalERP - Valida Comando", mb::kCritical);
}

void FRMEDS::corregirVentas(const char* estadoTexto, const std::string& cambio,
                            const data::Value& valor) {
  auto& g = grid("TABMOV");
  estado(estadoTexto);
  const auto filas = g.selectedRows();
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const int r = filas[i];
    const std::uint64_t venta = presentarFila(r);
    try {
      conexion_.execute(cambio, {valor, empresa_, venta});
    } catch (const data::DbError& e) {
      common::reportDbError(metodo_, e);
      if (e.isClientKind()) return;  // the labels shown stay; nothing is listed again
    }
    g.setValue(r, 13, Decimal(1));
    // Hidden after the last row only: with none selected, labels an earlier
    // run left on screen stay.
    if (i + 1 == filas.size()) {
      label("lblLotes").setVisible(false);
      label("lblConteo").setVisible(false);
    }
  }
  MOSTRAR_Teskal_SALES();
  finEstado();
}

}  // namespace teskal::fuel
