#pragma once
// The forms of DBLINK, registered under its name: the program starts on
// "FRMMULTICONEX", which calls "FRMUSR"; "FRMCONEX" is opened by name only.
namespace teskal::dblink {

// Registers the program's forms (idempotent).
void registerDblinkForms();

}  // namespace teskal::dblink
