// The corrections of the imported sales before they become documents: the
// customer ("Cambiar ID Tercero", asked with FRMPIDENIT) and the date
// ("Cambiar Fecha", asked with FRMPIDEFECHA, the day at 23:59:59), and the
// payment forms of the current sale (FRMPIDEPAGO). Each sale
// is its own unit, locked first: a sale no longer there is refused and
// listed, and the run goes on with the next one. The id
// is not looked up among the third parties and a sale that already has a
// document of the system is changed too (only eds_sales_cab changes).
#include <string>

#include "common/forms/db_error_message.h"
#include "fuel/frmeds.h"
#include "fuel/frmpide.h"
#include "fuel/frmpidepago.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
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

// A yyyy/mm/dd text naming a day of the calendar.
bool fechaExiste(const std::string& t) {
  int a = 0, m = 0, d = 0;
  char s1 = 0, s2 = 0;
  if (t.size() != 10 || std::sscanf(t.c_str(), "%4d%c%2d%c%2d", &a, &s1, &m, &s2, &d) != 5)
    return false;
  return s1 == '/' && s2 == '/' && a >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(a, m);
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
  if (!fechaExiste(fecha)) {
    msgBox("La fecha " + fecha + " no existe", kTituloValida, mb::kCritical);
    return;
  }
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
  std::string rechazadas;
  for (const int r : g.selectedRows()) {
    if (r <= 0 || r >= g.rows()) continue;
    const std::uint64_t venta = presentarFila(r);
    std::string motivo;
    try {
      data::Transaction tx(conexion_);
      data::Recordset s(conexion_,
                        "SELECT id FROM eds_sales_cab WHERE empresa = ? AND id = ? FOR UPDATE",
                        {empresa_, venta});
      if (s.eof()) {
        motivo = "La venta ya no existe";
      } else {
        s.close();
        if (conexion_.execute(cambio, {valor, empresa_, venta}) == 0)
          motivo = "La venta ya no existe";
        else
          tx.commit();
      }
    } catch (const data::DbError& e) {
      motivo = std::string("Error de la base de datos: ") + e.what();
    }
    if (!motivo.empty()) rechazadas += "\n" + std::to_string(venta) + ": " + motivo;
  }
  label("lblLotes").setVisible(false);
  label("lblConteo").setVisible(false);
  MOSTRAR_Teskal_SALES();
  finEstado();
  if (!rechazadas.empty())
    msgBox("Ventas no cambiadas:" + rechazadas, kTituloValida, mb::kExclamation);
}

}  // namespace teskal::fuel
