/*
 * Loads one company's fiscal reconciliation into a grid, opens the adjustments of a chosen account
 * and starts the printed report. Leaving the year or the level box runs the balance procedure
 * again, over a connection opened with the form and closed with it. A row marked as postable can
 * be opened: year and account travel to the adjustments form in a shared linkage record, and the
 * total comes back in that same record. Printing takes year and level from the boxes, so the rows
 * loaded in the grid play no part in it.
 */
#include "ledger/frmcfiscal.h"

#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/report/report_launcher.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "ledger/fiscal_records.h"
#include "ledger/impfiscal.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// The position in this list is the column number used in the constructor, the load and ajustar: 2
// is the postable mark, 3 to 5 the amounts, 6 to 8 the hidden data. Moving an entry means changing
// those numbers too.
constexpr forms::GridColumn kColumnas[] = {{"Código Cuenta", 1485},
                                           {"Nombre de la Cuenta", 4995},
                                           {"Ed", 285},
                                           {"Saldo Contable", 2505},
                                           {"Ajuste Fiscal", 2505},
                                           {"Saldo Fiscal", 2505},
                                           {"MA", 960},
                                           {"Nivel", 645},
                                           {"Nat", 960}};

// The number a box holds, digits only (a sign or decimals dropped), its last
// `digitos` digits.
int numeroDe(const std::string& texto, int digitos) {
  // With four digits allowed, "-12.5" gives 12 and "120245" gives 245, from its last four digits
  // "0245". The cut also keeps the value well inside the range stoi can convert.
  std::string d;
  for (char c : texto) {
    if (c == '.' || c == ',') break;
    if (c >= '0' && c <= '9') d += c;
  }
  // stoi throws on an empty string. The 0 returned instead is refused by MOSTRAR_BALANCE, both as
  // a year and as a level.
  if (d.empty()) return 0;
  if (d.size() > static_cast<std::size_t>(digitos)) d = d.substr(d.size() - digitos);
  return std::stoi(d);
}

}  // namespace

FRMCFISCAL::FRMCFISCAL() : Form("FRMCFISCAL") {
  setCaption("Conciliación Fiscal");
  setIcon("ICOCTB");
  setSize(1000, 600);
  common::menuArchivo(*this, {{"MnuSalvar", "Imprimir Reporte"}}, common::TeclaSalir::Ninguna);

  add<Label>("LblTitulo", {10, 8, 400, 22}).setCaption("Conciliación Fiscal");
  add<Label>("CmStatic3", {10, 34, 200, 17}).setCaption("Balance final");
  add<Label>("LblTitulo1", {420, 12, 110, 17}).setCaption("Año del Balance");
  add<TextBox>("TxtAno", {535, 8, 60, 21}).setEditMask("9999");
  text("TxtAno").setToolTip("Año del Balance");
  add<Label>("LblTitulo2", {620, 12, 110, 17}).setCaption("Nivel de Cuentas");
  add<TextBox>("TxtNivel", {735, 8, 40, 21}).setEditMask("z9");
  text("TxtNivel").setToolTip("Nivel de las cuentas en el informe. 1 a 12");
  // With a level present from the start, typing a year and leaving its box is enough to load the
  // balance.
  text("TxtNivel").setText("12");

  auto& g = add<Grid>("TABMOV", {10, 60, 980, 520});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  common::cabecera::columnas(g, kColumnas);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  g.setEditable(false);
  g.setColAlignment(0, Align::Left);
  g.setColAlignment(1, Align::Left);
  g.setColType(2, Grid::ColType::CheckBox);
  for (int c = 3; c <= 5; ++c) {
    g.setColFormat(c, "#,##0.00");
    g.setColAlignment(c, Align::General);
  }
  for (int c = 6; c <= 8; ++c) g.setColHidden(c, true);
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
  // The design's format on the names' column (a name shows as it stands).
  g.setColFormat(1, "#,###");
  for (int c = 0; c <= 8; ++c) g.setCellAlignment(0, c, Align::Center);

  on(Event::Opened, [this] {
    if (!common::abrirConexion(*this, conexion_)) return;
    grid("TABMOV").setRows(1);
  });
  on(Event::Closed, [this] { conexion_.close(); });
  on("TxtAno", Event::LostFocus, &FRMCFISCAL::MOSTRAR_BALANCE);
  on("TxtNivel", Event::LostFocus, &FRMCFISCAL::MOSTRAR_BALANCE);
  on("TABMOV", Event::DblClick, [this] { ajustar(true); });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    // 45 is the Insert key. It opens the same form as the double click but leaves the row's
    // figures as they were.
    if (a.keyCode == 45) ajustar(false);
  });
  on("MnuSalvar", Event::Click, &FRMCFISCAL::IMPRIMIR_REPORTE);
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

int FRMCFISCAL::ano() const { return numeroDe(text("TxtAno").text(), 4); }
int FRMCFISCAL::nivel() const { return numeroDe(text("TxtNivel").text(), 2); }

void FRMCFISCAL::MOSTRAR_BALANCE() {
  const int n = nivel();
  const int a = ano();
  // Checked before the grid is cleared, so an empty year or a level of 0 or 13 leaves the rows
  // already shown.
  if (n < 1 || n > 12 || a == 0) return;
  auto& g = grid("TABMOV");
  g.setRows(1);
  // A server warning (code 1) is passed over: the load goes on with its next
  // step; a missing year table ends it quietly; anything else is shown and
  // ends it, the rows already added staying.
  static constexpr common::DbErrorReport kInforme{.passOverCode1 = true};
  const auto sigue = [](const data::DbError& e) {
    if (common::faltaTabla(e)) return false;  // a year whose tables this session cannot see
    return common::reportDbError(kInforme, "mostrar-balace", e) == common::DbErrorCourse::GoOn;
  };
  data::Recordset rs;
  try {
    rs.open(conexion_, "CALL sp_reporte_balfiscal(?, ?, ?)",
            {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(a),
             static_cast<long long>(n)});
  } catch (const data::DbError& e) {
    sigue(e);
    return;  // passed over or not, there is nothing to read
  }
  while (!rs.eof()) {
    try {
      // The eight columns first, in their order: a failed read adds no row.
      const std::string cod = common::primeros(rs["tmp_cod_cta"].str(), 30);
      const std::string nom = common::primeros(rs["tmp_nom_cta"].str(), 50);
      const Decimal nivel(rs["tmp_cta_nivel"].int64());
      const std::string ma = common::primeros(rs["tmp_cta_ma"].str(), 3);
      const std::string nat = common::primeros(rs["tmp_cta_nat"].str(), 3);
      const Decimal sfctb = rs["tmp_sfctb"].decimal();
      const Decimal ajfis = rs["tmp_ajfis"].decimal();
      const Decimal sffis = rs["tmp_sffis"].decimal();
      // The title row counts, so the old row count is the index of the new last row: with the
      // titles alone rows() is 1, and the first account goes to row 1.
      const int fila = g.rows();
      g.setRows(fila + 1);
      g.setTextMatrix(fila, 0, cod);
      g.setTextMatrix(fila, 1, nom);
      g.setTextMatrix(fila, 6, ma);
      // ajustar tests this mark later; an account of another kind, such as "May", gets 0 and opens
      // nothing.
      g.setValue(fila, 2, Decimal(ma == "Aux" ? 1 : 0));
      g.setValue(fila, 7, nivel);
      g.setTextMatrix(fila, 8, nat);
      g.setValue(fila, 3, sfctb);
      g.setValue(fila, 4, ajfis);
      g.setValue(fila, 5, sffis);
    } catch (const data::DbError& e) {
      // A warning drops this account and falls through to moveNext; any other failure ends the
      // load here.
      if (!sigue(e)) return;
    }
    try {
      rs.moveNext();
    } catch (const data::DbError& e) {
      // A cursor that did not move would read the same row for ever.
      sigue(e);
      return;
    }
  }
}

void FRMCFISCAL::ajustar(bool mostrar) {
  auto& g = grid("TABMOV");
  const int fila = g.row();
  // Row 0 holds the titles, so it is no account.
  if (fila <= 0 || fila >= g.rows()) return;
  if (g.value(fila, 2).abs() != Decimal(1)) return;
  auto& fiscal = linkageFiscal();
  fiscal.ano = ano();
  // The load keeps up to 30 characters of the code, while the record's field holds 20.
  fiscal.cuenta = g.textMatrix(fila, 0).substr(0, 20);
  fiscal.nombre = g.textMatrix(fila, 1);
  // The record outlives the call, so an earlier account's total is cleared before the form opens.
  fiscal.ajuste = Decimal();
  const Decimal contable = g.value(fila, 3).truncate(2);
  common::callForm(*this, "FRMCFISCALMOV");
  if (!mostrar) return;
  const Decimal ajuste = fiscal.ajuste.value();
  g.setValue(fila, 4, ajuste);
  // Worked out here without a reload: 1250.50 booked and 215.12 adjusted give 1465.62. The group
  // accounts above keep their old totals until the next load.
  g.setValue(fila, 5, contable + ajuste);
}

// "KWX " and the path through the form's control, whatever the routine left
// in it; the start is not looked at.
void FRMCFISCAL::IMPRIMIR_REPORTE() {
  records::Text<256> ruta;
  records::Digits<4> a;
  a = ano();
  records::Digits<2> n;
  n = nivel();
  records::Text<20> metodo;
  try {
    IMPFISCAL(conexionAdo().texto, linkageEmpresa().codigo, a, n, ruta, metodo);
  } catch (const data::DbError& e) {
    // metodo carries the name of the step that failed, which the message shows. Returning here
    // keeps the report program from starting on an unfinished file.
    common::reportDbError(metodo.trimmed(), e);
    return;
  }
  common::iniciarProgramaReportes(ruta.str(), common::porControl(get<DataExchange>("CmDDE1")));
}

}  // namespace teskal::ledger
