#pragma once
// The product box (TxtCod) of a document capture read as a patient label, as
// the delivery note and the stock receipts and issues take it.
#include "platform/forms/form.h"

namespace teskal::common {

// The text typed in TxtCod kept in the session's barcode record
// (linkageBarras); for a company that reads patient labels (`lee`), a text
// starting with the degree sign read as one: the label's code, lot and
// expiry in the record and its code back in the box (true).
bool leerEtiqueta(forms::Form& f, bool lee);

}  // namespace teskal::common
