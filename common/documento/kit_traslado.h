#pragma once
// A kit as the delivery note and the stock issue take it in: the kit and its
// number typed in TxtKit, and its components as sp_trasladokit hands them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::common::kit {

// TxtKit: the kit product before the first "|", the kit number after it,
// each at most 20 characters without trailing blanks.
std::pair<std::string, std::string> partir(const std::string& texto);

struct Componente {
  std::string codigo, lote;
  std::string vence;  // yyyymmdd, "00000000" without one
  long long bodega = 0;
  int lotes = 0, series = 0;
  Decimal cantidad, costo;
};

// The components of kit `kit` number `numero` on `fecha` (yyyy/mm/dd) in the
// session's company; a database error goes to the caller. A form whose load
// also reads the VAT code (`conCodigoIva`) takes it last, and uses it not: a
// result without it fails that form's load.
std::vector<Componente> componentes(data::Connection& conexion, const std::string& fecha,
                                    const std::string& kit, const std::string& numero,
                                    bool conCodigoIva = false);

// The components of the kit typed in the form's TxtKit, as `componentes`
// reads them; a database error is told under `paso`, the box is emptied and
// there are none.
std::optional<std::vector<Componente>> componentesDeCaja(forms::Form& f, data::Connection& conexion,
                                                         const std::string& fecha, const char* paso,
                                                         bool conCodigoIva = false);

}  // namespace teskal::common::kit
