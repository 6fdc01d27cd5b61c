#pragma once
// The cost causation of a re-costed sale: the lines of its cost difference
// appended to the sale's own accounting voucher (lmov_orden 98 and 99), by
// the kernel's routine sp_kernel_causar_costo_venta, inside the caller's
// transaction. The routine checks the caller's stock rights in the company,
// the stored voucher and the period of its stored date, the values, the
// year's chart and that the lines balance, all before it writes; the
// voucher's header is not touched. A refusal throws ComprobanteRechazado
// (PeriodoCerrado for a locked month or a closed year) with the text to
// show; a failure of the database throws data::DbError.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/transaction.h"

namespace teskal::common {

struct CostoCausado {
  std::uint32_t empresa = 0;
  int ano = 0;                    // the year whose tables hold the voucher
  std::uint32_t comprobante = 0;  // its id in movctb_cab_YYYY
  std::string usuario{};
  // One or two lines, in their order; id, documents, bases, banks and
  // payment means are not taken.
  std::vector<LineaComprobante> lineas{};
};

void causarCostoVenta(data::Transaction& tx, const CostoCausado& causa);

}  // namespace teskal::common
