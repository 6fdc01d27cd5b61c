#pragma once
// Stock of a product in a warehouse at a cut-off date: the saved documents
// of the cut-off date's year plus the unsaved capture lines of every user of
// the company (those whose capture header exists) dated today, the server's
// day, or the cut-off day, so a document dated another day counts its own. Returns the balance,
// its cost and the average unit cost (the magnitude of cost / balance, cut to
// two decimals); `hay` is "S" when the balance is not zero. A zero balance
// gives a zero cost.
//
// A year without movement tables is a silent zero stock. Any other failure
// of the database gives zeros and "N" and is handed back to the caller,
// which reports it (e.g. with data::errorMessage("TRAESALDO", error)).

#include <optional>

#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/records/fields.h"

// Reads on the caller's connection. `cosuni` holds 2 implied decimals. `excluir` is a saved line
// (det_id) left out of the balance; zero leaves none out.
[[nodiscard]] std::optional<teskal::data::DbError> TRAESALDO(
    teskal::data::Connection& conexion, const teskal::records::Digits<9>& empresa,
    const teskal::records::Digits<8>& fecha, const teskal::records::Text<20>& producto,
    const teskal::records::Digits<4>& bodega, teskal::records::Num<16, 2>& saldo,
    teskal::records::Num<16, 2>& costo, teskal::records::Digits<16>& cosuni,
    const teskal::records::Digits<11>& excluir, teskal::records::Text<1>& hay);
