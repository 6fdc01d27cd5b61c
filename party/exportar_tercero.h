#pragma once
// Copies a saved third party into the table ThirdParties of another system's
// database, reached through ODBC with the company's settings in av_conex.
#include <cstdint>
#include <string>

#include "party/partyform.h"
#include "platform/data/connection.h"

namespace teskal::party {

// The settings of one av_conex row.
struct ConexionExterna {
  std::string driver, servidor, puerto, db, usuario, clave;
};

// The ODBC connection text: each value in braces (a "}" doubled), so no value
// can add a keyword of its own.
std::string textoOdbc(const ConexionExterna& c);

// Sends one INSERT for the third party. False, and nothing sent, when the
// company has no settings row; a failure throws data::DbError, whose text
// never carries the password.
bool exportarTercero(data::Connection& conexion, std::uint64_t empresa,
                     const PARTYFORM::Registro& tercero);

}  // namespace teskal::party
