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

namespace {

using legaliza::empresa;
using legaliza::kPendiente;

}  // namespace

FRMLEGALIZAVSTD::FRMLEGALIZAVSTD() : FRMLEGALIZAVSTD(false) {}

FRMLEGALIZAVSTD::FRMLEGALIZAVSTD(bool retornos)
    : Form(retornos ? "FRMLEGALIZAV" : "FRMLEGALIZAVSTD"), retornos_(retornos) {
  setCaption("Facturación de Comprobantes Elaborados");
  setSize(860, 480);
  legaliza::menu(*this);
  legaliza::listas(*this, "Seleccione Comprobante para Facturar");
  auto& salvar = add<CommandButton>("CMD-SALVAR", {700, 30, 148, 30});
  salvar.setCaption("Actualizar Tablas");
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("CmStatic3", {12, 112, 400, 18}).setCaption("Productos a Facturar");
  auto& g = add<Grid>("TABMOV", {12, 132, 836, 330});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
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
  g.setFixedRows(1);
  g.setEditable(true);
  g.setColType(6, Grid::ColType::CheckBox);
  g.setColHidden(7, true);
  g.setColHidden(8, true);

  on(Event::Opened, &FRMLEGALIZAVSTD::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  legaliza::botones(*this, [this] { return ACTUALIZAR_TABLAS(); });
  on("CboCom", Event::SelChange, &FRMLEGALIZAVSTD::elegirComprobante);
  on("Cbocli", Event::SelChange, &FRMLEGALIZAVSTD::elegirComprobante);
  on("Cbonum", Event::SelChange, &FRMLEGALIZAVSTD::elegirDocumento);
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 5 && a.col != 6 && a.col != 9 && a.col != 10; });
  on("TABMOV", Event::ValidateEdit, &FRMLEGALIZAVSTD::validarCantidad);
}

void FRMLEGALIZAVSTD::abrir() {
  if (!legaliza::abrir(*this, conexion_, "1901", ano_, ruta_)) return;
  CARGAR_CBOCOM();
  CARGAR_CBOCLI();
  grid("TABMOV").setRows(1);
  combo("CboCom").setFocus();
}

void FRMLEGALIZAVSTD::CARGAR_CBOCOM() {
  legaliza::cargarTipos(*this, conexion_,
                        retornos_ ? " AND com_rem = 1"
                                  : " AND (com_rem = 1 OR com_pedc = 1 OR com_cot = 1 OR "
                                    "(com_fac = 1 AND com_fe_cltec = ''))");
}

void FRMLEGALIZAVSTD::CARGAR_CBOCLI() { legaliza::cargarClientes(*this, conexion_, clientes_); }

// The class and the customer chosen (the customer carried in by the caller
// stays the filter) give the documents offered.
void FRMLEGALIZAVSTD::elegirComprobante() {
  tipo_ = legaliza::tipoElegido(*this);
  cargarDocumentos(legaliza::clienteElegido(*this, clientes_));
}

// Without a customer, open documents only; with one, every state but
// 'Anulado', and invoice types in any state.
void FRMLEGALIZAVSTD::cargarDocumentos(long long cliente) {
  auto& c = combo("Cbonum");
  c.clear();
  documentos_.clear();
  if (tipo_.empty()) return;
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
      std::vector<data::Value> p{empresa(), tipo_};
      if (cliente != 0) p.emplace_back(cliente);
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
                  " AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt WHERE dt.cab_id = cb.cab_id "
                  "AND " +
                  kPendiente + ") ORDER BY cb.cab_fec, cb.cab_num",
              ano),
          std::span<const data::Value>(p));
      for (; !rs.eof(); rs.moveNext()) {
        legaliza::Documento d;
        d.id = rs["cab_id"].int64();
        d.numero = rs["cab_num"].str();
        d.sucursal = rs["cab_suc"].str();
        d.proyecto = rs["cab_proy"].str();
        d.vendedor = rs["cab_ven"].int64();
        d.cliente = rs["cab_nit"].int64();
        d.ano = ano;
        c.addItem(legaliza::itemDocumento(d.numero, rs["TER_NOMBRE"].str(), ano, ano_));
        documentos_.push_back(d);
      }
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
                std::string(kPendiente) + " ORDER BY dt.det_id, l.lot_id",
            elegido_.ano),
        {empresa(), elegido_.id});
    for (; !rs.eof(); rs.moveNext()) {
      Decimal pendiente = rs["pendiente"].decimal().abs();
      if (rs["lot_id"].int64() != 0 && !rs["lot_cantidad"].decimal().isZero()) {
        const Decimal resto = rs["lot_resto"].decimal();
        if (resto <= Decimal()) continue;
        if (resto < pendiente) pendiente = resto;
      }
      pendiente = pendiente.truncate(3);
      if (pendiente.isZero()) continue;
      const int r = g.rows();
      g.setRows(r + 1);
      g.setValue(r, 0, Decimal(r));
      g.setTextMatrix(r, 1, rs["det_cod"].str());
      g.setTextMatrix(r, 2, rs["art_nombre"].str());
      g.setTextMatrix(r, 3, rs["lot_lote"].str());
      g.setValue(r, 4, pendiente);
      g.setValue(r, 5, pendiente);
      g.setTextMatrix(r, 6, "1");
      g.setValue(r, 7, Decimal(rs["det_id"].int64()));
      g.setValue(r, 8, Decimal(rs["lot_id"].int64()));
      g.setValue(r, 9, rs["ven_valuni"].decimal().abs().truncate(2));
      if (!retornos_) g.setValue(r, 10, Decimal(rs["det_bod"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TABMOV", e);
  }
}

// Above what is pending, or below nothing: the cell back to 0, the edit refused.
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
