#pragma once
// What the report families of both programs print alike around their rows:
// amounts and ids in the treasury reports' pictures, fields cut to their
// width, the company's name and tax id records and the frame of a report
// that answers "No hay registros en la consulta" with the stop icon.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/report/informe_comun.h"
#include "common/text/text_routines.h"
#include "platform/records/decimal.h"

namespace teskal::reporting {

using common::enBlanco;

// 22 characters: the last 14 integer digits grouped by commas, two decimals,
// a minus sign just left of the first digit (a negative zero shows none).
std::string montoImpreso(const Decimal& v);
// The last `digitos` integer digits of an amount, its sign and cents kept.
Decimal ultimosDigitos(const Decimal& v, std::size_t digitos);
// A running balance as the reports keep it: its last 14 integer digits.
Decimal catorceDigitos(const Decimal& v);
// 15 characters: "$" and the whole units only (cents cut), the last 11
// integer digits grouped by commas, never a sign; zero as "$0".
std::string montoEntero(const Decimal& v);
// 20 characters: the id's digits grouped by commas; all blanks for zero.
std::string idImpreso(std::uint64_t id);

// A text cut or blank-filled to `n` characters, as the form's fields hold it.
std::string enAncho(std::string_view s, std::size_t n);
// The non-blank characters moved to the right end in their order.
std::string justificado(const std::string& s);

// The company name up to its last non-blank.
std::string nombreEmpresaInforme();
// "|NITEMPRESA|", the tax id, "-", the check digit, "|".
common::RegistroInforme registroNit();

// The informe of a report checked by "Teskal - Valida Reportes": its step
// name while it opens, "No hay registros en la consulta" with the stop icon.
common::Informe informeTesoreria(const char* metodo, const char* plantilla);

}  // namespace teskal::reporting
