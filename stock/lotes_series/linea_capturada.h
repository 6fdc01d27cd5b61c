#pragma once
// What a receipt capture leaves for its line: the lots or serials the dialog
// wrote under its key become the captured line's own rows.
#include <string>

#include "platform/data/connection.h"

namespace teskal::stock {

// After a receipt capture answered "S": the line's lots (or serials) become
// the rows the dialog left under `clave` in tmp_captura_lot (tmp_captura_ser),
// and those rows go, in one transaction.
void tomarCaptura(data::Connection& conexion, long long tmpId, long long idDet, bool serie,
                  const std::string& clave);

}  // namespace teskal::stock
