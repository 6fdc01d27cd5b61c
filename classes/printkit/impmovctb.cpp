// IMPMOVCTB: a stored accounting voucher for its type's accounting template:
// the header, each line with its analysis record (branch, cost centre,
// project, control document, withholding base) when it has one, the totals
// with a warning when the debits and credits differ, and the users.
#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// The lines in the order they were written. An annulled voucher's lines come
// back with the annulled concept (lower case) and no amounts; the analysis
// codes only where the account asks for them, a missing name as "****".
constexpr const char* kConsultaContable =
    "SELECT c.mov_tipo, IFNULL(m.com_nom, '') AS com_nom, c.mov_num, "
    "DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, "
    "d.lmov_cta, d.lmov_ter, "
    "IF(p.puc_suc, d.lmov_suc, '') AS lmov_suc, IF(p.puc_cen, d.lmov_cen, '') AS lmov_cen, "
    "IF(p.puc_proy, d.lmov_proy, '') AS lmov_proy, "
    "IF(c.mov_estado = 'Activo', d.lmov_concepto, '** comprobante anulado **') AS "
    "lmov_concepto, IF(c.mov_estado = 'Activo', IFNULL(d.lmov_debito, 0), 0) AS lmov_debito, "
    "IF(c.mov_estado = 'Activo', IFNULL(d.lmov_credito, 0), 0) AS lmov_credito, "
    "IFNULL(doc.ldoc_tipdoc, '') AS ldoc_tipdoc, IFNULL(doc.ldoc_num, '') AS ldoc_num, "
    "IFNULL(bas.lbas_base, 0) AS lbas_base, IFNULL(bas.lbas_por, 0) AS lbas_por, "
    "IFNULL(p.puc_nom, '') AS puc_nom, IF(p.puc_suc, IFNULL(s.nombre, '****'), '') AS suc_nom, "
    "IFNULL(t.TER_NOMBRE, '') AS ter_nom, IF(p.puc_cen, IFNULL(cc.nombre, '****'), '') AS "
    "cen_nom, IF(p.puc_proy, IFNULL(pr.nombre, '****'), '') AS proy_nom, c.crea_usuario, "
    "USER() AS imp_usuario FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY c ON d.mov_id = c.id "
    "LEFT JOIN movctb_doc_YYYY doc ON doc.mov_id = d.mov_id AND doc.lmov_id = d.lmov_id "
    "LEFT JOIN movctb_bas_YYYY bas ON bas.mov_id = d.mov_id AND bas.lmov_id = d.lmov_id "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
    "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YEAR(c.mov_fec) "
    "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
    "LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = d.lmov_suc "
    "LEFT JOIN vterceros t ON t.TER_NIT = d.lmov_ter "
    "LEFT JOIN mae_centros cc ON cc.empresa = c.empresa AND cc.cod = d.lmov_cen "
    "LEFT JOIN mae_proyectos pr ON pr.empresa = c.empresa AND pr.cod = d.lmov_proy "
    "WHERE c.empresa = ? AND c.id = ? ORDER BY d.lmov_id";

// An amount without sign; blank when zero where the picture says so.
std::string monto(const Decimal& v) { return mascara(v.abs(), kMonto); }
std::string oBlanco(const Decimal& v, std::string_view picture) {
  return v.isZero() ? std::string(picture.size(), ' ') : mascara(v.abs(), picture);
}

}  // namespace

void CLSIMPDOC::IMPMOVCTB(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  data::Recordset rs(conn, data::substituteYear(kConsultaContable, anio),
                     {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(t.contable);
  archivo.escribir(Registro("|LOGOEMP|").libre(sinBlancosFinales(corte(logo.ruta.str(), 500))));
  archivo.escribir(registroEmpresa(e));
  if (!rs.eof()) {
    const std::string creo = rs["crea_usuario"].str(), imprime = rs["imp_usuario"].str();
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(rs["mov_tipo"].str(), 5)
                         .campo(rs["com_nom"].str(), 100)
                         .campo(rs["mov_num"].str(), 20)
                         .campo(rs["mov_fec"].str(), 10)
                         .campo("", 10));
    Decimal debitos, creditos;
    for (; !rs.eof(); rs.moveNext()) {
      // Read without sign, as the line prints them: the totals sum what the
      // lines show.
      const Decimal debito = rs["lmov_debito"].decimal().abs(),
                    credito = rs["lmov_credito"].decimal().abs();
      const std::string suc = rs["lmov_suc"].str(), cen = rs["lmov_cen"].str(),
                        proy = rs["lmov_proy"].str(), tipdoc = rs["ldoc_tipdoc"].str(),
                        num = rs["ldoc_num"].str();
      const Decimal base = rs["lbas_base"].decimal(), por = rs["lbas_por"].decimal();
      archivo.escribir(Registro("|DETALLE1|")
                           .campo(rs["lmov_cta"].str(), 20)
                           .campo(rs["puc_nom"].str(), 30)
                           .libre(mascara(rs["lmov_ter"].decimal(), kNit))
                           .campo(rs["ter_nom"].str(), 30)
                           .campo(rs["lmov_concepto"].str(), 100)
                           .libre(monto(debito))
                           .libre(monto(credito))
                           .campo(suc, 5)
                           .campo(cen, 5)
                           .campo(proy, 5));
      debitos += debito;
      creditos += credito;
      if (enBlanco(suc + cen + proy + tipdoc + num) && base.isZero() && por.isZero()) continue;
      archivo.escribir(Registro("|DETALLE2|")
                           .campo(suc, 5)
                           .campo(rs["suc_nom"].str(), 30)
                           .campo(cen, 5)
                           .campo(rs["cen_nom"].str(), 30)
                           .campo(proy, 5)
                           .campo(rs["proy_nom"].str(), 30)
                           .campo(tipdoc, 5)
                           .campo(num, 20)
                           .libre(oBlanco(base, "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ.99"))
                           .libre(oBlanco(por.truncate(2), "ZZZ.99")));
    }
    // A voucher whose sums differ, even by a cent, says so.
    archivo.escribir(
        Registro("|TOTAL|")
            .campo(debitos == creditos ? std::string() : "**** Comprobante con diferencia ****",
                   100)
            .libre(monto(debitos))
            .libre(monto(creditos)));
    archivo.escribir(Registro("|USUARIO|").campo(creo, 20).campo(imprime, 50));
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
