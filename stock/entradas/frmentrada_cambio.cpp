// Showing, changing and removing a line of the receipt: moving in the grid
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
#include "stock/entradas/frmentrada.h"

namespace teskal::stock {

using namespace forms;

// No row to load is told under the loading's own title; the change's
// messages carry the inventory one.
void FRMENTRADA::MOSTRAR_CAMPOS_ROW() {
  const int fila = cargarCambio("Teskal - Valida Modificación de Registros", 6, 7);
  if (fila != 0) entrarCambioLinea(*this, fila);
}

// The receipt's line takes its product, quantity, cost, value, comment,
// warehouse and kinds again.
void FRMENTRADA::MODIFICAR_REGISTRO() {
  Linea l;
  modificarLinea(
      [&](std::int64_t idDet) {
        if (!DATOS_LINEA(true, l) || !SERIES_LOTES(true, l, idDet)) return false;
        valoresLinea(l);
        return true;
      },
      [&](std::int64_t tmpId, std::int64_t idDet) {
        conexion_.execute(
            "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_cantidad = ?, tmp_cosuni = ?, "
            "tmp_total = ?, tmp_comenta = ?, tmp_bod = ?, tmp_inv = ?, tmp_ser = ?, tmp_lot = ? "
            "WHERE tmp_id = ? AND tmp_id_det = ?",
            {l.codigo, l.cantidad.toString(), l.unitario.toString(), l.valor.toString(), l.comenta,
             l.bodega, l.tipo, l.serie, l.lote, tmpId, idDet});
      },
      [&](int fila, std::int64_t idDet) { ponerFila(fila, l, idDet); }, l.valor, l.codigo);
}

}  // namespace teskal::stock
