#pragma once
// Whether a company's accounting period takes postings on a date: its month
// is not locked and its year is not closed (movctb_bloqueo; a year without a
// lock row is open). Every document save asks it inside its transaction: the
// lock row is read under a share lock, so the lock utility cannot lock the
// month between the check and the commit.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"

namespace teskal::common {

enum class Periodo { Abierto, MesBloqueado, AnoCerrado };

// `fecha` is yyyymmdd. Throws data::DbError on a failure of the database.
Periodo periodoContable(data::Connection& conn, std::uint32_t empresa, int fecha);

// What a save refused for the period says, "" for an open period.
std::string mensajePeriodo(Periodo periodo, int fecha);

}  // namespace teskal::common
