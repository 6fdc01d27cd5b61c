/*
 * Lists inventory cost against accounting cost per voucher for a range of dates, and re-costs the
 * invoices among them on request. The constructor lays out the controls and wires the events;
 * abrir opens the connection, sets the dates and makes the first load. MOSTRAR_COMPROBANTES fills
 * the grid from a stored procedure, and CONTABILIZA_FACTURAS reads type, number, date and invoice
 * mark back from its cells. The grid is thus the only record of what was listed, and its column
 * positions must agree in all three places. The connection stays open until the form closes.
 */
#include "stock/recosteo/frmconcilia.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::stock {

using namespace forms;

namespace {

// Titles and widths run in parallel by column; both need nine entries, the count the constructor
// sets and loops over.
constexpr const char* kTitulosConcilia[] = {"Tipo Comp.",     "Número",     "Fecha",
                                            "SiFac",          "Cuenta PUC", "Costo Inventario",
                                            "Costo Contable", "Diferencia", "Listo"};
constexpr int kAnchosConcilia[] = {960, 1230, 1005, 1305, 1440, 1500, 1500, 1350, 420};

// Date as eight digits, zero-filled: 5 March 2024 gives "20240305".
std::string ocho(const Date& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", d.year, d.month, d.day);
  return t;
}

using common::sinBlancosFinales;

}  // namespace

FRMCONCILIA::FRMCONCILIA() : Form("FRMCONCILIA") {
  setCaption("Conciliación Costos en Inventrario vs Contabilidad");
  setSize(1000, 560);
  add<PictureButton>("CMD-CONTAB", {8, 8, 200, 36})
      .setCaption("Recontabilizar Facturas con Diferencia");
  add<Label>("LblFec", {220, 6, 120, 17}).setCaption("Fecha Inicial");
  add<DatePicker>("DtFec1", {220, 24, 120, 21})
      .setToolTip("Seleccione la fecha inicial desde la que incluye comprobantes");
  add<Label>("LblFecV", {350, 6, 120, 17}).setCaption("Fecha Final");
  add<DatePicker>("DtFec2", {350, 24, 120, 21})
      .setToolTip("Seleccione la fecha final hasta la que incluye comprobantes");
  // Hidden holder of today's date, which abrir reads back as the end of the range.
  auto& fecha = add<TextBox>("TxtDate", {0, 0, 0, 0});
  fecha.setText(Date::today().text());
  fecha.setVisible(false);
  add<Shape>("CmShape1", {4, 52, 992, 500});
  add<Label>("LblSeries", {12, 58, 400, 17}).setCaption("Costos de Inventario por Comprobante");
  auto& g = add<Grid>("VSFlex", {12, 80, 976, 464});
  g.setCols(9);
  // Row 0 is the heading, so data rows start at 1 and a grid with one row is empty.
  g.setRows(1);
  g.setEditable(false);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int c = 0; c < 9; ++c) {
    g.setHeader(c, kTitulosConcilia[c]);
    g.setColWidth(c, kAnchosConcilia[c]);
  }
  for (int c : {1, 5, 6, 7}) g.setColAlignment(c, Align::Right);
  for (int c : {2, 3, 8}) g.setColAlignment(c, Align::Center);
  g.setColFormat(5, "#,##0.00");
  g.setColFormat(6, "#,###.##");
  g.setColFormat(7, "#,###.##");
  g.setColType(3, Grid::ColType::CheckBox);
  g.setColType(8, Grid::ColType::CheckBox);

  on(Event::Opened, &FRMCONCILIA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* picker : {"DtFec1", "DtFec2"})
    on(picker, Event::Change, [this] {
      // While abrir sets the pickers this stays quiet; afterwards any change of date reloads the
      // grid.
      if (!cargando_) MOSTRAR_COMPROBANTES();
    });
  on("CMD-CONTAB", Event::Click, &FRMCONCILIA::CONTABILIZA_FACTURAS);
}

void FRMCONCILIA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // Raised around both setDate calls so they cannot start a load with only one end of the range
  // set; the single load is the explicit one below.
  cargando_ = true;
  Date hoy = Date::parse(text("TxtDate").text());
  if (!hoy.valid()) hoy = Date::today();
  // The range runs from the first of the month to the day: opened on 15 March 2024, it covers 1 to
  // 15 March.
  datePicker("DtFec1").setDate({hoy.year, hoy.month, 1});
  datePicker("DtFec2").setDate(hoy);
  MOSTRAR_COMPROBANTES();
  cargando_ = false;
}

void FRMCONCILIA::MOSTRAR_COMPROBANTES() {
  auto& g = grid("VSFlex");
  // Old rows go before the query, so a failed call does not leave another range's figures on show.
  // If reading fails midway, the rows already read remain.
  g.setRows(1);
  try {
    data::Recordset rs(conexion_, "CALL sp_reporte_costosinvctb(?, ?, ?, 'S', 'N', 'N')",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        ocho(datePicker("DtFec1").date()), ocho(datePicker("DtFec2").date())});
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      g.setRows(fila + 1);
      const std::string fec = rs["tmp_fec"].str();
      g.setTextMatrix(fila, 0, rs["tmp_tipo"].str());
      g.setTextMatrix(fila, 1, rs["tmp_num"].str());
      // The date is held as a number, "2024-03-15" as 20240315, which the re-costing splits again.
      // A text shorter than ten characters, such as that of a null, gives 0.
      g.setValue(fila, 2,
                 Decimal(fec.size() >= 10
                             ? std::stoll(fec.substr(0, 4) + fec.substr(5, 2) + fec.substr(8, 2))
                             : 0));
      // Only the last digit is kept, so the check box column gets 1 from 1 or 11 and 0 from 10.
      g.setValue(fila, 3, Decimal(rs["tmp_sifac"].int64() % 10));
      g.setTextMatrix(fila, 4, rs["tmp_cuenta"].str());
      g.setValue(fila, 5, rs["tmp_invcos"].decimal());
      g.setValue(fila, 6, rs["tmp_ctbcos"].decimal());
      g.setValue(fila, 7, rs["diferencia"].decimal());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("sp_reporte_costosinv", e);
  }
}

void FRMCONCILIA::CONTABILIZA_FACTURAS() {
  auto& g = grid("VSFlex");
  // Every invoice row is sent, in grid order: an invoice listed on several
  // rows (one per account) is re-costed once per row.
  std::string fallas;
  for (int fila = 1; fila < g.rows(); ++fila) {
    // Rows whose mark is not 1 are no invoices and are passed over.
    if (g.value(fila, 3).toInt64() % 10 != 1) continue;
    const std::string tipo = sinBlancosFinales(g.textMatrix(fila, 0).substr(0, 5));
    const std::string numero = sinBlancosFinales(g.textMatrix(fila, 1).substr(0, 20));
    const long long fecha = g.value(fila, 2).abs().toInt64();
    char texto[40];
    // Splits the number by division: 20240315 / 10000 is 2024, 20240315 / 100 % 100 is 3 and
    // 20240315 % 100 is 15, giving "2024/03/15".
    std::snprintf(texto, sizeof texto, "%04lld/%02lld/%02lld", fecha / 10000, fecha / 100 % 100,
                  fecha % 100);
    try {
      bool hecha = false;
      std::string motivo;
      // Each row has its own unit of work, so a failure in one invoice does not undo those before
      // it.
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        data::Recordset rs(conexion_, "CALL sp_kernel_recostear_venta(?, ?, ?, ?, ?)",
                           {static_cast<long long>(linkageEmpresa().codigo.value()), tipo, numero,
                            std::string(texto), linkageUsuario().usuario.trimmed()});
        // Success needs a row with estado 1. A call that returns no row counts as failed, with an
        // empty reason.
        hecha = !rs.eof() && rs["estado"].int64() == 1;
        if (!hecha && !rs.eof()) motivo = rs["mensaje"].str();
      });
      if (!hecha) {
        fallas += tipo + " " + numero + ": " + motivo + "\n";
        // A refused invoice is noted and the loop goes on; the continue also skips the tick below.
        continue;
      }
    } catch (const data::DbError& e) {
      fallas += tipo + " " + numero + ": " + e.description() + "\n";
      continue;
    }
    // Ticks "Listo" only for rows that succeeded. The grid is not reloaded, so the costs and
    // difference shown are still those from before the re-costing.
    g.setValue(fila, 8, Decimal(1));
  }
  // Failures are gathered into one message after the last row, so the run is not stopped by a
  // dialog per invoice.
  if (!fallas.empty())
    msgBox("No se pudieron recontabilizar estas facturas:\n" + fallas,
           "Teskal - Valida Ejecución de Procesos", mb::kExclamation);
}

}  // namespace teskal::stock
