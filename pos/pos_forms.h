#pragma once
// The forms of the point-of-sale program, registered under its library name.
// The sale screen MNUPOS is the start form; its start-up calls, each waiting:
//   form.call("FRMBV");    // the splash, which closes itself
//   form.call("FRMPWD");   // linkageUsuario().aceptado: "S" or "N"

namespace teskal::pos {

// The library name the point-of-sale forms are registered under.
inline constexpr const char* kLibrary = "TESKALPOS";

// Registers every form of the point-of-sale program (idempotent).
void registerPosForms();

}  // namespace teskal::pos
