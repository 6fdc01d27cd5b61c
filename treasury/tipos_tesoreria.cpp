#include "treasury/tipos_tesoreria.h"

#include <string>
#include <vector>

#include "common/cabecera_captura.h"
#include "common/db_error_message.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "treasury/frmcng_entradas.h"

namespace teskal::treasury {

void cargarTipos(forms::ComboBox& combo, data::Connection& conexion, const char* marca) {
  combo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion, "com_cod, com_nom, com_controla",
                                std::string(marca) + " = 1");
    // Shown as "code | name"; the numbering flag stays in the entry, out of sight.
    for (; !rs.eof(); rs.moveNext())
      combo.addNamed(
          common::sinBlancosFinales(entradaTipo(rs["com_cod"].str(), rs["com_nom"].str(), " ")),
          entradaTipo(rs["com_cod"].str(), rs["com_nom"].str(), rs["com_controla"].str()));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
    return;
  }
  if (combo.listCount() > 0) combo.select(1);
}

int fechaDeCaptura(int anio, long long mes, long long dia) {
  const int m = static_cast<int>(mes % 100);
  const int d = static_cast<int>(dia % 100);
  if (m < 1 || m > 12 || d < 1 || d > diasDelMes(anio, m)) return 0;
  return anio * 10000 + m * 100 + d;
}

}  // namespace teskal::treasury
