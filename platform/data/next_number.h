#pragma once
// Numbers handed out one by one (document numbers, company codes) come from a
// counter row that always exists: made by a migration, or with the voucher
// type it numbers. nextNumber locks that row (SELECT ... FOR UPDATE), takes
// its number and stores the one after it (UPDATE), inside the caller's
// transaction: a second session waits on the row until the first commits, and
// a rolled-back save gives its number back. A row that is missing is an error,
// never a locking read of an absent key (those take gap locks that make two
// savers deadlock). A voucher type's com_prox is taken through its definer
// procedure (SP_NUMERO_COMPROBANTE), which locks the type's counter in the
// caller's transaction and leaves it to the header that carries the number to
// move it on: asked for and not used, the number is handed out again.
//
//   constexpr Counter kComprobante{"mae_comprobantes", "com_prox", "empresa = ? AND com_tipo = ?"};
//   runUnitOfWork(conn, [&](Transaction& tx) {
//     const std::int64_t numero = nextNumber(tx, kComprobante, {empresa, tipo});
//     ...
//   });
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/data/transaction.h"
#include "platform/data/value.h"

namespace teskal::data {

// A counter row: the table, the column holding the next number to give, and
// the condition naming the one row ("?" for the key's values). All three are
// the program's own constants, never outside input; table and column must be
// plain names.
struct Counter {
  std::string_view table;
  std::string_view column;
  std::string_view where;
};

// The counter's number; the row keeps the number after it. Throws DbError
// when the condition names no row or more than one.
std::int64_t nextNumber(Transaction& tx, const Counter& counter,
                        std::initializer_list<Value> key = {});

}  // namespace teskal::data
