#pragma once
// What the treasury voucher prints share: the voucher query and the detail
// record of a settled line.
#include <string>
#include <string_view>

#include "classes/printkit/impven_comun.h"

namespace teskal::printkit::impmov {

// The voucher's lines in the order they were written, with their header,
// the masters' names, the control document and the bank row of each line:
// company and header id bound, "YYYY" the year.
extern const char* const kConsulta;

// "|DETALLE1|" of a "det" line of the voucher query: account, name (30),
// third party, its name (50), branch, cost centre, project with their names,
// concept, control document and the debit less the credit, signed.
std::string detalle(const data::Recordset& rs);

// The third party the signatures name: the payee until a "det" line is
// written, then that line's third party (edited id and name), as the
// records share one field for both.
struct Firmante {
  std::string id, nombre;
  void tomarDe(const data::Recordset& rs);
};

}  // namespace teskal::printkit::impmov
