/*
 * Turns payroll period codes into list entries, names and closing dates, and reads a company's
 * yearly wage constants into a fixed-width text record. The list loaders build coded entries
 * through entrada and codigoPeriodo reads the code back from the same two positions, so those two
 * must change together. Codes 1 to 12 or 1 to 24 mean nothing without their frequency, while 31
 * and 32 are the bonuses under either one. The functions share no mutable state; a period list is
 * rebuilt from whatever the frequency list shows at the time of the call.
 */
#include "payroll/periodos.h"

#include <cstdio>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"

namespace teskal::payroll {

namespace {

constexpr const char* kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The result is a view into the text passed, so it must not outlive it; the list loaders compare
// it within the same expression.
std::string_view sinBlancos(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Resizing to 99 pads a short label and cuts a long one, so the code lands at indices 99 and 100:
// month 3 gives "Marzo", 94 blanks and "03".
std::string entrada(const std::string& etiqueta, int codigo) {
  char c[3];
  std::snprintf(c, sizeof c, "%02d", codigo);
  std::string e = etiqueta;
  e.resize(99, ' ');
  return e + c;
}

// mes indexes the table unchecked, so callers keep it within 1 to 12. The century rule gives
// February 29 days in 2000 but 28 in 2100.
int diasDelMes(int ano, int mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return mes == 2 && bisiesto ? 29 : kDias[mes - 1];
}

// An amount as digits only, its last two the cents, right-aligned in width.
std::string implicito(const std::string& valor, std::size_t ancho) {
  // Works on the text, so no floating-point rounding enters: "162000.5" splits into "162000" and
  // "5".
  std::string entero = valor, decimales;
  if (const auto p = valor.find('.'); p != std::string::npos) {
    entero = valor.substr(0, p);
    decimales = valor.substr(p + 1);
  }
  // A short fraction is filled on the right, "5" becoming "50", and digits past the second are
  // cut, not rounded.
  decimales.resize(2, '0');
  std::string digitos = entero + decimales.substr(0, 2);
  if (digitos.size() < ancho) digitos.insert(0, ancho - digitos.size(), '0');
  // Keeps the rightmost digits, so the field has exactly its width and what follows it in the
  // record never shifts.
  return digitos.substr(digitos.size() - ancho);
}

}  // namespace

const char* nombreMes(int mes) { return kMeses[mes - 1]; }

// The bonuses are tested first because they carry the same name under any frequency; anything but
// "Q" is then read as a month.
std::string nombrePeriodoLiquidacion(std::string_view frecuencia, std::int64_t periodo) {
  if (periodo == 31) return "Prima 1er Semestre";
  if (periodo == 32) return "Prima 2o Semestre";
  if (frecuencia == "Q") {
    if (periodo < 1 || periodo > 24) return {};
    // Two fortnights share a month: 3 and 4 both give index 1, "Febrero", and the odd one is its
    // first half.
    return std::string(periodo % 2 == 1 ? "1a " : "2a ") + kMeses[(periodo - 1) / 2];
  }
  if (periodo < 1 || periodo > 12) return {};
  return kMeses[periodo - 1];
}

void cargarCboFrec(forms::ComboBox& frec) {
  frec.clear();
  frec.addItem("Quincenal");
  frec.addItem("Mensual");
  frec.setListIndex(-1);
}

namespace {

// The periods of the frequency after what the list already holds.
void agregarPeriodos(forms::ComboBox& per, bool quincenal) {
  if (quincenal) {
    for (int q = 1; q <= 24; ++q) {
      // The second bonus goes ahead of fortnight 24, in date order: 20 December comes before the
      // 31st.
      if (q == 24) per.addItem(entrada("Prima 2o Semestre", 32));
      per.addItem(entrada(
          std::string(kMeses[(q - 1) / 2]) + (q % 2 == 1 ? " 1a Quincena" : " 2a Quincena"), q));
      if (q == 11) per.addItem(entrada("Prima 1er Semestre", 31));
    }
  } else {
    for (int m = 1; m <= 12; ++m) {
      per.addItem(entrada(kMeses[m - 1], m));
      if (m == 6) per.addItem(entrada("Prima 1er Semestre", 31));
    }
    per.addItem(entrada("Prima 2o Semestre", 32));
  }
}

}  // namespace

void cargarCboPer(forms::ComboBox& per, const forms::ComboBox& frec) {
  per.clear();
  agregarPeriodos(per, sinBlancos(frec.text()) == "Quincenal");
  per.setListIndex(-1);
}

void cargarCboPerInforme(forms::ComboBox& per, const forms::ComboBox& frec) {
  per.clear();
  const bool quincenal = sinBlancos(frec.text()) == "Quincenal";
  // Code 00 is the value that LK_REP_NOM_T takes for every period.
  per.addItem(entrada(quincenal ? "Todas las Quincenas" : "Todos", 0));
  agregarPeriodos(per, quincenal);
  per.setListIndex(-1);
}

void cargarCboMeses(forms::ComboBox& per) {
  per.clear();
  // This entry has no code, so codigoPeriodo answers -1 for it.
  per.addItem("");
  for (int m = 1; m <= 12; ++m) per.addItem(entrada(kMeses[m - 1], m));
  per.setListIndex(-1);
}

int codigoPeriodo(const std::string& e) {
  // Both code positions must exist before they are read; an empty choice ends here.
  if (e.size() < 101) return -1;
  const char a = e[99], b = e[100];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

std::string NOMPER2FEC(int ano, int periodo, std::string_view frecuencia) {
  // Keeps the year to four digits, which the fixed-size date buffer below relies on.
  if (ano < 1 || ano > 9999) return {};
  const std::string_view f = sinBlancos(frecuencia);
  int mes = 0, dia = 0;
  if (periodo == 31) {
    mes = 6, dia = 30;
  } else if (periodo == 32) {
    mes = 12, dia = 20;
  } else if (f == "Mensual" && periodo >= 1 && periodo <= 12) {
    mes = periodo, dia = diasDelMes(ano, mes);
  } else if (f == "Quincenal" && periodo >= 1 && periodo <= 24) {
    // Rounds up to the month: 3 and 4 both give 2, so fortnight 3 of 2024 ends on 15 February and
    // 4 on the 29th.
    mes = (periodo + 1) / 2;
    dia = periodo % 2 == 1 ? 15 : diasDelMes(ano, mes);
  } else {
    return {};
  }
  // The bonus branches above never look at the frequency, so code 31 with a blank one is refused
  // only here.
  if (f != "Mensual" && f != "Quincenal") return {};
  char fecha[11];
  std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", ano, mes, dia);
  return fecha;
}

DatosFijos NOMDATFIJOS(data::Connection& conn, std::uint32_t empresa, int ano,
                       std::string& registro) {
  data::Recordset rs(conn,
                     "SELECT sal_minimo, aux_trans FROM nom_fijos WHERE empresa = ? AND ano = ?",
                     {empresa, ano});
  if (rs.eof()) return {'N', "No hay datos oficiales de nómina del año " + std::to_string(ano)};
  // The wage fills indices 0 to 17 and the aid 18 to 31; readers depend on those columns, and
  // blanks complete the 500.
  registro = implicito(rs["sal_minimo"].str(), 18) + implicito(rs["aux_trans"].str(), 14);
  registro.resize(500, ' ');
  return {'S', {}};
}

DatosFijos datosFijosDelAnoEnCurso(data::Connection& conn, std::uint32_t empresa,
                                   std::string& registro) {
  // The session runs in legal time: YEAR(NOW()) is the year of the server's
  // day in Colombia, read with the row instead of in a query of its own.
  data::Recordset rs(conn,
                     "SELECT YEAR(NOW()) AS ano, f.sal_minimo, f.aux_trans FROM (SELECT 1) x "
                     "LEFT JOIN nom_fijos f ON f.empresa = ? AND f.ano = YEAR(NOW())",
                     {empresa});
  // The LEFT JOIN starts from a one-row table, so a row comes back even without constants for the
  // year. A null wage, not eof, therefore marks the missing data, and the year is still there for
  // the message.
  if (rs["sal_minimo"].isNull())
    return {'N', "No hay datos oficiales de nómina del año " + rs["ano"].str()};
  registro = implicito(rs["sal_minimo"].str(), 18) + implicito(rs["aux_trans"].str(), 14);
  registro.resize(500, ' ');
  return {'S', {}};
}

DatosFijos NOMDATFIJOS(const std::string& conexion, std::uint32_t empresa, int ano,
                       std::string& registro) {
  // Opening and querying are both inside the try, so either failure becomes flag "E"; exceptions
  // other than DbError still reach the caller.
  try {
    data::Connection conn;
    conn.open(conexion);
    return NOMDATFIJOS(conn, empresa, ano, registro);
  } catch (const data::DbError& e) {
    return {'E', e.what()};
  }
}

}  // namespace teskal::payroll
