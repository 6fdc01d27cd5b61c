// IMPINVCOMPRA: a stored purchase prints as the accounting voucher that
// posts it, found by the inventory header it came from.
#include <errmsg.h>

#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::printkit {

void CLSIMPDOC::IMPINVCOMPRA(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                             const records::Text<5>& tipo, const records::Text<18>& numero,
                             const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                             const records::Digits<11>& id, records::Text<256>& kwd) {
  const std::string ano = fecha.str().substr(0, 4);
  records::Digits<11> voucher;
  {
    data::Connection conn(conexion.trimmed());
    data::Recordset rs(conn,
                       data::substituteYear("SELECT id FROM movctb_cab_YYYY WHERE empresa = ? "
                                            "AND mov_origen = 'cpr' AND mov_origen_id = ? "
                                            "ORDER BY id DESC LIMIT 1",
                                            ano),
                       {empresa.value(), id.value()});
    if (rs.eof())
      throw data::DbError::client(CR_UNKNOWN_ERROR,
                                  "No existe el comprobante contable de la compra con ID " +
                                      std::to_string(id.value()) + " en el año " + ano);
    voucher = static_cast<unsigned long long>(rs["id"].int64());
  }
  IMPMOVCTB(conexion, empresa, tipo, numero, fecha, logo, voucher, kwd);
}

}  // namespace teskal::printkit
