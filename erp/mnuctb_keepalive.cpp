// MNUCTB: the keep-alive timer. It keeps a connection of its own open, so it
// does not depend on what the other procedures of the menu did with theirs.
#include "common/session_records.h"
#include "erp/db_failure.h"
#include "erp/mnuctb.h"

using namespace teskal;

void MNUCTB::MANTENER_CONEXION() {
  metodo_ = "KeepAlive";
  try {
    if (!conexionViva_.isOpen()) conexionViva_.open(conexionAdo().texto.trimmed());
    conexionViva_.execute("CALL sp_keepalive();");
    avisoKeepAlive_ = false;
  } catch (const data::DbError& e) {
    // A lost connection is opened again on the next tick. The user hears of a
    // failure once, not every tick, and the menu stays open: closing it would
    // take the forms open on it, and what is typed in them, along.
    conexionViva_.close();
    if (avisoKeepAlive_) return;
    avisoKeepAlive_ = true;
    erp::reportDbError(metodo_.trimmed(), e);
  }
}
