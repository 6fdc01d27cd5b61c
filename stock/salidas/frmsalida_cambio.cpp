// Showing, changing and removing a line of the issue: moving in the grid
// shows the line's product and warehouse names, a double click loads it into
// the line boxes, CMDMOD (or End) writes it back over its work row, and
// CMDRET removes it; the preview and the totals follow every change.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/salidas/frmsalida.h"

namespace teskal::stock {

using namespace forms;

void FRMSALIDA::MOSTRAR_CAMPOS_ROW() {
  const int fila = filaParaCambio(*this, "Teskal - Valida Modificación de Registros");
  if (fila == 0) return;
  const Grid& g = grid("TABMOV");
  cargarLineaMovimiento(*this, fila);
  text("TxtCosUni").setValue(g.value(fila, consigna_ ? 11 : 7).abs().truncate(2));
  text("TxtValor").setValue(g.value(fila, consigna_ ? 12 : 8).truncate(2));
  text("TxtValUni").setValue(g.value(fila, 7).abs().truncate(2));
  text("TxtTotalVen").setValue(g.value(fila, 8).abs().truncate(2));
  // The row was accepted by the product check when it was added.
  codigoArt_ = records::Text<20>(g.textMatrix(fila, 1)).trimmed();
  filaCambio_ = fila;
  entrarCambioLinea(*this, fila);
}

// The line under change rewritten: checked, its serials and lots picked
// again, then its work row, serial and lot rows in one transaction; the grid
// row and the preview follow the commit. A refused change leaves all as it
// was and the line in change.
void FRMSALIDA::MODIFICAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = filaCambio_;
  if (fila < 1 || fila >= g.rows()) return;
  Linea l;
  if (!DATOS_LINEA(true, l)) return;
  const std::int64_t idDet = numeroEntero(label("LblIdDet").caption());
  if (!SERIES_LOTES(true, l, idDet)) return;
  const std::int64_t tmpId = capturaId();
  const auto escribir = [&] {
    conexion_.execute(
        "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_cantidad = ?, tmp_cosuni = ?, "
        "tmp_total = ?, tmp_valoru = ?, tmp_valort = ?, tmp_poriva = ?, tmp_comenta = ?, "
        "tmp_bod = ?, tmp_inv = ?, tmp_ser = ?, tmp_lot = ? WHERE tmp_id = ? AND "
        "tmp_id_det = ?",
        {l.codigo, l.cantidad.toString(), l.unitario.toString(), l.valor.toString(),
         l.valUni.toString(), l.valVenta.toString(), l.porIva.toString(), l.comenta, l.bodega,
         l.tipo, l.serie, l.lote, tmpId, idDet});
    copiarSeleccion(tmpId, idDet);
  };
  if (!reescribirLinea(conexion_, tmpId, idDet, kTituloCambio, escribir,
                       [this] { descartarSeleccion(); }))
    return;
  ponerFila(fila, l, idDet);
  cambioGrabado(fila, l.valor, l.codigo);
}

}  // namespace teskal::stock
