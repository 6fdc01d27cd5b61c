/*
 * Extends a query under construction with a subquery on the user's grants, or leaves it untouched
 * for user type A.
 */
#include "common/comprobante/tipos_permitidos.h"

#include "common/session/session_records.h"

namespace teskal::common {

void soloTiposPermitidos(std::string& sql, std::vector<data::Value>& valores,
                         std::string_view columna) {
  if (linkageUsuario().tipo.trimmed() == "A") return;
  sql += " AND ";
  sql += columna;
  sql += " IN (SELECT op_com FROM usu_permisos WHERE empresa = ? AND id = ? AND op_tipo = 'com') ";
  // Bound in placeholder order, company then user, after the values already there.
  valores.emplace_back(static_cast<long long>(linkageEmpresa().codigo.value()));
  valores.emplace_back(linkageUsuario().usuario.trimmed());
}

}  // namespace teskal::common
