#pragma once
// Payroll frequencies and periods: the period names of the lists, the
// frequency and period lists of the payroll dialogs, the last day of a
// period (NOMPER2FEC) and a company's yearly constants (NOMDATFIJOS).
#include <cstdint>
#include <string>
#include <string_view>

namespace teskal::forms {
class ComboBox;
}
namespace teskal::data {
class Connection;
}

namespace teskal::payroll {

// The name of a month, 1 to 12 ("Enero" ... "Diciembre").
const char* nombreMes(int mes);

// The settlement lists' name of a period: a month ("Marzo"), with frequency
// "Q" a fortnight put half first ("1a Febrero"), 31 and 32 the bonuses;
// empty for any other period.
std::string nombrePeriodoLiquidacion(std::string_view frecuencia, std::int64_t periodo);

// CARGAR-CBOFREC: "Quincenal" then "Mensual", nothing chosen.
void cargarCboFrec(forms::ComboBox& frec);

// CARGAR-CBOPER of the settlement run: for "Quincenal" the 26 fortnights and
// bonuses, otherwise the 14 months and bonuses, each the label blank-padded
// with its two-digit code in characters 100 and 101; nothing chosen.
void cargarCboPer(forms::ComboBox& per, const forms::ComboBox& frec);

// CARGAR-CBOPER of the report period: the same list after a first entry
// for every period of the year, "Todas las Quincenas" or "Todos" (00).
void cargarCboPerInforme(forms::ComboBox& per, const forms::ComboBox& frec);

// CARGAR-CBOPER of the electronic payroll month: an empty first entry, then
// "Enero" (01) to "Diciembre" (12), coded as above; nothing chosen.
void cargarCboMeses(forms::ComboBox& per);

// The period code of a period list's entry (characters 100 and 101); -1 when
// the entry carries none.
int codigoPeriodo(const std::string& entrada);

// NOMPER2FEC: the last day of the period, "AAAA/MM/DD". A month ends on its
// last day; an odd fortnight on the 15th, an even one on the month's last
// day; 31 on 30 June and 32 on 20 December. Any other code, or a frequency
// other than "Quincenal" and "Mensual" (trailing blanks ignored), is refused
// with an empty result.
std::string NOMPER2FEC(int ano, int periodo, std::string_view frecuencia);

// NOMDATFIJOS: the minimum wage (18 digits, 2 implied decimals) and the
// transport aid (14 digits, 2 implied decimals) of the company's year, in a
// 500-character record. flag "S" with the record; "N" when the company has no
// row for the year (the record stays as passed); "E" when the connection or
// the query failed, with the server's message.
struct DatosFijos {
  char flag = 'N';
  std::string mensaje;
};
DatosFijos NOMDATFIJOS(const std::string& conexion, std::uint32_t empresa, int ano,
                       std::string& registro);
// The same on a connection the caller holds open (a failure is thrown).
DatosFijos NOMDATFIJOS(data::Connection& conexion, std::uint32_t empresa, int ano,
                       std::string& registro);
// The same for the year of the server's day in Colombian time, in one query.
DatosFijos datosFijosDelAnoEnCurso(data::Connection& conexion, std::uint32_t empresa,
                                   std::string& registro);

}  // namespace teskal::payroll
