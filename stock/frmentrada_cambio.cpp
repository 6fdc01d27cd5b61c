// Showing, changing and removing a line of the receipt: moving in the grid
// shows the line's product and warehouse names, a double click loads it into
// the line boxes, CMDMOD (or End) writes it back over its work row, and
// CMDRET removes it; the preview and the totals follow every change.
#include <string>

#include "common/db_error_message.h"
#include "common/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/frmentrada.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The change's own refusal: its work row is gone.
struct IdPerdido {};

long long numero(const std::string& texto) {
  const Decimal d = Decimal::parse(texto).value_or(Decimal(0));
  return d.abs().truncate(0).toInt64();
}

}  // namespace

void FRMENTRADA::MOSTRAR_DATOS_DETALLE() {
  if (!adicionando_) mostrarDetalleLinea(*this, conexion_, 10, 5);
}

void FRMENTRADA::MOSTRAR_CAMPOS_ROW() {
  Grid& g = grid("TABMOV");
  const int fila = static_cast<int>(numero(label("LblRow").caption()));
  label("LblRowEdit").setCaption(std::to_string(fila));
  if (fila <= 0 || fila >= g.rows()) {
    msgBox("Debe seleccionar un registro de la lista", kTituloCambio, mb::kCritical);
    g.setFocus();
    return;
  }
  text("TxtCod").setText(g.textMatrix(fila, 1));
  for (auto [caja, col] : {std::pair{"TxtTipo", 2}, {"TxtSerie", 3}, {"TxtLote", 4}})
    text(caja).setValue(g.value(fila, col).abs().truncate(0));
  text("TxtCantidad").setValue(g.value(fila, 6).truncate(3));
  text("TxtCosUni").setValue(g.value(fila, 7).abs().truncate(2));
  text("TxtValor").setValue(g.value(fila, 8).truncate(2));
  text("TxtBod").setValue(g.value(fila, 5).abs().truncate(0));
  text("TxtConc").setText(g.textMatrix(fila, 9));
  // The row was accepted by the product check when it was added.
  codigoArt_ = records::Text<20>(g.textMatrix(fila, 1)).trimmed();
  filaCambio_ = fila;
  modoCambioLinea(*this, true);
  label("LblIdDet").setCaption(std::to_string(numero(g.textMatrix(fila, 10))));
  text("TxtCod").setFocus();
}

// The line under change rewritten: checked, its serials and lots picked
// again, then its work row, serial and lot rows in one transaction; the grid
// row and the preview follow the commit. A refused change leaves all as it
// was and the line in change.
void FRMENTRADA::MODIFICAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = filaCambio_;
  if (fila < 1 || fila >= g.rows()) return;
  Linea l;
  if (!DATOS_LINEA(true, l)) return;
  const std::int64_t idDet = numero(label("LblIdDet").caption());
  if (!SERIES_LOTES(true, l, idDet)) return;
  const std::int64_t tmpId = capturaId();
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset rs(conexion_,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? AND "
                         "tmp_id_det = ? FOR UPDATE",
                         {tmpId, idDet});
      if (rs.eof()) throw IdPerdido{};
      conexion_.execute(
          "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_cantidad = ?, tmp_cosuni = ?, "
          "tmp_total = ?, tmp_comenta = ?, tmp_bod = ?, tmp_inv = ?, tmp_ser = ?, tmp_lot = ? "
          "WHERE tmp_id = ? AND tmp_id_det = ?",
          {l.codigo, l.cantidad.toString(), l.unitario.toString(), l.valor.toString(), l.comenta,
           l.bodega, l.tipo, l.serie, l.lote, tmpId, idDet});
      copiarSeleccion(tmpId, idDet);
    });
  } catch (const IdPerdido&) {
    descartarSeleccion();
    msgBox("El ID del registro se ha perdido", kTituloCambio, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    descartarSeleccion();
    common::reportDbError("Modifica Registro", e);
    return;
  }
  tablaSer_.clear();
  tablaLot_.clear();
  ponerFila(fila, l, idDet);
  costos_[fila - 1] = l.valor;
  contabilizar(l.codigo);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) label(n).setCaption("");
  filaCambio_ = 0;
  modoCambioLinea(*this, false);
  text("TxtCod").setFocus();
}

// The grid's current line goes after the user confirms: its work row first
// (its serials and lots follow it), then the grid row and the preview.
void FRMENTRADA::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  constexpr const char* kTitulo = "Teskal - Valida Retiro de Productos";
  const int fila = g.row();
  const std::int64_t idDet = fila >= 1 && fila < g.rows() ? numero(g.textMatrix(fila, 10)) : 0;
  label("LblIdDet").setCaption(std::to_string(idDet));
  if (idDet == 0) {
    msgBox("Debe seleccionar un registro de la lista para eliminar", kTitulo,
           mb::kYesNo + mb::kCritical);
    return;
  }
  if (msgBox("Está seguro de eliminar el registro ?", kTitulo, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return;
  try {
    conexion_.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                      {capturaId(), idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Registro", e);
    return;
  }
  g.removeRow(fila);
  costos_.erase(costos_.begin() + (fila - 1));
  contabilizar();
  TOTALIZAR_COMPROBANTE();
}

}  // namespace teskal::stock
