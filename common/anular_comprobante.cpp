// Void and delete of posted vouchers (declared in comprobante_contable.h).
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

// The condition on the header rows `c` that names the vouchers, with its values.
std::string condicion(const ComprobantePosteado& k, std::vector<data::Value>& valores) {
  // With neither id, the condition would select by company, module and type at most, and could
  // reach many vouchers. Such a key is refused before any SQL runs.
  if (k.id == 0 && k.origenId == 0)
    throw std::invalid_argument("Un comprobante se nombra por su id o por su origen");
  // Each placeholder is added together with its value, so the values keep the order of the
  // question marks. Company 1, id 7 and origin "conta" give "c.empresa = ? AND c.id = ? AND
  // c.mov_origen = ?" with 1, 7 and "conta".
  std::string sql = "c.empresa = ?";
  valores.emplace_back(k.empresa);
  if (k.id != 0) {
    sql += " AND c.id = ?";
    valores.emplace_back(k.id);
  }
  if (!k.origen.empty()) {
    sql += " AND c.mov_origen = ?";
    valores.emplace_back(k.origen);
  }
  if (k.origenId != 0) {
    sql += " AND c.mov_origen_id = ?";
    valores.emplace_back(k.origenId);
  }
  // The type alone decides this; the number is bound with it even when it is blank.
  if (!k.tipo.empty()) {
    sql += " AND c.mov_tipo = ? AND c.mov_num = ?";
    valores.emplace_back(k.tipo);
    valores.emplace_back(k.numero);
  }
  return sql;
}

}  // namespace

std::size_t anularComprobante(data::Transaction& tx, const ComprobantePosteado& k,
                              const std::string& usuario) {
  // The user goes in first because its placeholder, in SET, stands ahead of those of the WHERE.
  std::vector<data::Value> valores{usuario};
  const std::string donde = condicion(k, valores);
  return tx.connection().execute(
      data::substituteYear("UPDATE movctb_cab_YYYY c SET c.mov_estado = 'Anulado', "
                           "c.modif_fecha = DATE_FORMAT(NOW(), '%Y/%m/%d %H:%i:%s'), "
                           "c.modif_usuario = ? WHERE " +
                               donde,
                           k.ano),
      valores);
}

std::size_t borrarComprobante(data::Transaction& tx, const ComprobantePosteado& k) {
  data::Connection& conn = tx.connection();
  std::vector<data::Value> valores;
  const std::string donde = condicion(k, valores);
  // The detail rows are found through their header, so they go first; with the header gone the
  // join would match nothing.
  for (const char* t : {"movctb_doc_YYYY", "movctb_bas_YYYY", "movctb_bco_YYYY", "movctb_det_YYYY"})
    conn.execute(
        data::substituteYear(std::string("DELETE d FROM ") + t +
                                 " d JOIN movctb_cab_YYYY c ON c.id = d.mov_id WHERE " + donde,
                             k.ano),
        valores);
  // The count returned is of headers, without the detail rows.
  return conn.execute(data::substituteYear("DELETE c FROM movctb_cab_YYYY c WHERE " + donde, k.ano),
                      valores);
}

}  // namespace teskal::common
