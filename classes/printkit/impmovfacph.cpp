// IMPMOVFACPH: an accounting voucher laid out as a bill to its third party:
// the party's address and tax regime, its payable lines ("pag": the account,
// the control document and its due date, the total in figures and words)
// and the lines it bills ("det").
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impmov_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using impmov::es;
using records::Digits;
using records::Text;

// The lines in the order they were written; an annulled voucher's amounts
// come back as zero. A line's analysis codes and third party only where its
// account asks for them.
constexpr const char* kConsultaFactura =
    "SELECT c.mov_tipo, IFNULL(m.com_nom, '') AS com_nom, c.mov_num, "
    "DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, c.mov_ter_id AS pagado_a, "
    "IFNULL(t.TER_NOMBRE, '') AS pagado_a_nombre, IFNULL(t.TER_DIR, '') AS cli_dir, "
    "IFNULL(t.TER_TEL, '') AS cli_tel, IFNULL(t.mun_nombre, '') AS cli_ciu, "
    "IFNULL(t.TER_REGIMEN, '') AS cli_regimen, c.mov_concepto, c.mov_elaboro, c.mov_reviso, "
    "c.mov_aprobo, IF(c.mov_estado = 'Activo', '', c.mov_estado) AS estado, d.lmov_cta, "
    "IFNULL(p.puc_nom, '') AS puc_nom, IF(p.puc_ter, d.lmov_ter, 0) AS lmov_ter, "
    "IF(p.puc_ter, IFNULL(t1.TER_NOMBRE, ''), '') AS lmov_nom_ter, "
    "IF(p.puc_suc, d.lmov_suc, '') AS lmov_suc, IF(p.puc_suc, IFNULL(s.nombre, ''), '') AS "
    "suc_nombre, IF(p.puc_cen, d.lmov_cen, '') AS lmov_cen, "
    "IF(p.puc_cen, IFNULL(cc.nombre, ''), '') AS cen_nombre, "
    "IF(p.puc_proy, d.lmov_proy, '') AS lmov_proy, "
    "IF(p.puc_proy, IFNULL(pr.nombre, ''), '') AS proy_nombre, d.lmov_concepto, "
    "IF(c.mov_estado = 'Activo', d.lmov_debito, 0) AS lmov_debito, "
    "IF(c.mov_estado = 'Activo', d.lmov_credito, 0) AS lmov_credito, d.lmov_tiplin, "
    "IFNULL(doc.ldoc_tipdoc, '') AS ldoc_tipdoc, IFNULL(doc.ldoc_num, '') AS ldoc_num, "
    "DATE_FORMAT(IFNULL(doc.ldoc_vence, c.mov_fec), '%Y/%m/%d') AS ldoc_vence, c.crea_usuario, "
    "USER() AS imp_usuario FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY c ON d.mov_id = c.id "
    "LEFT JOIN vterceros t ON t.TER_NIT = c.mov_ter_id "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
    "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YEAR(c.mov_fec) "
    "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
    "LEFT JOIN vterceros t1 ON t1.TER_NIT = d.lmov_ter "
    "LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = d.lmov_suc "
    "LEFT JOIN mae_centros cc ON cc.empresa = c.empresa AND cc.cod = d.lmov_cen "
    "LEFT JOIN mae_proyectos pr ON pr.empresa = c.empresa AND pr.cod = d.lmov_proy "
    "LEFT JOIN movctb_doc_YYYY doc ON doc.mov_id = d.mov_id AND doc.lmov_id = d.lmov_id "
    "WHERE c.empresa = ? AND c.id = ? ORDER BY d.lmov_orden, d.lmov_id";

// What the payable lines leave: the last one's account and document.
struct Pagable {
  std::string cta, nombre, tipdoc, num, vence;
  void anadir(Registro& r) const {
    r.campo(cta, 20).campo(nombre, 100).campo(tipdoc, 5).campo(num, 20).campo(vence, 10);
  }
};

}  // namespace

void CLSIMPDOC::IMPMOVFACPH(const Text<200>& conexion, const Digits<9>& empresa,
                            const Text<5>& tipo, const Text<18>&, const Digits<8>& fecha,
                            const LINKAGE_LOGO_EMPRESA_T&, const Digits<11>& id, Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  data::Recordset rs(conn, data::substituteYear(kConsultaFactura, anio),
                     {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(e));
  if (!rs.eof()) {
    const std::string pagadoA = mascaraEntera(rs["pagado_a"].decimal(), kNit);
    const std::string nombre = rs["pagado_a_nombre"].str();
    const std::string elaboro = rs["mov_elaboro"].str(), reviso = rs["mov_reviso"].str(),
                      aprobo = rs["mov_aprobo"].str(), creo = rs["crea_usuario"].str(),
                      imprime = rs["imp_usuario"].str();
    Registro cliente("|CLIENTE|");
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(rs["mov_tipo"].str(), 5)
                         .campo(rs["com_nom"].str(), 100)
                         .campo(rs["mov_num"].str(), 20)
                         .campo(rs["mov_fec"].str(), 10)
                         .campo(rs["estado"].str(), 10));
    cliente.libre(pagadoA).campo(nombre, 100);
    const std::string concepto = rs["mov_concepto"].str();
    const std::string dir = rs["cli_dir"].str(), tel = rs["cli_tel"].str(),
                      ciu = rs["cli_ciu"].str(), regimen = rs["cli_regimen"].str();

    // The header pass: the total and the last payable line; the bill's lines
    // are kept for the detail pass.
    Decimal total;
    Pagable pag;
    std::vector<std::string> detalles;
    for (; !rs.eof(); rs.moveNext()) {
      const std::string tiplin = rs["lmov_tiplin"].str();
      const Decimal deb = rs["lmov_debito"].decimal(), cre = rs["lmov_credito"].decimal();
      if (es(tiplin, "pag")) {
        pag = {rs["lmov_cta"].str(), rs["puc_nom"].str(), rs["ldoc_tipdoc"].str(),
               rs["ldoc_num"].str(), rs["ldoc_vence"].str()};
        total += cre - deb;
      } else if (es(tiplin, "det")) {
        detalles.push_back(impmov::detalle(rs));
      }
    }
    const std::string palabras = impmov::enLetras(total);
    cliente.libre(mascaraEntera(total, kConSigno)).campo(concepto, 150);
    cliente.libre(tramo(palabras, 1, 90)).libre(tramo(palabras, 91, 90));
    pag.anadir(cliente);
    cliente.campo(dir, 30).campo(tel, 20).campo(ciu, 20).campo(regimen, 10);
    archivo.escribir(cliente);
    for (const std::string& d : detalles) archivo.linea(d);
    // The signatures name the payee, whatever third party the last line has.
    Registro final_("|FINAL|");
    final_.campo(elaboro, 20).campo(reviso, 20).campo(aprobo, 20).libre(pagadoA).campo(nombre, 100);
    final_.libre(tramo(palabras, 1, 90)).libre(tramo(palabras, 91, 90));
    pag.anadir(final_);
    archivo.escribir(final_);
    archivo.escribir(Registro("|USUARIO|").campo(creo, 20).campo(imprime, 50));
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
