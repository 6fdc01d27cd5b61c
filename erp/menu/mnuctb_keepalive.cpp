// MNUCTB: the keep-alive, on a connection of its own (mnuctb.h says how a
// failing tick is told).
#include "erp/menu/mnuctb.h"

void MNUCTB::MANTENER_CONEXION() { keepAlive_.tick(); }
