#pragma once
// The stock by lot of a kit component in a warehouse, as the kit form offers
// it: the lot quantities of the year's active movements of the voucher types
// that move stock, less what the company's kits already hold of each lot.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

struct SaldoLote {
  std::string lote;
  std::string vence;  // yyyy/mm/dd; 9999/12/31 for a lot without expiry
  Decimal saldo;
  Decimal enKits;
};

// Every lot of `componente` in `bodega` (one row with an empty lot and a
// balance of 0 for lines without lots), or only `lote` when given. A year
// without movement tables has no lots.
std::vector<SaldoLote> saldosLotes(data::Connection& conn, int anio, long long empresa,
                                   long long bodega, const std::string& componente,
                                   const std::string* lote);

// A date as the database gives it ("2025-01-10") in the form's yyyy/mm/dd.
std::string fechaKit(std::string fecha);

}  // namespace teskal::stock
