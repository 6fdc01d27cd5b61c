#pragma once
// The product box (TxtCod) of a document capture read as a patient label, as
// the delivery note and the stock receipts and issues take it.
#include <string_view>

#include "platform/forms/form.h"

namespace teskal::common {

// For a company that reads patient labels (`lee`), a text starting with the
// degree sign read as one: the text, the label's code, lot and expiry in the
// session's barcode record (linkageBarras), and true. Any other text leaves
// the record's read text blank.
bool leerEtiqueta(std::string_view texto, bool lee);

// The text typed in TxtCod read as above, a label's code back in the box.
bool leerEtiqueta(forms::Form& f, bool lee);

}  // namespace teskal::common
