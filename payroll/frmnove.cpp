#include "payroll/frmnove.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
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

constexpr const char* kTituloInfo = "Teskal - Valida Información";
constexpr int kTeclaInsert = 45;
constexpr int kTeclaFin = 35;
constexpr int kTeclaSuprimir = 46;

constexpr forms::GridColumn kColumnas[] = {{"ID", 900, ""},
                                           {"Empleado", 3200, ""},
                                           {"Concepto de la Novedad", 3400, ""},
                                           {"Fecha Nov.", 1300, "Short Date"},
                                           {"Cuotas/Dias", 1200, "#,##0.00"},
                                           {"Fecha Fin", 1300, "Short Date"},
                                           {"Valor", 1500, "#,###.##"},
                                           {"Nit Beneficiario", 1600, ""}};

std::string sinBlancosFinales(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// A date of the database as the session's order has it, year first again
// for "DMA", with "/" as the grid's mask has it.
std::string fechaDeNovedad(const data::Field& campo) {
  if (campo.isNull()) return {};
  records::Text<10> f(campo.str().substr(0, 10));
  if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(f);
  std::string t = f.str();
  for (char& c : t)
    if (c == '-') c = '/';
  return t;
}

}  // namespace

FRMNOVE::FRMNOVE() : Form("FRMNOVE") {
  setCaption("Mantenimiento de Novedades de Nómina");
  setSize(1080, 520);
  add<MenuBar>("CfMenu1");  // without items, as designed
  add<Shape>("CmShape1", {6, 6, 1068, 70});
  add<Label>("LblAno", {18, 18, 40, 17}).setCaption("Año");
  add<TextBox>("TxtAno", {60, 14, 60, 21}).setToolTip("Año de los datos");
  add<Label>("LblFrec", {140, 18, 120, 17}).setCaption("Frecuencia de Pago");
  add<ComboBox>("CboFrec", {262, 14, 140, 21})
      .setToolTip("Seleccione la frecuencia de pagos a liquidar nómina");
  add<Label>("LblPer", {420, 18, 110, 17}).setCaption("Período a Liquidar");
  add<ComboBox>("CboPer", {532, 14, 220, 21})
      .setToolTip("Seleccione el período que desea liquidar");
  auto& lote = add<TextBox>("TxtNovId", {860, 14, 120, 21});
  lote.setReadOnly(true);
  lote.setNumeric("zzzzzzzzzz9");
  auto& g = add<Grid>("TABMOV", {6, 84, 1068, 426});
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  setColumns(g, kColumnas);
  g.setColEditMask(3, "9999/99/99");
  // A person chooses the employee and the concept and types the rest; the
  // line id is the database's.
  g.setEditable(true);
  g.setColEditable(0, false);
  g.setColAlignment(1, Align::Left);
  g.setColAlignment(2, Align::Left);
  addMenu("PopMnuNovedad", "PopMnuNovedad");
  addMenu("mnuEmpleado", "Capturar por Empleado", "PopMnuNovedad");
  addMenu("mnuConcepto", "Capturar por Concepto", "PopMnuNovedad");
  on(Event::Opened, &FRMNOVE::abrir);
  on(Event::Closed, &FRMNOVE::cerrar);
  on("CboFrec", Event::SelChange, &FRMNOVE::cambiaFrecuencia);
  on("CboPer", Event::SelChange, &FRMNOVE::cambiaPeriodo);
  on("TABMOV", Event::KeyUp, &FRMNOVE::tabmovKeyUp);
  on("TABMOV", Event::MouseUp, &FRMNOVE::tabmovMouseUp);
  on("mnuConcepto", Event::Click, &FRMNOVE::mnuConcepto);
}

void FRMNOVE::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
  text("TxtAno").setText(std::to_string(forms::Date::today().year));
  cargando_ = true;
  cargarCboFrec(combo("CboFrec"));
  COLCOMBO_EMPLEADOS();
  COLCOMBO_CONCEPTOS();
  grid("TABMOV").setRows(1);
  variablesExternas().clear();
  const auto& enviar = variablesAEnviar();
  if (enviar.modo.str() == "E") {
    std::string codigo = enviar.codigo.str();
    codigo.resize(20, ' ');
    text("TxtAno").setText(codigo.substr(0, 4));
    MOSTRAR_CBOFREC(codigo[4]);
    CARGAR_CBOPER();
    const int periodo = std::atoi(codigo.substr(5, 2).c_str());
    combo("CboPer").select(periodo);
    MOSTRAR_REGISTRO();
  }
  cargando_ = false;
}

void FRMNOVE::cerrar() { conexion_.close(); }

// The company's employees, whatever their state, by name (the cell keeps the
// id and shows the name); read row by row, so no list is cut.
void FRMNOVE::COLCOMBO_EMPLEADOS() {
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc "
                       "INNER JOIN nom_mae_empleados ON nit = TER_NIT "
                       "WHERE tvinc_vincid = 2 AND empresa = ? ORDER BY TER_NOMBRE, TER_NIT",
                       {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += rs["TER_NIT"].str();
      lista += ';';
      lista += rs["TER_NOMBRE"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Empleados", e);
  }
  grid("TABMOV").setColComboList(1, lista);
}

// The concepts whose value the user gives, by kind: shown as the kind code
// (five characters), "-" and the name, so the shown text starts with the kind.
void FRMNOVE::COLCOMBO_CONCEPTOS() {
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT nconc_cod, nconc_tnom, nconc_nom FROM nom_mae_conc "
                       "WHERE nconc_tipo_cal = 'M' AND empresa = ? ORDER BY nconc_tnom, nconc_cod",
                       {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += rs["nconc_cod"].str();
      lista += ';';
      lista += rs["nconc_tnom"].str(5);
      lista += '-';
      lista += rs["nconc_nom"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista de Conceptos", e);
  }
  grid("TABMOV").setColComboList(2, lista);
}

void FRMNOVE::MOSTRAR_CBOFREC(char letra) {
  auto& frec = combo("CboFrec");
  for (int i = 1; i <= frec.listCount(); ++i)
    if (frec.item(i)[0] == letra) {
      frec.select(i);
      return;
    }
}

// This form's period list: the 24 fortnights for "Quincenal", otherwise
// (no frequency chosen too) the 12 months, without the bonuses, so an
// item's position is its period code.
void FRMNOVE::CARGAR_CBOPER() {
  auto& per = combo("CboPer");
  per.clear();
  const std::string frec = sinBlancosFinales(combo("CboFrec").text());
  const int n = frec == "Quincenal" ? 24 : 12;
  for (int p = 1; p <= n; ++p) {
    std::string etiqueta = n == 24 ? std::string(nombreMes((p + 1) / 2)) +
                                         (p % 2 == 1 ? " 1a Quincena" : " 2a Quincena")
                                   : std::string(nombreMes(p));
    etiqueta.resize(99, ' ');
    char codigo[12];  // room for any int: the period is 1 to 24
    std::snprintf(codigo, sizeof codigo, "%02d", p);
    per.addItem(etiqueta + codigo);
  }
  per.setListIndex(-1);
}

void FRMNOVE::cambiaFrecuencia() {
  if (!cargando_) CARGAR_CBOPER();
}

void FRMNOVE::cambiaPeriodo() {
  if (!cargando_) MOSTRAR_REGISTRO();
}

LoteNovedades FRMNOVE::loteLeido() {
  // The year unchecked: its whole part without sign, its last four digits.
  const auto ano = numeroDeCaja(text("TxtAno").text());
  LoteNovedades lote{static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
                     ano ? static_cast<int>(ano->abs().truncate(0).toInt64() % 10000) : 0,
                     combo("CboFrec").text(), std::max(codigoPeriodo(combo("CboPer").text()), 0)};
  lote.frecuencia.resize(10, ' ');
  return lote;
}

bool FRMNOVE::loteElegido(LoteNovedades& lote) {
  if (!numeroDeCaja(text("TxtAno").text())) return false;
  lote = loteLeido();
  const std::string frec = sinBlancosFinales(lote.frecuencia);
  return (frec == "Quincenal" || frec == "Mensual") && lote.periodo >= 1;
}

void FRMNOVE::fijarLote() {
  text("TxtAno").setReadOnly(true);
  combo("CboFrec").setEnabled(false);
  combo("CboPer").setEnabled(false);
}

// The batch's lines added below the rows the grid holds; the batch shown
// fixes the year, frequency and period.
void FRMNOVE::MOSTRAR_REGISTRO() {
  LoteNovedades lote;
  if (!loteElegido(lote)) return;
  auto& g = grid("TABMOV");
  try {
    data::Recordset rs(conexion_,
                       "SELECT ncn.nov_id, ndn.dnov_id, ndn.dnov_empl, ndn.dnov_conc, "
                       "ndn.dnov_fecini, ndn.dnov_cuotas, ndn.dnov_fecfin, ndn.dnov_valor, "
                       "ndn.dnov_benef FROM nom_cab_nov ncn "
                       "INNER JOIN nom_det_nov ndn ON ncn.nov_id = ndn.nov_id "
                       "WHERE ncn.empresa = ? AND ncn.nov_ano = ? AND ncn.nov_frecuencia = ? "
                       "AND ncn.nov_periodo = ? ORDER BY ndn.dnov_id",
                       {lote.empresa, lote.ano, lote.frecuencia.substr(0, 1), lote.periodo});
    if (rs.eof()) return;
    text("TxtNovId").setText(rs["nov_id"].str());
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, rs["dnov_id"].str());
      g.setTextMatrix(n, 1, rs["dnov_empl"].str());
      g.setTextMatrix(n, 2, rs["dnov_conc"].str());
      g.setTextMatrix(n, 3, fechaDeNovedad(rs["dnov_fecini"]));
      g.setValue(n, 4, rs["dnov_cuotas"].decimal());
      g.setTextMatrix(n, 5, fechaDeNovedad(rs["dnov_fecfin"]));
      g.setValue(n, 6, rs["dnov_valor"].decimal());
      g.setTextMatrix(n, 7, rs["dnov_benef"].str());
      g.setRow(n);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Mostrar Novedades", e);
    return;
  }
  fijarLote();
}

void FRMNOVE::tabmovKeyUp(EventArgs& a) {
  if (a.keyCode == kTeclaInsert) {
    agregarFila();
  } else if (a.keyCode == kTeclaFin) {
    // Stored or not, a row is added next: after a failed store the
    // unstored row's message says so.
    if (grid("TABMOV").row() >= 1) {
      ALMACENAR_NOVEDAD();
      agregarFila();
    }
  } else if (a.keyCode == kTeclaSuprimir) {
    if (grid("TABMOV").row() >= 1) ELIMINAR_NOVEDAD();
  }
}

void FRMNOVE::tabmovMouseUp(EventArgs& a) {
  if (a.button == mouse::kRight) popupMenu("PopMnuNovedad");
}

// A new row dated the period's last day; not while the current row is unstored.
void FRMNOVE::agregarFila() {
  auto& g = grid("TABMOV");
  if (sinBlancosFinales(g.textMatrix(g.row(), 0)).empty()) {
    msgBox("El registro actual no se ha guardado. Presione <Fin> para guardarlo.", kTituloInfo,
           mb::kCritical);
    return;
  }
  LoteNovedades lote;
  const std::string fecha =
      loteElegido(lote) ? NOMPER2FEC(lote.ano, lote.periodo, lote.frecuencia) : "";
  const int n = g.rows();
  g.setRows(n + 1);
  g.setRowCol(n, 1);
  g.setTextMatrix(n, 3, fecha);
  g.setTextMatrix(n, 5, fecha);
  g.setValue(n, 4, Decimal(0));
  g.setValue(n, 6, Decimal(0));
  g.setValue(n, 7, Decimal(0));
}

// ALMACENAR-NOVEDAD: every cell read as a number checked first (the dates go
// as typed: the routine reads what is a date and refuses the rest), then one
// unit of work: the header when the form has none, the line, its kind's
// procedure. Only after the commit do the ids reach TxtNovId and the row, and
// the batch is fixed.
bool FRMNOVE::ALMACENAR_NOVEDAD() {
  auto& g = grid("TABMOV");
  const int fila = g.row();
  const LoteNovedades lote = loteLeido();
  const auto rechazo = [&](const std::string& texto) {
    msgBox(texto, kTituloInfo, mb::kCritical);
    return false;
  };
  const auto numero = [&](int col, int enteros, int decimales) {
    return numeroEnCampo(g.textMatrix(fila, col), enteros, decimales);
  };
  LineaNovedad l;
  const auto novId = numeroEnCampo(text("TxtNovId").text(), 11, 0);
  const auto id = numero(0, 11, 0);
  const auto empleado = numero(1, 14, 0);
  const auto concepto = numero(2, 11, 0);
  const auto cuotas = numero(4, 10, 2);
  const auto valor = numero(6, 12, 2);
  const auto benef = numero(7, 14, 0);
  if (!empleado || *empleado == Decimal(0)) return rechazo("Seleccione el empleado de la novedad");
  if (!concepto || *concepto == Decimal(0)) return rechazo("Seleccione el concepto de la novedad");
  if (!cuotas) return rechazo("La columna Cuotas/Dias debe tener un número");
  if (!valor) return rechazo("La columna Valor debe tener un número");
  if (!benef) return rechazo("La columna Nit Beneficiario debe tener un número");
  l.id = id ? id->toInt64() : 0;
  l.empleado = empleado->toInt64();
  l.concepto = concepto->toInt64();
  l.tipo = g.displayText(fila, 2).substr(0, 5);
  l.fechaIni = sinBlancosFinales(g.textMatrix(fila, 3).substr(0, 10));
  l.fechaFin = sinBlancosFinales(g.textMatrix(fila, 5).substr(0, 10));
  l.cuotas = *cuotas;
  l.valor = *valor;
  l.beneficiario = benef->toInt64();
  std::int64_t lote_id = novId ? novId->toInt64() : 0;
  std::int64_t linea_id = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      std::int64_t cab = lote_id;
      LineaNovedad linea = l;
      if (cab == 0) {
        cab = grabarCabeceraNovedades(conexion_, lote, l);
        linea.id = 0;  // every line of a new batch is new
      }
      linea_id = grabarLineaNovedad(conexion_, lote, cab, linea);
      lote_id = cab;
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Almacenar Novedad", e);
    return false;
  }
  text("TxtNovId").setText(std::to_string(lote_id));
  g.setTextMatrix(fila, 0, std::to_string(linea_id));
  // A stored line fixes the batch: the year, frequency and period disabled
  // (a batch shown only makes the year read-only).
  text("TxtAno").setEnabled(false);
  combo("CboFrec").setEnabled(false);
  combo("CboPer").setEnabled(false);
  return true;
}

// ELIMINAR-NOVEDAD, without a question: the stored line goes (with its
// incapacity or vacation) and only then its row; an unstored row just goes.
void FRMNOVE::ELIMINAR_NOVEDAD() {
  auto& g = grid("TABMOV");
  const int fila = g.row();
  const auto id = numeroDeCelda(g.textMatrix(fila, 0), 11, 0);
  const std::int64_t dnov = id ? id->toInt64() : 0;
  if (dnov != 0) {
    const auto novId = numeroDeCelda(text("TxtNovId").text(), 11, 0);
    try {
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        conexion_.execute("DELETE FROM nom_det_nov WHERE dnov_id = ? AND nov_id = ?",
                          {dnov, novId ? novId->toInt64() : 0});
      });
    } catch (const data::DbError& e) {
      common::reportDbError("Eliminar Novedad", e);
      return;
    }
  }
  g.removeRow(fila);
}

// The capture by concept gets the batch as it stands, 0 when the form has
// none yet, and the period shown, from which its store makes the header.
void FRMNOVE::mnuConcepto() {
  const auto novId = numeroDeCelda(text("TxtNovId").text(), 11, 0);
  linkageNovedadesLote().lote = novId ? novId->toInt64() : 0;
  auto& periodo = linkageNovedadesPeriodo();
  periodo.clear();
  LoteNovedades lote;
  if (loteElegido(lote)) {
    periodo.ano = lote.ano;
    periodo.frecuencia = lote.frecuencia.substr(0, 1);
    periodo.periodo = lote.periodo;
  }
  common::callForm(*this, "FRMNOVECONC");
}

}  // namespace teskal::payroll
