#pragma once
// The save both delivery note captures (FRMREMISION, FRMREMISIONAV) share:
// the capture's work header read with the signatures, and the note read from
// the form and written once under the capture's save token, the documents it
// took over let go.
#include <functional>
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "sales/documento/remision_grabar.h"

namespace teskal::sales {

// LEER-TMP-CABEZA: company, capture, user and the three signatures of the
// form, then the capture's header row with its voucher type's numbering. A
// capture with no header row (none stored yet, saved or gone) and one of a
// type the company does not hold are the header's read failing, told by the
// database-error message under "LEER-TMP-CABEZA": false, as a database
// failure is. The delivery note's own reading (`deLaRemision`) joins the
// zone: the branch and cost centre are the zone's, and a failure of kind "1"
// is told with the whole error record.
bool leerCapturaRemision(forms::Form& f, data::Connection& conexion, grabar::Remision& r,
                         bool deLaRemision = false);

// `leerDocumento` completes `rem` from the form; then the note is written
// with `token` (made on the first try, cleared once written). On a refusal
// or a database failure it is told under `titulo` and there is none (the
// save button stays as the checks left it); a note an earlier try had stored
// is said so. `ultimoContexto`, when given, receives the step the write named
// last, which a failure after it is told under. A year without its tables
// is the database's missing table, which the report passes over: the save
// ends with nothing written and nothing told. With `conRegistro` a failure
// of kind "1" is told with the whole error record.
std::optional<grabar::RemisionGrabada> guardarRemision(
    data::Connection& conexion, grabar::Remision& rem, std::string& token, const char* titulo,
    const std::function<void(grabar::Remision&, std::string& contexto)>& leerDocumento,
    std::string* ultimoContexto = nullptr, bool conRegistro = false);

}  // namespace teskal::sales
