/*
 * Asks the rights object's SIPERMISO with the session's connection, company and user plus the
 * option codes, and takes any non-zero answer as permission.
 */
#include "common/session/permiso_opcion.h"

#include <exception>

#include "common/session/session_records.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::common {

bool permisoDeOpcion(const char* opcion, const char* item) {
  auto objeto = objects::create("GRANTKIT.CLSPERMISO");
  if (!objeto) return false;
  records::Text<3> tipo("op ");
  records::Text<2> codigo(opcion);
  records::Text<1> accion(item);
  try {
    return objeto->invoke("SIPERMISO", {conexionAdo().texto, linkageEmpresa().codigo,
                                        linkageUsuario().usuario, tipo, codigo, accion}) != 0;
  } catch (const std::exception&) {
    // Only exceptions derived from std::exception become a refusal; any other type reaches the
    // caller.
    return false;
  }
}

}  // namespace teskal::common
