// IMPVENCOT: the data file of a stored quotation, order or delivery note,
// found by its id or, with id zero, by its type and number.
#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;

// The document's filter: by id, or by type and number.
struct Filtro {
  // The condition names the header by the alias c and the values only by ? marks, so it fits a
  // query that joins the header as c. The line query and the totals query both paste it in, and so
  // cover the same document.
  std::string sql;
  // One value for each ? in sql, in the same order; a condition added to one member needs its
  // value added to the other.
  std::vector<data::Value> valores;
};

// With an id above zero the type and number are ignored, even when the caller fills them. With id
// zero they decide, so type CT and number 7 find the document without its id.
Filtro filtroDocumento(std::uint64_t empresa, std::uint64_t id, const std::string& tipo,
                       const std::string& numero) {
  // The company is tested here too, so an id that belongs to another company finds nothing.
  if (id > 0) return {"c.empresa = ? AND c.cab_id = ?", {empresa, id}};
  return {"c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ?", {empresa, tipo, numero}};
}

// Writes the first delivery row by ena_id and no more, so a document with several prints one
// record. Unlike escribirPaciente, it leaves no blank record when there is nothing to print.
void escribirEntregaCot(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                        std::uint64_t cabId) {
  data::Recordset e(
      conn,
      data::substituteYear("SELECT * FROM movinv_ent_YYYY WHERE cab_id = ? ORDER BY ena_id LIMIT 1",
                           anio),
      {cabId});
  if (e.eof()) return;
  // Kept whole and printed as two fields of 50 characters. Positions in tramo count from 1, so the
  // second piece starts at 51, and what follows character 100 is not printed.
  const std::string com = e["ena_com"].str();
  Registro r("|ENTREGA|");
  r.campo(e["ena_emp"].str(), 100).campo(e["ena_nom"].str(), 100).campo(e["ena_dir"].str(), 100);
  r.campo(e["ena_tel"].str(), 50).campo(e["ena_ciu"].str(), 50).campo(e["ena_fec"].str(), 10);
  r.campo(e["ena_hor"].str(), 5).libre(tramo(com, 1, 50)).libre(tramo(com, 51, 50));
  r.campo(e["ena_conduc"].str(), 100).campo(e["ena_placa"].str(), 10);
  kwd.escribir(r);
}

// Writes exactly one record, blank when the document has no such row, so the report finds it in
// each document that has lines. The patient's name comes from the third-party view when
// quov_paciente is above zero, otherwise from the name typed in the row itself.
void escribirPaciente(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                      std::uint64_t cabId, const std::string& tipo, const std::string& numero) {
  // The year chooses the table and is also compared with cab_ano, and the type and number must
  // match besides the id. The caller passes those of the stored header, because its own parameters
  // may be empty when the search is by id.
  data::Recordset q(
      conn,
      data::substituteYear(
          "SELECT q.quov_eps AS eps_nit, IFNULL(e.TER_NOMBRE, '') AS eps_nombre, "
          "q.quov_clinica AS clinica_nit, IFNULL(cl.TER_NOMBRE, '') AS clinica_nombre, "
          "q.quov_doctor AS doctor_nit, IFNULL(dr.TER_NOMBRE, '') AS doctor_nombre, "
          "q.quov_paciente AS paciente_nit, "
          "IF(q.quov_paciente > 0, IFNULL(pa.TER_NOMBRE, ''), q.quov_paciente_nom) "
          "AS paciente_nombre, q.quov_historia, "
          "IFNULL(DATE_FORMAT(q.quov_fec_cirugia, '%Y/%m/%d'), '') AS quov_fec_cirugia "
          "FROM movinv_quorvantis_YYYY q "
          "LEFT JOIN vterceros e ON q.quov_eps = e.TER_NIT "
          "LEFT JOIN vterceros cl ON q.quov_clinica = cl.TER_NIT "
          "LEFT JOIN vterceros dr ON q.quov_doctor = dr.TER_NIT "
          "LEFT JOIN vterceros pa ON q.quov_paciente = pa.TER_NIT "
          "WHERE q.cab_id = ? AND q.cab_ano = ? AND q.quov_tdoc = ? AND q.quov_ndoc = ? "
          "ORDER BY q.quov_id LIMIT 1",
          anio),
      {cabId, anio, tipo, numero});
  Registro p("|QUORVANTIZ|");
  // The words are prefixes of the query's aliases: "eps" reads eps_nit and eps_nombre. Their order
  // is the order of the printed fields, so renaming an alias or moving a word changes the record.
  for (const char* n : {"eps", "clinica", "doctor", "paciente"}) {
    const std::string base(n);
    // Fourteen blanks stand in for a missing number, so the record keeps its ten fields and later
    // ones do not shift.
    p.libre(q.eof() ? std::string(14, ' ') : digitos(q[base + "_nit"].decimal(), 14));
    p.campo(q.eof() ? "" : q[base + "_nombre"].str(), 100);
  }
  p.campo(q.eof() ? "" : q["quov_historia"].str(), 30);
  p.campo(q.eof() ? "" : q["quov_fec_cirugia"].str(), 10);
  kwd.escribir(p);
}

// The line's text: in pieces of the voucher type's width when it keeps its
// comments for the report program, otherwise in paragraphs.
void escribirTexto(ArchivoVenta& kwd, const std::string& concepto, bool usaKwx,
                   const Decimal& anchoKwx) {
  // Here the width plays no part: lineasConcepto does the cutting, and a concept of "A|B|" gives
  // two records, A and B.
  if (!usaKwx) {
    for (const std::string& linea : lineasConcepto(concepto))
      kwd.escribir(Registro("|DETALLE2|").libre(linea));
    return;
  }
  // Decimals of the stored width are dropped, so 10.9 counts as 10.
  std::size_t w = static_cast<std::size_t>(anchoKwx.truncate(0).toInt64());
  // A width of zero would leave s at 1 and never advance through the text, so 60 takes its place.
  if (w == 0) w = 60;
  // The text is brought to a fixed 1500 characters, so the pieces past its end read as blanks and
  // can stop the loop.
  const std::string texto = ancho(concepto, 1500);
  std::size_t s = 1;
  // At most eight pieces, which at width 60 cover 480 characters. For 25 characters at width 10
  // the pieces start at 1, 11 and 21, and the blank one at 31 ends the loop.
  for (int i = 0; i < 8; ++i, s += w) {
    const std::string trozo = tramo(texto, s, w);
    if (enBlanco(trozo)) break;
    kwd.escribir(Registro("|DETALLE2|").libre(trozo));
  }
  if (!enBlanco(tramo(texto, 481, 20)))
    kwd.escribir(Registro("|DETALLE2|").libre(tramo(texto, s, w)));
}

// Sums the document in the database and writes the comment and totals records. It takes the same
// filter as the line query, not the header's id, and the related document's type and number come
// already padded from the caller.
void escribirTotales(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                     const Filtro& filtro, const std::string& comentaCabecera,
                     const std::string& legTip, const std::string& legNum, const Empresa& emp) {
  data::Recordset rs;
  // Rounding is done line by line before the sum, so the net always equals total plus tax. A line
  // of 279.13 with 19% included gives ROUND(234.56) = 235, then ROUND(235 * 0.19) = 45, and a net
  // of 280, not 279. When the price excludes tax, the tax is taken from the unrounded line total.
  // A line without a sales row adds nothing to the sums.
  rs.open(conn,
          data::substituteYear(
              "SELECT SUM(IF(d.det_inciva, ROUND(vn.ven_total / (1 + d.det_poriva / 100)), "
              "ROUND(vn.ven_total))) AS ven_total, "
              "SUM(IF(d.det_inciva, ROUND(ROUND(vn.ven_total / (1 + d.det_poriva / 100)) * "
              "d.det_poriva / 100), ROUND(vn.ven_total * d.det_poriva / 100))) AS ven_totiva, "
              "SUM(IF(d.det_inciva, ROUND(vn.ven_total / (1 + d.det_poriva / 100)) + "
              "ROUND(ROUND(vn.ven_total / (1 + d.det_poriva / 100)) * d.det_poriva / 100), "
              "ROUND(vn.ven_total) + ROUND(vn.ven_total * d.det_poriva / 100))) AS ven_totneto, "
              "MAX(cc.ccm_fpago) AS ccm_fpago, MAX(cc.ccm_cuota_inicial) AS ccm_cuota_inicial, "
              "MAX(cc.ccm_cuotas) AS ccm_cuotas, MAX(cc.ccm_val_cuota) AS ccm_val_cuota, "
              "MAX(cc.ccm_iva) AS ccm_iva, MAX(cc.ccm_trm) AS ccm_trm, "
              "MAX(cc.ccm_garantia) AS ccm_garantia, MAX(cc.ccm_entrega) AS ccm_entrega, "
              "MAX(cc.ccm_validez) AS ccm_validez, MAX(c.cab_comenta) AS cab_comenta "
              "FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
              "LEFT JOIN movinv_ven_YYYY vn ON d.det_id = vn.det_id AND d.cab_id = vn.cab_id "
              "LEFT JOIN movinv_ccm_YYYY cc ON cc.cab_id = c.cab_id WHERE " +
                  filtro.sql +
                  " GROUP BY cc.ccm_fpago, cc.ccm_iva, cc.ccm_trm, cc.ccm_garantia, "
                  "cc.ccm_entrega, cc.ccm_validez",
              anio),
          std::span<const data::Value>(filtro.valores));
  Decimal total, iva, neto;
  // Nine fields of 50 characters, in the order of kTerminos; the array, this size and the loop's
  // limit have to change together.
  std::vector<std::string> terminos(9, std::string(50, ' '));
  std::string comenta = comentaCabecera;
  static constexpr const char* kTerminos[] = {"ccm_fpago",     "ccm_cuota_inicial", "ccm_cuotas",
                                              "ccm_val_cuota", "ccm_iva",           "ccm_trm",
                                              "ccm_garantia",  "ccm_entrega",       "ccm_validez"};
  // Each group of terms sums every line once; a later group replaces an
  // earlier one, and with no lines the header's comment stays.
  for (; !rs.eof(); rs.moveNext()) {
    // Assigned, not added: two groups of 1470.00 each must leave 1470.00.
    total = rs["ven_total"].decimal();
    iva = rs["ven_totiva"].decimal();
    neto = rs["ven_totneto"].decimal();
    for (int i = 0; i < 9; ++i) terminos[i] = ancho(rs[kTerminos[i]].str(), 50);
    comenta = ancho(rs["cab_comenta"].str(), 150);
  }
  rs.close();
  kwd.escribir(Registro("|CONCEPTO|")
                   .libre(tramo(comenta, 1, 75))
                   .libre(tramo(comenta, 76, 75))
                   .libre(legTip)
                   .libre(legNum));
  // The words spell the net, tax included. They are printed in two fields of 90 characters, so the
  // text is cut after 180.
  const std::string letras = enLetras(neto);
  Registro t("|TOTAL|");
  t.libre(mascara(total, kTotal)).libre(mascara(iva, kTotal)).libre(mascara(neto, kTotal));
  t.libre(tramo(letras, 1, 90)).libre(tramo(letras, 91, 90));
  for (const std::string& termino : terminos) t.libre(termino);
  t.libre(emp.direccion).libre(emp.telefono).libre(emp.municipio);
  kwd.escribir(t);
}

}  // namespace

// The type and company are read first because the opening records need them. The document's own
// records follow only if the query returns a line, and the footer closes the file in both cases.
// kwd starts empty and receives the path only when the file is finished.
void CLSIMPDOC::IMPVENCOT(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                          const records::Text<5>& tipo, const records::Text<18>& numero,
                          const records::Digits<8>& fecha, const records::Text<512>& logo,
                          const records::Digits<11>& id, records::Text<256>& kwd) {
  kwd = "";
  // The date serves only for its year, which picks the tables. A document is therefore looked for
  // in that year alone, also when its id is given.
  const std::string anio = anioDe(fecha.str());
  // The number loses its blanks, so " 7 " finds the document stored as 7; the type loses only
  // those at its end.
  const std::string num = sinBlancos(numero.str());
  const std::string tip = sinBlancosFinales(tipo.str());
  data::Connection conn(conexion.trimmed());
  // The template and the footer's user come from the type the caller passes, also when the
  // document is found by its id.
  const TipoComprobante t = leerTipo(conn, empresa.value(), tip);
  const Empresa emp = leerEmpresa(conn, empresa.value());
  const Filtro filtro = filtroDocumento(empresa.value(), id.value(), tip, num);

  ArchivoVenta archivo;
  // The template line has to open the file, ahead of any record.
  archivo.plantilla(t.plantilla);
  archivo.escribir(Registro("|LOGOEMP|").libre(sinBlancosFinales(corte(logo.str(), 500))));
  archivo.escribir(registroEmpresa(emp));

  data::Recordset doc;
  // One row for each line, with the header's columns repeated on each. The inner join means that a
  // header without lines returns nothing and prints like a missing document. Products and sales
  // rows are left joined, so a line whose product is gone still prints, with an empty name. Prices
  // that include tax are also given without it: 119 at 19% becomes 100.00.
  doc.open(
      conn,
      data::substituteYear(
          "SELECT c.cab_id, c.cab_tip, c.cab_suc, c.cab_zon, c.cab_num, "
          "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
          "IFNULL(TIME_FORMAT(c.cab_hor, '%H%i%s'), '') AS cab_hor, c.cab_nit, "
          "IFNULL(c.cab_comenta, '') AS cab_comenta, c.cab_leg_tip, c.cab_leg_num, "
          "c.cab_estado, IFNULL(m.com_nom, '') AS com_nom, m.com_use_kwx, m.com_kwx_ancho, "
          "IFNULL(t.TER_DV, '') AS TER_DV, IFNULL(t.TER_NOMBRE, '') AS ter_nombre, "
          "IFNULL(t.TER_DIR, '') AS TER_DIR, IFNULL(t.TER_TEL, '') AS TER_TEL, "
          "IFNULL(t.mun_nombre, '') AS mun_nombre, IFNULL(v.TER_NOMBRE, '') AS ven_nombre, "
          "IFNULL(cc.ccm_att, '') AS ccm_att, d.det_id, d.det_cod, "
          "IFNULL(p.art_nombre, '') AS art_nombre, "
          "IFNULL(p.art_presentacion, '') AS art_presentacion, IFNULL(p.art_gru, '') AS art_gru, "
          "ABS(d.det_cantidad) AS det_cantidad, d.det_poriva, d.det_bod, vn.ven_valuni, "
          "ROUND(IF(d.det_inciva, vn.ven_valuni / (1 + d.det_poriva / 100), vn.ven_valuni), 2) "
          "AS ven_valuni_base_iva, "
          "ROUND(IF(d.det_inciva, vn.ven_total / (1 + d.det_poriva / 100), vn.ven_total), 2) "
          "AS ven_total, IFNULL(vn.ven_concepto, '') AS ven_concepto "
          "FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
          "LEFT JOIN vterceros t ON c.cab_nit = t.TER_NIT "
          "LEFT JOIN vterceros v ON c.cab_ven = v.TER_NIT "
          "LEFT JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = p.art_codigo "
          "LEFT JOIN movinv_ven_YYYY vn ON d.det_id = vn.det_id AND d.cab_id = vn.cab_id "
          "LEFT JOIN mae_comprobantes m ON m.com_cod = c.cab_tip AND m.empresa = c.empresa "
          "LEFT JOIN movinv_ccm_YYYY cc ON cc.cab_id = c.cab_id WHERE " +
              filtro.sql + " ORDER BY d.det_id",
          anio),
      std::span<const data::Value>(filtro.valores));
  // The header's records are taken from the first row, so they must be written before the loop
  // below moves on.
  if (!doc.eof()) {
    // Taken from the row because the id parameter is zero when the search was by type and number.
    const std::uint64_t cabId = static_cast<std::uint64_t>(doc["cab_id"].int64());
    const std::string cabTip = doc["cab_tip"].str(), cabNum = doc["cab_num"].str();
    const std::string comenta = ancho(doc["cab_comenta"].str(), 150);
    const std::string legTip = ancho(doc["cab_leg_tip"].str(), 5);
    const std::string legNum = ancho(doc["cab_leg_num"].str(), 20);
    // These two come from the stored document's type, joined in the query, and not from the type
    // read above.
    const bool usaKwx = doc["com_use_kwx"].int64() == 1;
    const Decimal anchoKwx = doc["com_kwx_ancho"].decimal();
    escribirSucursal(archivo, conn, empresa.value(), doc["cab_suc"].str());
    Registro c("|COMPROBA|");
    c.campo(cabTip, 5).campo(doc["com_nom"].str(), 100).campo(cabNum, 20);
    c.campo(doc["cab_fec"].str(), 10).campo(doc["cab_hor"].str(), 6);
    c.campo(doc["cab_estado"].str(), 10).libre(legTip).libre(legNum);
    archivo.escribir(c);
    Registro cl("|CLIENTE|");
    cl.libre(mascara(doc["cab_nit"].decimal(), kNit)).campo(doc["TER_DV"].str(), 1);
    cl.campo(doc["ter_nombre"].str(), 100).campo(doc["ccm_att"].str(), 100);
    cl.campo(doc["TER_DIR"].str(), 30).campo(doc["TER_TEL"].str(), 20);
    cl.campo(doc["mun_nombre"].str(), 20).campo(doc["ven_nombre"].str(), 100);
    cl.campo(doc["cab_zon"].str(), 5);
    archivo.escribir(cl);
    archivo.escribir(
        Registro("|CONCEPTOSUP|").libre(tramo(comenta, 1, 75)).libre(tramo(comenta, 76, 75)));
    escribirEntregaCot(archivo, conn, anio, cabId);
    escribirPaciente(archivo, conn, anio, cabId, cabTip, cabNum);

    // For each line the order is DETALLE1, its text and then its lots; the report reads lots and
    // text as belonging to the line before them.
    for (; !doc.eof(); doc.moveNext()) {
      Registro d("|DETALLE1|");
      d.campo(doc["det_cod"].str(), 20).campo(doc["art_nombre"].str(), 80);
      // The mask cuts and does not round: 2.3456 prints as 2.34.
      d.libre(unir({" ", mascara(doc["det_cantidad"].decimal(), "ZZ,ZZZ,ZZZ,ZZ9.99")}));
      d.libre(mascara(doc["det_poriva"].decimal(), kPorcentaje));
      d.libre(digitos(doc["det_bod"].decimal(), 4));
      d.libre(mascara(doc["ven_valuni"].decimal(), kValor));
      d.libre(mascara(doc["ven_valuni_base_iva"].decimal(), kValor));
      d.libre(unir({" ", mascara(doc["ven_total"].decimal(), "ZZ,ZZZ,ZZZ,ZZ9.99")}));
      d.campo(doc["art_presentacion"].str(), 20).campo(doc["art_gru"].str(), 20);
      archivo.escribir(d);
      escribirTexto(archivo, corte(doc["ven_concepto"].str(), 1500), usaKwx, anchoKwx);
      // One query per line, run on the same connection while doc is still open and standing on
      // that line.
      data::Recordset l(conn,
                        data::substituteYear(
                            "SELECT l.lot_lote, IFNULL(DATE_FORMAT(l.lot_fecven, '%Y/%m/%d'), '') "
                            "AS fecven FROM movinv_lot_YYYY l INNER JOIN movinv_det_YYYY d "
                            "ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
                            "WHERE d.cab_id = ? AND d.det_id = ? ORDER BY l.lot_id",
                            anio),
                        {cabId, static_cast<std::uint64_t>(doc["det_id"].int64())});
      // The fields are read by position, lot first and expiry date second, so the order of the
      // SELECT matters.
      for (; !l.eof(); l.moveNext())
        archivo.escribir(Registro("|LOTE|").campo(l[0].str(), 30).campo(l[1].str(), 10));
    }
    escribirImpuestos(archivo, conn, anio, cabId);
    escribirTotales(archivo, conn, anio, filtro, comenta, legTip, legNum, emp);
  }
  doc.close();
  // Outside the condition, so a document that is not found still gives a finished file: template,
  // logo, company and footer.
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
