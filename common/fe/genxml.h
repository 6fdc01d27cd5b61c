#pragma once
// GENXML: has the database build the XML of one electronic document, on a
// connection of its own, by the stored procedure of the document's kind:
//
//   "F" invoice       sp_fe_genxml(year, id, '01', PIN)
//   "C" credit note   sp_fe_genxmlnc(year, id, PIN)
//   "D" debit note    sp_fe_genxmlnd(year, id, PIN)
//   "N", "M" payroll  sp_fe_genxmlnom(company, id, third party, second id, PIN)
//   "J" adjustment    sp_fe_genxmlnomaj(company, id, third party, PIN)
//
// PIN is the company's software PIN (the payroll's for a payroll document),
// opened from its sealed copy on that connection (common/fe/pin.h): a
// session that may not sign is refused. Any other kind runs nothing, the
// support document among them (its payable's save builds it). The call is one transaction on
// that connection, committed only when the procedure ran (a deadlock runs it again). The procedure
// leaves the XML in the database (movinv_cab_fe.fe_xml); callers read it from there.
//
//   std::string falla = common::GENXML(empresa, "F", conexion, "20240131", cabId, nit, {});
//   if (!falla.empty()) ...tell the user...;
//
// The answer is "" when the call ran, else the failure message in the
// system's style ("Se generó error en el Método ..."). The year is the first
// four characters of `ano` and must be four digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace teskal::common {

std::string GENXML(std::uint64_t empresa, std::string_view clase, std::string_view conexion,
                   std::string_view ano, std::uint64_t id, std::uint64_t tercero,
                   std::uint64_t segundo);

}  // namespace teskal::common
