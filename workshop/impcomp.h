#pragma once
// IMPCOMP, the workshop's print routine, offered by name
// (objects::create("REPAIRDESK.IMPCOMP")->invoke("IMPCOMP", {...})): one work
// order of the session's company, as the view vmov gives it, written into
// the file the caller names as two records of 900 characters, "|LINEA1|"
// (the header and the entry event) and "|LINEA2|" (the entry comment). It
// reads on a connection of its own opened with CONEXION-ADO; an order
// without a row leaves the file empty. The result comes back as "S", or "N"
// with the failure's state and message, and nothing else is shown.
#include "platform/records/fields.h"

namespace teskal::workshop {

// `numero` is the order (LK-NUMERO); the routine's second argument is not read.
void IMPCOMP(const records::Digits<14>& numero, const records::Text<72>& archivo,
             records::Text<1>& resultado, records::Text<5>& estado, records::Text<128>& mensaje);

void registrarImpcomp();

}  // namespace teskal::workshop
