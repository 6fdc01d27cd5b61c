#include "sales/documento/frmlegaliza.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

using namespace forms;

FRMLEGALIZA::FRMLEGALIZA() : FRMLEGALIZA(false) {}

FRMLEGALIZA::FRMLEGALIZA(bool traslado)
    : Dialogo(traslado ? "FRMPASAREM" : "FRMLEGALIZA"),
      traslado_(traslado),
      colPendiente_(traslado ? 4 : 3),
      colCantidad_(traslado ? 5 : 4),
      colMarca_(traslado ? 6 : 5),
      colId_(traslado ? 7 : 6) {
  setCaption("Legalización de Comprobantes Previos");
  setSize(756, 584);
  legaliza::menu(*this);
  auto& g = controles("Seleccione Comprobante para Legalización", {3, 3, 42, 42},
                      "Productos a Legalizar", {25, 245, 708, 313});
  // The stored layout: the button above two frames, the lists in the first.
  shape("CmShape1").setRect({15, 75, 729, 122});
  shape("CmShape3").setRect({15, 208, 729, 364});
  label("CmStatic1").setRect({20, 77, 400, 18});
  label("CmStatic3").setRect({25, 217, 400, 18});
  int y = 110;
  for (const auto& [etiqueta, lista] :
       {std::pair{"LBL-COM", "CboCom"}, std::pair{"LBL-CLI", "Cbocli"},
        std::pair{"LBL-NUM", "Cbonum"}}) {
    label(etiqueta).setRect({25, y, 90, 20});
    combo(lista).setRect({115, y, 378, 21});
    y += 25;
  }
  // The legalisation's button carries its caption and its lists a fixed
  // font, so the entries' fixed positions line up.
  if (!traslado) legaliza::captionYFuente(*this);
  g.setRows(1);
  g.setFixedRows(1);
  g.setEditable(true);
  static constexpr forms::GridColumn kTraslado[] = {
      {"Fila", 495, ""},
      {"Código Producto", 1800, "", false, forms::Align::Left},
      {"Nombre del Producto", 3000, "", false, forms::Align::Left},
      {"Lote", 1410, ""},
      {"Cantidad en Rem", 1305, "#,##0.000"},
      {"Cant. a Trasladar", 1395, "#,##0.000"},
      {"Trasladar", 960, ""},
      {"IDDet", 960, ""}};
  static constexpr forms::GridColumn kLegaliza[] = {
      {"Fila", 495, ""},
      {"Código Producto", 1800, "", false, forms::Align::Left},
      {"Nombre del Producto", 3000, "", false, forms::Align::Left},
      {"Cantidad x Leg", 1170, "#,##0.000"},
      {"Cant. Legaliza", 1395, "#,##0.000"},
      {"Legalizar", 960, ""},
      {"IDDet", 960, ""}};
  if (traslado)
    common::cabecera::columnas(g, kTraslado);
  else
    common::cabecera::columnas(g, kLegaliza);
  g.setColType(colMarca_, Grid::ColType::CheckBox);
  g.setColHidden(colId_, true);

  // The legalisation lets the quantity and its mark be changed; the transfer
  // only the quantity.
  on("TABMOV", Event::BeforeEdit,
     [this](EventArgs& a) { a.cancel = traslado_ ? a.col != colCantidad_ : a.col < colCantidad_; });
}

// The legalisation offers quotations, and orders and notes by the caller's
// flags; the transfer notes only (flag 3), or every type.
void FRMLEGALIZA::CARGAR_CBOCOM() {
  const auto& lg = lkLegaliza().datos;
  std::string condicion;
  if (traslado_) {
    if (lg.sub(3, 1) == "1") condicion = " AND com_rem = 1";
  } else {
    condicion = " AND (com_cot = 1";
    if (lg.sub(2, 1) == "1") condicion += " OR com_pedc = 1";
    if (lg.sub(3, 1) == "1") condicion += " OR com_rem = 1";
    condicion += ")";
  }
  // The transfer shows the whole name; the legalisation its first 60.
  legaliza::cargarTipos(*this, conexion_, condicion, traslado_ ? 0 : 60);
}

// The caller's year only: 'Activo' documents with a pending line.
void FRMLEGALIZA::cargarDocumentos(long long cliente) {
  if (!vaciarDocumentos()) return;
  const std::vector<data::Value> p = valoresDocumentos(cliente);
  try {
    data::Recordset rs;
    rs.open(conexion_,
            data::substituteYear(
                std::string("SELECT cb.cab_id, cb.cab_num, cb.cab_suc, cb.cab_ven, cb.cab_nit, "
                            "IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE FROM movinv_cab_YYYY cb "
                            "LEFT JOIN vterceros t ON t.TER_NIT = cb.cab_nit WHERE cb.empresa = "
                            "? AND cb.cab_tip = ? AND cb.cab_estado = 'Activo'") +
                    (cliente != 0 ? " AND cb.cab_nit = ?" : "") +
                    " AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt WHERE dt.cab_id = cb.cab_id "
                    "AND " +
                    legaliza::kPendiente + ") ORDER BY cb.cab_id",
                ano_),
            std::span<const data::Value>(p));
    ofrecerDocumentos(rs, "cab_suc", false, ano_);
  } catch (const data::DbError& e) {
    if (e.status() != data::kStatusTableMissing) common::reportDbError("Cbonum", e);
  }
}

// One row per pending line; the transfer shows the line's lot, its first lot
// row as the delivery note takes it when the line is moved.
void FRMLEGALIZA::elegirDocumento() {
  if (!legaliza::elegir(*this, documentos_, elegido_)) return;
  auto& g = grid("TABMOV");
  g.setRows(1);
  try {
    const std::string lote =
        traslado_ ? "IFNULL((SELECT l.lot_lote FROM movinv_lot_YYYY l WHERE l.det_id = dt.det_id "
                    "ORDER BY l.lot_id LIMIT 1), '') AS lot_lote "
                  : "'' AS lot_lote ";
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT dt.det_id, dt.det_cod, " + std::string(legaliza::kPorLegalizar) +
                " AS pendiente, "
                "IFNULL(p.art_nombre, '****') AS art_nombre, " +
                lote +
                "FROM movinv_det_YYYY dt LEFT JOIN mae_productos p ON p.empresa = ? AND "
                "p.art_codigo = dt.det_cod WHERE dt.cab_id = ? AND " +
                legaliza::kPendiente + " ORDER BY dt.det_id",
            ano_),
        {legaliza::empresa(), elegido_.id});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = g.rows();
      g.setRows(r + 1);
      g.setValue(r, 0, Decimal(r));
      g.setTextMatrix(r, 1, rs["det_cod"].str());
      g.setTextMatrix(r, 2, rs["art_nombre"].str());
      if (traslado_) g.setTextMatrix(r, 3, rs["lot_lote"].str());
      const Decimal pendiente = rs["pendiente"].decimal().abs().truncate(3);
      g.setValue(r, colPendiente_, pendiente);
      g.setValue(r, colCantidad_, traslado_ ? Decimal() : pendiente);
      g.setTextMatrix(r, colMarca_, traslado_ ? "0" : "1");
      g.setValue(r, colId_, Decimal(rs["det_id"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TABMOV", e);
  }
}

// Above what is pending, by size: the cell back to 0, the edit refused.
void FRMLEGALIZA::validarCantidad(EventArgs& a) {
  if (a.col != colCantidad_) return;
  auto& g = grid("TABMOV");
  const bool valida = legaliza::cantidadValida(
      g, a, colPendiente_, colCantidad_,
      traslado_ ? "La cantidad a trasladar no puede ser mayor a la cantidad disponible en el "
                  "documento"
                : "La cantidad a validar no puede ser mayor a la cantidad original en el "
                  "documento");
  if (traslado_) g.setTextMatrix(a.row, colMarca_, valida ? "1" : "0");
}

// With no document chosen the file is made empty and the record takes the
// blank choice, which the caller reads as nothing brought.
bool FRMLEGALIZA::ACTUALIZAR_TABLAS() {
  if (!escribirArchivo()) return false;
  legaliza::escribirElegido(tipo_, elegido_, false);
  return true;
}

// Under a name of its own, then renamed: a failure leaves no file. Both write
// the prior-document line file with the line id and the quantity only, one
// record per line (the callers take the document and its year from
// LK-LEGALIZA, and the delivery note the moved line's lot from the line).
bool FRMLEGALIZA::escribirArchivo() {
  const auto& g = grid("TABMOV");
  std::vector<std::optional<std::string>> registros;
  for (int r = 1; r < g.rows(); ++r) {
    const Decimal cantidad = g.value(r, colCantidad_).truncate(3);
    // The mark is not read: a row goes back when its quantity is above 0.
    if (!(cantidad > Decimal(0))) continue;
    REG_LINEA_PREVIA_T x;
    x.detId = static_cast<std::uint64_t>(g.value(r, colId_).abs().toInt64());
    x.cantidad = cantidad;
    registros.push_back(os::encodeRecord(x));
  }
  return legaliza::escribirArchivo(ruta_, kArchivoLineaPrevia, registros);
}

}  // namespace teskal::sales
