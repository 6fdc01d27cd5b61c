/*
 * Hands out the next number of a counter row inside the caller's open transaction, by one of two
 * routes. A counter listed in the table of routines is read through its procedure, which leaves
 * the stored number as it is. Any other counter is read with a locking SELECT and moved on by an
 * UPDATE in the same call. Malformed counters, a transaction that is not active and a row count
 * other than one end in a DbError.
 */
#include "platform/data/next_number.h"

#include <errmsg.h>

#include <span>
#include <string>
#include <vector>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::data {
namespace {

// Table and column names are joined into the SQL text, where a parameter cannot stand, so only
// ASCII letters, digits and underscores pass.
bool plainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// Counters that sessions may not write: a definer procedure that checks its
// caller locks the counter in the caller's transaction and answers it; the
// document that carries the number moves it on.
struct ThroughRoutine {
  std::string_view table, column, where, call;
};
constexpr ThroughRoutine kThroughRoutine[] = {
    {"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?",
     "CALL SP_NUMERO_COMPROBANTE(?, ?)"},
    {"sys_contadores", "prox", "contador = 'empresas'", "CALL SP_SIGUIENTE_CONTADOR('empresas')"},
    {"sys_contadores", "prox", "contador = 'tmp_trib_cta'",
     "CALL SP_SIGUIENTE_CONTADOR('tmp_trib_cta')"},
};

}  // namespace

std::int64_t nextNumber(Transaction& tx, const Counter& counter, std::initializer_list<Value> key) {
  if (!plainName(counter.table) || !plainName(counter.column) || counter.where.empty())
    throw DbError::client(CR_UNKNOWN_ERROR, "Contador mal definido: " + std::string(counter.table) +
                                                "." + std::string(counter.column));
  if (!tx.active())
    throw DbError::client(CR_UNKNOWN_ERROR, "El contador se lee solo dentro de una transacción");
  Connection& conn = tx.connection();
  const std::string table(counter.table), column(counter.column), where(counter.where);
  const std::span<const Value> params(key.begin(), key.size());
  bool throughRoutine = false;
  for (const auto& r : kThroughRoutine) {
    if (r.table != counter.table || r.column != counter.column) continue;
    throughRoutine = true;
    // A listed table and column with another condition is not read directly: the loop goes on, and
    // the flag turns it into an error after the last entry.
    if (r.where != counter.where) continue;
    Recordset answer;
    answer.open(conn, r.call, params);
    return answer[0].int64();
  }
  if (throughRoutine)
    throw DbError::client(CR_UNKNOWN_ERROR, "Contador mal definido: " + table + "." + column);
  Recordset row;
  row.open(conn, "SELECT " + column + " FROM " + table + " WHERE " + where + " FOR UPDATE", params);
  if (row.recordCount() != 1)
    throw DbError::client(CR_UNKNOWN_ERROR,
                          row.eof()
                              ? "No existe el contador " + column + " en " + table
                              : "El contador " + column + " de " + table + " no es una sola fila");
  const std::int64_t number = row[0].int64();
  // The new value goes first because the SET mark comes before the marks of the condition: for
  // number 41 and key {7}, the values are 42, 7.
  std::vector<Value> values{Value(number + 1)};
  values.insert(values.end(), key.begin(), key.end());
  conn.execute("UPDATE " + table + " SET " + column + " = ? WHERE " + where, values);
  return number;
}

}  // namespace teskal::data
