/*
 * Serves windows that browse vouchers: it reads their list, voids or deletes the chosen one in a
 * single transaction, and builds the date panel that filters them. panelFecha must run before the
 * title, calendar and period functions, which look its controls up by name. The day 0 that
 * periodoElegido gives for a whole month is what condicionPeriodo turns into a month's range. A
 * database error is reported here for a void or delete, but passes to the caller from a list read.
 */
#include "common/comprobante/lista_comprobantes.h"

#include <cstdio>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::common {

namespace {

std::string fecha(int anio, int mes, int dia) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio, mes, dia);
  return t;
}

// The one unit of a browser's void or delete.
bool enUnidad(data::Connection& conexion, long long id, int anio, const ChequeoPrevio& antes,
              const char* paso, void (*accion)(data::Transaction&, const ComprobantePosteado&)) {
  const ComprobantePosteado cual{
      .empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
      .ano = anio,
      .id = static_cast<std::uint32_t>(id)};
  try {
    data::runUnitOfWork(conexion, [&](data::Transaction& tx) {
      // The optional check runs first in the same transaction; if it throws, the action is not
      // reached.
      if (antes) antes(tx, cual);
      accion(tx, cual);
    });
  } catch (const data::DbError& e) {
    reportDbError(paso, e);
    return false;
  }
  return true;
}

}  // namespace

// paso is the caller's own variable, set before each step, so when a database error escapes it
// names the step that failed. fila must only read the row: moving rs there would skip records.
void leerLista(data::Connection& conexion, const std::string& sql, int anio,
               const std::vector<data::Value>& valores, const char*& paso,
               const std::function<void(data::Recordset&)>& fila) {
  paso = "Crea RS";
  data::Recordset rs;
  paso = "Abre RS";
  rs.openForwardOnly(conexion, data::substituteYear(sql, anio), valores);
  while (!rs.eof()) {
    paso = "Lectura Campos";
    fila(rs);
    paso = "MoveNext";
    rs.moveNext();
  }
}

bool anularElegido(data::Connection& conexion, long long id, int anio, const ChequeoPrevio& antes) {
  // The lambda can capture nothing, since enUnidad takes a plain function pointer; the user is
  // therefore read from the session inside it.
  return enUnidad(conexion, id, anio, antes, "ANULA-COMPROBANTE",
                  [](data::Transaction& tx, const ComprobantePosteado& cual) {
                    anularComprobante(tx, cual, linkageUsuario().usuario.trimmed());
                  });
}

bool borrarElegido(data::Connection& conexion, long long id, int anio, const ChequeoPrevio& antes) {
  return enUnidad(
      conexion, id, anio, antes, "ELIMINAR-COMPROBANTE",
      [](data::Transaction& tx, const ComprobantePosteado& cual) { borrarComprobante(tx, cual); });
}

// arriba, mes and hoy are the top positions of the calendar, the check box and the date box, not
// dates.
void panelFecha(forms::Form& f, int arriba, int mes, int hoy, const PanelFecha& panel) {
  using namespace forms;
  f.add<MonthCalendar>("Calendario", {5, arriba, 230, 160})
      .setToolTip("Seleccione la fecha a filtrar movimientos o chequee Mes Completo");
  f.add<CheckBox>("ChkMes", {5, mes, 150, 17}).setCaption("Mes Completo");
  f.check("ChkMes").setToolTip("Marque si desea ver movimiento contable de mes completo");
  const Date today = Date::today();
  if (panel.hoyEnCajaDeFecha) {
    auto& caja = f.add<DatePicker>("TxtHoy", {5, hoy, 100, 21});
    caja.setFormat("dd/MM/yyyy");
    caja.setDate(today);
  } else {
    const std::string t = today.text();  // yyyy/mm/dd
    f.add<TextBox>("TxtHoy", {5, hoy, 100, 21})
        .setText(t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4));
    f.text("TxtHoy").setReadOnly(true);
  }
  f.add<Label>("lblversion", {5, 600, 230, 17}).setCaption(std::string(panel.version));
}

// Gives yyyymmdd from whichever control panelFecha made: 01/05/2024 becomes 20240501. Text of
// another shape gives an empty string, and calendarioEnHoy then leaves the calendar's date alone.
std::string hoyDelPanel(const forms::Form& f) {
  if (auto* caja = dynamic_cast<const forms::DatePicker*>(&f.control("TxtHoy"))) {
    const std::string t = caja->value();  // yyyy/MM/dd
    return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  }
  const std::string t = f.text("TxtHoy").text();  // dd/mm/yyyy
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return {};
  return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

void tituloConVersion(forms::Form& f, std::string_view titulo) {
  // Cut or padded to 11, so the title starts at the same place whatever the version's length.
  std::string version = f.label("lblversion").caption().substr(0, 11);
  version.resize(11, ' ');
  f.setCaption(sinBlancosFinales(version + std::string(titulo) + linkageEmpresa().nombre.str() +
                                 linkageEmpresa().texto.str()));
}

void calendarioEnHoy(forms::Form& f, int arriba) {
  auto& calendario = f.calendar("Calendario");
  calendario.setLeft(5);
  calendario.setTop(arriba);
  const std::string t = hoyDelPanel(f);
  if (!t.empty())
    calendario.setDate(
        {std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2))});
  // panelFecha does not add CmShape2; the form must already have it.
  calendario.setBackColor(f.shape("CmShape2").backColor());
}

PeriodoElegido periodoElegido(const forms::Form& f) {
  const forms::Date& d = f.calendar("Calendario").date();
  return {d.year, d.month, f.check("ChkMes").value() == 1 ? 0 : d.day};
}

void agregarTiposComprobante(forms::ComboBox& lista, data::Connection& conexion,
                             std::string_view condicion) {
  data::Recordset rs;
  cabecera::leerTipos(rs, conexion, "com_cod, com_nom", condicion);
  for (; !rs.eof(); rs.moveNext()) {
    // Padding the code to 5 and the name to 50 keeps the dash in sixth place, so CE is followed by
    // three blanks before it.
    std::string cod = rs["com_cod"].str().substr(0, 5);
    cod.resize(5, ' ');
    std::string nom = rs["com_nom"].str().substr(0, 50);
    nom.resize(50, ' ');
    lista.addItem(cod + "-" + nom);
  }
}

// Adds two placeholders and their two values, so the values of earlier placeholders must already
// be in valores. columna becomes part of the SQL text itself.
void condicionPeriodo(std::string& sql, std::vector<data::Value>& valores, std::string_view columna,
                      int anio, int mes, int dia) {
  const std::string desde = fecha(anio, mes, dia == 0 ? 1 : dia);
  // The end is exclusive, so times on the last day still count: December 2024 runs from 2024-12-01
  // to before 2025-01-01. For a single day both values are equal and the SQL adds the day.
  const std::string hasta =
      dia == 0 ? fecha(mes == 12 ? anio + 1 : anio, mes == 12 ? 1 : mes + 1, 1) : desde;
  sql.append(columna).append(" >= ? AND ").append(columna);
  sql += dia == 0 ? " < ? " : " < ? + INTERVAL 1 DAY ";
  valores.emplace_back(desde);
  valores.emplace_back(hasta);
}

}  // namespace teskal::common
