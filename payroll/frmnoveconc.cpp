/*
 * Captures one payroll concept for many employees at once and stores it as lines of a novelty
 * batch. Opening connects first, then fills the concept list and the employee grid over that
 * connection. The add button takes the concept from the hidden code of the chosen item, settles
 * which batch and period apply, checks the grid from top to bottom and collects the rows with
 * amounts. Nothing is written until the whole grid has passed, so a refused cell leaves both the
 * database and the typed cells as they were.
 */
#include "payroll/frmnoveconc.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/novedades.h"
#include "payroll/payroll_records.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kTituloConc = "Teskal - Valida Información";

// The code below addresses these columns by position (2 and 4 the dates, 3 the quantity, 5 the
// value, 6 the beneficiary), so moving one here means changing those indexes too.
constexpr forms::GridColumn kColumnasCaptura[] = {
    {"ID Empleado", 1500, ""},          {"Nombre Epleado", 3600, ""},
    {"Fecha Ini.", 1300, "Short Date"}, {"Ctas/Dias/Hrs", 1300, "#,###"},
    {"Fecha Fin", 1300, "Short Date"},  {"Valor", 1600, "#,###.##"},
    {"Nit Beneficiario", 1600, ""}};

// Strips blanks from both ends, and only blanks. A cell holding nothing else comes back empty,
// which is how the store recognises a date left out.
std::string recortado(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

}  // namespace

FRMNOVECONC::FRMNOVECONC() : Form("FRMNOVECONC") {
  setCaption("Captura Novedades por Concepto");
  setSize(960, 500);
  add<MenuBar>("CfMenu1");  // without items, as designed
  add<Shape>("CmShape1", {6, 6, 948, 50});
  add<Label>("LblConc", {18, 20, 70, 17}).setCaption("Concepto");
  add<ComboBox>("CboConc", {90, 16, 420, 21}).setToolTip("Seleccione el concepto de la novedad");
  auto& lote = add<TextBox>("TxtNovId", {540, 16, 120, 21});
  lote.setReadOnly(true);
  lote.setNumeric("zzzzzzzzzz9");
  add<PictureButton>("cmdadd", {898, 10, 42, 40})
      .setPictures(common::picture("linea_adicionar.png"));
  add<Shape>("CmShape2", {6, 62, 948, 430});
  auto& g = add<Grid>("TABMOV", {10, 66, 940, 422});
  g.setRows(1);
  g.setFixedRows(1);
  setColumns(g, kColumnasCaptura);
  // The mask covers the start date only and checks its shape, not the calendar: 2024/09/31 fits
  // it. The store therefore checks both dates again.
  g.setColEditMask(2, "9999/99/99");
  // The dates, quantities, values and beneficiaries are typed; the employee's
  // id and name stay as loaded (the two fixed columns).
  g.setEditable(true);
  g.setColEditable(0, false);
  g.setColEditable(1, false);
  on(Event::Opened, &FRMNOVECONC::abrir);
  on(Event::Closed, &FRMNOVECONC::cerrar);
  on("cmdadd", Event::Click, &FRMNOVECONC::ALMACENAR_NOVEDAD);
}

void FRMNOVECONC::abrir() {
  // Without a connection neither list is loaded and the form stays empty.
  if (!common::abrirConexion(*this, conexion_)) return;
  grid("TABMOV").setFixedCols(2);
  CARGAR_CBOCONC();
  CARGAR_TABEMPL();
  combo("CboConc").setFocus();
}

void FRMNOVECONC::cerrar() { conexion_.close(); }

// Each item shows the concept's name; its hidden code holds the kind in
// characters 1-5, the code in 6-16 (11 digits), a blank and the value kind.
void FRMNOVECONC::CARGAR_CBOCONC() {
  auto& cbo = combo("CboConc");
  cbo.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT nconc_cod, nconc_tnom, nconc_nom, nconc_tipo_val FROM nom_mae_conc "
                       "WHERE nconc_tipo_cal = 'M' AND empresa = ? ORDER BY nconc_tnom, nconc_cod",
                       {linkageEmpresa().codigo.value()});
    // The shared record is blanked only when there is a concept to list; an empty result leaves it
    // as it was.
    if (!rs.eof()) variablesExternas().clear();
    for (; !rs.eof(); rs.moveNext()) {
      // Eleven digits and the terminator. The zeros on the left keep the width fixed: code 80
      // becomes "00000000080".
      char codigo[12];
      std::snprintf(codigo, sizeof codigo, "%011lld",
                    static_cast<long long>(rs["nconc_cod"].int64()));
      // The store cuts this text by position, so the widths must hold: kind PPVAC, code 80 and
      // value kind D give "PPVAC00000000080 D".
      const std::string resto =
          rs["nconc_tnom"].str(5) + codigo + " " + rs["nconc_tipo_val"].str(1);
      cbo.addNamed(rs["nconc_nom"].str(100) + resto, resto);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Conceptos", e);
  }
}

// The company's employees but the retired ones (state "R"), by name.
void FRMNOVECONC::CARGAR_TABEMPL() {
  auto& g = grid("TABMOV");
  // Keeps the heading and drops the employees of an earlier load.
  g.setRows(1);
  try {
    // An employee whose state is NULL is left out as well, since comparing NULL with 'R' is not
    // true in SQL.
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc "
                       "INNER JOIN nom_mae_empleados ON nit = TER_NIT "
                       "WHERE tvinc_vincid = 2 AND empresa = ? AND LEFT(estado, 1) <> 'R' "
                       "ORDER BY TER_NOMBRE",
                       {linkageEmpresa().codigo.value()});
    for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["TER_NIT"].str());
      g.setTextMatrix(r, 1, rs["TER_NOMBRE"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Empleados", e);
  }
}

// Every row with a quantity or a value becomes a line of the batch (its
// header made first when the caller had none); every cell is checked first,
// then the whole grid is stored in one unit of work.
// Dates left blank take the period's last day, as a new row of the
// novelties form does. Once stored, the typed cells are emptied.
void FRMNOVECONC::ALMACENAR_NOVEDAD() {
  const auto rechazo = [](const std::string& texto) { msgBox(texto, kTituloConc, mb::kCritical); };
  const std::string elegido = combo("CboConc").selectedCode();
  // Sixteen is the kind's 5 characters plus the code's 11. With nothing chosen the code is
  // shorter, and the cuts below would fail on it.
  if (elegido.size() < 16) {
    rechazo("Seleccione el concepto de la novedad");
    return;
  }
  const std::string tipoConcepto = elegido.substr(0, 5);
  const std::int64_t codigoConcepto = std::stoll(elegido.substr(5, 11));
  const std::int64_t loteId = linkageNovedadesLote().lote.value();
  LoteNovedades lote;
  lote.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (loteId == 0) {
    // The caller has no batch yet: its header is made from the period it
    // shows, in the unit of work of the lines below.
    const auto& periodo = linkageNovedadesPeriodo();
    lote.frecuencia = frecuenciaDeLetra(periodo.frecuencia.str()[0]);
    lote.ano = static_cast<int>(periodo.ano.value());
    lote.periodo = static_cast<int>(periodo.periodo.value());
    // A blank frequency or a period below 1 means the caller has no period chosen, so no header
    // can be made.
    if (lote.frecuencia.front() == ' ' || lote.periodo < 1) {
      rechazo("Seleccione el período de las novedades en Mantenimiento de Novedades de Nómina");
      return;
    }
  } else {
    try {
      // An existing batch supplies its own year, frequency and period, whatever the caller shows.
      // Filtering by company makes another company's batch count as not found.
      data::Recordset rs(conexion_,
                         "SELECT nov_ano, nov_frecuencia, nov_periodo FROM nom_cab_nov "
                         "WHERE nov_id = ? AND empresa = ?",
                         {loteId, lote.empresa});
      if (rs.eof()) {
        rechazo("No hay un lote de novedades: ábralo desde Mantenimiento de Novedades de Nómina");
        return;
      }
      lote.ano = static_cast<int>(rs["nov_ano"].int64());
      lote.frecuencia = frecuenciaDeLetra(rs["nov_frecuencia"].str(1)[0]);
      lote.periodo = static_cast<int>(rs["nov_periodo"].int64());
    } catch (const data::DbError& e) {
      common::reportDbError("Lote de Novedades", e);
      return;
    }
  }
  const std::string finPeriodo = NOMPER2FEC(lote.ano, lote.periodo, lote.frecuencia);
  auto& g = grid("TABMOV");
  std::vector<std::pair<int, LineaNovedad>> lineas;
  for (int r = 1; r < g.rows(); ++r) {
    const std::string nombre = recortado(g.textMatrix(r, 1));
    // Reads a numeric cell within its limits of digits. A blank cell gives zero; an empty result
    // means the user has already been told, and the caller just leaves.
    const auto celda = [&](int col, int enteros, int decimales, const char* columna) {
      auto n = numeroDeCelda(g.textMatrix(r, col), enteros, decimales);
      if (!n)
        rechazo(std::string("La columna ") + columna + " de " + nombre +
                " debe tener un número (hasta " + std::to_string(enteros) + " enteros)");
      return n;
    };
    const auto cuotas = celda(3, 10, 2, "Ctas/Dias/Hrs");
    if (!cuotas) return;
    const auto valor = celda(5, 12, 2, "Valor");
    if (!valor) return;
    const auto benef = celda(6, 14, 0, "Nit Beneficiario");
    if (!benef) return;
    // Blank dates pass this check and are filled in further down.
    for (const auto& [col, columna] : {std::pair{2, "Fecha Ini."}, std::pair{4, "Fecha Fin"}})
      if (!fechaValida(g.textMatrix(r, col))) {
        rechazo(std::string("La columna ") + columna + " de " + nombre +
                " debe tener una fecha AAAA/MM/DD");
        return;
      }
    // Dates or a beneficiary alone do not make a line. This comes after the checks, so a bad date
    // stops the store even in a row without amounts.
    if (*cuotas == Decimal(0) && *valor == Decimal(0)) continue;
    LineaNovedad l;
    l.empleado = std::stoll(recortado(g.textMatrix(r, 0)));
    l.concepto = codigoConcepto;
    l.tipo = tipoConcepto;
    l.fechaIni = recortado(g.textMatrix(r, 2));
    l.fechaFin = recortado(g.textMatrix(r, 4));
    if (l.fechaIni.empty()) l.fechaIni = finPeriodo;
    if (l.fechaFin.empty()) l.fechaFin = finPeriodo;
    l.cuotas = *cuotas;
    l.valor = *valor;
    l.beneficiario = benef->toInt64();
    // The grid row travels with its line so that only the stored rows are emptied at the end.
    lineas.emplace_back(r, std::move(l));
  }
  if (lineas.empty()) {
    rechazo("Digite la cantidad o el valor de la novedad de algún empleado");
    return;
  }
  try {
    // Lives until the try block ends, so the pointer is back to normal before a message appears.
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Making the header inside the unit means that a line that fails takes the new header back
      // with it.
      const std::int64_t cabecera = loteId != 0 ? loteId : grabarCabeceraNovedades(conexion_, lote);
      std::vector<LineaNovedad> filas;
      filas.reserve(lineas.size());
      for (const auto& [fila, l] : lineas) filas.push_back(l);
      grabarLineasNovedad(conexion_, lote, cabecera, filas);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Almacenar Novedad", e);
    // Leaves before the cells are emptied, so the user can correct the cause and store again
    // without retyping.
    return;
  }
  // Emptying from column 2 on keeps the id and name, and stops a second click from storing the
  // same amounts twice.
  for (const auto& [fila, l] : lineas)
    for (int c = 2; c < g.cols(); ++c) g.setTextMatrix(fila, c, "");
  const std::string hecho = lineas.size() == 1 ? std::string("Se grabó 1 novedad del concepto")
                                               : "Se grabaron " + std::to_string(lineas.size()) +
                                                     " novedades del concepto";
  msgBox(hecho, "Teskal - Valida Procesos", mb::kInformation);
}

}  // namespace teskal::payroll
