#pragma once
// What the database's account procedures (db/routines: SP_CREAR_ADMINISTRADOR,
// SP_CAMBIAR_CLAVE, SP_GRABAR_USUARIO) raise besides their refusals.
namespace teskal::common {

// A step failed and so did its undo: the user's row and its account may
// disagree, which the caller must report rather than pass over.
inline constexpr unsigned kAccountUndoFailed = 1180;

// SP_CREAR_ADMINISTRADOR: the administrator's database account could not be
// made (its row was not kept).
inline constexpr unsigned kAccountNotMade = 1396;

}  // namespace teskal::common
