// The posting of the production entry: the form's checks, the one unit of
// work that legalises the order (grabar_edp.h), then the form's close.
#include <optional>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/comprobantes_produccion.h"
#include "plant/frmedp.h"
#include "plant/grabar_edp.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

// Copies the form's choices and the ticked rows into one EntradaProduccion and posts it in a
// single call. Any refusal or failure returns with the form still open, so the user can correct it
// and save again.
void FRMEDP::GENERAR_MOVIMIENTO_INVENTARIOS() {
  const auto rechazar = [&](const char* mensaje, const char* control) {
    msgBox(mensaje, kTituloEntrada, mb::kCritical);
    this->control(control).setFocus();
  };
  const auto elegidos = comprobantesElegidos(*this);
  if (!elegidos) return;
  EntradaProduccion e;
  e.tipoEntrada = elegidos->tipoEntrada;
  e.bodegaProductos = elegidos->bodegaEntrada;
  e.tipoSalida = elegidos->tipoSalida;
  e.bodegaMaterias = elegidos->bodegaSalida;
  const auto& tab = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r) {
    // Column 5 holds the tick, "-1" when set. The quantity is not tested here, so a row ticked by
    // hand with 0 is posted as a zero line.
    if (common::sinBlancosFinales(tab.textMatrix(r, 5)) != "-1") continue;
    e.productos.push_back({.fila = r,
                           .codigo = common::sinBlancosFinales(tab.textMatrix(r, 1)),
                           .cantidad = tab.value(r, 4),
                           .costo = tab.value(r, 7)});
  }
  if (e.productos.empty() || ordenId_ == 0)
    return rechazar(
        "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
        "primas",
        "TABMOV");

  e.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  e.usuario = linkageUsuario().usuario.trimmed();
  e.ordenId = ordenId_;
  // The order's year is kept apart from the posting date: an order of 2024 posted on 2025-03-18 is
  // marked in the 2024 tables, its vouchers written in those of 2025.
  e.ordenAno = anoOrden_;
  e.ordenTipo = tipoOrden_;
  e.ordenNumero = numeroOrden_;
  e.fecha = fechaDelSelector();
  e.concepto = text("TxtConcepto").text();

  std::optional<std::string> cambiada;  // the order changed under the entry: why
  if (!grabarProduccion(pasoFalla_, [&] {
        try {
          grabarEntradaProduccion(conexion_, e, pasoFalla_);
        } catch (const OrdenCambiada& x) {
          // Caught inside the lambda so that grabarProduccion sees a normal end and the reason is
          // shown below, not as a database failure.
          cambiada = x.what();
        }
      }))
    return;
  if (cambiada) {
    msgBox(*cambiada, kTituloEntrada, mb::kCritical);
    // The list shows again only what is still to legalise.
    CARGAR_CBOODP();
    MOSTRAR_ORDENPRODUCCION();
    return;
  }
  // With the id at 0, another call would stop at the check above.
  ordenId_ = 0;
  close();
}

}  // namespace teskal::plant
