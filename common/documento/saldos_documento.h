#pragma once
// What the two document-balance finders (BALANCEPICK of BALANCEPICK.DLL and
// of BALANCEPICKX.DLL) share: a row of sp_saldos_documentos cut to the widths
// the grids keep, their labels and caption, and the chosen document written
// into BALANCEPICK-LINKAGE-SALIDA.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/records/lookup_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"

namespace teskal::common {

// The fixed first row of both grids: an advance, not a document.
inline constexpr std::string_view kTipoAnticipo = "ANTIC";
inline constexpr std::string_view kTextoAnticipo = "ANTICIPO";

// The band across the top (LblCuenta, LblTercero, lblversion) and the grid
// TABDOC below it with its columns, on a form `ancho` pixels wide.
forms::Grid& disponerSaldos(forms::Form& f, int ancho, int altoTabla,
                            std::span<const forms::GridColumn> columnas);

struct SaldoDocumento {
  std::string tipo;        // 5 characters
  std::string numero;      // 18
  std::string emision;     // 10, yyyy/mm/dd
  std::string vence;       // 10
  std::string sucursal;    // 5
  std::string centro;      // 5
  std::string proyecto;    // 10; the property unit for a company of kind "PropiedadH"
  std::string naturaleza;  // "Deb", "Cre", or blank for an account without a chart row
  Decimal saldo;           // 2 decimals
  std::int64_t dias = 0;   // overdue, negative when not yet due
};

// The current row of the routine's result, with trailing blanks removed.
SaldoDocumento leerSaldoDocumento(const data::Recordset& rs);

// The account up to its first blank, as the routine takes it.
std::string cuentaConsultada(const records::Text<20>& cuenta);
// "Cuenta : " and the account up to its first blank.
std::string rotuloCuenta(const records::Text<20>& cuenta);
// "Tercero : " and the id with "," between thousands, right-aligned in 18.
std::string rotuloTercero(std::uint64_t tercero);
// The version's first 11 characters, the finders' words and the company's
// name with the text after it.
std::string tituloSaldos(std::string_view version);

// A failed listing: "Año Sin Tablas de Movimiento" for a cut-off year nobody
// made tables for, the standard message otherwise.
void informarFallaSaldos(const data::DbError& error, int ano);

// The advance row: blank nature and number, zero balance and days.
void elegirAnticipo(BALANCEPICK_LINKAGE_SALIDA_T& s);
// A document row: the nature's first letter, the number kept to 20.
void elegirDocumento(BALANCEPICK_LINKAGE_SALIDA_T& s, const SaldoDocumento& d);

}  // namespace teskal::common
