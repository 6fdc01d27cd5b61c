#pragma once
// The forms of the main program, registered under its library name.

namespace teskal::erp {

// The library name the main program's forms are registered under.
inline constexpr const char* kLibrary = "TESKALERP";

// Registers every form of the main program (idempotent).
void registerErpForms();

}  // namespace teskal::erp
