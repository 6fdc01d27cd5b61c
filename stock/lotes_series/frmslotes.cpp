// The lot picker of issues.
#include "stock/lotes_series/frmslotes.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloSalvar = "Teskal - Valida Captura de Lotes de Producción";
// Grid columns by their place in `columnas`: 0 is the lot, 1 and 2 its dates, 3 the balance and 4
// the quantity to take.
constexpr int kSaldo = 3;
constexpr int kCantidad = 4;

// Right-aligns the row number in four places, so 3 becomes three spaces and "3". The remainder
// keeps it to four digits, 12345 giving 2345, which fits the buffer with its terminator.
std::string filaEnCuatro(int fila) {
  char s[8];
  std::snprintf(s, sizeof s, "%4d", fila % 10000);
  return s;
}

}  // namespace

// The variant is kept because abrir and salvar branch on it. Only Quorvantis has a form name of
// its own; the sales build opens under the same name as the inventory one.
FRMSLOTES::FRMSLOTES(Variante v)
    : Form(v == Variante::Quorvantis ? "FRMSLOTESQUOV" : "FRMSLOTES"), variante_(v) {
  setCaption("Salida Lotes de Producción");
  setSize(640, 400);
  setResizable(false);
  add<Shape>("CmShape1", {8, 8, 620, 90});
  datosDelProducto(*this, 360, true);
  add<DatePicker>("TxtFecha", {520, 12, 100, 21});  // today, as it opens
  add<Label>("LblSeries", {16, 106, 200, 16}).setCaption("Lotes Disponibles");
  auto& g = add<Grid>("VsFlexLote", {8, 126, 620, 220});
  g.setToolTip("Digite Información de la serie");
  // The title and one empty row, which stay as they are when no lot is found.
  g.setRows(2);
  g.setEditable(true);
  static constexpr GridColumn columnas[] = {{"Lote", 1500, "", false, Align::Left},
                                            {"Fecha Fab.", 1095, "", false, Align::Center},
                                            {"Fecha Venc.", 1095, "", false, Align::Center},
                                            {"Saldo Disp.", 1200, "", false, Align::Right},
                                            {"Cantidad", 1200, "", false, Align::Right}};
  setColumns(g, columnas);
  // setEditable opens the whole grid; this leaves only the quantity open to typing, since salvar
  // relies on the lot, dates and balance as loaded.
  for (int c = 0; c < g.cols(); ++c) g.setColEditable(c, c == kCantidad);
  g.setColFormat(kSaldo, "#,##0.0000");
  g.setColFormat(kCantidad, "#,##0.0000");
  botonAceptar(*this, {584, 352, 44, 40});

  on(Event::Opened, &FRMSLOTES::abrir);
  on(Event::Closed, &FRMSLOTES::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMSLOTES::salvar);
}

void FRMSLOTES::abrir() {
  auto& lk = lkLote();
  // Taken before the connection is tried, because cerrar needs the key even when opening fails.
  clave_ = lk.seleccion.trimmed();
  mostrarProducto(*this, lk.producto.trimmed(), lk.nombre.trimmed(), cantidadLote());
  Grid& g = grid("VsFlexLote");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // The year comes as four digits from the caller's record; nothing else
    // reaches the statement's text.
    const std::string y = lkAnoCom().ano.str();
    const bool porFechas = variante_ != Variante::Inventario;
    // A lot's balance counts its lines as every stock reading does: documents
    // in force of a type that moves stock, a delivery note taken into an
    // invoice among them, but not the invoice's lines of what the note took out.
    std::string sql =
        "SELECT l.lot_lote, MIN(l.lot_fecprod) AS prod, MIN(l.lot_fecven) AS vence, "
        "SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS saldo "
        "FROM movinv_det_" +
        y + " d JOIN movinv_cab_" + y +
        " c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
        "m.com_cod = c.cab_tip JOIN movinv_lot_" +
        y +
        " l ON l.cab_id = d.cab_id AND l.det_id = d.det_id WHERE c.empresa = ? AND "
        "c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND "
        "(m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) AND d.det_cod = ? "
        "AND d.det_bod = ? GROUP BY l.lot_lote";
    // Lot rows carry no sign and take it from their movement line. Say L2 has 5 of one production
    // date, and 4 in and 1 out of another: grouped by lot alone it is one row of 8 with the
    // earliest dates, grouped by dates too it is two rows, of 5 and 3.
    sql += porFechas ? ", l.lot_fecprod, l.lot_fecven" : "";
    // The sales build lists the earliest expiry first; the others ask no
    // order, so their groups come in the order the server groups them in:
    // by lot, then (by dates) its production and expiry dates.
    sql += variante_ == Variante::Ventas ? " ORDER BY vence, l.lot_lote, prod"
                                         : " ORDER BY l.lot_lote, prod, vence";
    data::Recordset rs(conexion_, sql,
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        lk.producto.trimmed(), static_cast<long long>(lk.bodega.value())});
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
      const Decimal saldo = rs["saldo"].decimal();
      // Quorvantis lists only balances above zero. The other builds drop just the zeros, so a lot
      // at -3 is listed.
      if (variante_ == Variante::Quorvantis ? saldo <= Decimal() : saldo.isZero()) continue;
      ++r;
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["lot_lote"].str());
      // The grid shows dates as digits, 2025-01-10 as 20250110; salvar turns them back with
      // fechaNumero.
      g.setTextMatrix(r, 1, numeroFecha(rs["prod"].str()));
      g.setTextMatrix(r, 2, numeroFecha(rs["vence"].str()));
      g.setValue(r, kSaldo, saldo);
      g.setValue(r, kCantidad, Decimal());
    }
    // A line changed again shows what it took before, on the lot's first row.
    data::Recordset previos(
        conexion_,
        "SELECT tmp_lote, tmp_cantidad FROM tmp_detalle_lot WHERE tmp_id = ? "
        "AND tmp_id_det = ? ORDER BY tmp_reg",
        {static_cast<long long>(lk.tmpId.value()), static_cast<long long>(lk.idDet.value())});
    for (; !previos.eof(); previos.moveNext())
      for (int f = 1; f < g.rows(); ++f)
        if (g.textMatrix(f, 0) == previos["tmp_lote"].str()) {
          // The stored pick is matched by lot name alone, so the break keeps a lot listed under
          // two date groups from showing the quantity twice. A stored lot that is no longer listed
          // finds no row and is left out.
          g.setValue(f, kCantidad, previos["tmp_cantidad"].decimal());
          break;
        }
    borrarClave(conexion_, "tmp_sel_lot", "tmp_sel", clave_);
  } catch (const data::DbError& e) {
    common::reportDbError("Salida Lotes de Producción", e);
    return close();
  }
  // The message gives the record's whole units, while salvar compares with cantidadLote(), which
  // can carry a fraction such as 10.5.
  msgBox("Debe ingresar " + lk.cantidad.str() + " unidades del producto en Lotes de producción",
         "Teskal - Inicia Captura Otros Datos", mb::kInformation);
  if (variante_ == Variante::Ventas) {
    // Row 1 exists even with no lots, as the grid starts with two rows.
    g.setRowCol(1, kCantidad);
    g.setFocus();
  }
}

void FRMSLOTES::salvar() {
  Grid& g = grid("VsFlexLote");
  const bool magnitudes = variante_ == Variante::Quorvantis;
  // Every quantity salvar checks, adds or writes is read through here, so the three agree. For
  // Quorvantis a typed -5 counts as 5 in all of them.
  auto leida = [&](int r, int c) {
    const Decimal v = cantidadCelda(g.textMatrix(r, c));
    return magnitudes ? v.abs() : v;
  };
  std::string mensaje;
  for (int r = 1; r < g.rows(); ++r) {
    // The loop goes on after a fault: each excess is set to zero and the message names the last
    // one. With balances of 10 and 8, typing 11 and 9 clears both and reports row 2. A lot at -3
    // fails even with 0 taken, since 0 is greater.
    if (leida(r, kCantidad) > leida(r, kSaldo)) {
      g.setValue(r, kCantidad, Decimal());
      std::string lote = g.textMatrix(r, 0).substr(0, 30);
      // Padded to 30 so the text after the lot starts at the same place whatever its length.
      lote.resize(30, ' ');
      mensaje = "La cantidad del lote " + lote +
                ", debe ser menor o igual al saldo disponible: Fila " + filaEnCuatro(r);
    }
  }
  // Skipped when a lot was over its balance, since the cells just set to zero would distort the
  // sum and replace the more exact message.
  if (mensaje.empty()) {
    Decimal total;
    for (int r = 1; r < g.rows(); ++r) total = total + leida(r, kCantidad);
    // The match is exact both ways: for a line of 10, 6 and 3 are refused and 6 and 4 accepted.
    if (total != cantidadLote())
      mensaje = "La cantidad en Lotes debe ser igual a la cantidad total del producto";
  }
  if (!mensaje.empty()) {
    msgBox(mensaje, kTituloSalvar, mb::kCritical);
    return;
  }
  try {
    // Up to 500 lots a statement: a product may have thousands.
    std::vector<data::Value> valores;
    // Writes the gathered rows in one statement and empties the list for the next batch. The first
    // group of marks is already in the text, so the loop starts at 5: 15 values make three groups.
    // With no values the statement would not match its marks, so it returns at once.
    auto escribir = [&] {
      if (valores.empty()) return;
      std::string sql =
          "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad) "
          "VALUES (?, ?, ?, ?, ?)";
      for (std::size_t n = 5; n < valores.size(); n += 5) sql += ", (?, ?, ?, ?, ?)";
      conexion_.execute(sql, valores);
      valores.clear();
    };
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      borrarClave(conexion_, "tmp_sel_lot", "tmp_sel", clave_);
      for (int r = 1; r < g.rows(); ++r) {
        const Decimal cantidad = leida(r, kCantidad);
        if (cantidad <= Decimal()) continue;
        // The five values follow the column order of escribir's INSERT, which counts on groups of
        // five.
        valores.insert(valores.end(),
                       {clave_, g.textMatrix(r, 0).substr(0, 30), fechaNumero(g.textMatrix(r, 1)),
                        fechaNumero(g.textMatrix(r, 2)), cantidad.toString()});
        // 1200 chosen lots go out as 500, 500 and 200, the last by the call after the loop.
        if (valores.size() == 500 * 5) escribir();
      }
      escribir();
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Salida Lotes de Producción", e);
    return;
  }
  // Set only once the rows are written, and before close(), because cerrar passes this answer on.
  lkLote().aceptado = "S";
  close();
}

// Runs after a save and after a cancelled or failed opening alike. The answer tells the two apart:
// rows under the key stay for the caller after "S" and are removed otherwise. This class only ever
// sets `aceptado` to "S", so the caller has to hand it in as "N".
void FRMSLOTES::cerrar() {
  cerrarDialogo(conexion_, lkLote().aceptado.str(), "tmp_sel_lot", "tmp_sel", clave_);
}

}  // namespace teskal::stock
