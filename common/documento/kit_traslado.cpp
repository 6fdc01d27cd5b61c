/*
 * Lists the components of the kit typed in TxtKit. The box text is split into kit and number, both
 * go to sp_trasladokit, and each row returned becomes a Componente. Database errors pass through
 * the listing and are caught only in the form-level call.
 */
#include "common/documento/kit_traslado.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/fields.h"

namespace teskal::common::kit {

// "K1|25|x" gives "K1" and "25"; with no bar the whole text is the kit and the number is empty.
std::pair<std::string, std::string> partir(const std::string& texto) {
  const auto barra = texto.find('|');
  if (barra == std::string::npos) return {records::Text<20>(texto).trimmed(), ""};
  std::string numero = texto.substr(barra + 1);
  // With no second bar, find gives npos and substr keeps the whole rest.
  numero = numero.substr(0, numero.find('|'));
  return {records::Text<20>(texto.substr(0, barra)).trimmed(), records::Text<20>(numero).trimmed()};
}

std::vector<Componente> componentes(data::Connection& conexion, const std::string& fecha,
                                    const std::string& kit, const std::string& numero,
                                    bool conCodigoIva) {
  std::vector<Componente> lista;
  for (data::Recordset rs(conexion, "CALL sp_trasladokit(?, ?, ?, ?)",
                          {linkageEmpresa().codigo.value(), fecha, kit, numero});
       !rs.eof(); rs.moveNext()) {
    Componente c;
    c.codigo = rs["tmp_cod"].str();
    c.bodega = rs["tmp_bod"].int64();
    // Extra decimals are cut, not rounded: 1.2349 becomes 1.234.
    c.cantidad = rs["tmp_can"].decimal().truncate(3);
    c.lote = rs["tmp_lote"].str();
    const std::string vence = rs["tmp_vence"].str();  // yyyy-mm-dd
    // "2024-03-15" becomes "20240315"; a text under ten characters, such as an empty one, becomes
    // eight zeros.
    c.vence = vence.size() >= 10 ? vence.substr(0, 4) + vence.substr(5, 2) + vence.substr(8, 2)
                                 : "00000000";
    c.costo = rs["tmp_vru"].decimal().truncate(2);
    c.lotes = static_cast<int>(rs["tmp_silot"].int64());
    c.series = static_cast<int>(rs["tmp_siser"].int64());
    if (conCodigoIva) static_cast<void>(rs["tmp_codiva"].str());
    lista.push_back(std::move(c));
  }
  return lista;
}

// An empty list means the procedure gave no rows; nullopt means a database error, already reported
// under `paso` and with TxtKit cleared.
std::optional<std::vector<Componente>> componentesDeCaja(forms::Form& f, data::Connection& conexion,
                                                         const std::string& fecha, const char* paso,
                                                         bool conCodigoIva) {
  const auto [kit, numero] = partir(f.text("TxtKit").text());
  try {
    // Each at its full 20 characters, as the kit record holds it.
    return componentes(conexion, fecha, records::Text<20>(kit).str(),
                       records::Text<20>(numero).str(), conCodigoIva);
  } catch (const data::DbError& e) {
    reportDbError(paso, e);
    f.text("TxtKit").setText("");
    return std::nullopt;
  }
}

}  // namespace teskal::common::kit
