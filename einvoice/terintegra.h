#pragma once
// The invoice import's two routines, on the caller's connection (the desk's
// own, one for the whole run). Each answers through its result: nothing
// printed, nothing asked.
//
// TERINTEGRA: the company's third party of a document of another system
// (sp_ter_integra, with the origin's cost-centre text for the branch);
// nothing when the company has none.
// CALCDIAS: the days from one date text to another, as the database reads
// them (year, month and day apart by "/" or "-"); nothing when either is
// no date.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/connection.h"

namespace teskal::einvoice {

struct TerceroIntegrado {
  std::uint64_t id = 0, sucursal = 0;
  int noIva = 0;  // 1: not responsible for VAT
};

std::optional<TerceroIntegrado> TERINTEGRA(data::Connection& conn, const std::string& documento,
                                           const std::string& centro);

std::optional<long long> CALCDIAS(data::Connection& conn, const std::string& desde,
                                  const std::string& hasta);

}  // namespace teskal::einvoice
