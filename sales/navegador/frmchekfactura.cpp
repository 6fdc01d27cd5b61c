/*
 * Lists one day's sales invoices with their accounting and line totals and marks an invoice as
 * validated when its barcode is read. MOSTRAR_FACTURAS rebuilds the grid on a date change or timer
 * tick, leaving each invoice's state in the member fields that COLOREAR_FILA then paints from. A
 * scan goes through leerCodigo, which finds the row, and validar, which reloads the same fields
 * from that row, decides and repaints. The mark is written through marcar, using the year that the
 * last listing stored. The connection must be open before the date is set, because setting it
 * starts a listing.
 */
#include "sales/navegador/frmchekfactura.h"

#include <cstdio>
#include <ctime>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTitulo = "TeskalERP - Verifica Facturas";
constexpr int kColumnasVerifica = 11;
constexpr int kUltimaPintada = 9;  // "Estado" is never painted
// Both differences are compared with a strict greater-than: 2.00 still passes, 2.01 does not.
const Decimal kTolerancia = Decimal::fromString("2.00");

// The id and the state are work columns a person does not see.
constexpr GridColumn kCols[kColumnasVerifica] = {
    {"ID", 1215, "", true, Align::Left},
    {"Tipo", 915, "", false, Align::General},
    {"Número", 2175, "", false, Align::Left},
    {"Cliente", 6000, "", false, Align::General},
    {"Valor", 1995, "#,###", false, Align::General},
    {"Sumatoria", 1995, "#,###", false, Align::General},
    {"Diferencia", 1995, "#,###", false, Align::General},
    {"Cantidad", 1995, "#,###.##", false, Align::General},
    {"Usuario", 1500, "", false, Align::General},
    {"Vb", 525, "", false, Align::General},
    {"Estado", 960, "", true, Align::General}};

using common::relleno;
using common::sinBlancosFinales;

// The list of one day. The accounting total sums the receivable lines of the
// vouchers of the invoice's type and number that are active, each on its own.
constexpr const char* kListado =
    "SELECT IFNULL(c.cab_id, 0) AS cab_id, c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor, "
    "c.cab_bod2 AS cab_ok, c.cab_estado, IFNULL(t.TER_NOMBRE, '**') AS TER_NOMBRE, "
    "c.crea_usuario, IFNULL(ABS(SUM(d.det_cantidad)), 0) AS cantidad, "
    "IFNULL(ROUND(SUM(IF(d.det_inciva = 1, (v.ven_total - v.ven_desc_val) / "
    "(1 + (d.det_poriva / 100)), v.ven_total - v.ven_desc_val) * (1 + (d.det_poriva / 100))), "
    "0), 0) AS total, "
    "IFNULL(ROUND(SUM(IF(d.det_inciva = 1, (v.ven_total - v.ven_desc_val) / "
    "(1 + (d.det_poriva / 100)), v.ven_total - v.ven_desc_val) - v.ven_baseimp), 0), 0) AS dife1, "
    "IFNULL((SELECT SUM(IF(mc.mov_estado = 'Activo', md.lmov_debito, 0)) "
    "FROM movctb_det_YYYY md INNER JOIN movctb_cab_YYYY mc ON md.mov_id = mc.id "
    "WHERE mc.empresa = ? AND mc.mov_tipo = c.cab_tip AND mc.mov_num = c.cab_num "
    "AND md.lmov_tiplin = 'CxC'), 0) AS totctb "
    "FROM movinv_cab_YYYY c LEFT OUTER JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id "
    "LEFT OUTER JOIN movinv_ven_YYYY v ON v.cab_id = d.cab_id AND v.det_id = d.det_id "
    "INNER JOIN mae_comprobantes m ON c.empresa = m.empresa AND c.cab_tip = m.com_cod "
    "LEFT OUTER JOIN vterceros t ON c.cab_nit = t.TER_NIT "
    "WHERE c.empresa = ? AND c.cab_fec = ? AND m.com_fac = 1 "
    "GROUP BY c.cab_tip, c.cab_num ORDER BY cab_id DESC";

}  // namespace

FrmChekFactura::FrmChekFactura() : Form("FrmChekFactura") {
  setCaption("Chequeo de Facturas de Venta");
  setIcon("ICOVEN");
  setSize(1180, 620);

  auto& banda = add<Shape>("CmShape13", {0, 0, 1180, 60});
  banda.setFilled(true);
  banda.setBackColor(0xFFFFFF);
  banda.setBorderColor(0xFFFFFF);
  add<Label>("CmStatic1", {10, 6, 200, 17}).setCaption("Lectura Código de Barras");
  auto& barra = add<TextBox>("TxtBarra", {10, 26, 260, 24});
  barra.setBackColor(0xFFFFFF);
  barra.setForeColor(0x000000);
  auto& fecha = add<Label>("lblFecha", {290, 30, 45, 17});
  fecha.setCaption("Fecha ");
  fecha.setForeColor(0x000000);
  add<DatePicker>("FecFac", {340, 26, 120, 24}).setToolTip("Seleccione fecha de facturas");
  int left = 490;
  // COLOREAR_FILA reads its row colours back from these swatches by name, so changing a colour
  // here changes the rows as well as the legend.
  for (const auto& [swatch, fondo, rotulo, texto] :
       {std::tuple{"color-validado", 0x008000, "lblValidado", "Factura Validada"},
        {"color-anulado", 0xFF0000, "lblAnulado", "Factura Anulada"},
        {"color-inconsistencia", 0xFFFF00, "lblInconsistencia", "Factura con Inconsistencias"}}) {
    auto& s = add<Shape>(swatch, {left, 30, 16, 16});
    s.setFilled(true);
    s.setBackColor(fondo);     // the row's background
    s.setForeColor(0xFFFFFF);  // the row's text, where the swatch gives it
    add<Label>(rotulo, {left + 22, 30, 170, 17}).setCaption(texto);
    left += 200;
  }
  auto& filas = add<Label>("LBLROWS", {1100, 30, 60, 17});
  filas.setCaption("0");
  filas.setAlignment(Align::Right);
  add<Timer>("TimerMonitor").setInterval(10000);

  auto& g = add<Grid>("VsFlexvbFac", {0, 64, 1180, 556});
  g.setToolTip("Facturas con egistro de entrega");
  g.setCols(kColumnasVerifica);
  g.setRows(1);
  setColumns(g, kCols);
  for (int c = 0; c < kColumnasVerifica; ++c) g.setCellAlignment(0, c, Align::Center);
  g.setColType(9, Grid::ColType::CheckBox);

  on(Event::Opened, &FrmChekFactura::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TxtBarra", Event::Return, &FrmChekFactura::leerCodigo);
  on("TimerMonitor", Event::Timer, &FrmChekFactura::MOSTRAR_FACTURAS);
  on("FecFac", Event::Change, &FrmChekFactura::MOSTRAR_FACTURAS);
  on("VsFlexvbFac", Event::RowColChange, [this] { grid("VsFlexvbFac").setFontSize(14); });
}

// Without a connection it stops before touching the date, since the date's Change event runs a
// query.
void FrmChekFactura::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // Today is the server's legal date, whatever the machine's clock says.
  const std::tm dia = data::horaLegalDelServidor(conexion_);
  const Date hoy{dia.tm_year + 1900, dia.tm_mon + 1, dia.tm_mday};
  auto& fecha = datePicker("FecFac");
  // Setting the date lists it; listed once more when it was already today.
  if (fecha.date() == hoy)
    MOSTRAR_FACTURAS();
  else
    fecha.setDate(hoy);
}

void FrmChekFactura::MOSTRAR_FACTURAS() {
  const Date fecha = datePicker("FecFac").date();
  // Kept for marcar, so that the mark goes to the year on screen and not to today's.
  anioFacturas_ = fecha.year;
  auto& g = grid("VsFlexvbFac");
  g.setFontSize(14);
  // Dropping to the header row first means a query that cannot open leaves an empty list rather
  // than the previous date's invoices.
  g.setRows(1);
  label("LBLROWS").setCaption("0");
  const long long empresa = linkageEmpresa().codigo.value();
  char dia[16];
  std::snprintf(dia, sizeof dia, "%04d-%02d-%02d", fecha.year, fecha.month, fecha.day);
  // Names the step in progress for the error report: opening the query until the loop starts,
  // reading fields after that.
  const char* paso = "Abre RS";
  try {
    // The company is passed twice, first for the accounting subquery and then for the outer
    // filter, in the order of the placeholders. In the query a line with VAT included is divided
    // by one plus its rate before the VAT is added again: 1190 at 19% gives a base of 1000 and a
    // total of 1190.
    data::Recordset rs(conexion_, data::substituteYear(kListado, fecha.year),
                       {empresa, empresa, std::string(dia)});
    for (paso = "Lectura Campos"; !rs.eof(); rs.moveNext()) {
      const long long id = rs["cab_id"].int64();
      std::string cliente = rs["TER_NOMBRE"].str();
      estadoFactura_ = sinBlancosFinales(rs["cab_estado"].str().substr(0, 10));
      vistoBueno_ = rs["cab_ok"].int64();
      const Decimal valor = rs["totctb"].decimal().abs().truncate(2);
      Decimal cantidad = rs["cantidad"].decimal().abs().truncate(4);
      Decimal sumatoria = rs["total"].decimal().abs().truncate(2);
      diferenciaBase_ = rs["dife1"].decimal().abs().truncate(2);
      // A voided invoice loses its line total but keeps the accounting value. With 1190 still
      // active in accounting, the difference below becomes 1190, which validar reports as an
      // inconsistency.
      if (estadoFactura_ == "Anulado") {
        cliente = "** Anulado **";
        cantidad = sumatoria = diferenciaBase_ = Decimal();
      }
      diferenciaFactura_ = (valor - sumatoria).abs();

      // Texts without the blanks of their fields: the scan ignores them anyway.
      filaActual_ = g.rows();
      // The row count before the append is the index of the new row and, with the header at 0,
      // also the number of invoices so far.
      g.setRows(filaActual_ + 1);
      label("LBLROWS").setCaption(std::to_string(filaActual_));
      g.setValue(filaActual_, 0, Decimal(id));
      g.setTextMatrix(filaActual_, 1, sinBlancosFinales(rs["cab_tip"].str().substr(0, 5)));
      g.setTextMatrix(filaActual_, 2, sinBlancosFinales(rs["cab_num"].str().substr(0, 20)));
      g.setTextMatrix(filaActual_, 3, sinBlancosFinales(cliente.substr(0, 200)));
      g.setValue(filaActual_, 4, valor);
      g.setValue(filaActual_, 5, sumatoria);
      g.setValue(filaActual_, 6, diferenciaFactura_);
      g.setValue(filaActual_, 7, cantidad);
      g.setTextMatrix(filaActual_, 8, sinBlancosFinales(rs["crea_usuario"].str().substr(0, 20)));
      g.setValue(filaActual_, 9, Decimal(vistoBueno_));
      g.setTextMatrix(filaActual_, 10, estadoFactura_);
      // The base difference has no column, so it travels as whole hundredths in the row data: 3.00
      // is stored as 300, and validar scales it back.
      g.setRowData(filaActual_, diferenciaBase_.mul(Decimal(100), 0).toInt64());
      COLOREAR_FILA();
    }
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
  g.setRowCol(0, 0);
  g.setSelection(0, 0, 0, 0);
}

// Voided wins over inconsistent, and inconsistent over validated; an invoice in none of these
// states takes the colours of the barcode box.
void FrmChekFactura::COLOREAR_FILA() {
  auto& g = grid("VsFlexvbFac");
  g.setRowCol(filaActual_, 0);
  g.setSelection(filaActual_, 0, filaActual_, kUltimaPintada);
  // With Repeat, the two colour assignments at the end reach the whole selected range instead of
  // the current cell alone.
  g.setFillMode(Grid::FillMode::Repeat);
  const Control* fondo = &text("TxtBarra");
  const Control* letra = fondo;
  if (estadoFactura_ == "Anulado") {
    fondo = letra = &shape("color-anulado");
  } else if (diferenciaBase_ > kTolerancia || diferenciaFactura_ > kTolerancia) {
    fondo = &shape("color-inconsistencia");
    letra = &label("lblFecha");
  } else if (vistoBueno_ == 1) {
    fondo = letra = &shape("color-validado");
  }
  g.setCellBackColor(fondo->backColor());
  g.setCellForeColor(letra->foreColor());
}

// The timer is stopped during the scan so that a refresh cannot rebuild the grid while the found
// row number is in use, and each path out starts it again.
void FrmChekFactura::leerCodigo() {
  auto& reloj = timer("TimerMonitor");
  reloj.setEnabled(false);
  // Padding to 30 keeps the substrings below in range for a short code. Positions 0 to 4 are the
  // type, 5 is a separator that is skipped, and 6 to 25 are the number.
  const std::string codigo = relleno(text("TxtBarra").text(), 30);
  const std::string tipo = sinBlancosFinales(codigo.substr(0, 5));
  const std::string numero = sinBlancosFinales(codigo.substr(6, 20));
  if (tipo.empty() || numero.empty()) {
    reloj.setEnabled(true);
    return;
  }
  const auto& g = grid("VsFlexvbFac");
  int encontrada = 0;
  for (int fila = 1; fila < g.rows() && encontrada == 0; ++fila)
    if (sinBlancosFinales(g.textMatrix(fila, 1)) == tipo &&
        sinBlancosFinales(g.textMatrix(fila, 2)) == numero)
      encontrada = fila;
  if (encontrada != 0) validar(encontrada);
  // The timer is already running again when the message appears; the code stays in the box for
  // another try.
  reloj.setEnabled(true);
  if (encontrada == 0)
    msgBox(
        "El sistema aun no ha cargado el documento. Espere 10 segundos e intente validarlo "
        "nuevamente",
        kTitulo, mb::kCritical);
}

// Decides from the grid's copy, not the database, and checks inconsistency before voiding, the
// reverse of the painting order: a voided invoice with an active voucher is reported as
// inconsistent yet painted as voided.
void FrmChekFactura::validar(int fila) {
  auto& g = grid("VsFlexvbFac");
  filaActual_ = fila;
  const long long id = g.value(fila, 0).toInt64();
  const Decimal valor = g.value(fila, 4).abs().truncate(2);
  const Decimal sumatoria = g.value(fila, 5).abs().truncate(2);
  vistoBueno_ = g.value(fila, 9).toInt64();
  estadoFactura_ = sinBlancosFinales(g.textMatrix(fila, 10));
  diferenciaBase_ = Decimal::fromScaled(g.rowData(fila), 2);
  diferenciaFactura_ = (valor - sumatoria).abs();
  if (diferenciaBase_ > kTolerancia || diferenciaFactura_ > kTolerancia) {
    msgBox("La factura presenta inconsistencias. Debe revisar y/o anular el documento", kTitulo,
           mb::kCritical);
  } else if (estadoFactura_ == "Anulado") {
    msgBox("La factura ha sido Anulada", kTitulo, mb::kCritical);
  } else if (vistoBueno_ != 0) {
    // Any mark other than zero blocks validation, although only 1 is painted as validated.
    msgBox("La factura ya ha sido validada", kTitulo, mb::kCritical);
  } else if (marcar(id)) {
    vistoBueno_ = 1;
    g.setValue(fila, 9, Decimal(1));
  }
  COLOREAR_FILA();
  text("TxtBarra").setText({});
  g.setRowCol(0, 0);
  g.setSelection(0, 0, 0, 0);
}

// Returns true only when the procedure answers estado 1; otherwise its message, or the database
// error, is shown here and the caller leaves the box unticked.
bool FrmChekFactura::marcar(long long id) {
  try {
    // The kernel's operation sets the flag on an active invoice not yet
    // validated, and says what stopped it.
    data::Recordset rs(conexion_, "CALL sp_kernel_marcar_validada(?, ?, ?)",
                       {linkageEmpresa().codigo.value(), anioFacturas_, id});
    if (rs["estado"].int64() == 1) return true;
    msgBox(rs["mensaje"].str(), kTitulo, mb::kCritical);
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Factura", e);
  }
  return false;
}

}  // namespace teskal::sales
