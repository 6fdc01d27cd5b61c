// Changing a line of the purchase: a double click loads the grid row into the
// line boxes, CMDMOD (or End) writes it back over its work row and the
// accounting rows are settled again from every line.
#include <string>

#include "common/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The line boxes and the grid columns they load from and write back to.
struct Celda {
  const char* caja;
  int columna;
};
// The product code in column 1, the line id in 14 and the account in 15 have no entry here. The
// code goes through the product check first, the id is never edited, and the account is worked out
// again from the product and supplier.
constexpr Celda kCeldas[] = {
    {"TxtTipo", 2},   {"TxtSerie", 3},  {"TxtLote", 4},    {"TxtCantidad", 5}, {"TxtCosUni", 6},
    {"TxtCodIva", 7}, {"TxtPorIva", 8}, {"TxtValor", 9},   {"TxtPorDesc", 10}, {"TxtValDesc", 11},
    {"TxtBod", 12},   {"TxtConc", 13},  {"TxtCostoEx", 16}};

// Adding, removing and picking rows are off during a change because filaCambio_ is a bare row
// index: a row removed above it would make the write land on another line.
void modoCambio(Form& f, bool cambio) {
  f.pictureButton("CMDADD").setEnabled(!cambio);
  f.pictureButton("CMDRET").setEnabled(!cambio);
  f.grid("TABMOV").setEnabled(!cambio);
  f.pictureButton("CMDMOD").setEnabled(cambio);
}

}  // namespace

// Row 0 and an index past the end are refused. The change mode starts only after the product check
// has accepted the row's code.
void FRMCOMPRA::MOSTRAR_CAMPOS_ROW() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila < 1 || fila >= g.rows()) return;
  // The product check names the product and sets the boxes it governs; the
  // row's own values then take their place.
  text("TxtCod").setText(g.textMatrix(fila, 1));
  // Cleared so that a code left by an earlier line cannot pass the comparison below when the check
  // accepts nothing.
  codigoArt_.clear();
  campo_ = "ART";
  VALIDA_ARTICULO();
  if (codigoArt_ != g.textMatrix(fila, 1)) return;
  for (const Celda& c : kCeldas) text(c.caja).setText(g.textMatrix(fila, c.columna));
  porDesc_ = g.value(fila, 10).abs().truncate(3);
  // The row is remembered here because MODIFICAR_REGISTRO works on filaCambio_, not on the grid's
  // current row.
  filaCambio_ = fila;
  modoCambio(*this, true);
  text("TxtCantidad").setFocus();
  label("LblRowEdit").setCaption(std::to_string(fila));
  label("LblIdDet").setCaption(g.textMatrix(fila, 14));
}

// The work row is written first and the grid row last. Until then the grid holds the old values,
// which serve to undo the change, and each early return leaves the form in change mode with the
// boxes filled.
void FRMCOMPRA::MODIFICAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = filaCambio_;
  if (fila < 1 || fila >= g.rows()) return;
  if (!lineaCompleta()) return;
  const std::string codigo = codigoArt_;
  const int bodega = static_cast<int>(text("TxtBod").value().abs().toInt64());
  // The percentage is taken from its box before the totals are run, and the line's value and
  // discount are read from theirs only afterwards.
  porDesc_ = text("TxtPorDesc").value().abs().truncate(3);
  TOTALIZAR_PRODUCTO();
  const Producto& p = producto(codigo);
  // Regime "C" takes pucDes and any other takes pucDesRs, so a change of product also renews the
  // line's account.
  const std::string ctaIva = proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs;
  // Digits are cut, not rounded, and the sign is dropped: a quantity of -2.3456 is kept as 2.345.
  // The unit cost keeps four decimals and the tax percentage two.
  const Decimal cantidad = text("TxtCantidad").value().abs().truncate(3);
  const Decimal unitario = text("TxtCosUni").value().abs().truncate(4);
  const Decimal valor = text("TxtValor").value();
  const Decimal desc = text("TxtValDesc").value();
  const Decimal porIva = text("TxtPorIva").value().abs().truncate(2);
  // A hidden box counts as zero, even if the row's column 16 has just been loaded into it.
  const Decimal costoEx =
      text("TxtCostoEx").visible() ? text("TxtCostoEx").value().abs() : Decimal(0);
  const std::string comenta = text("TxtConc").text();
  const long long tipo = text("TxtTipo").value().toInt64();
  const long long serie = text("TxtSerie").value().toInt64();
  const long long lote = text("TxtLote").value().toInt64();
  const std::int64_t idDet = g.value(fila, 14).toInt64();

  // Run once with the new values and, if the serials or lots are not given, again with the old
  // ones. Both parameter lists must follow this column order, with the capture and line ids last.
  constexpr const char* kActualiza =
      "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_bod = ?, tmp_cantidad = ?, tmp_cosuni = ?, "
      "tmp_total = ?, tmp_pordesc = ?, tmp_valdesc = ?, tmp_codiva = ?, tmp_poriva = ?, "
      "tmp_comenta = ?, tmp_inv = ?, tmp_ser = ?, tmp_lot = ?, tmp_costoex = ?, tmp_cta_iva = ? "
      "WHERE tmp_id = ? AND tmp_id_det = ?";
  try {
    conexion_.execute(kActualiza, {codigo, bodega, cantidad.toString(), unitario.toString(),
                                   valor.toString(), porDesc_.toString(), desc.toString(),
                                   text("TxtCodIva").text(), porIva.toString(), comenta, tipo,
                                   serie, lote, costoEx.toString(), ctaIva, capturaId(), idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("Modifica Registro", e);
    return;
  }
  // The serials and lots are asked for again against the new quantity; given
  // none, the line goes back to what the grid still holds.
  bool completa = serie != 1 || pedirSeriesLotes(idDet, true);
  // Lots are asked for only once the serials, if the line needs them, are complete.
  if (completa && lote == 1) completa = pedirSeriesLotes(idDet, false);
  try {
    if (!completa) {
      conexion_.execute(kActualiza,
                        {g.textMatrix(fila, 1), g.value(fila, 12).toInt64(), g.textMatrix(fila, 5),
                         g.textMatrix(fila, 6), g.textMatrix(fila, 9), g.textMatrix(fila, 10),
                         g.textMatrix(fila, 11), g.textMatrix(fila, 7), g.textMatrix(fila, 8),
                         g.textMatrix(fila, 13), g.value(fila, 2).toInt64(),
                         g.value(fila, 3).toInt64(), g.value(fila, 4).toInt64(),
                         g.value(fila, 16).toString(), g.textMatrix(fila, 15), capturaId(), idDet});
      msgBox(serie == 1 ? "No se ingresaron Series. Repita el proceso."
                        : "No se ingresaron Lotes de Producción. Repita el proceso.",
             "Teskal - Valida Captura de Registros en Inventario", mb::kCritical);
      return;
    }
    // A line no longer marked 1 for serials or for lots drops the ones captured for it before.
    if (serie != 1)
      conexion_.execute("DELETE FROM tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ?",
                        {capturaId(), idDet});
    if (lote != 1)
      conexion_.execute("DELETE FROM tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ?",
                        {capturaId(), idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("Modifica Registro", e);
    return;
  }

  // The order is that of grid columns 1 to 13: celdas[0] goes to column 1 and celdas[4], the
  // quantity, to column 5. Column 14 is left alone, since it ties the row to its work row.
  const std::string celdas[] = {codigo,
                                text("TxtTipo").text(),
                                text("TxtSerie").text(),
                                text("TxtLote").text(),
                                cantidad.toString(),
                                unitario.toString(),
                                text("TxtCodIva").text(),
                                porIva.toString(),
                                valor.toString(),
                                porDesc_.toString(),
                                desc.toString(),
                                std::to_string(bodega),
                                comenta};
  for (int c = 1; c <= 13; ++c) g.setTextMatrix(fila, c, celdas[c - 1]);
  g.setTextMatrix(fila, 15, ctaIva);
  g.setTextMatrix(fila, 16, costoEx.toString());
  // Only a notice: the change is already stored and stays.
  if (!p.cuentas.conParametros)
    msgBox("** Producto sin parámetros contables **",
           "Teskal - Valida cuentas contables del producto", mb::kInformation);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  // With zero here, another call to MODIFICAR_REGISTRO returns at its first check until a row is
  // loaded again.
  filaCambio_ = 0;
  LIMPIAR_CAPTION_ROW();
  label("LblIdDet").setCaption("");
  modoCambio(*this, false);
  text("TxtCod").setFocus();
}

}  // namespace teskal::stock
