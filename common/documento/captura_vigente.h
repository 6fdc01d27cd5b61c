#pragma once
// The capture a save stores, locked for it: the sales documents' saves and
// the stock moves' lock its work header the same way.
#include <string>

#include "platform/data/connection.h"

namespace teskal::common {

// The work header `tmpId` locked, as the step "LEER-TMP-CABEZA": a second
// save of the same capture waits on it, then finds it gone ("La captura ya
// fue grabada o eliminada", ComprobanteRechazado).
void capturaVigente(data::Connection& conn, std::string& contexto, long long tmpId);

}  // namespace teskal::common
