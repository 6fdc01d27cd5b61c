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
  captura_ = static_cast<long long>(lkLegalizaCaptura().tmpId.value());
  lkLegalizaCaptura().tmpId = 0u;
  setCaption("Facturación de Comprobantes Elaborados");
  setSize(860, 480);
  legaliza::menu(*this);
  auto& g = controles("Seleccione Comprobante para Facturar", {806, 8, 42, 42},
                      "Productos a Facturar", {12, 132, 836, 330});
  button("CMD-SALVAR").setToolTip("Actualizar Tablas");
  static constexpr forms::GridColumn col[] = {{"Fila", 495, ""},
                                              {"Código Producto", 1800, ""},
                                              {"Nombre del Producto", 3000, ""},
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
// 'Anulado', and invoice types in any state; none whose lines the calling
// invoice already holds (taken in again, its lines would come in twice).
void FRMLEGALIZAVSTD::cargarDocumentos(long long cliente) {
  if (!vaciarDocumentos()) return;
  const std::string estado =
      retornos_ ? "cb.cab_estado = 'Retorno'"
      : cliente == 0
          ? "((cb.cab_estado = 'Activo' AND m.com_rem = 1) OR (cb.cab_estado IN ('Activo', "
            "'Factura') AND (m.com_cot = 1 OR m.com_pedc = 1)))"
          : "((cb.cab_estado <> 'Anulado' AND m.com_rem = 1) OR m.com_fac = 1 OR "
            "(cb.cab_estado <> 'Anulado' AND (m.com_cot = 1 OR m.com_pedc = 1)))";
  try {
    for (const int ano : {ano_, ano_ - 1}) {
      if (!common::hayTablas(conexion_, ano, {"movinv_cab_"})) continue;
      std::vector<data::Value> p = valoresDocumentos(cliente);
      p.insert(p.end(), {captura_, ano});
      data::Recordset rs;
      rs.open(
          conexion_,
          data::substituteYear(
              "SELECT cb.cab_id, cb.cab_num, cb.cab_suc, cb.cab_proy, cb.cab_ven, cb.cab_nit, "
              "IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE FROM movinv_cab_YYYY cb "
              "LEFT JOIN mae_comprobantes m ON m.empresa = cb.empresa AND m.com_cod = cb.cab_tip "
              "LEFT JOIN vterceros t ON t.TER_NIT = cb.cab_nit "
              "WHERE cb.empresa = ? AND cb.cab_tip = ? AND " +
                  estado + (cliente != 0 ? " AND cb.cab_nit = ?" : "") +
                  " AND NOT EXISTS (SELECT 1 FROM tmp_detalle_inv ti WHERE ti.tmp_id = ? AND "
                  "ti.tmp_leg_ano = ? AND ti.tmp_leg_cab_id = cb.cab_id)"
                  " AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt WHERE dt.cab_id = cb.cab_id "
                  "AND " +
                  legaliza::kPendiente + ") ORDER BY cb.cab_fec, cb.cab_num",
              ano),
          std::span<const data::Value>(p));
      ofrecerDocumentos(rs, "cab_suc", true, ano);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Cbonum", e);
  }
}

// The chosen document's pending lines, a row per lot row: a lot row offers
// what is left of it (its quantity less what was already taken or returned
// from it, counted in magnitudes: a delivery note keeps its lots unsigned and
// what it gave up with the line's sign), never more than its line still has
// pending; a lot row with nothing left is not offered.
void FRMLEGALIZAVSTD::elegirDocumento() {
  if (!legaliza::elegir(*this, documentos_, elegido_)) return;
  hayElegido_ = true;
  auto& g = grid("TABMOV");
  g.setRows(1);
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT dt.det_id, dt.det_cod, dt.det_bod, dt.det_cantidad - dt.det_cantidad_leg AS "
            "pendiente, IFNULL(l.lot_id, 0) AS lot_id, IFNULL(l.lot_lote, '') AS lot_lote, "
            "IFNULL(l.lot_cantidad, 0) AS lot_cantidad, IFNULL(ABS(l.lot_cantidad) - "
            "ABS(l.lot_leg), 0) AS lot_resto, IFNULL(p.art_nombre, '****') AS "
            "art_nombre, IFNULL(v.ven_valuni, 0) AS ven_valuni FROM movinv_det_YYYY dt "
            "LEFT JOIN movinv_lot_YYYY l ON l.det_id = dt.det_id "
            "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = dt.det_cod "
            "LEFT JOIN movinv_ven_YYYY v ON v.det_id = dt.det_id "
            "WHERE dt.cab_id = ? AND " +
                std::string(legaliza::kPendiente) + " ORDER BY dt.det_id, l.lot_id",
            elegido_.ano),
        {legaliza::empresa(), elegido_.id});
    for (; !rs.eof(); rs.moveNext()) {
      Decimal pendiente = rs["pendiente"].decimal().abs();
      if (rs["lot_id"].int64() != 0 && !rs["lot_cantidad"].decimal().isZero()) {
        const Decimal resto = rs["lot_resto"].decimal();
        if (resto <= Decimal()) continue;
        if (resto < pendiente) pendiente = resto;
      }
      pendiente = pendiente.truncate(3);
      if (pendiente.isZero()) continue;
      const int r = legaliza::filaPendiente(g, rs, pendiente, pendiente, true);
      g.setValue(r, 9, rs["ven_valuni"].decimal().abs().truncate(2));
      if (!retornos_) g.setValue(r, 10, Decimal(rs["det_bod"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TABMOV", e);
  }
}

// Above what is pending, by size: the cell back to 0, the edit refused.
void FRMLEGALIZAVSTD::validarCantidad(EventArgs& a) {
  if (a.col != 5) return;
  legaliza::cantidadValida(
      grid("TABMOV"), a, 4, 5,
      "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
}

// The file first, under a name of its own and then renamed; the header only
// for a chosen document, so a caller finds zeros when there is none.
bool FRMLEGALIZAVSTD::ACTUALIZAR_TABLAS() {
  if (!hayElegido_) return true;
  const auto& g = grid("TABMOV");
  std::vector<std::optional<std::string>> registros;
  for (int r = 1; r < g.rows(); ++r) {
    if (g.textMatrix(r, 6) != "1") continue;
    const Decimal cantidad = g.value(r, 5).abs().truncate(3);
    if (cantidad.isZero()) continue;
    REG_LINEA_PREVIA_T x;
    x.cabId = static_cast<std::uint64_t>(elegido_.id);
    x.detId = static_cast<std::uint64_t>(g.value(r, 7).abs().toInt64());
    x.lotId = static_cast<std::uint64_t>(g.value(r, 8).abs().toInt64());
    x.cantidad = cantidad;
    if (!retornos_) x.bodega = static_cast<std::uint32_t>(g.value(r, 10).abs().toInt64() % 10000);
    x.libre1 = g.textMatrix(r, 3).substr(0, 30);
    x.precio = g.value(r, 9).abs().truncate(2);
    x.ano = static_cast<std::uint32_t>(elegido_.ano);
    registros.push_back(os::encodeRecord(x));
  }
  if (!legaliza::escribirArchivo(ruta_, kArchivoLineaPrevia, registros)) return false;
  legaliza::escribirElegido(tipo_, elegido_, !retornos_);
  return true;
}

}  // namespace teskal::sales
