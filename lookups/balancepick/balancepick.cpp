/*
 * Shows the open documents of an account and third party and hands the chosen one back to the
 * caller. The query's values come from the shared entry record and the session; the choice goes
 * out through the shared exit record. Opening fills the grid, and Return or a double click copies
 * the current row out and closes the form. The grid is the only store between the two steps, so
 * what the choice needs must be in its columns.
 */
#include "lookups/balancepick/balancepick.h"

#include <string>

#include "common/documento/saldos_documento.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::balancepick {

using namespace forms;

namespace {

// The order must match Col below, whose values index these columns.
constexpr forms::GridColumn kColumnas[] = {
    {"Tipo Doc", 855, "#", false, Align::Left},
    {"Número Documento", 1575, "#,###", false, Align::Left},
    {"Fecha Docum", 1200, "Short Date", false, Align::Center},
    {"Fecha Vence", 1200, "Short Date", false, Align::Center},
    {"Suc", 600, "#,###", false, Align::Left},
    {"Cen C", 600, "#,###", false, Align::Left},
    {"Proy", 600, "#,###", false, Align::Left},
    {"Saldo Documento", 1500, "#,###.##", false, Align::Right},
    {"Dias Venc", 870, "#,###", false, Align::Right},
    {"Sel", 315, "#,###", false, Align::Center},
    {"Nat", 465, "", false, Align::Center},
};
enum Col { kTipo, kNumero, kEmision, kVence, kSuc, kCen, kProy, kSaldo, kDias, kSel, kNat };

}  // namespace

BALANCEPICK::BALANCEPICK() : Form("BALANCEPICK") {
  setCaption("Saldo de Cuentas por Documento de Control");
  setSize(690, 430);
  setResizable(false);

  auto& tabla = common::disponerSaldos(*this, 690, 366, kColumnas);
  // Decorative, as the shape band: nothing reads it.
  add<TextBox>("Text1", {580, 34, 100, 8});
  tabla.setEditable(false);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);

  on(Event::Opened, &BALANCEPICK::opened);
  // The connection opened for the query lives until the form closes.
  on(Event::Closed, [this] { conexion_.close(); });
  on("TABDOC", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == vk::kReturn) SELECCIONAR_DOCUMENTO();
  });
  on("TABDOC", Event::DblClick, &BALANCEPICK::SELECCIONAR_DOCUMENTO);
}

void BALANCEPICK::opened() {
  setCaption(common::tituloSaldos(label("lblversion").caption()));
  MOSTRAR_DOCUMENTOS();
  const BALANCEPICK_LINKAGE_ENTRADA_T& e = balancepickEntrada();
  label("LblCuenta").setCaption(common::rotuloCuenta(e.cuenta));
  label("LblTercero").setCaption(common::rotuloTercero(e.tercero.value()));
  setFocus(&grid("TABDOC"));
}

// The advance row first, then the documents. A failure leaves the advance
// row alone, still to be chosen.
void BALANCEPICK::MOSTRAR_DOCUMENTOS() {
  Grid& tabla = grid("TABDOC");
  // Leaves the heading and the advance row, which also drops documents from an earlier filling.
  tabla.setRows(2);
  tabla.setTopRow(1);
  tabla.setTextMatrix(1, kTipo, std::string(common::kTipoAnticipo));
  tabla.setTextMatrix(1, kNumero, std::string(common::kTextoAnticipo));
  const BALANCEPICK_LINKAGE_ENTRADA_T& e = balancepickEntrada();
  // The date travels as yyyymmdd text: the query parses it with that format, and the failure
  // message takes the year from its first four characters, 2026 from 20260315.
  const std::string fecha = e.fecha.str();
  const std::string cuenta = common::cuentaConsultada(e.cuenta);
  try {
    if (!conexion_.isOpen()) conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion_,
                       "CALL sp_saldos_documentos(?, ?, ?, teskalf_fecha(?, '%Y%m%d'), '')",
                       {linkageEmpresa().codigo.value(), cuenta, e.tercero.value(), fecha});
    for (; !rs.eof(); rs.moveNext()) {
      const common::SaldoDocumento d = common::leerSaldoDocumento(rs);
      // The row count before growing is the new row's index: with 2 rows, the first document goes
      // to row 2.
      const int r = tabla.rows();
      tabla.setRows(r + 1);
      tabla.setTextMatrix(r, kTipo, d.tipo);
      tabla.setTextMatrix(r, kNumero, d.numero);
      tabla.setTextMatrix(r, kEmision, d.emision);
      tabla.setTextMatrix(r, kVence, d.vence);
      tabla.setTextMatrix(r, kSuc, d.sucursal);
      tabla.setTextMatrix(r, kCen, d.centro);
      tabla.setTextMatrix(r, kProy, d.proyecto);
      tabla.setValue(r, kSaldo, d.saldo);
      tabla.setValue(r, kDias, Decimal(d.dias));
      tabla.setTextMatrix(r, kNat, d.naturaleza);
    }
  } catch (const data::DbError& error) {
    // Rows read before the failure are dropped too, so a partial list is not offered.
    tabla.setRows(2);
    common::informarFallaSaldos(error, std::stoi(fecha.substr(0, 4)));
  }
}

void BALANCEPICK::SELECCIONAR_DOCUMENTO() {
  const Grid& tabla = grid("TABDOC");
  const int r = tabla.row();
  // The heading and a row outside the grid choose nothing, and the form stays open.
  if (r <= 0 || r >= tabla.rows()) return;
  BALANCEPICK_LINKAGE_SALIDA_T& s = balancepickSalida();
  if (tabla.textMatrix(r, kTipo) == common::kTipoAnticipo) {
    common::elegirAnticipo(s);
  } else {
    // Rebuilt from the grid's cells; the two dates are not carried over.
    common::SaldoDocumento d;
    d.naturaleza = tabla.textMatrix(r, kNat);
    d.tipo = tabla.textMatrix(r, kTipo);
    d.numero = tabla.textMatrix(r, kNumero);
    d.sucursal = tabla.textMatrix(r, kSuc);
    d.centro = tabla.textMatrix(r, kCen);
    d.proyecto = tabla.textMatrix(r, kProy);
    d.saldo = tabla.value(r, kSaldo);
    // The grid holds the days as a decimal, so they are cut back to a whole number.
    d.dias = tabla.value(r, kDias).truncate(0).toInt64();
    common::elegirDocumento(s, d);
  }
  // Set only once the exit record is filled, and before closing.
  elegido_ = true;
  close();
}

}  // namespace teskal::balancepick
