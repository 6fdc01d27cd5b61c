#include "treasury/tipos_tesoreria.h"

#include <string>
#include <vector>

#include "common/db_error_message.h"
#include "common/list_items.h"
#include "common/text_routines.h"
#include "common/tipos_permitidos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "treasury/frmcng_entradas.h"

namespace teskal::treasury {

void cargarTipos(forms::ComboBox& combo, data::Connection& conexion, long long empresa,
                 const char* marca) {
  combo.clear();
  std::string sql =
      "SELECT com_cod, com_nom, com_controla FROM mae_comprobantes WHERE empresa = ? AND ";
  sql += marca;
  sql += " = 1";
  std::vector<data::Value> valores{empresa};
  common::soloTiposPermitidos(sql, valores, "com_cod");
  sql += " ORDER BY com_nom";
  try {
    data::Recordset rs;
    rs.open(conexion, sql, valores);
    // Shown by code and name; the whole entry, numbering flag at column 70,
    // stays in the item for the form to read.
    for (; !rs.eof(); rs.moveNext()) {
      const std::string entrada =
          entradaTipo(rs["com_cod"].str(), rs["com_nom"].str(), rs["com_controla"].str());
      combo.addNamed(common::sinBlancosFinales(common::posiciones(entrada, 1, 68)), entrada);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
    return;
  }
  if (combo.listCount() > 0) combo.select(1);
}

std::string entradaTipoElegida(const forms::ComboBox& combo) {
  const std::string& entrada = combo.selectedCode();
  return entrada.empty() ? combo.text() : entrada;
}

int fechaDeCaptura(int anio, long long mes, long long dia) {
  const int m = static_cast<int>(mes % 100);
  const int d = static_cast<int>(dia % 100);
  if (m < 1 || m > 12 || d < 1 || d > diasDelMes(anio, m)) return 0;
  return anio * 10000 + m * 100 + d;
}

}  // namespace teskal::treasury
