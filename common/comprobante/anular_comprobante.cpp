// Void and delete of posted vouchers (declared in comprobante_contable.h), by
// the kernel's routines (db/routines/sp_kernel_anular_comprobante.sql), which
// check the caller's rights, the year's tables and the period before they
// write.
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {
namespace {

// Calls `rutina` with the vouchers' key (and, for the void, the user who
// voids) and answers how many vouchers it reached.
std::size_t llamar(data::Transaction& tx, const char* rutina, const ComprobantePosteado& k,
                   const std::string* usuario) {
  if (k.id == 0 && k.origenId == 0)
    throw std::invalid_argument("Un comprobante se nombra por su id o por su origen");
  std::vector<data::Value> valores{k.empresa, k.ano, k.id, k.origen, k.origenId, k.tipo, k.numero};
  std::string sql = std::string("CALL ") + rutina + "(?, ?, ?, ?, ?, ?, ?";
  if (usuario) {
    sql += ", ?";
    valores.emplace_back(*usuario);
  }
  sql += ")";
  try {
    data::Recordset rs;
    rs.open(tx.connection(), sql, valores);
    return rs.eof() ? 0 : static_cast<std::size_t>(rs["filas"].int64());
  } catch (const data::DbError& e) {
    lanzarRechazoDelNucleo(e);
    throw;
  }
}

}  // namespace

std::size_t anularComprobante(data::Transaction& tx, const ComprobantePosteado& k,
                              const std::string& usuario) {
  return llamar(tx, "sp_kernel_anular_comprobante", k, &usuario);
}

std::size_t borrarComprobante(data::Transaction& tx, const ComprobantePosteado& k) {
  return llamar(tx, "sp_kernel_borrar_comprobante", k, nullptr);
}

}  // namespace teskal::common
