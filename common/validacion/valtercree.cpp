/*
 * Looks up a supplier for a company and year through sp_reporte_vterceros, or through
 * vtercerosvinc on a seller request, and returns it in VALTER's record with an account and percent
 * laid into the free stretch. The work is done on a local copy that reaches the caller after a
 * complete read, so refusals and failures leave the record unchanged. No disabled test is made,
 * and ter_descontinuado is not read.
 */
#include "common/validacion/valtercree.h"

using teskal::common::Mensaje;
using teskal::common::detail::fallaBaseDatos;
using teskal::common::detail::rechazar;
using teskal::common::detail::setImplied;
using teskal::data::Connection;
using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

void VALTERCREE(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
                const Digits<18>& nit, const Digits<4>& ano, TERCERO_VAL_T& resultado,
                Text<1>& valido, Mensaje& mensaje) {
  if (!(modo == "MOV")) return;
  TERCERO_VAL_T t = resultado;
  const bool vendedor = t.pide_vendedor == "S";
  // Chosen once because two refusals use it: the zero test before connecting and the empty result.
  // The seller query binds the id alone, so a zero company does not refuse a seller.
  const char* noExiste = vendedor ? "** No Existe el Tercero o No tiene vínculo como vendedor **"
                                  : "** No Existe el Tercero **";
  // The procedure takes no empty argument: a zero id or company is no party.
  if (!vendedor && (nit.value() == 0 || empresa.value() == 0))
    return rechazar(valido, mensaje, noExiste);
  try {
    Connection conn(conexion.trimmed());
    Recordset rs;
    if (vendedor)
      // No master keeps a party's CREE account: the linked parties' row reads
      // it blank with a zero percent, as the procedure's does.
      rs.open(conn,
              "SELECT v.*, '' AS puc_cod, 0 AS puc_por FROM vtercerosvinc v WHERE v.ter_nit = ? "
              "AND v.vinc_nombre = 'Vendedor'",
              {nit.value()});
    else
      rs.open(conn, "CALL sp_reporte_vterceros(?, ?, ?)",
              {ano.value(), nit.value() % 100000000000000ULL, empresa.value()});
    if (rs.eof()) return rechazar(valido, mensaje, noExiste);
    t.TER_NOMBRE = rs["TER_NOMBRE"].str();
    t.TER_DV = rs["TER_DV"].decimal();
    t.TER_DIR = rs["TER_DIR"].str();
    t.TER_TEL = rs["TER_TEL"].str();
    t.mun_nombre = rs["mun_nombre"].str();
    t.TER_RESPONSABLE_IVA = rs["TER_RESPONSABLE_IVA"].decimal();
    t.TER_REGIMEN = rs["TER_REGIMEN"].str();
    t.TER_AGENTE_RETENEDOR = rs["TER_AGENTE_RETENEDOR"].decimal();
    t.TER_AUTORETENEDOR = rs["TER_AUTORETENEDOR"].decimal();
    t.TER_RESPONSABLE_ICA = rs["TER_RESPONSABLE_ICA"].decimal();
    t.TER_EXENTO_IVA = rs["TER_EXENTO_IVA"].decimal();
    t.TER_GRANCONTRIBUYENTE = rs["TER_GRANCONTRIBUYENTE"].decimal();
    t.TER_CUPO_LOCAL = rs["TER_CUPO_LOCAL"].decimal();
    t.TER_VENDEDOR = rs["TER_VENDEDOR"].decimal();
    t.TER_SUC = rs["TER_SUC"].str();
    t.TER_DIAS_CREDITO = rs["TER_DIAS_CREDITO"].decimal();
    t.TER_LPRECIO = rs["TER_LPRECIO"].decimal();
    // A second layout of the same 500 characters: its puc_cod and puc_por fall on positions 274 to
    // 299, inside libre1.
    TERCERO_CREE_T c;
    // Must follow the profile assignments, since c starts from t and then replaces it whole; a
    // field set on t between the two assigns would be lost.
    c.assign(t.str());
    c.puc_cod = rs["puc_cod"].str();
    setImplied(c.puc_por, rs["puc_por"].decimal(), 3);
    t.assign(c.str());
  } catch (const teskal::data::DbError& e) {
    return fallaBaseDatos(valido, mensaje, "VALTERCREE", e);
  }
  resultado = t;
}
