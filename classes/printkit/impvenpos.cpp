// IMPVENPOS: the point-of-sale ticket of a stored sale, found by its type
// and number, for the roll template of its voucher type.
#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;

// The document's lines, with the header on every row.
constexpr const char* kConsultaTiquete =
    "SELECT c.cab_id, c.cab_tip, m.com_nom, c.cab_num, "
    "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(TIME_FORMAT(c.cab_hor, '%H%i%s'), '') AS cab_hor, c.cab_nit, c.cab_estado, "
    "t.TER_DV, t.TER_NOMBRE AS ter_nombre, t.TER_DIR, t.TER_TEL, t.mun_nombre, "
    "IFNULL(v.TER_NOMBRE, '') AS ven_nombre, d.det_id, d.det_cod, p.art_nombre, "
    "ABS(d.det_cantidad) AS det_cantidad, d.det_poriva, d.det_bod, vn.ven_valuni, "
    "vn.ven_total AS ven_total_br, "
    "ROUND(IF(d.det_inciva, vn.ven_total / (1 + d.det_poriva / 100), vn.ven_total), 2) "
    "AS ven_total, vn.ven_concepto, "
    "ROUND(IF(d.det_inciva, vn.ven_valuni / (1 + d.det_poriva / 100), vn.ven_valuni), 2) "
    "AS ven_valuni_base_iva, vn.ven_desc_por, vn.ven_desc_val "
    "FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
    "INNER JOIN vterceros t ON c.cab_nit = t.TER_NIT "
    "LEFT JOIN vterceros v ON c.cab_ven = v.TER_NIT "
    "INNER JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = p.art_codigo "
    "INNER JOIN movinv_ven_YYYY vn ON d.det_id = vn.det_id AND d.cab_id = vn.cab_id "
    "INNER JOIN mae_comprobantes m ON m.com_cod = c.cab_tip AND m.empresa = c.empresa "
    "WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? ORDER BY d.det_id";

// Writes the records of the sale line the recordset stands on, in this order: "|DETALLE1|",
// "|DETALLEDES|" if there is a discount, "|DETALLE2|" and one "|SERIE|" for each serial. It reads
// the row without moving it, so the caller's loop keeps control of the position, and it queries
// the serials on the same connection while that recordset is still open.
void escribirLinea(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                   const data::Recordset& doc) {
  const std::string porDesc = mascara(doc["ven_desc_por"].decimal(), kPorDescuento);
  // Kept as a number because the test for a discount further down needs the value, not its printed
  // text.
  const Decimal desc = doc["ven_desc_val"].decimal();
  const std::string valDesc = mascara(desc, kValor);
  Registro d("|DETALLE1|");
  d.campo(doc["det_cod"].str(), 20).campo(doc["art_nombre"].str(), 80);
  // The query has already taken the sign off the quantity, and the mask cuts decimals instead of
  // rounding them: 3.5678 prints as 3.56.
  d.libre(mascara(doc["det_cantidad"].decimal(), kConSigno));
  d.libre(mascara(doc["det_poriva"].decimal(), kPorcentaje));
  d.libre(digitos(doc["det_bod"].decimal(), 4));
  d.libre(mascara(doc["ven_valuni"].decimal(), kValor));
  d.libre(mascara(doc["ven_valuni_base_iva"].decimal(), kValor));
  // First the line's total without VAT, then the total as stored. With VAT included at 19%,
  // 4245.68 / 1.19 gives 3,567.80 here and 4,245.68 in the next field; without included VAT both
  // are the same.
  d.libre(mascara(doc["ven_total"].decimal(), kConSigno));
  d.libre(mascara(doc["ven_total_br"].decimal(), kConSigno));
  d.libre(porDesc).libre(valDesc);
  kwd.escribir(d);
  // Only the discount's value decides. A line with 1.5% and 0.01 gets "|DETALLEDES|1.50|0.01"; one
  // whose value is zero gets no record, whatever its percentage.
  if (!desc.isZero()) kwd.escribir(Registro("|DETALLEDES|").libre(porDesc).libre(valDesc));
  // The whole free text of the line, as it stands, up to the line's end.
  kwd.linea(unir({"|DETALLE2|", corte(doc["ven_concepto"].str(), 1490)}));

  // A serial belongs to a line by both the document's id and the line's id, and prints in the
  // order of its own id.
  data::Recordset s(
      conn,
      data::substituteYear("SELECT s.ser_serie, s.ser_marca, s.ser_motor, s.ser_chasis, "
                           "s.ser_color, s.ser_anof, s.ser_anom FROM movinv_ser_YYYY s "
                           "INNER JOIN movinv_det_YYYY d ON s.cab_id = d.cab_id "
                           "AND s.det_id = d.det_id WHERE d.cab_id = ? AND d.det_id = ? "
                           "ORDER BY s.ser_id",
                           anio),
      {static_cast<std::uint64_t>(doc["cab_id"].int64()),
       static_cast<std::uint64_t>(doc["det_id"].int64())});
  // The serial itself takes 30 characters and the six columns after it 20 each, so the SELECT's
  // column order is also the record's field order. A line without serials writes nothing.
  for (; !s.eof(); s.moveNext()) {
    Registro r("|SERIE|");
    r.campo(s[0].str(), 30);
    for (int i = 1; i < 7; ++i) r.campo(s[i].str(), 20);
    kwd.escribir(r);
  }
}

// "|TOTAL|" from the sale's accounting voucher; gives the voucher's comment.
std::string escribirTotal(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                          std::uint64_t empresa, const std::string& tipo,
                          const std::string& numero) {
  // The voucher is matched to the sale by company, type, number and date, not by an id. Grouping
  // by account as well gives a concept posted to two accounts two rows, which is why the sums
  // below accumulate. Without a matching voucher the record prints zeros and the returned comment
  // is 150 blanks.
  data::Recordset rs(
      conn,
      data::substituteYear(
          "SELECT d.lmov_tiplin, SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre, "
          "IFNULL(ci.cab_comenta, '') AS cab_comenta FROM movctb_det_YYYY d "
          "INNER JOIN movctb_cab_YYYY cc ON d.mov_id = cc.id "
          "INNER JOIN movinv_cab_YYYY ci ON ci.empresa = cc.empresa AND ci.cab_tip = cc.mov_tipo "
          "AND ci.cab_num = cc.mov_num AND ci.cab_fec = cc.mov_fec "
          "WHERE ci.empresa = ? AND ci.cab_tip = ? AND ci.cab_num = ? "
          "AND d.lmov_tiplin IN ('ST', 'DS', 'IV', 'RF', 'RV', 'RC', 'CXC') "
          "GROUP BY d.lmov_tiplin, ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta "
          "ORDER BY MIN(d.lmov_id)",
          anio),
      {empresa, tipo, numero});
  Decimal subtotal, descuento, iva, total;
  std::string comenta(150, ' ');
  for (; !rs.eof(); rs.moveNext()) {
    // The comment comes from the sale's header and is repeated on the rows, so the last one read
    // stands.
    comenta = ancho(rs["cab_comenta"].str(), 150);
    const std::string tip = sinBlancosFinales(rs["lmov_tiplin"].str());
    const Decimal deb = rs["deb"].decimal(), cre = rs["cre"].decimal();
    // Subtotal and VAT are credits of a sale and the receivable is a debit, so each is taken in
    // the direction that makes a sale positive: ST credited 5000 gives 5000, CXC debited 4950
    // gives 4950. The withholding rows (RF, RV, RC) are read but enter none of the four figures.
    if (tip == "ST") subtotal += cre - deb;
    // The discount adds up negative either way and prints as its size.
    if (tip == "DS") descuento -= cre + deb;
    if (tip == "IV") iva += cre - deb;
    if (tip == "CXC") total += deb - cre;
  }
  Registro r("|TOTAL|");
  // This mask does not group thousands (5000.00), unlike the one for the lines; the order of the
  // four values is the order of the record's fields.
  for (const Decimal* v : {&subtotal, &descuento, &iva, &total}) r.libre(mascara(*v, kTotal));
  kwd.escribir(r);
  return comenta;
}

// Writes a "|pago|" record for each payment, in the order of their ids. It finds them by type and
// number and needs no id from the caller; a sale without payments writes nothing.
void escribirPagos(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                   std::uint64_t empresa, const std::string& tipo, const std::string& numero) {
  data::Recordset rs(
      conn,
      data::substituteYear(
          "SELECT f.fpg_fpago, f.fpg_tipo, f.fpg_dias, f.fpg_valor, "
          "IFNULL(DATE_FORMAT(f.fpg_fecchq, '%Y/%m/%d'), '') AS fpg_fecchq "
          "FROM movinv_fpg_YYYY f INNER JOIN movinv_cab_YYYY c ON f.cab_id = c.cab_id "
          "WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? ORDER BY f.fpg_id",
          anio),
      {empresa, tipo, numero});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string fpago = ancho(rs["fpg_fpago"].str(), 10);
    // A cash payment prints three blanks even if days are stored with it. The name was set to a
    // fixed width above, so its padding has to go before the comparison.
    const std::string dias = sinBlancosFinales(fpago) == "Contado"
                                 ? std::string(3, ' ')
                                 : mascara(rs["fpg_dias"].decimal(), kDias);
    kwd.escribir(Registro("|pago|")
                     .libre(fpago)
                     .campo(rs["fpg_tipo"].str(), 15)
                     .libre(dias)
                     .libre(mascara(rs["fpg_valor"].decimal(), kMonto))
                     .campo(rs["fpg_fecchq"].str(), 10));
  }
}

}  // namespace

// Leaves in kwd the path of the data file, which is set only at the end; until then kwd is empty.
// The date serves only to choose the year's tables and is not compared with the sale's own.
void CLSIMPDOC::IMPVENPOS(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                          const records::Text<5>& tipo, const records::Text<18>& numero,
                          const records::Digits<8>& fecha, records::Text<256>& kwd) {
  kwd = "";
  const std::string anio = anioDe(fecha.str());
  // Blanks inside the number go too, so "9 0 0" finds sale 900; the type loses only its trailing
  // ones.
  const std::string num = sinBlancos(numero.str());
  const std::string tip = sinBlancosFinales(tipo.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tip);
  const Empresa emp = leerEmpresa(conn, empresa.value());

  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(emp));
  std::string comenta(150, ' ');
  // Every row carries the header, so the first one fills "|COMPROBA|" and "|CLIENTE|" before the
  // loop prints it as the first line. The inner joins mean that a sale without lines gives no
  // rows, just like one that does not exist.
  data::Recordset doc(conn, data::substituteYear(kConsultaTiquete, anio),
                      {empresa.value(), tip, num});
  if (!doc.eof()) {
    Registro c("|COMPROBA|");
    c.campo(doc["cab_tip"].str(), 5).campo(doc["com_nom"].str(), 100);
    c.campo(doc["cab_num"].str(), 20).campo(doc["cab_fec"].str(), 10);
    c.campo(doc["cab_hor"].str(), 6).campo(doc["cab_estado"].str(), 10);
    archivo.escribir(c);
    Registro cl("|CLIENTE|");
    cl.libre(mascara(doc["cab_nit"].decimal(), kNit)).campo(doc["TER_DV"].str(), 1);
    cl.campo(doc["ter_nombre"].str(), 100).campo(doc["TER_DIR"].str(), 30);
    cl.campo(doc["TER_TEL"].str(), 20).campo(doc["mun_nombre"].str(), 20);
    cl.campo(doc["ven_nombre"].str(), 100);
    archivo.escribir(cl);
    std::uint64_t cabId = 0;
    for (; !doc.eof(); doc.moveNext()) {
      cabId = static_cast<std::uint64_t>(doc["cab_id"].int64());
      escribirLinea(archivo, conn, anio, doc);
    }
    // The taxes need the document's id, which the caller does not pass; it is known only from the
    // rows just read.
    escribirImpuestos(archivo, conn, anio, cabId);
    comenta = escribirTotal(archivo, conn, anio, empresa.value(), tip, num);
  }
  doc.close();
  escribirPagos(archivo, conn, anio, empresa.value(), tip, num);
  // Numbering data comes from the voucher type, so this record is complete even when no sale was
  // found; the comment is then blank.
  Registro f("|final|");
  f.libre(t.resolucion).libre(t.fechaRes).libre(t.inicial).libre(t.final_).libre(comenta);
  f.libre(t.vencimiento).libre(t.prefijo);
  archivo.escribir(f);
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
