#pragma once
// The pickers the condominium forms share: the company's zones and its unit
// models, in the item layouts the unit form and the units wizard cut their
// keys from. A list with no rows to show is left as it was.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"

namespace teskal::masters {

// Zones by name: characters 1-80 the name, 81-85 the code. Throws DbError.
void cargarZonasInmuebles(data::Connection& conexion, forms::ItemList& lista, std::int64_t empresa);

// Models by code: 1-5 the code, then the kind's name, area, coefficient and
// administration value at 9, 31, 60 and 86 behind their captions. Throws DbError.
void cargarModelosInmuebles(data::Connection& conexion, forms::ItemList& lista,
                            std::int64_t empresa);

}  // namespace teskal::masters
