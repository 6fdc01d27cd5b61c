// Changing a line of the purchase: a double click loads the grid row into the
// line boxes, CMDMOD (or End) writes it back over its work row, and the
// line's entries are taken out of the accounting table and added again. Moving in the grid shows
// the current line's product and warehouse names.
#include <optional>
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
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The line boxes, the grid columns they load from and the decimals kept.
struct Celda {
  const char* caja;
  int columna;
  int decimales;  // -1: text
};
constexpr Celda kCeldas[] = {{"TxtCod", 1, -1},   {"TxtTipo", 2, 0},     {"TxtSerie", 3, 0},
                             {"TxtLote", 4, 0},   {"TxtCantidad", 5, 3}, {"TxtCostoEx", 16, 2},
                             {"TxtCosUni", 6, 4}, {"TxtCodIva", 7, -1},  {"TxtPorIva", 8, 2},
                             {"TxtValor", 9, 4},  {"TxtPorDesc", 10, 3}, {"TxtValDesc", 11, 2},
                             {"TxtBod", 12, 0},   {"TxtConc", 13, -1}};

}  // namespace

void FRMCOMPRA::MOSTRAR_DATOS_DETALLE() {
  if (!bloqueoDetalle_) mostrarDetalleLinea(*this, conexion_, 14, 12);
}

void FRMCOMPRA::MOSTRAR_CAMPOS_ROW() {
  Grid& g = grid("TABMOV");
  const int fila = g.row() < g.rows() ? g.row() : 0;
  label("LblRow").setCaption(std::to_string(fila));
  label("LblRowEdit").setCaption(std::to_string(fila));
  if (fila <= 0) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
           mb::kCritical);
    g.setFocus();
    return;
  }
  for (const Celda& c : kCeldas) {
    if (c.decimales < 0)
      text(c.caja).setText(g.textMatrix(fila, c.columna));
    else
      text(c.caja).setValue(g.value(fila, c.columna).truncate(4).truncate(c.decimales));
  }
  // The row was accepted by the product check when it was added.
  codigoArt_ = records::Text<20>(g.textMatrix(fila, 1)).trimmed();
  codigoRevisado_ = codigoArt_;
  loteBarras_ = false;
  filaCambio_ = fila;
  modoCambioLinea(*this, true);
  label("LblIdDet").setCaption(std::to_string(g.value(fila, 14).abs().truncate(0).toInt64()));
  text("TxtCod").setFocus();
}

// The chosen line rewritten: its entries leave the preview first, then it is
// checked and its serials and lots picked again, then its work row, serial
// and lot rows go in one unit of work; the grid row and the new entries
// follow the commit. A change that stops puts the old entries back, so the
// preview and the totals are as they were.
void FRMCOMPRA::MODIFICAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = filaCambio_;
  if (fila < 1 || fila >= g.rows()) return;
  const std::int64_t idDet = g.value(fila, 14).abs().truncate(0).toInt64();
  const std::optional<Aporte> anterior = retirarAporte(idDet);
  TOTALIZAR_COMPROBANTE();
  Linea l;
  if (!DATOS_LINEA(true, l) || !SERIES_LOTES(true, l, idDet))
    return devolverAporte(idDet, anterior);
  valoresLinea(l);
  std::vector<data::Value> v = valoresFila(l);
  v.push_back(capturaId());
  v.push_back(idDet);
  const auto escribir = [&] {
    conexion_.execute(
        "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_bod = ?, tmp_cantidad = ?, "
        "tmp_cosuni = ?, tmp_total = ?, tmp_pordesc = ?, tmp_valdesc = ?, tmp_codiva = ?, "
        "tmp_poriva = ?, tmp_comenta = ?, tmp_inv = ?, tmp_ser = ?, tmp_lot = ?, "
        "tmp_costoex = ? WHERE tmp_id = ? AND tmp_id_det = ?",
        v);
    copiarSeleccion(capturaId(), idDet);
  };
  if (!reescribirLinea(conexion_, capturaId(), idDet, kTituloCambio, escribir,
                       [this] { descartarSeleccion(); }))
    return devolverAporte(idDet, anterior);
  tablaSer_.clear();
  tablaLot_.clear();
  ponerFila(fila, l, idDet, true);
  avisosCuentas(l);
  aportarFila(fila);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea(false);
  filaCambio_ = 0;
  salirCambioLinea(*this);
}

}  // namespace teskal::stock
