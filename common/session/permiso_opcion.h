#pragma once
// Whether the session's user may use an option of a menu group, as the
// rights class (GRANTKIT.CLSPERMISO, SIPERMISO) answers for the session's
// company. Fails closed: a class that cannot be made or asked refuses.
namespace teskal::common {

// `opcion` the group's two characters, `item` the action's one (blank: the group itself).
bool permisoDeOpcion(const char* opcion, const char* item);

}  // namespace teskal::common
