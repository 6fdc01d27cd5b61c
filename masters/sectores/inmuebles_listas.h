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

// The server keeps the condominium's tables from the users without the
// property right: a save it refused so is told plainly (true), with
// kSinPermisoPropiedad, not as the server's refusal; any other failure is
// the caller's to tell (false).
bool avisarSinPermisoPropiedad(const data::DbError& e);
inline constexpr const char* kSinPermisoPropiedad =
    "Su usuario no tiene permiso de Propiedad Horizontal: no puede cambiar los inmuebles ni sus "
    "modelos. Solicite el permiso al administrador del sistema.";

}  // namespace teskal::masters
