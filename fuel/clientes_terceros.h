#pragma once
// A station client made a third party of the system ("Importar Terceros
// Seleccionados"): the client of the company's imported station clients
// whose document is given becomes, or updates, the third party `nit`
// through the one third-party writer (common/maestro/grabar_tercero.h: its check
// digit and stamps), in a unit of work of its own. A stored third party
// takes only the client's names, address, phone, city and email; its id
// type stays.
#include <cstdint>

#include "platform/data/connection.h"

namespace teskal::fuel {

// Nothing is written for a NIT of 0 or when there is no station client of
// that document (of any company; the first company's where several have it).
// A failure throws data::DbError.
void clienteATercero(data::Connection& conexion, std::uint64_t documento, std::uint64_t nit);

}  // namespace teskal::fuel
