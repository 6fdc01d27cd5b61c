/*
 * Stores payroll novelties through the database's own routines and reads the typed text that feeds
 * them. A header call yields the batch id, which the line calls then take; every step runs on the
 * caller's connection, so the ids it reads back depend on nothing else being inserted there in
 * between. Storing many lines first tries one checked multi-row insert and otherwise repeats the
 * single-line path. The remaining functions turn cell and box text into numbers, dates and the
 * padded frequency.
 */
#include "payroll/novedades.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/number_text.h"

namespace teskal::payroll {

namespace {

// The routine's header or new line is the last insert on the connection:
// its id is read back from there after every call.
std::int64_t llamarGraba(data::Connection& c, const LoteNovedades& lote, std::int64_t lote_id,
                         const LineaNovedad& l, const char* modo) {
  // The routine gets the frequency at exactly 10 characters: "Mensual" gains three blanks, and
  // longer text would be cut.
  std::string frecuencia = lote.frecuencia;
  frecuencia.resize(10, ' ');
  c.execute("CALL sp_nom_grabanovedades(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {lote.empresa, lote.ano, frecuencia, lote.periodo, lote_id, l.empleado, l.concepto,
             l.fechaIni, l.fechaFin, l.cuotas, l.beneficiario, l.valor, l.id, std::string(modo)});
  // Must directly follow the call on the same connection, since @@IDENTITY belongs to the session
  // and a later insert would replace it.
  data::Recordset rs(c, "SELECT @@IDENTITY AS Ultimo_Reg");
  return rs.eof() ? 0 : rs["Ultimo_Reg"].int64();
}

// Compares exactly, so callers strip trailing blanks from the kind first.
bool esIncapacidad(std::string_view tipo) {
  return tipo == "INCAG" || tipo == "INCAL" || tipo == "INCAM";
}

// A date the routine reads as it stands: blank or "AAAA/MM/DD".
bool fechaDeBarras(const std::string& t) {
  // The length is tested here as well because fechaValida looks only at the first 10 characters
  // and would accept a date followed by a time.
  return t.empty() || (t.size() == 10 && t[4] == '/' && t[7] == '/' && fechaValida(t));
}

}  // namespace

bool tipoConRegistroPropio(std::string_view tipo) {
  while (!tipo.empty() && tipo.back() == ' ') tipo.remove_suffix(1);
  return esIncapacidad(tipo) || tipo == "PPVAC";
}

void grabarLineasNovedad(data::Connection& c, const LoteNovedades& lote, std::int64_t lote_id,
                         std::span<const LineaNovedad> lineas) {
  const auto unaPorUna = [&] {
    for (const LineaNovedad& l : lineas) grabarLineaNovedad(c, lote, lote_id, l);
  };
  // One line that already has an id, needs its own record or carries another date form sends the
  // whole set down the single-line path, which keeps the lines in order.
  for (const LineaNovedad& l : lineas)
    if (l.id != 0 || tipoConRegistroPropio(l.tipo) || !fechaDeBarras(l.fechaIni) ||
        !fechaDeBarras(l.fechaFin))
      return unaPorUna();
  // With no lines the IN lists below would be empty, which is not valid SQL.
  if (lineas.empty()) return;
  // What the routine checks of every line, read at once: the batch, and
  // which of the lines' employees and concepts are the company's.
  std::vector<data::Value> valores{lote_id, lote.empresa, lote.empresa};
  // The values must follow the order of the placeholders: batch, company, company, employees,
  // company, concepts. Two lines give 2 + 1 + 2 + 1 + 2 = 8 values.
  std::string empleados, conceptos;
  for (const LineaNovedad& l : lineas) {
    empleados += empleados.empty() ? "?" : ", ?";
    valores.emplace_back(l.empleado);
  }
  valores.emplace_back(lote.empresa);
  for (const LineaNovedad& l : lineas) {
    conceptos += conceptos.empty() ? "?" : ", ?";
    valores.emplace_back(l.concepto);
  }
  // Sets, because several lines may share an employee or a concept, while the query returns each
  // code found and not one row per line.
  std::set<std::int64_t> empleadosDe, conceptosDe;
  bool hayLote = false;
  data::Recordset rs(
      c,
      c.bind("SELECT 'L' AS que, nov_id AS cod FROM nom_cab_nov WHERE nov_id = ? AND empresa = ? "
             "UNION ALL SELECT 'E', nit FROM nom_mae_empleados WHERE empresa = ? AND nit IN (" +
                 empleados +
                 ") UNION ALL SELECT 'C', nconc_cod FROM nom_mae_conc WHERE empresa = ? AND "
                 "nconc_cod IN (" +
                 conceptos + ")",
             valores));
  for (; !rs.eof(); rs.moveNext()) {
    const std::string que = rs["que"].str();
    const std::int64_t cod = rs["cod"].int64();
    if (que == "L")
      hayLote = true;
    else
      (que == "E" ? empleadosDe : conceptosDe).insert(cod);
  }
  // Decided before anything is inserted, so the fallback never stores a line twice.
  for (const LineaNovedad& l : lineas)
    if (!hayLote || !empleadosDe.contains(l.empleado) || !conceptosDe.contains(l.concepto))
      return unaPorUna();
  // A blank date is stored as NULL, not as empty text.
  const auto fecha = [](const std::string& t) {
    return t.empty() ? data::Value(nullptr) : data::Value(t);
  };
  std::vector<data::Value> filas;
  filas.reserve(lineas.size() * 8);
  for (const LineaNovedad& l : lineas) {
    // Eight values per line in the order of the column list below; the quantity sits between the
    // two dates.
    filas.insert(filas.end(),
                 {data::Value(lote_id), data::Value(l.empleado), data::Value(l.concepto),
                  fecha(l.fechaIni), data::Value(l.cuotas), fecha(l.fechaFin), data::Value(l.valor),
                  data::Value(l.beneficiario)});
  }
  c.insertRows("nom_det_nov",
               {"nov_id", "dnov_empl", "dnov_conc", "dnov_fecini", "dnov_cuotas", "dnov_fecfin",
                "dnov_valor", "dnov_benef"},
               filas);
}

std::int64_t grabarCabeceraNovedades(data::Connection& c, const LoteNovedades& lote,
                                     const LineaNovedad& linea) {
  // The batch has no id yet, hence the 0; the result is what the line functions take as lote_id.
  return llamarGraba(c, lote, 0, linea, "C");
}

std::int64_t grabarLineaNovedad(data::Connection& c, const LoteNovedades& lote,
                                std::int64_t lote_id, const LineaNovedad& linea) {
  LineaNovedad l = linea;
  const std::int64_t id = llamarGraba(c, lote, lote_id, l, "D");
  // Only a new line takes the id read back; an edited one keeps its own. It has to be set before
  // the calls below, which find the line by it.
  if (l.id == 0) l.id = id;
  std::string tipo = l.tipo;
  while (!tipo.empty() && tipo.back() == ' ') tipo.pop_back();
  if (tipo == "PRESN" || tipo == "PRESP" || tipo == "AHORR") llamarGraba(c, lote, lote_id, l, "P");
  if (esIncapacidad(tipo))
    c.execute("CALL sp_nom_incapacidades(?, ?, ?, ?, ?, ?, ?, ?)",
              {lote.empresa, l.id, l.empleado, l.concepto, tipo, l.fechaIni, l.cuotas,
               lote.frecuencia.substr(0, 1)});
  if (tipo == "PPVAC") c.execute("CALL sp_nom_vacaciones(?)", {l.id});
  return l.id;
}

std::optional<Decimal> numeroDeCelda(const std::string& texto, int enteros, int decimales) {
  const forms::NumberText n = forms::readNumber(texto);
  if (!n.value) return std::nullopt;
  // Cutting before the limit test lets 999.999 pass as 999.99 with 3 integer digits and 2
  // decimals, while 1000 is refused.
  Decimal v = n.value->abs().truncate(decimales);
  // The limit is 10 to the power `enteros`, which fits 64 bits up to 18 digits.
  std::int64_t tope = 1;
  for (int i = 0; i < enteros; ++i) tope *= 10;
  if (v >= Decimal(tope)) return std::nullopt;
  return v;
}

std::optional<Decimal> numeroEnCampo(const std::string& texto, int enteros, int decimales) {
  const forms::NumberText n = forms::readNumber(texto);
  if (!n.value) return std::nullopt;
  const std::string t = n.value->abs().truncate(decimales).toString(decimales);
  // Without decimals there is no point, and the text's end stands in for it.
  const std::size_t punto = std::min(t.find('.'), t.size());
  // For 12345.678 with 4 digits and 2 decimals the text is "12345.67", the point is at 5 and
  // reading starts at 1, giving 2345.67. The comparison keeps the unsigned subtraction from
  // wrapping on shorter numbers.
  const std::size_t desde = punto > static_cast<std::size_t>(enteros) ? punto - enteros : 0;
  return Decimal::fromString(t.substr(desde));
}

std::optional<Decimal> numeroDeCaja(const std::string& texto) {
  // Tested first because readNumber takes blank text as 0, and a box must tell blank from zero.
  if (texto.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  return forms::readNumber(texto).value;
}

bool fechaValida(const std::string& texto) {
  // A cell's date is its first 10 characters.
  std::string t = texto.substr(0, 10);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  // The grids' dates are read by the routines as "AAAA/MM/DD", as the
  // message asks: a date with dashes would reach them and be refused there
  // in the server's own words.
  return t.empty() ||
         (t.size() == 10 && t[4] == '/' && t[7] == '/' && forms::Date::parse(t).valid());
}

std::string frecuenciaDeLetra(char letra) {
  // Any other letter, lower case included, gives ten blanks, so the width stays the same.
  return letra == 'Q' ? "Quincenal " : letra == 'M' ? "Mensual   " : std::string(10, ' ');
}

}  // namespace teskal::payroll
