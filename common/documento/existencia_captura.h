#pragma once
// A product's stock in a warehouse as a document capture checks it while a
// line is typed: the delivery notes of sales and the stock issues read it the
// same way.
#include <optional>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::common {

struct Existencia {
  bool hay = false;  // the product has stock there
  Decimal saldo;
  Decimal costoUnitario;
};

// The stock of `producto` in `bodega` at the capture's date `fecha`
// (yyyymmdd) as TRAESALDO reads it on the capture's connection; a failure of
// the database is told under "TRAESALDO" and there is none.
std::optional<Existencia> existenciaEnBodega(data::Connection& conexion, std::string_view fecha,
                                             std::string_view producto,
                                             const records::Digits<4>& bodega);

}  // namespace teskal::common
