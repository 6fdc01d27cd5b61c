#pragma once
// The database version check of the session start: runs the tuning script
// "DBTUNE.dll" of the program's folder on the session database, then reads
// the newest row of mae_ver into LINKAGE-VER (bytes 1-50) and the installed
// package number; the script's version line ("sp" and digits) gives the
// program's patch level, LINKAGE-VER bytes 51-60.
//
// In the main menu (MNUCTB keeps the method name and the package number among
// its working fields; the patch check reads the number):
//
//   SACAR_VERSION(*this, metodo_, paqueteInstalado_);
//   // whatever happened, the session start goes on
//
// The tuning script: one statement per line; lines beginning ";" are
// comments, blank lines are skipped, a line beginning "sp" is the version
// line (every "sp" read as "00": "sp123" is patch level 123). A missing
// script counts as empty; one that is a link, another user's or writable by
// others (os::openSettingsFile) is not run, with a message. A statement the server refuses is
// passed over and the next line runs; a lost connection ends the check.
#include <string_view>

#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::erp {

inline constexpr std::string_view kScriptAjuste = "DBTUNE.dll";

// Reads the caption of the menu's label "lblversion" (the program version).
void SACAR_VERSION(forms::Form& menu, records::Text<20>& metodo,
                   records::Digits<11>& paqueteInstalado);

// The start-up error report of the version and patch checks: the common
// database-error message for a failure before the server answered, the
// connection message for a failure whose code is 1, nothing otherwise.
void reportarErrorDeArranque(const records::Text<20>& metodo, const data::DbError& error);

}  // namespace teskal::erp
