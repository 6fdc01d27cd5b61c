#pragma once
// The voucher types a user may work with: an ordinary user sees in a list or
// a browser only the types granted to them (usu_permisos, option kind 'com');
// an administrator sees every type.
//
//   std::string sql = "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ?";
//   std::vector<data::Value> valores{empresa};
//   common::soloTiposPermitidos(sql, valores, "com_cod");
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/value.h"

namespace teskal::common {

// Appends to a WHERE clause the condition that `columna` holds a type granted
// to the session's user in the session's company, with its values; nothing for
// an administrator.
void soloTiposPermitidos(std::string& sql, std::vector<data::Value>& valores,
                         std::string_view columna);

}  // namespace teskal::common
