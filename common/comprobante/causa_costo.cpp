/*
 * Builds one JSON text from the cost lines, in the order given, and hands it to the kernel's
 * routine in a single call on the caller's transaction.
 */
#include "common/comprobante/causa_costo.h"

#include "common/comprobante/rechazo_nucleo.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {

void causarCostoVenta(data::Transaction& tx, const CostoCausado& c) {
  std::string j = "{\"empresa\":" + std::to_string(c.empresa) +
                  ",\"anio\":" + std::to_string(c.ano) +
                  ",\"comprobante\":" + std::to_string(c.comprobante) +
                  ",\"usuario\":" + textoJson(c.usuario) + ",\"lineas\":[";
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const LineaComprobante& l = c.lineas[i];
    if (i) j += ',';
    // The amounts travel as quoted decimal text from toString, while the third party goes as a
    // bare number.
    j += "{\"cuenta\":" + textoJson(l.cuenta) + ",\"tercero\":" + std::to_string(l.tercero) +
         ",\"sucursal\":" + textoJson(l.sucursal) + ",\"centro\":" + textoJson(l.centro) +
         ",\"proyecto\":" + textoJson(l.proyecto) + ",\"concepto\":" + textoJson(l.concepto) +
         ",\"debito\":\"" + l.debito.toString() + "\",\"credito\":\"" + l.credito.toString() +
         "\",\"tiplin\":" + textoJson(l.tipoLinea) + "}";
  }
  j += "]}";
  try {
    data::Recordset rs(tx.connection(), "CALL sp_kernel_causar_costo_venta(?)", {j});
  } catch (const data::DbError& e) {
    // Throws when the error is a refusal of the routine; if it returns, the database error goes on
    // unchanged to the caller.
    lanzarRechazoDelNucleo(e);
    throw;
  }
}

}  // namespace teskal::common
