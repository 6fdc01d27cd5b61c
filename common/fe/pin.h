#pragma once
// The software PIN a company's electronic documents are hashed with
// (fe_config.fe_sw_pin, "PIN de registro"): the invoices' and notes' security
// code and a note's CUDE, and the payroll's CUNE and security code alike.
// The settings keep it sealed (platform/os/secret_box.h); it is read through
// SP_FE_CERTIFICADO, which answers only those who sign, opened here and
// passed to the routine that hashes it as a value bound on its own ("@?":
// the statement's text names the variable that holds it, never the PIN, so
// the process list does not show it), never stored:
//
//   const std::string pin = common::fe::pinSoftware(conn, empresa);
//   conn.execute("CALL sp_fe_genxml(?, ?, '01', @?)", {anio, id, pin});
//
// Blank when the company has no settings. Throws data::DbError when the
// session may not sign, ComprobanteRechazado (common/comprobante/comprobante_contable.h)
// when the sealed PIN does not open with this installation's key.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"

namespace teskal::common::fe {

std::string pinSoftware(data::Connection& conn, std::uint64_t empresa);

}  // namespace teskal::common::fe
