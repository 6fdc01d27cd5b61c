#pragma once
// What the code-validation routines share: the message parameter, unsigned
// numbers with implied decimals in their records, and the one-row check that
// the organisation routines run.
//
// Contract: the caller presets the flag to "S"; a routine writes "N" (or "D")
// and its message when the code is not valid, and never writes "S". The result
// record is written only on success. A failure of the database gives "N" with
// the standard database-error text and leaves the result record as it was, so
// a preset "S" never survives a failed query.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::common {

using Mensaje = records::Text<8192>;

// The value of an unsigned field holding `decimals` implied decimals
// ("004750" with 2 is 47.50).
template <std::size_t N>
Decimal impliedValue(const records::Digits<N>& field, int decimals) {
  static_assert(N <= 18);
  return Decimal::fromScaled(static_cast<std::int64_t>(field.value()), decimals);
}

namespace detail {

// The forms' today (the legal date of the server's clock the session follows,
// unless a test fixed it), as yyyymmdd.
inline int hoy() {
  const forms::Date d = forms::Date::today();
  return d.year * 10000 + d.month * 100 + d.day;
}

// Writes the magnitude of `value`, cut to `decimals`, with the decimals implied;
// the low-order digits are kept when it has more than the field holds.
template <std::size_t N>
void setImplied(records::Digits<N>& field, const Decimal& value, int decimals) {
  std::string digits;
  for (char c : value.abs().truncate(decimals).toString(decimals))
    if (c != '.') digits += c;
  field = digits;
}

// Flag "N" and the message at the start of the message parameter, blank-filled.
inline void rechazar(records::Text<1>& valido, Mensaje& mensaje, std::string_view texto,
                     std::string_view flag = "N") {
  valido = flag;
  mensaje = texto;
}

inline void fallaBaseDatos(records::Text<1>& valido, Mensaje& mensaje, std::string_view metodo,
                           const data::DbError& error) {
  rechazar(valido, mensaje, data::errorMessage(metodo, error));
}

// A connection of the routine's own for one call, opened alike the caller's
// (its settings, its node list): the check sees the masters as they stand,
// never the caller's work in progress. Throws DbError when it cannot open.
inline void abrirPropia(data::Connection& propia, const data::Connection& delLlamador) {
  if (const auto& texto = delLlamador.openedWith())
    propia.open(*texto);
  else
    propia.reopen();  // never opened: refused as such
}

// The "MOV" check of the organisation routines: one row of `sql` on a
// connection of the routine's own, opened for this call (from the caller's
// text, or alike the caller's connection) and closed on every path; found,
// `leer` fills a copy of `inicial` from the row and the copy becomes the
// result; not found, "N" and `noExiste`.
template <class Registro, class Leer, class Abrir>
void validarFilaPropia(const records::Text<3>& modo, Abrir abrir, std::string_view rutina,
                       std::string_view sql, std::initializer_list<data::Value> parametros,
                       const Registro& inicial, Registro& resultado, records::Text<1>& valido,
                       Mensaje& mensaje, std::string_view noExiste, Leer leer) {
  if (!(modo == "MOV")) return;
  try {
    data::Connection propia;
    abrir(propia);
    data::Recordset rs(propia, sql, parametros);
    if (rs.eof()) {
      rechazar(valido, mensaje, noExiste);
      return;
    }
    Registro leido = inicial;
    leer(rs, leido);
    resultado = leido;
  } catch (const data::DbError& e) {
    fallaBaseDatos(valido, mensaje, rutina, e);
  }
}

template <class Registro, class Leer>
void validarUnaFila(const records::Text<3>& modo, const data::Connection& conn,
                    std::string_view rutina, std::string_view sql,
                    std::initializer_list<data::Value> parametros, const Registro& inicial,
                    Registro& resultado, records::Text<1>& valido, Mensaje& mensaje,
                    std::string_view noExiste, Leer leer) {
  validarFilaPropia(
      modo, [&](data::Connection& propia) { abrirPropia(propia, conn); }, rutina, sql, parametros,
      inicial, resultado, valido, mensaje, noExiste, leer);
}

template <class Registro, class Leer>
void validarUnaFila(const records::Text<3>& modo, const records::Text<200>& conexion,
                    std::string_view rutina, std::string_view sql,
                    std::initializer_list<data::Value> parametros, const Registro& inicial,
                    Registro& resultado, records::Text<1>& valido, Mensaje& mensaje,
                    std::string_view noExiste, Leer leer) {
  validarFilaPropia(
      modo, [&](data::Connection& propia) { propia.open(conexion.trimmed()); }, rutina, sql,
      parametros, inicial, resultado, valido, mensaje, noExiste, leer);
}

}  // namespace detail
}  // namespace teskal::common
