#pragma once
// A capture's work row (vctb_tmpmov, the row read at `rs`) as a voucher line:
// its account, third party, branch, centre, project and concept as captured.
// The amounts, the details and the line's kind are each capture's own rules.
#include "common/comprobante/comprobante_contable.h"
#include "platform/data/recordset.h"

namespace teskal::common {

LineaComprobante lineaDeTrabajo(data::Recordset& rs);

}  // namespace teskal::common
