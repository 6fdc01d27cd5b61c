#pragma once
// What the voucher browsers share: the list of voucher types to filter by and
// the period a calendar picks.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"
#include "platform/forms/controls.h"

namespace teskal::common {

// Adds to `lista` the session company's voucher types that meet `condicion`
// (an SQL condition on mae_comprobantes, written by the program) and the user
// may work with, ordered by name, as "code-name" rows (5 and 50 characters).
// Throws data::DbError.
void agregarTiposComprobante(forms::ComboBox& lista, data::Connection& conexion,
                             std::string_view condicion);

// Appends "`columna` >= ? AND `columna` < ? " and its values: the day
// `anio`/`mes`/`dia`, or the whole month when `dia` is 0. Bounds on the date
// itself, so an index on the column serves.
void condicionPeriodo(std::string& sql, std::vector<data::Value>& valores, std::string_view columna,
                      int anio, int mes, int dia);

}  // namespace teskal::common
