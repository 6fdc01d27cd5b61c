/*
 * Looks a cost centre up by company and code through the shared one-row check, which calls the
 * lambda only for a found row; only the name is copied, over a fresh CENTRO_VAL_T.
 */
#include "common/validacion/valcen.h"

using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

void VALCEN(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
            const Text<5>& codigo, CENTRO_VAL_T& resultado, Text<1>& valido,
            teskal::common::Mensaje& mensaje) {
  teskal::common::detail::validarUnaFila(
      modo, conexion, "VALCEN", "SELECT * FROM mae_centros WHERE empresa = ? AND cod = ?",
      {empresa.value(), codigo.str()}, CENTRO_VAL_T{}, resultado, valido, mensaje,
      "** No Existe el Centro de Costos **",
      [](const Recordset& rs, CENTRO_VAL_T& r) { r.nombre = rs["nombre"].str(); });
}
