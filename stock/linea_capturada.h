#pragma once
// The captured line a lot or serial dialog opens on: its product, name and
// quantity (the absolute value: a return captures it negative).
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

struct LineaCapturada {
  std::string codigo, nombre;
  Decimal cantidad;
};

// The work line `idDet` of capture `tmpId`; none when it is gone.
std::optional<LineaCapturada> leerLineaCapturada(data::Connection& conexion, long long tmpId,
                                                 long long idDet);

// After a receipt capture answered "S": the line's lots (or serials) become
// the rows the dialog left under `clave` in tmp_captura_lot (tmp_captura_ser),
// and those rows go, in one transaction.
void tomarCaptura(data::Connection& conexion, long long tmpId, long long idDet, bool serie,
                  const std::string& clave);

}  // namespace teskal::stock
