#pragma once
// The ledger vouchers of a payroll settlement: one for its lines (origin
// "nomin") and one for its provisions and contributions (origin "nomap"), of
// the voucher type marked for payroll settlements, dated the settlement's
// date, linked to it by origin. Posting again rewrites that voucher in
// place, keeping its number; no other voucher is touched. Runs
// inside the caller's transaction; a refusal throws
// common::ComprobanteRechazado with the text to show.
#include <cstdint>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"

namespace teskal::payroll {

inline constexpr const char* kOrigenNomina = common::origen::kNomina;
inline constexpr const char* kOrigenProvisiones = common::origen::kProvisionesNomina;

enum class Asiento { Nomina, Provisiones };

// A voucher `k` posted before (its origin and origin id, in the year of its
// date, not voided) becomes the change of that stored voucher: its id, type,
// number and date kept, each new line given the id of a stored line of the
// same content (at its place first), the stored lines left over taken out. With
// `mismoTipo`, only a stored voucher of k's type is taken; false when there
// is one of another type.
bool reescribirContabilizado(data::Connection& conn, common::Comprobante& k, bool mismoTipo);

// Posts the settlement `cabId` of the company; the voucher written.
common::ComprobanteGrabado contabilizarLiquidacion(data::Transaction& tx, std::uint32_t empresa,
                                                   std::uint32_t cabId, Asiento asiento,
                                                   const std::string& usuario);

}  // namespace teskal::payroll
