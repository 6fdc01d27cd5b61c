// MNUCTB: the keep-alive, on the menu's connection. A failure is reported
// once and the menu stays open: closing it would take the forms open on it,
// and what is typed in them, along.
#include "erp/menu/mnuctb.h"

void MNUCTB::MANTENER_CONEXION() { keepAlive_.tick(); }
