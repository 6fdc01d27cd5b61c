/*
 * Lists the entries of a consignment warehouse that still have quantity to legalise, and ticks
 * those that the stock of a second warehouse can cover. abrir connects, fills the combos and calls
 * MOSTRAR_PENDIENTES, which runs again from nothing whenever a warehouse or the date changes, so
 * typed quantities are lost then. validarCantidad re-ticks one row after an edit, using the
 * balances that the listing left in the grid. Warehouse codes and type flags are carried inside
 * the combo texts, so the code that builds those texts and the code that cuts them must agree on
 * positions.
 */
#include "stock/consignacion/frmconsigna.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::stock {

using namespace forms;

namespace {

// An entry's position is its grid column: "Leg" is 8, "Id Det" 9, "Costo Unit Pr" 20 and "Cant a
// Leg" 21. Moving one means changing the column constants and the bare 9 and 20 in the constructor
// as well.
constexpr GridColumn kColumnas[] = {
    {"Tipo Comp.", 960, "", false, Align::Left},
    {"Número", 1230, "", false, Align::Right},
    {"Fecha", 1110, "Short Date", false, Align::Center},
    {"Producto", 960, "", false, Align::Left},
    {"Cantidad Entrada", 1440, "#,##0.000", false, Align::Right},
    {"Costo Unitario", 1440, "#,##0.00", false, Align::Right},
    {"Saldo x Leg.", 1140, "#,##0.00", false, Align::Right},
    {"Saldo Bod", 960, "", false, Align::Right},
    {"Leg", 375, "", false, Align::Center},
    {"Id Det", 960, "", true},
    {"I", 255, "", true},
    {"L", 255, "", true},
    {"S", 255, "", true},
    {"Lote", 1500, "", true},
    {"Fecha Lote", 1095, "", true},
    {"Fecha Vence", 1095, "", true},
    {"Cant Lote", 1245, "", true},
    {"Codiva", 960, "", true},
    {"Poriva", 960, "", true},
    {"Inciva", 960, "", true},
    {"Costo Unit Pr", 960, "#,##0.00"},
    {"Cant a Leg", 960, "#,##0.00", false, Align::Right},
};

using common::relleno;

// Code 7 becomes "0007", which gives codigoBodega a fixed four characters to read back.
std::string cuatro(long long cod) {
  std::string t = std::to_string(cod);
  return std::string(t.size() < 4 ? 4 - t.size() : 0, '0') + t;
}

}  // namespace

// Undoes the prefix made by cuatro: "0007 - Principal" gives 7. Text that does not start with a
// number gives 0, so a combo with nothing chosen still yields a code to query with.
int codigoBodega(const std::string& item) {
  const auto n = Decimal::parse(common::recortar(item.substr(0, 4)));
  return n ? static_cast<int>(n->abs().toInt64()) : 0;
}

// Builds items of fixed layout: 5 characters of code, 3 of separator, 100 of name and 3 of
// separator make 111, so the com_controla digit sits at index 111. Database errors are not caught
// here and reach the caller.
void llenarTipos(ComboBox& cbo, data::Connection& conexion, const std::string& sql,
                 long long empresa, bool conCodigos) {
  cbo.clear();
  data::Recordset rs(conexion, sql, {empresa});
  // The remainder keeps a flag to one digit, so that the positions after it do not shift. rs is
  // captured by reference, so each call reads the current row.
  const auto digito = [&rs](const char* campo) { return std::to_string(rs[campo].int64() % 10); };
  for (; !rs.eof(); rs.moveNext()) {
    std::string e = relleno(rs["com_cod"].str(), 5) + " - " + relleno(rs["com_nom"].str(), 100) +
                    " - " + digito("com_controla");
    // These three digits take indexes 112 to 114. A caller that passes true must also select
    // com_suc, com_cen and com_proy.
    if (conCodigos) e += digito("com_suc") + digito("com_cen") + digito("com_proy");
    // The whole text is also the item's code, which is how cambiarComprobante gets the flag from
    // selectedCode.
    cbo.addNamed(e, e);
  }
}

FRMCONSIGNA::FRMCONSIGNA() : Form("FRMCONSIGNA") {
  setCaption("Legalización de Entradas a Bodegas provisionales o consignación");
  setSize(1000, 600);
  add<Shape>("CmShape1", {4, 4, 992, 592});
  add<Label>("LblBod1", {12, 10, 160, 17}).setCaption("Bodega Consignación");
  add<ComboBox>("CboBod", {12, 28, 230, 21})
      .setToolTip(
          "Seleccione la bodega de productos en consignación a la que desea legalizar saldos");
  add<Label>("LblBod2", {252, 10, 160, 17}).setCaption("Bodega Legalización");
  add<ComboBox>("CboBod1", {252, 28, 230, 21})
      .setToolTip("Seleccione la bodega que legaliza los movimientos en consignación");
  add<Label>("LblCom", {492, 10, 160, 17}).setCaption("Comprob. Legalización");
  add<ComboBox>("CboCom", {492, 28, 230, 21})
      .setToolTip(
          "Seleccione el tipo de comprobante a utilizar para legalización de entradas "
          "provisionales");
  add<Label>("LblNum", {732, 10, 110, 17}).setCaption("Número Compr.");
  add<TextBox>("TxtNum", {732, 28, 110, 21}).setMaxLength(18);
  add<Label>("LblFec", {852, 10, 120, 17}).setCaption("Fecha");
  add<DatePicker>("DtFec", {852, 28, 130, 21})
      .setToolTip("Seleccione la fecha para el comprobante");
  // An invisible box that carries the starting date as text; abrir parses it to set DtFec.
  auto& fecha = add<TextBox>("txtDate", {0, 0, 0, 0});
  fecha.setText(Date::today().text());
  fecha.setVisible(false);
  add<Label>("LblSeries", {12, 60, 300, 17}).setCaption("Movimientos sin Legalizar");
  auto& g = add<Grid>("VSFlex", {12, 80, 976, 460});
  setColumns(g, kColumnas);
  // The titles centred, but "Id Det" and "Costo Unit Pr", as their columns.
  for (int c = 0; c < g.cols(); ++c)
    if (c != 9 && c != 20) g.setCellAlignment(0, c, Align::Center);
  // Editing is enabled for the whole grid, and the BeforeEdit handler below then cancels it in
  // data rows for every column but kCantLeg.
  g.setEditable(true);
  g.setColType(kLeg, Grid::ColType::CheckBox);
  add<PictureButton>("CMD-SALVAR", {12, 550, 300, 36})
      .setCaption("Generar Comprobante de Legalización");

  on(Event::Opened, &FRMCONSIGNA::abrir);
  on(Event::Closed, [this] {
    // abrir may have returned without a connection, so there may be nothing to close.
    if (conexion_.isOpen()) conexion_.close();
  });
  // Both warehouses affect the list: the first chooses the entries, the second supplies the stock
  // they are compared with.
  for (const char* control : {"CboBod", "CboBod1"})
    on(control, Event::SelChange, [this] {
      if (!cargando_) MOSTRAR_PENDIENTES();
    });
  // The date is the listing's upper limit and also selects which year's tables are read.
  on("DtFec", Event::Change, [this] {
    if (!cargando_) MOSTRAR_PENDIENTES();
  });
  on("CboCom", Event::SelChange, &FRMCONSIGNA::cambiarComprobante);
  on("VSFlex", Event::BeforeEdit, [](EventArgs& e) { e.cancel = e.row > 0 && e.col != kCantLeg; });
  on("VSFlex", Event::AfterEdit, [this](EventArgs& e) { validarCantidad(e.row); });
  on("CMD-SALVAR", Event::Click, &FRMCONSIGNA::GENERAR);
}

void FRMCONSIGNA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // Text that is not a valid date falls back to today.
  Date hoy = Date::parse(text("txtDate").text());
  if (!hoy.valid()) hoy = Date::today();
  cargando_ = true;
  datePicker("DtFec").setDate(hoy);
  auto& g = grid("VSFlex");
  g.setRows(1);
  g.setFixedCols(0);
  try {
    llenarListas();
  } catch (const data::DbError& e) {
    // After a failure here the form stays open and the listing is still attempted with whatever
    // the combos hold.
    common::reportDbError("FORMA-ABIERTA", e);
  }
  // Called directly because the handlers are silenced while the combos and the date are set; this
  // way the opening runs the listing once, not once per control.
  MOSTRAR_PENDIENTES();
  cargando_ = false;
}

void FRMCONSIGNA::llenarListas() {
  const long long empresa = linkageEmpresa().codigo.value();
  // Shared by the two warehouse combos, so each statement must return cod and nombre and take the
  // company as its single parameter.
  const auto llenar = [&](const char* nombre, const std::string& sql) {
    auto& cbo = combo(nombre);
    cbo.clear();
    data::Recordset rs(conexion_, sql, {empresa});
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(cuatro(rs["cod"].int64()) + " - " +
                  common::sinBlancosFinales(rs["nombre"].str()));
    // Choosing the first item gives the opening listing a warehouse to work with; an empty list
    // has nothing to choose.
    if (cbo.listCount() > 0) cbo.setListIndex(0);
  };
  llenar("CboBod",
         "SELECT cod, nombre FROM mae_bodegas WHERE consigna = 1 AND empresa = ? ORDER BY cod");
  // The opposite consigna value keeps the two combos apart, so a warehouse cannot be legalised
  // against itself.
  llenar("CboBod1",
         "SELECT cod, nombre FROM mae_bodegas WHERE consigna = 0 AND comprobantes = 1 AND "
         "empresa = ? ORDER BY cod");
  // The statement selects none of the branch, centre or project flags, hence the false. No type is
  // chosen in advance.
  llenarTipos(combo("CboCom"), conexion_,
              "SELECT com_cod, com_nom, com_controla FROM mae_comprobantes WHERE com_inv "
              "= 1 AND com_inv_tip_doc = 'Salida' AND com_inv_tip_inf = 'na' AND empresa "
              "= ? ORDER BY com_cod",
              empresa, false);
}

// The 112th character of the chosen type: 1 when the type numbers itself.
void FRMCONSIGNA::cambiarComprobante() {
  const std::string item = combo("CboCom").selectedCode();
  // The length test comes first, so an empty selection reads nothing out of range and counts as a
  // type numbered by hand.
  const bool numera = item.size() >= 112 && item[111] == '1';
  auto& num = text("TxtNum");
  // A number typed for the previous type is dropped, because the user can no longer edit it once
  // the box is disabled.
  if (numera) num.setText("");
  num.setEnabled(!numera);
  label("LblNum").setEnabled(!numera);
  num.setBackColor(numera ? backColor() : combo("CboBod").backColor());
}

// The quantity typed is checked against what is pending; a row is marked
// when the stock left in the legalising warehouse covers it.
void FRMCONSIGNA::validarCantidad(int fila) {
  auto& g = grid("VSFlex");
  if (fila < 1 || fila >= g.rows()) return;
  const auto cant = Decimal::parse(common::recortar(g.textMatrix(fila, kCantLeg)));
  const Decimal pendiente = g.value(fila, kSaldoLeg).abs();
  // Unreadable, negative or excessive input gets the message and the row is unticked; the typed
  // text stays in the cell. With 10 pending, 12 is refused and 10 is accepted.
  if (!cant || cant->isNegative() || *cant > pendiente) {
    msgBox("La cantidad a legalizar NO puede ser mayor al saldo por legalizar",
           "Teskal - Valida datos", mb::kCritical);
    g.setValue(fila, kLeg, Decimal(0));
    return;
  }
  // -1 is a ticked box and 0 an empty one. With 10 pending and 6 of stock left, typing 8 unticks
  // the row without a message and typing 5 ticks it.
  g.setValue(fila, kLeg, Decimal(*cant > g.value(fila, kSaldoBod) ? 0 : -1));
}

// MOSTRAR-PENDIENTES: one statement; the legalising warehouse's stock and
// value per product come from one grouped pass over that warehouse.
void FRMCONSIGNA::MOSTRAR_PENDIENTES() {
  auto& g = grid("VSFlex");
  // Emptied first, so an early return or a failed query does not leave rows of the previous
  // selection on screen.
  g.setRows(1);
  const int consigna = codigoBodega(combo("CboBod").text());
  const int legaliza = codigoBodega(combo("CboBod1").text());
  const Date f = datePicker("DtFec").date();
  const long long empresa = linkageEmpresa().codigo.value();
  // The year of the chosen date replaces YYYY in the table names. The left joins keep entries
  // without a lot, which get a blank lot, the voucher's date and quantity 0, and products without
  // stock in the legalising warehouse, which get a balance of 0.
  const std::string sql = data::substituteYear(
      "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS fec, d.det_cod AS codigo, "
      "d.det_cantidad AS cantidad, d.det_inv, d.det_ser, d.det_lot, d.det_cosuni, "
      "d.det_cantidad - d.det_cantidad_leg AS det_cantidad_xleg, d.det_id, "
      "IFNULL(l.lot_lote, '') AS lot_lote, "
      "DATE_FORMAT(IFNULL(l.lot_fecprod, c.cab_fec), '%Y%m%d') AS lot_fecprod, "
      "DATE_FORMAT(IFNULL(l.lot_fecven, c.cab_fec), '%Y%m%d') AS lot_fecven, "
      "IFNULL(l.lot_cantidad, 0) AS lot_cantidad, d.det_codiva, d.det_poriva, d.det_inciva, "
      "IFNULL(s.saldo, 0) AS saldo, IFNULL(s.costo_total, 0) AS costo_total "
      "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
      "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
      "LEFT JOIN (SELECT d2.det_cod, SUM(d2.det_cantidad) AS saldo, SUM(d2.det_total) AS "
      "costo_total FROM movinv_det_YYYY d2 JOIN movinv_cab_YYYY c2 ON c2.cab_id = d2.cab_id "
      "WHERE d2.det_bod = ? AND c2.empresa = ? AND c2.cab_estado = 'Activo' "
      "GROUP BY d2.det_cod) s ON s.det_cod = d.det_cod "
      "WHERE d.det_bod = ? AND c.empresa = ? AND c.cab_fec <= ? AND c.cab_estado = 'Activo' "
      "AND d.det_cantidad > 0 AND d.det_cantidad - d.det_cantidad_leg > 0 "
      "ORDER BY d.det_cod, c.cab_id, d.det_id, l.lot_id",
      f.year);
  // The statement's columns, by position.
  enum {
    // Fields are read by these numbers, so the order must follow the SELECT list exactly; a column
    // inserted there needs its name inserted here at the same place.
    qCabTip,
    qCabNum,
    qFec,
    qCodigo,
    qCantidad,
    qDetInv,
    qDetSer,
    qDetLot,
    qDetCosuni,
    qDetCantidadXleg,
    qDetId,
    qLotLote,
    qLotFecprod,
    qLotFecven,
    qLotCantidad,
    qDetCodiva,
    qDetPoriva,
    qDetInciva,
    qSaldo,
    qCostoTotal,
  };
  try {
    {
      // A year without movement tables lists nothing.
      if (!common::hayTablas(conexion_, f.year, {"movinv_cab_", "movinv_det_", "movinv_lot_"}))
        return;
    }
    // The values follow the order of the question marks in the text: the grouped subquery comes
    // before the outer WHERE, so the legalising warehouse goes first.
    data::Recordset rs(conexion_, sql, {legaliza, empresa, consigna, empresa, f.text()});
    std::unordered_map<std::string, Decimal> asignado;  // per product, from its first header
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      g.setRows(fila + 1);
      const std::string codigo = common::sinBlancosFinales(rs[qCodigo].str());
      const Decimal xleg = rs[qDetCantidadXleg].decimal();
      const Decimal saldo = rs[qSaldo].decimal();
      g.setTextMatrix(fila, kTipo, rs[qCabTip].str());
      g.setTextMatrix(fila, kNumero, rs[qCabNum].str());
      // The date is stored as a yyyymmdd number, such as 20250318.
      g.setValue(fila, kFecha, Decimal(rs[qFec].int64()));
      g.setTextMatrix(fila, kProducto, codigo);
      g.setValue(fila, kCantidad, rs[qCantidad].decimal());
      g.setValue(fila, kCosto, rs[qDetCosuni].decimal().abs().truncate(2));
      g.setValue(fila, kSaldoLeg, xleg);
      // The whole pending quantity is proposed, and the user may lower it.
      g.setValue(fila, kCantLeg, xleg);
      // A product seen for the first time starts at zero. The reference lets the addition below
      // update the map's own entry.
      Decimal& ya = asignado[codigo];
      const Decimal resto = saldo - ya;
      g.setValue(fila, kSaldoBod, resto);
      // Stock is shared out in row order. With 10 in stock and rows of 6, 3 and 4 pending, the
      // rows see 10, 4 and 1 left: the first two are ticked and the third is not.
      g.setValue(fila, kLeg, Decimal(xleg > resto ? 0 : -1));
      // Added even when the row was not covered, so in that example a fourth row would see -3 and
      // stay unticked.
      ya += xleg;
      g.setValue(fila, kIdDet, Decimal(rs[qDetId].int64()));
      g.setValue(fila, kInv, Decimal(rs[qDetInv].int64()));
      g.setValue(fila, kLot, Decimal(rs[qDetLot].int64()));
      g.setValue(fila, kSer, Decimal(rs[qDetSer].int64()));
      g.setTextMatrix(fila, kLote, common::sinBlancosFinales(rs[qLotLote].str()));
      g.setValue(fila, kFecLote, Decimal(rs[qLotFecprod].int64()));
      g.setValue(fila, kFecVence, Decimal(rs[qLotFecven].int64()));
      g.setValue(fila, kCantLote, rs[qLotCantidad].decimal().abs());
      g.setTextMatrix(fila, kCodiva, common::sinBlancosFinales(rs[qDetCodiva].str()));
      g.setValue(fila, kPoriva, rs[qDetPoriva].decimal().abs());
      g.setValue(fila, kInciva, Decimal(rs[qDetInciva].int64() % 10));
      // Average unit cost in the legalising warehouse: a value of 1000 over a stock of 3 gives
      // 333.33. A zero balance gives 0 and avoids the division.
      g.setValue(fila, kCostoPr,
                 saldo.isZero()
                     ? Decimal()
                     : rs[qCostoTotal].decimal().div(saldo, Decimal::kScale).truncate(2).abs());
    }
  } catch (const data::DbError& e) {
    // Rows read before the failure stay in the grid.
    common::reportDbError("MOSTRAR-PENDIENTES", e);
  }
}

}  // namespace teskal::stock
