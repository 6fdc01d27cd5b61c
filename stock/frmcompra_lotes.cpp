// The serials and lots of a purchase line: asked for in their dialogs, or
// the lot taken from the barcode record when the line came from a scan or an
// import. Their work rows go with the line's (ON DELETE CASCADE).
#include "common/db_error_message.h"
#include "common/document_records.h"
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "platform/data/db_error.h"
#include "stock/frmcompra.h"

namespace teskal::stock {

bool FRMCOMPRA::pedirSeriesLotes(std::int64_t idDet, bool serie) {
  const records::Text<20> producto(codigoArt_);
  if (serie) {
    auto& lk = lkSerie();
    lk.clear();
    lk.producto = producto;
    lk.tmpId = capturaId();
    lk.idDet = idDet;
    lk.aceptado = "N";
    return common::callForm(*this, "FRMSERIES") && lk.aceptado.str() == "S";
  }
  auto& lk = lkLote();
  lk.clear();
  lk.producto = producto;
  lk.tmpId = capturaId();
  lk.idDet = idDet;
  lk.aceptado = "N";
  return common::callForm(*this, "FRMLOTES") && lk.aceptado.str() == "S";
}

bool FRMCOMPRA::loteDeBarras(std::int64_t idDet, const Decimal& cantidad) {
  const auto& b = linkageBarras();
  const std::string vence = b.vence.str();
  try {
    conexion_.execute(
        "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecven, tmp_cantidad) "
        "VALUES (?, ?, ?, ?, ?)",
        {capturaId(), idDet, b.lote.trimmed(),
         vence == "00000000" ? data::Value()
                             : data::Value(vence.substr(0, 4) + "-" + vence.substr(4, 2) + "-" +
                                           vence.substr(6, 2)),
         cantidad.toString()});
  } catch (const data::DbError& e) {
    common::reportDbError("Adiciona Lote", e);
    return false;
  }
  return true;
}

}  // namespace teskal::stock
