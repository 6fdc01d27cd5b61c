// IMPMOVRDC: a cash receipt (or bank deposit) for its type's template: the
// payer with what was received in figures and words, the lines it settles
// ("det"), the payment forms received ("pag"), the signatures and the users.
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// The lines in the order they were written; an annulled receipt's amounts
// come back as zero. A line's third party and analysis codes only where its
// account asks for them.
constexpr const char* kConsultaRecibo =
    "SELECT c.mov_tipo, IFNULL(m.com_nom, '') AS com_nom, c.mov_num, "
    "DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, c.mov_ter_id, "
    "IFNULL(t.TER_NOMBRE, '') AS rec_de_nombre, c.mov_concepto, c.mov_elaboro, c.mov_reviso, "
    "c.mov_aprobo, IF(c.mov_estado = 'Activo', '', c.mov_estado) AS estado, d.lmov_cta, "
    "IFNULL(p.puc_nom, '') AS puc_nom, IF(p.puc_ter, d.lmov_ter, 0) AS lmov_ter, "
    "IF(p.puc_ter, IFNULL(t1.TER_NOMBRE, ''), '') AS lmov_nom_ter, "
    "IF(p.puc_suc, d.lmov_suc, '') AS lmov_suc, IF(p.puc_suc, IFNULL(s.nombre, ''), '') AS "
    "suc_nombre, IF(p.puc_cen, d.lmov_cen, '') AS lmov_cen, "
    "IF(p.puc_cen, IFNULL(cc.nombre, ''), '') AS cen_nombre, d.lmov_proy, "
    "IFNULL(pr.nombre, '') AS proy_nombre, d.lmov_concepto, "
    "IF(c.mov_estado = 'Activo', d.lmov_debito, 0) AS lmov_debito, "
    "IF(c.mov_estado = 'Activo', d.lmov_credito, 0) AS lmov_credito, d.lmov_tiplin, "
    "IFNULL(tp.tpago_nombre, '') AS fpago_nombre, IFNULL(doc.ldoc_tipdoc, '') AS ldoc_tipdoc, "
    "IFNULL(doc.ldoc_num, '') AS ldoc_num, c.crea_usuario, USER() AS imp_usuario "
    "FROM movctb_det_YYYY d INNER JOIN movctb_cab_YYYY c ON d.mov_id = c.id "
    "LEFT JOIN vterceros t ON t.TER_NIT = c.mov_ter_id "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
    "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YEAR(c.mov_fec) "
    "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
    "LEFT JOIN vterceros t1 ON t1.TER_NIT = d.lmov_ter "
    "LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = d.lmov_suc "
    "LEFT JOIN mae_centros cc ON cc.empresa = c.empresa AND cc.cod = d.lmov_cen "
    "LEFT JOIN mae_proyectos pr ON pr.empresa = c.empresa AND pr.cod = d.lmov_proy "
    "LEFT JOIN ref_tipo_pago tp ON tp.tpago_id = d.lmov_fpago "
    "LEFT JOIN movctb_doc_YYYY doc ON doc.mov_id = d.mov_id AND doc.lmov_id = d.lmov_id "
    "WHERE c.empresa = ? AND c.id = ? ORDER BY d.lmov_id";

}  // namespace

// The receipt is looked up by company and id; the type supplies the template and the footer text,
// and the date only the year of the tables. One pass over the rows builds the line records in
// memory, because the payer's record goes first and needs the total of them all.
void CLSIMPDOC::IMPMOVRDC(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  // Cleared before anything can fail, so an exception leaves a blank path and not the caller's
  // earlier one.
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  // The year is part of the table names, which cannot be bound, so it is replaced in the text;
  // company and id are bound in the order of the query's two marks.
  data::Recordset rs(conn, data::substituteYear(kConsultaRecibo, anio),
                     {empresa.value(), id.value()});

  // Started after the type, the company and the rows have been read, so a failure in those reads
  // comes before any record is written.
  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(Registro("|LOGOEMP|").libre(sinBlancosFinales(corte(logo.ruta.str(), 500))));
  archivo.escribir(registroEmpresa(e));
  // The query starts from the lines, so a receipt with a header but no lines is treated like one
  // that does not exist: template, logo, company and footer only.
  if (!rs.eof()) {
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(rs["mov_tipo"].str(), 5)
                         .campo(rs["com_nom"].str(), 100)
                         .campo(rs["mov_num"].str(), 20)
                         .campo(rs["mov_fec"].str(), 10)
                         .campo(rs["estado"].str(), 10));
    // Header fields repeat on every row. They are copied here, while a row is current, because the
    // records that use them are written after the loop has reached the end.
    const std::string pagador = mascara(rs["mov_ter_id"].decimal(), kNit);
    const std::string nombre = rs["rec_de_nombre"].str(), concepto = rs["mov_concepto"].str();
    const std::string elaboro = rs["mov_elaboro"].str(), reviso = rs["mov_reviso"].str(),
                      aprobo = rs["mov_aprobo"].str(), creo = rs["crea_usuario"].str(),
                      imprime = rs["imp_usuario"].str();

    // What was received is the payment lines alone; the lines are kept in
    // their order, the settled ones apart from the payment forms.
    Decimal total;
    std::vector<std::string> detalles, pagos;
    // A line of a type other than these two is neither printed nor added to the total.
    for (; !rs.eof(); rs.moveNext()) {
      const std::string tiplin = rs["lmov_tiplin"].str();
      const Decimal deb = rs["lmov_debito"].decimal(), cre = rs["lmov_credito"].decimal();
      if (es(tiplin, "det")) {
        // Credit less debit, the reverse of the payment lines: a settled line credited with 1000
        // prints as 1,000.00, and one debited with 1000 as negative.
        detalles.push_back(Registro("|DETALLE1|")
                               .campo(rs["lmov_cta"].str(), 20)
                               .campo(rs["puc_nom"].str(), 80)
                               .libre(mascara(rs["lmov_ter"].decimal(), kNit))
                               .campo(rs["lmov_nom_ter"].str(), 100)
                               .campo(rs["lmov_suc"].str(), 5)
                               .campo(rs["suc_nombre"].str(), 100)
                               .campo(rs["lmov_cen"].str(), 5)
                               .campo(rs["cen_nombre"].str(), 100)
                               .campo(rs["lmov_proy"].str(), 5)
                               .campo(rs["proy_nombre"].str(), 100)
                               .campo(rs["lmov_concepto"].str(), 150)
                               .campo(rs["ldoc_tipdoc"].str(), 5)
                               .campo(rs["ldoc_num"].str(), 20)
                               .libre(mascara(cre - deb, kConSigno))
                               .texto());
      } else if (es(tiplin, "pag")) {
        // Money received is a debit, so payments of 700 and 300 with a credit line of 50 give 700
        // + 300 - 50 = 950. The FPAGO record prints the same difference, which keeps the printed
        // forms adding up to the total; change both together.
        total += deb - cre;
        pagos.push_back(Registro("|FPAGO|")
                            .campo(rs["lmov_cta"].str(), 20)
                            .campo(rs["puc_nom"].str(), 80)
                            .campo(rs["fpago_nombre"].str(), 15)
                            .campo(rs["lmov_concepto"].str(), 150)
                            .libre(mascara(deb - cre, kConSigno))
                            .texto());
      }
    }
    // The words come from the same total as the figure. They fill two fields, characters 1 to 90
    // and 91 to 180, and anything longer is not printed.
    const std::string letras = enLetras(total);
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(pagador)
                         .campo(nombre, 100)
                         .libre(mascara(total, kConSigno))
                         .campo(concepto, 150)
                         .libre(tramo(letras, 1, 90))
                         .libre(tramo(letras, 91, 90)));
    for (const std::string& d : detalles) archivo.linea(d);
    // Separates the settled lines from the payment forms. It is written even when either list is
    // empty, so its presence does not mean that a payment follows.
    archivo.linea("|INIPAG||");
    for (const std::string& p : pagos) archivo.linea(p);
    archivo.escribir(Registro("|FINAL|").campo(elaboro, 20).campo(reviso, 20).campo(aprobo, 20));
    // The three signature names are repeated after the users, in the same order and widths as in
    // the FINAL record.
    archivo.escribir(Registro("|USUARIO|")
                         .campo(creo, 20)
                         .campo(imprime, 50)
                         .campo(elaboro, 20)
                         .campo(reviso, 20)
                         .campo(aprobo, 20));
  }
  // Outside the condition, so the footer closes the file whether or not the receipt was found.
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  // The path is handed over only once the last record is written, so a path in kwd means the print
  // ran to its end.
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
