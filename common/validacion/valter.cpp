/*
 * Looks up a third party by id in vterceros, or in vtercerosvinc with the 'Vendedor' link when the
 * caller's record asks for it. The row is written over a local copy of that record, and the copy
 * goes back to the caller as the last step. A missing party, a database failure or a disabled
 * party therefore changes the flag and message but leaves the caller's record as it was.
 */
#include "common/validacion/valter.h"

using teskal::common::Mensaje;
using teskal::common::detail::fallaBaseDatos;
using teskal::common::detail::rechazar;
using teskal::data::Connection;
using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

void VALTER(const Text<3>& modo, const Text<200>& conexion, const Digits<18>& nit,
            TERCERO_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  if (!(modo == "MOV")) return;
  // The copy carries over pide_vendedor, libre1 and libre2, which no assignment below touches.
  TERCERO_VAL_T t = resultado;
  const bool vendedor = t.pide_vendedor == "S";
  try {
    Connection conn(conexion.trimmed());
    Recordset rs(conn,
                 vendedor ? "SELECT * FROM vtercerosvinc WHERE ter_nit = ? AND vinc_nombre = "
                            "'Vendedor'"
                          : "SELECT * FROM vterceros WHERE ter_nit = ?",
                 {nit.value()});
    // Comes before the disabled test, so a disabled party without the requested seller link gets
    // N, not D. Further rows are not read.
    if (rs.eof())
      return rechazar(valido, mensaje,
                      vendedor ? "** No Existe el Tercero o No tiene vínculo como vendedor **"
                               : "** No Existe el Tercero **");
    t.TER_NOMBRE = rs["TER_NOMBRE"].str();
    t.TER_DV = rs["TER_DV"].decimal();
    t.TER_DIR = rs["TER_DIR"].str();
    t.TER_TEL = rs["TER_TEL"].str();
    t.mun_nombre = rs["mun_nombre"].str();
    t.TER_EMAIL = rs["TER_EMAIL"].str();
    t.TER_RESPONSABLE_IVA = rs["TER_RESPONSABLE_IVA"].decimal();
    t.TER_REGIMEN = rs["TER_REGIMEN"].str();
    t.TER_AGENTE_RETENEDOR = rs["TER_AGENTE_RETENEDOR"].decimal();
    t.TER_RF_NOTOPE = rs["TER_RF_NOTOPE"].decimal();
    t.TER_AUTORETENEDOR = rs["TER_AUTORETENEDOR"].decimal();
    t.TER_RESPONSABLE_ICA = rs["TER_RESPONSABLE_ICA"].decimal();
    t.TER_EXENTO_IVA = rs["TER_EXENTO_IVA"].decimal();
    t.TER_GRANCONTRIBUYENTE = rs["TER_GRANCONTRIBUYENTE"].decimal();
    t.TER_CUPO_LOCAL = rs["TER_CUPO_LOCAL"].decimal();
    t.TER_VENDEDOR = rs["TER_VENDEDOR"].decimal();
    t.TER_SUC = rs["TER_SUC"].str();
    t.TER_ZON = rs["TER_ZON"].str();
    t.TER_DIAS_CREDITO = rs["TER_DIAS_CREDITO"].decimal();
    t.TER_LPRECIO = rs["TER_LPRECIO"].decimal();
    t.ter_usa_pol = rs["ter_usa_pol"].decimal();
    t.ter_cod_pol = rs["ter_cod_pol"].str();
    t.ter_descontinuado = rs["ter_descontinuado"].decimal();
  } catch (const teskal::data::DbError& e) {
    return fallaBaseDatos(valido, mensaje, "VALTER", e);
  }
  // Just the value 1 disables; a party with 2 passes.
  if (t.ter_descontinuado.value() == 1)
    return rechazar(valido, mensaje,
                    "** El tercero ha sido inhabilitado y está prohibido su uso **", "D");
  resultado = t;
}
