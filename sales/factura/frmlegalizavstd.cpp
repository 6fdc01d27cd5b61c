#include "sales/factura/frmlegalizavstd.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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

FRMLEGALIZAVSTD::FRMLEGALIZAVSTD() : FRMLEGALIZAVSTD(false) {}

FRMLEGALIZAVSTD::FRMLEGALIZAVSTD(bool retornos)
    : Dialogo(retornos ? "FRMLEGALIZAV" : "FRMLEGALIZAVSTD"), retornos_(retornos) {
  setCaption("Facturación de Comprobantes Elaborados");
  setSize(860, 480);
  legaliza::menu(*this);
  auto& g = controles("Seleccione Comprobante para Facturar", {806, 8, 42, 42},
                      "Productos a Facturar", {12, 132, 836, 330});
  button("CMD-SALVAR").setToolTip("Actualizar Tablas");
  if (retornos) legaliza::captionYFuente(*this);
  static constexpr forms::GridColumn col[] = {
      {"Fila", 495, ""},
      {"Código Producto", 1800, "", false, forms::Align::Left},
      {"Nombre del Producto", 3000, "", false, forms::Align::Left},
      {"Lote Desp", 1095, ""},
      {"Cant. x Leg.", 1515, "#,##0.000"},
      {"Cant. a Legalizar", 1395, "#,##0.000"},
      {" Incluir Cons", 960, ""},
      {"IDDet", 960, ""},
      {"IDLot", 960, ""},
      {"Valor Unitario", 1290, ""},
      {"Bod", 525, ""}};
  common::cabecera::columnas(g, std::span<const forms::GridColumn>(col).first(retornos ? 10 : 11));
  // The returned notes' grid has no warehouse and a wider unit value.
  if (retornos) g.setColWidth(9, 1485);
  g.setFixedRows(1);
  g.setEditable(true);
  g.setColType(6, Grid::ColType::CheckBox);
  g.setColHidden(7, true);
  g.setColHidden(8, true);

  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 5 && a.col != 6 && a.col != 9 && a.col != 10; });
}

void FRMLEGALIZAVSTD::CARGAR_CBOCOM() {
  legaliza::cargarTipos(*this, conexion_,
                        retornos_ ? " AND com_rem = 1"
                                  : " AND (com_rem = 1 OR com_pedc = 1 OR com_cot = 1 OR "
                                    "(com_fac = 1 AND com_fe_cltec = ''))");
}

// Without a customer, open documents only; with one, every state but
// 'Anulado', and invoice types in any state. The returned notes: 'Retorno'
// only. Either way a document with a line not taken whole.
void FRMLEGALIZAVSTD::cargarDocumentos(long long cliente) {
  if (!vaciarDocumentos()) return;
  const std::string estado =
      retornos_ ? "cb.cab_estado = 'Retorno'"
      : cliente == 0
          ? "((cb.cab_estado = 'Activo' AND m.com_rem = 1) OR (cb.cab_estado IN ('Activo', "
            "'Factura') AND (m.com_cot = 1 OR m.com_pedc = 1)))"
          : "((cb.cab_estado <> 'Anulado' AND m.com_rem = 1) OR m.com_fac = 1 OR "
            "(cb.cab_estado <> 'Anulado' AND (m.com_cot = 1 OR m.com_pedc = 1)))";
  // The returned notes by their own test (the quantity plus what was
  // legalised); the invoice's by what is left of a line, whatever its sign:
  // the quantity plus what was taken would offer an order's line taken whole
  // again, for twice its quantity, and a note's line taken in part for the
  // whole of it.
  const std::string pendiente =
      retornos_ ? legaliza::pendientePor(legaliza::Prueba::Suma) : legaliza::kPendiente;
  try {
    for (const int ano : {ano_, ano_ - 1}) {
      if (!common::hayTablas(conexion_, ano, {"movinv_cab_"})) continue;
      std::vector<data::Value> p = valoresDocumentos(cliente);
      data::Recordset rs;
      rs.open(conexion_,
              data::substituteYear(
                  "SELECT cb.cab_id, cb.cab_num, cb.cab_suc, cb.cab_proy, cb.cab_ven, cb.cab_nit, "
                  "IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE FROM movinv_cab_YYYY cb "
                  "LEFT JOIN mae_comprobantes m ON m.empresa = cb.empresa AND m.com_cod = "
                  "cb.cab_tip LEFT JOIN vterceros t ON t.TER_NIT = cb.cab_nit "
                  "WHERE cb.empresa = ? AND cb.cab_tip = ? AND " +
                      estado + (cliente != 0 ? " AND cb.cab_nit = ?" : "") +
                      " AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt WHERE dt.cab_id = "
                      "cb.cab_id AND " +
                      pendiente + ") ORDER BY cb.cab_id",
                  ano),
              std::span<const data::Value>(p));
      ofrecerDocumentos(rs, "cab_suc", true, ano,
                        retornos_ ? legaliza::Entrada::ConAno : legaliza::Entrada::ConAnoYProyecto);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Cbonum", e);
  }
}

// The chosen document's pending lines: a row per line (the returned notes:
// per lot row), what is left of it; with a lot row of some quantity (the
// invoice's dialog: the first one), what is left of that lot row; only above
// 0.
void FRMLEGALIZAVSTD::elegirDocumento() {
  if (!legaliza::elegir(*this, documentos_, elegido_)) return;
  hayElegido_ = true;
  auto& g = grid("TABMOV");
  g.setRows(1);
  // The returned notes' lines by their quantity plus what was legalised of
  // them (issues: what is left); the invoice's by what is left of them,
  // whatever their sign. A lot row's quantity less what was taken of it (a
  // note keeps its lots unsigned, another document with the line's sign).
  const std::string linea = retornos_ ? std::string("ABS(dt.det_cantidad + dt.det_cantidad_leg)")
                                      : std::string("GREATEST(") + legaliza::kPorLegalizar +
                                            " * SIGN(dt.det_cantidad), 0)";
  const std::string lote = "ABS(l.lot_cantidad) - l.lot_leg";
  const std::string pendiente =
      retornos_ ? "IFNULL(" + lote + ", " + linea + ")"
                : "IF(IFNULL(l.lot_cantidad, 0) = 0, " + linea + ", " + lote + ")";
  const std::string lotes =
      retornos_ ? "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = dt.cab_id AND l.det_id = dt.det_id "
                : "LEFT JOIN movinv_lot_YYYY l ON l.lot_id = (SELECT MIN(x.lot_id) FROM "
                  "movinv_lot_YYYY x WHERE x.cab_id = dt.cab_id AND x.det_id = dt.det_id) ";
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT * FROM (SELECT dt.det_id, dt.det_cod, dt.det_bod, " + pendiente +
                " AS det_xleg, IFNULL(l.lot_id, 0) AS lot_id, IFNULL(l.lot_lote, '') AS "
                "lot_lote, IFNULL(p.art_nombre, '****') AS art_nombre, IFNULL(v.ven_valuni, 0) "
                "AS ven_valuni FROM movinv_det_YYYY dt " +
                lotes +
                "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = dt.det_cod "
                "LEFT JOIN movinv_ven_YYYY v ON v.cab_id = dt.cab_id AND v.det_id = dt.det_id "
                "WHERE dt.cab_id = ? AND " +
                std::string(retornos_ ? legaliza::pendientePor(legaliza::Prueba::Suma)
                                      : legaliza::kPendiente) +
                ") x WHERE x.det_xleg > 0 ORDER BY x.det_id, x.lot_id",
            elegido_.ano),
        {legaliza::empresa(), elegido_.id});
    for (; !rs.eof(); rs.moveNext()) {
      const Decimal xleg = rs["det_xleg"].decimal().truncate(3);
      const int r = legaliza::filaPendiente(g, rs, xleg, xleg, true);
      g.setValue(r, 9, rs["ven_valuni"].decimal().abs().truncate(2));
      if (!retornos_) g.setValue(r, 10, Decimal(rs["det_bod"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TABMOV", e);
  }
}

// Above what is pending, by size: the cell back to 0, the edit refused.
void FRMLEGALIZAVSTD::validarCantidad(EventArgs& a) {
  legaliza::cantidadValida(
      grid("TABMOV"), a, 4, 5,
      "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
}

// The file first, under a name of its own and then renamed. The invoice's
// dialog writes the header only for a chosen document, so the invoice finds
// zeros when there is none; the returned notes' writes the form's fields
// (blank before a choice) and an empty file.
bool FRMLEGALIZAVSTD::ACTUALIZAR_TABLAS() {
  if (!hayElegido_ && !retornos_) return true;
  const auto& g = grid("TABMOV");
  std::vector<std::optional<std::string>> registros;
  for (int r = 1; r < g.rows(); ++r) {
    if (g.textMatrix(r, 6) != "1") continue;
    const Decimal cantidad = g.value(r, 5).abs().truncate(3);
    if (cantidad.isZero()) continue;
    REG_LINEA_PREVIA_T x;
    if (!retornos_) x.cabId = static_cast<std::uint64_t>(elegido_.id);
    x.detId = static_cast<std::uint64_t>(g.value(r, 7).abs().toInt64());
    x.lotId = static_cast<std::uint64_t>(g.value(r, 8).abs().toInt64());
    x.cantidad = cantidad;
    if (!retornos_) x.bodega = static_cast<std::uint32_t>(g.value(r, 10).abs().toInt64() % 10000);
    x.libre1 = g.textMatrix(r, 3).substr(0, 30);
    x.precio = g.value(r, 9).abs().truncate(2);
    x.ano = static_cast<std::uint32_t>(elegido_.ano);
    registros.push_back(os::encodeRecord(x));
  }
  if (!legaliza::escribirArchivo(ruta_, retornos_ ? kArchivoLineaPreviaLotes : kArchivoLineaPrevia,
                                 registros))
    return false;
  legaliza::escribirElegido(tipo_, elegido_, !retornos_);
  return true;
}

}  // namespace teskal::sales
