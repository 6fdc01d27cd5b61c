// IMPMOVCXP and IMPMOVCDE: an accounts-payable voucher and a disbursement
// voucher (or its cheque) for their templates: the payee with the payable or
// paid amount of the "pag" lines in figures and words, the lines they settle
// ("det"), the signatures and the users; the payable voucher also carries its
// type's numbering resolution, the disbursement its bank data.
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impmov_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// The cheque format of the first paying line, in line order, of the voucher
// named by its type, number and date (its id takes no part): blank when no
// voucher matches, when its account has none or is not in the chart, and
// then the type's template serves, even when a later paying line's account
// has a format. The number is compared with its blanks removed, as a number
// when it is all digits (the column holds it as text).
std::string formatoCheque(data::Connection& conn, const Digits<9>& empresa, const std::string& anio,
                          const Text<5>& tipo, const Text<18>& numero, const Digits<8>& fecha) {
  // Blanks go from anywhere in the number, not just its ends: " 5 04" becomes "504". The digit
  // test also guards std::stoll, which throws on text that does not start with a number; eighteen
  // digits at most still fit in 64 bits.
  std::string num = numero.str();
  std::erase(num, ' ');
  const bool digitos = !num.empty() && num.find_first_not_of("0123456789") == std::string::npos;
  // The eight digits are cut into year, month and day for the query: "20240607" is bound as
  // "2024/06/07".
  const std::string f = fecha.str();
  // The chart is joined with LEFT JOIN so that a first paying line whose account is not in it
  // still takes the one row that LIMIT 1 allows. An inner join would drop that line and let a
  // later one supply the format. RPAD brings the line's short code to the chart's twenty
  // characters.
  data::Recordset rs(
      conn,
      data::substituteYear("SELECT p.puc_formato FROM movctb_det_YYYY d "
                           "INNER JOIN movctb_cab_YYYY c ON d.mov_id = c.id "
                           "LEFT JOIN mae_puc p ON p.empresa = c.empresa "
                           "AND p.puc_ano = YEAR(c.mov_fec) "
                           "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
                           "WHERE c.empresa = ? AND c.mov_tipo = RTRIM(?) "
                           "AND c.mov_num = ? AND c.mov_fec = ? "
                           "AND d.lmov_tiplin = 'pag' "
                           "ORDER BY d.lmov_id LIMIT 1",
                           anio),
      {empresa.value(), tipo.str(),
       digitos ? data::Value(static_cast<std::int64_t>(std::stoll(num))) : data::Value(num),
       f.substr(0, 4) + "/" + f.substr(4, 2) + "/" + f.substr(6, 2)});
  // No voucher and no format both come back as an empty string, which the caller tests to fall
  // back on the type's template.
  return rs.eof() ? std::string() : hastaBlanco(rs["puc_formato"].str(), 100);
}

// The header values the records share, from the first row.
struct Cabeza {
  // These are owned strings, so they stay valid after the recordset has moved on. The payee's
  // number is kept already formatted, 830125447 as "830,125,447", because it goes into the records
  // as text.
  std::string tipo, nombreTipo, numero, fecha, estado, concepto, elaboro, reviso, aprobo, creo,
      imprime, pagadoA, nombre;
  // Needs the recordset on a row: both callers test eof() first and build this before recorrer
  // moves through the rows.
  explicit Cabeza(const data::Recordset& rs)
      : tipo(rs["mov_tipo"].str()),
        nombreTipo(rs["com_nom"].str()),
        numero(rs["mov_num"].str()),
        fecha(rs["mov_fec"].str()),
        estado(rs["estado"].str()),
        concepto(rs["mov_concepto"].str()),
        elaboro(rs["mov_elaboro"].str()),
        reviso(rs["mov_reviso"].str()),
        aprobo(rs["mov_aprobo"].str()),
        creo(rs["crea_usuario"].str()),
        imprime(rs["imp_usuario"].str()),
        pagadoA(mascara(rs["pagado_a"].decimal(), kNit)),
        nombre(rs["pagado_a_nombre"].str()) {}

  // The state is an empty last field for an active voucher, since the query blanks "Activo" and
  // lets other states through.
  Registro comprobante() const {
    return Registro("|COMPROBA|")
        .campo(tipo, 5)
        .campo(nombreTipo, 100)
        .campo(numero, 20)
        .campo(fecha, 10)
        .campo(estado, 10);
  }
  // The creator comes from the voucher, while the second field is the query's USER(), the database
  // account of the connection that prints.
  Registro usuarios() const {
    return Registro("|USUARIO|")
        .campo(creo, 20)
        .campo(imprime, 50)
        .campo(elaboro, 20)
        .campo(reviso, 20)
        .campo(aprobo, 20);
  }
};

// One pass over the lines: the "pag" lines' credits less debits, the last
// one's values by `tomar`, the "det" lines' records and the last one's third
// party into `firmante`.
template <class Tomar>
Decimal recorrer(data::Recordset& rs, std::vector<std::string>& detalles,
                 impmov::Firmante& firmante, Tomar tomar) {
  // Starts at the current row and leaves the recordset at its end, so header columns have to be
  // read beforehand. Lines of other kinds count for nothing: voucher 30 of the tests has payable
  // credits of 300,000 and 200,000 and a "ret" credit of 5,000, and totals 500,000. Debits that
  // exceed credits give a negative total.
  Decimal total;
  for (; !rs.eof(); rs.moveNext()) {
    const std::string tiplin = rs["lmov_tiplin"].str();
    if (es(tiplin, "pag")) {
      // Called for each "pag" line, with the callers' lambdas overwriting their variables, so the
      // last line in query order wins while the total adds them all.
      tomar(rs);
      total += rs["lmov_credito"].decimal() - rs["lmov_debito"].decimal();
    } else if (es(tiplin, "det")) {
      // The text is built while the row is current and kept in the vector, because the "|CLIENTE|"
      // record is written before the details and needs the total of the whole pass.
      detalles.push_back(impmov::detalle(rs));
      // Replaces the payee the caller put there, even when the line's account takes no third
      // party; the signatures then show "0" and a blank name.
      firmante.tomarDe(rs);
    }
  }
  return total;
}

std::string logoHastaElFinal(const LINKAGE_LOGO_EMPRESA_T& logo) {
  return sinBlancosFinales(corte(logo.ruta.str(), 500));
}

}  // namespace

namespace impmov {

// The lines in the order they were written, with their header; an annulled
// voucher's amounts come back as zero. A line's third party and analysis
// codes only where its account asks for them.
const char* const kConsulta =
    "SELECT c.mov_tipo, IFNULL(m.com_nom, '') AS com_nom, IFNULL(m.com_fac_res, '') AS "
    "com_fac_res, IFNULL(m.com_fac_pref, '') AS com_fac_pref, IFNULL(m.com_fac_fec, 0) AS "
    "com_fac_fec, IFNULL(m.com_fac_ven, 0) AS com_fac_ven, IFNULL(m.com_fac_ini, 0) AS "
    "com_fac_ini, IFNULL(m.com_fac_fin, 0) AS com_fac_fin, c.mov_num, "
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
    "DATE_FORMAT(IFNULL(doc.ldoc_vence, c.mov_fec), '%Y/%m/%d') AS ldoc_vence, "
    "IFNULL(b.lbco_num, '') AS lbco_num, "
    "DATE_FORMAT(IFNULL(b.lbco_fec, c.mov_fec), '%Y/%m/%d') AS lbco_fec, "
    "IFNULL(b.lbco_beneficiario, '') AS lbco_beneficiario, c.crea_usuario, "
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
    "LEFT JOIN movctb_bco_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
    "WHERE c.empresa = ? AND c.id = ? ORDER BY d.lmov_id";

// The amount is debit less credit, the reverse of the "pag" total in recorrer: a settled line that
// debits 500,000 and a payable line that credits 500,000 both print as positive. Codes and names
// the account does not ask for arrive blank from the query, yet their fields are still written,
// which keeps the later ones in place.
std::string detalle(const data::Recordset& rs) {
  return Registro("|DETALLE1|")
      .campo(rs["lmov_cta"].str(), 20)
      .campo(rs["puc_nom"].str(), 30)
      .libre(mascara(rs["lmov_ter"].decimal(), kNit))
      .campo(rs["lmov_nom_ter"].str(), 50)
      .campo(rs["lmov_suc"].str(), 5)
      .campo(rs["suc_nombre"].str(), 100)
      .campo(rs["lmov_cen"].str(), 5)
      .campo(rs["cen_nombre"].str(), 100)
      .campo(rs["lmov_proy"].str(), 5)
      .campo(rs["proy_nombre"].str(), 100)
      .campo(rs["lmov_concepto"].str(), 150)
      .campo(rs["ldoc_tipdoc"].str(), 5)
      .campo(rs["ldoc_num"].str(), 20)
      .libre(mascara(rs["lmov_debito"].decimal() - rs["lmov_credito"].decimal(), kConSigno))
      .texto();
}

void Firmante::tomarDe(const data::Recordset& rs) {
  // The query gives 0 here when the account does not ask for a third party or is missing from the
  // chart, as IF takes NULL for false.
  id = mascara(rs["lmov_ter"].decimal(), kNit);
  nombre = rs["lmov_nom_ter"].str();
}

}  // namespace impmov

void CLSIMPDOC::IMPMOVCXP(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  // Cleared before anything can throw and set again only at the very end, so a failure leaves the
  // caller a blank path.
  kwd.clear();
  // The year picks the tables to read, so the date passed must fall in the year of the voucher
  // with this id; the day and month play no part here.
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  // The type passed in settles the template and the footer's user, whereas the type printed in
  // "|COMPROBA|" is read from the voucher's own row.
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  // One row comes back for each line, with the header repeated. The total relies on a line having
  // at most one document row and one bank row, since a second match would repeat the line and add
  // its amount again. The query starts from the lines, so a voucher with a header alone returns
  // nothing, just like an unknown id.
  data::Recordset rs(conn, data::substituteYear(impmov::kConsulta, anio),
                     {empresa.value(), id.value()});

  // The queries above have already run by now, so one that fails throws before this object exists.
  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(Registro("|LOGO|").libre(hastaBlanco(logo.ruta.str(), 512)));
  archivo.escribir(registroEmpresa(e));
  // Without rows the file still gets its template, logo, company and footer records.
  if (!rs.eof()) {
    const Cabeza cab(rs);
    // Read now, because recorrer leaves no current row behind it.
    const std::string dir = rs["cli_dir"].str(), tel = rs["cli_tel"].str(),
                      ciu = rs["cli_ciu"].str(), regimen = rs["cli_regimen"].str();
    // Filled from the first row but written last before the footer. The dates and range are stored
    // as numbers: 20240131 becomes "2024/01/31", and 1 becomes "0000000001".
    Registro resolucion("|FINRESOL|");
    resolucion.campo(rs["com_fac_pref"].str(), 5)
        .campo(rs["com_fac_res"].str(), 20)
        .libre(fechaConBarras(rs["com_fac_fec"].decimal()))
        .libre(fechaConBarras(rs["com_fac_ven"].decimal()))
        .libre(digitos(rs["com_fac_ini"].decimal(), 10))
        .libre(digitos(rs["com_fac_fin"].decimal(), 10));

    // The last payable line's account and document; blank without one.
    std::string cta, nombreCta, tipdoc, num, vence;
    std::vector<std::string> detalles;
    // Starts as the payee, which stands in the signatures when the voucher has no "det" line.
    impmov::Firmante firmante{cab.pagadoA, cab.nombre};
    const Decimal total = recorrer(rs, detalles, firmante, [&](const data::Recordset& r) {
      cta = r["lmov_cta"].str();
      nombreCta = r["puc_nom"].str();
      tipdoc = r["ldoc_tipdoc"].str();
      num = r["ldoc_num"].str();
      vence = r["ldoc_vence"].str();
    });
    // The words go out in two fields of 90 characters, so anything past the 180th is not printed.
    const std::string letras = enLetras(total);
    archivo.escribir(cab.comprobante());
    // Figures and words can differ for very large totals: 123,456,789,012.34 prints as
    // 23,456,789,012.34, the picture's eleven integer digits, while the words keep all twelve.
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(cab.pagadoA)
                         .campo(cab.nombre, 100)
                         .libre(mascara(total, kConSigno))
                         .campo(cab.concepto, 150)
                         .libre(tramo(letras, 1, 90))
                         .libre(tramo(letras, 91, 90))
                         .campo(cta, 20)
                         .campo(nombreCta, 100)
                         .campo(tipdoc, 5)
                         .campo(num, 20)
                         .campo(vence, 10)
                         .campo(dir, 30)
                         .campo(tel, 20)
                         .campo(ciu, 20)
                         .campo(regimen, 10));
    for (const std::string& d : detalles) archivo.linea(d);
    // The signatures use firmante where "|CLIENTE|" uses the payee, so the two records can name
    // different third parties.
    archivo.escribir(Registro("|FINAL|")
                         .campo(cab.elaboro, 20)
                         .campo(cab.reviso, 20)
                         .campo(cab.aprobo, 20)
                         .libre(firmante.id)
                         .campo(firmante.nombre, 100)
                         .libre(tramo(letras, 1, 90))
                         .libre(tramo(letras, 91, 90))
                         .campo(cta, 20)
                         .campo(nombreCta, 100)
                         .campo(tipdoc, 5)
                         .campo(num, 20)
                         .campo(vence, 10));
    archivo.escribir(cab.usuarios());
    archivo.escribir(resolucion);
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  // Finishing the file yields the path, which reaches the caller only now that the records are
  // complete.
  kwd = archivo.terminar();
}

// "H" and blanks on entry asks for the cheque.
void CLSIMPDOC::IMPMOVCDE(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                          const Text<18>& numero, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  // The same argument brings the request in and takes the path out, so it has to be copied before
  // the clear below.
  const std::string entrada = kwd.str();
  // Only a capital "H" followed by nothing but blanks counts: "h" and "HX" print the plain
  // voucher. An empty string fails the first test, so substr(1) is never reached with nothing to
  // cut.
  const bool cheque = entrada[0] == 'H' && enBlanco(std::string_view(entrada).substr(1));
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  // The format is looked up by type, number and date, but the records below by id. The caller must
  // pass values of the same voucher, or one voucher's records go out on the format of another's
  // account.
  std::string plantilla =
      cheque ? formatoCheque(conn, empresa, anio, tipo, numero, fecha) : std::string();
  if (plantilla.empty()) plantilla = t.plantilla;
  data::Recordset rs(conn, data::substituteYear(impmov::kConsulta, anio),
                     {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(plantilla);
  // The logo record has another name here than in IMPMOVCXP, and its path goes through a different
  // helper with a limit of 500 instead of 512.
  archivo.escribir(Registro("|LOGOEMP|").libre(logoHastaElFinal(logo)));
  archivo.escribir(registroEmpresa(e));
  if (!rs.eof()) {
    const Cabeza cab(rs);
    // The last paying line's account and bank data; blank without one.
    std::string cta, nombreCta, chequeNum, chequeFec, beneficiario;
    std::vector<std::string> detalles;
    impmov::Firmante firmante{cab.pagadoA, cab.nombre};
    // Voucher 40 of the tests pays 400,000 and then 600,000: the amount is 1,000,000, but account,
    // cheque number, date and beneficiary are those of the second line alone. For a line without a
    // bank row the query supplies the voucher's date, while number and beneficiary stay blank.
    const Decimal total = recorrer(rs, detalles, firmante, [&](const data::Recordset& r) {
      cta = r["lmov_cta"].str();
      nombreCta = r["puc_nom"].str();
      chequeNum = r["lbco_num"].str();
      chequeFec = r["lbco_fec"].str();
      beneficiario = r["lbco_beneficiario"].str();
    });
    const std::string letras = enLetras(total);
    // The cheque date as delivered, split twice: as year-month-day, then as
    // day/month/year.
    const std::string anioCh = tramo(chequeFec, 1, 4), mesCh = tramo(chequeFec, 6, 2),
                      diaCh = tramo(chequeFec, 9, 2);
    archivo.escribir(cab.comprobante());
    // The beneficiary is the name from the bank row, kept apart from the payee's, and it goes out
    // blank when that row is missing.
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(cab.pagadoA)
                         .campo(cab.nombre, 100)
                         .campo(beneficiario, 100)
                         .campo(chequeFec, 10)
                         .libre(anioCh)
                         .libre(mesCh)
                         .libre(diaCh)
                         .libre(mascara(total, kConSigno))
                         .campo(cab.concepto, 150)
                         .libre(tramo(letras, 1, 90))
                         .libre(tramo(letras, 91, 90))
                         .campo(cta, 20)
                         .campo(nombreCta, 100)
                         .campo(chequeNum, 20)
                         .libre(tramo(chequeFec, 7, 4))
                         .libre(tramo(chequeFec, 4, 2))
                         .libre(tramo(chequeFec, 1, 2)));
    for (const std::string& d : detalles) archivo.linea(d);
    // Unlike the payable's, this record carries no words of the amount, and the cheque number
    // takes the place of the document.
    archivo.escribir(Registro("|FINAL|")
                         .campo(cab.elaboro, 20)
                         .campo(cab.reviso, 20)
                         .campo(cab.aprobo, 20)
                         .libre(firmante.id)
                         .campo(firmante.nombre, 100)
                         .campo(cta, 20)
                         .campo(nombreCta, 100)
                         .campo(chequeNum, 20));
    archivo.escribir(cab.usuarios());
  }
  // Written outside the eof() test, so a file without a voucher has its footer too.
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
