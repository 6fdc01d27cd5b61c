// The two ends of a purchase capture: the year's payable accounts offered
// when the form opens, and the printout offered once the purchase is stored.
#include <algorithm>
#include <memory>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/pucmsk.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/objects/object.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

// The accounts marked for payables, each as its code cut to its levels, a
// bar and its 60-character name; the save takes what comes before the bar.
void FRMCOMPRA::CARGAR_PUC() {
  ComboBox& cbo = combo("CboPuc");
  cbo.clear();
  try {
    for (data::Recordset rs(conexion_,
                            "SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? "
                            "AND puc_ano = ? AND puc_tipo_cxp = 1 ORDER BY puc_cod",
                            {linkageEmpresa().codigo.value(), std::stoll(fecha_.substr(0, 4))});
         !rs.eof(); rs.moveNext()) {
      records::Text<20> mostrada;
      records::Digits<3> largo;
      PUCMSK(records::Text<20>(rs["puc_cod"].str()), records::Text<20>(rs["puc_desc"].str()),
             mostrada, largo);
      const records::Text<20> codigo(rs["puc_cod"].str());
      const auto l = std::min<std::size_t>(static_cast<std::size_t>(largo.value()), 20);
      cbo.addItem((l > 0 ? codigo.sub(1, l) : std::string()) + "|" +
                  records::Text<60>(rs["puc_nom"].str()).str());
    }
  } catch (const data::DbError&) {
    cbo.clear();  // the save then asks for the account
  }
}

// A report program that does not start is told: the stored purchase is not
// affected, and the user knows why no printout came.
void FRMCOMPRA::IMPRIMIR_COMPROBANTE() {
  common::ArranqueReportes arranque = common::porControl(get<DataExchange>("CmDDE1"));
  arranque.avisaSiNoInicia = true;
  ofrecerImpresion("IMPINVCOMPRA", grabadaTipo_, grabada_.numero, grabadaFecha_, grabada_.cabId,
                   "La compra quedó guardada; no se pudo imprimir: ", arranque);
}

}  // namespace teskal::stock
