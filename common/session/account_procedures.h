#pragma once
// What the database's account procedures (db/routines: SP_CREAR_ADMINISTRADOR,
// SP_CAMBIAR_CLAVE, SP_GRABAR_USUARIO) raise besides their refusals.
namespace teskal::common {

// A step failed and so did its undo: the user's row and its account may
// disagree, which the caller must report rather than pass over.
inline constexpr unsigned kAccountUndoFailed = 1180;

}  // namespace teskal::common
