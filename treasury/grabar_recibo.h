#pragma once
// The posting of a cash receipt's capture: exactly the work rows read here
// (tmp_detalle of the capture, 'det' lines and 'pag' payments) become the
// voucher's lines through the one voucher writer, balanced on those rows,
// numbered from the type's locked counter when asked, and the capture's work
// rows go with it. Runs inside the caller's transaction; a refusal throws
// common::ComprobanteRechazado, a failure data::DbError.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "platform/data/transaction.h"

namespace teskal::treasury {

struct ReciboCaptura {
  long long tmpId = 0;
  std::uint32_t empresa = 0;
  std::string usuario;
  std::string tipo;
  std::string numero;  // blank with `numerar`: the type's next number
  bool numerar = false;
  int fecha = 0;          // yyyymmdd
  std::uint32_t id = 0;   // a stored receipt being changed; 0 new
  int fechaOriginal = 0;  // a change: its stored date
  std::uint64_t pagador = 0;
  std::string sucursal;  // a line's branch when its own is blank
  std::string concepto, elaboro, reviso, aprobo;
  std::vector<std::uint32_t> quitadas;  // stored lines taken out
};

common::ComprobanteGrabado grabarRecibo(data::Transaction& tx, const ReciboCaptura& r);

}  // namespace teskal::treasury
