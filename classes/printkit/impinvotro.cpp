// IMPINVOTRO: a stored inventory voucher that is neither a sale nor a
// purchase (issues, receipts, transfers, returned delivery notes), for the
// template of its voucher type.
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impinv_comun.h"
#include "classes/printkit/impmov_comun.h"
#include "classes/printkit/impven_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// A blank, then eleven integer digits and two decimals.
std::string cantidad(const Decimal& v) { return unir({" ", mascara(v, "ZZ,ZZZ,ZZZ,ZZ9.99")}); }

// The header on every line, the lines in the order they were written. The
// counterpart is the third party, the origin warehouse or none, as the
// voucher type says; the third party's name is read once, apart.
constexpr const char* kConsultaOtro =
    "SELECT mc.cab_id, mc.cab_tip, IFNULL(m.com_nom, '') AS com_nom, mc.cab_num, "
    "DATE_FORMAT(mc.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(TIME_FORMAT(mc.cab_hor, '%H%i%s'), '000000') AS cab_hor, "
    "CASE m.com_inv_tip_inf WHEN 'Nit' THEN mc.cab_nit WHEN 'Bodega' THEN mc.cab_bod1 "
    "ELSE 0 END AS cab_nit, "
    "IFNULL(m.com_inv_tip_inf = 'Nit', 0) AS por_nit, "
    "IF(m.com_inv_tip_inf = 'Bodega', IFNULL(b.nombre, ''), '') AS ter_nombre, mc.cab_odc, "
    "md.det_id, md.det_cod, IFNULL(p.art_nombre, '') AS art_nombre, "
    "ABS(md.det_cantidad) AS det_cantidad, md.det_poriva, md.det_bod, md.det_cosuni, "
    "md.det_desc_por, md.det_desc_val, ABS(md.det_total) AS det_total, "
    "IFNULL(mc.cab_comenta, '') AS cab_comenta, md.det_comenta, mc.cab_suc, mc.cab_cen, "
    "mc.cab_proy FROM movinv_det_YYYY md INNER JOIN movinv_cab_YYYY mc ON md.cab_id = mc.cab_id "
    "LEFT JOIN mae_productos p ON p.empresa = mc.empresa AND p.art_codigo = md.det_cod "
    "LEFT JOIN mae_comprobantes m ON m.empresa = mc.empresa AND m.com_cod = mc.cab_tip "
    "LEFT JOIN mae_bodegas b ON b.empresa = mc.empresa AND b.cod = mc.cab_bod1 "
    "WHERE mc.empresa = ? AND mc.cab_id = ? ORDER BY md.det_id";

// The 'ST' lines of the voucher's own accounting entry: the one whose origin,
// type and number are the voucher's, never another module's voucher that
// happens to carry the same origin id.
constexpr const char* kContable =
    "SELECT SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre, "
    "IFNULL(MAX(ci.cab_comenta), '') AS cab_comenta, MAX(ci.cab_ctrl_doc) AS cab_ctrl_doc, "
    "MAX(ci.cab_ctrl_num) AS cab_ctrl_num, COUNT(*) AS n FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY cc ON d.mov_id = cc.id "
    "INNER JOIN movinv_cab_YYYY ci ON ci.empresa = cc.empresa AND ci.cab_id = cc.mov_origen_id "
    "AND ci.cab_tip = cc.mov_tipo AND ci.cab_num = cc.mov_num "
    "WHERE ci.empresa = ? AND ci.cab_id = ? AND d.lmov_tiplin = 'ST'";

// Writes the voucher's delivery data, at most one record: the row of lowest ena_id. The purchase
// order number comes from the voucher's header but travels in this record, so a voucher without a
// delivery row does not print it.
void escribirEntrega(ArchivoVenta& kwd, data::Connection& conn, const std::string& anio,
                     long long cabId, const std::string& odc) {
  data::Recordset e(
      conn,
      data::substituteYear("SELECT ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
                           "IFNULL(DATE_FORMAT(ena_fec, '%Y/%m/%d'), '') AS ena_fec, ena_com "
                           "FROM movinv_ent_YYYY WHERE cab_id = ? ORDER BY ena_id LIMIT 1",
                           anio),
      {cabId});
  if (e.eof()) return;
  // The delivery comment fills two fields of 50, characters 1 to 50 and 51 to 100; anything longer
  // is not printed.
  const std::string com = e["ena_com"].str();
  kwd.escribir(Registro("|ENTREGA|")
                   .campo(e["ena_emp"].str(), 100)
                   .campo(e["ena_nom"].str(), 100)
                   .campo(e["ena_dir"].str(), 100)
                   .campo(e["ena_tel"].str(), 50)
                   .campo(e["ena_ciu"].str(), 50)
                   .campo(e["ena_fec"].str(), 10)
                   .libre(tramo(com, 1, 50))
                   .libre(tramo(com, 51, 50))
                   .campo(odc, 20));
}

}  // namespace

// Writes the file from top to bottom in one pass: template and company, then the header taken from
// the first row of the query, the lines with their annexes, the totals and the footer. The voucher
// is found by company and id alone; the date only picks the year's tables, and the number and the
// logo are not used.
void CLSIMPDOC::IMPINVOTRO(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>& tipo,
                           const Text<18>&, const Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T&,
                           const Digits<11>& id, Text<256>& kwd) {
  // Cleared before anything can fail, so that an exception leaves a blank path and not the one of
  // an earlier print.
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  // The template comes from the type passed in, not from the type stored in the voucher, so it is
  // known even when the voucher is not found.
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  const bool zelquor = e.tipo == "zelquor";
  // The lines are joined to their header by an inner join, so a voucher without lines gives no
  // row, just like one that does not exist. The masters are left joins: a line whose product is
  // gone still prints, with a blank name.
  data::Recordset doc(conn, data::substituteYear(kConsultaOtro, anio),
                      {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(e).libre(e.email));
  // Without rows the file keeps only its template, company and footer.
  if (!doc.eof()) {
    const long long cabId = doc["cab_id"].int64();
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(doc["cab_tip"].str(), 5)
                         .campo(doc["com_nom"].str(), 100)
                         .campo(doc["cab_num"].str(), 20)
                         .campo(doc["cab_fec"].str(), 10)
                         .campo(doc["cab_hor"].str(), 6)
                         .campo(std::string(), 10));  // the state is not read
    // Holds the warehouse's name when the type works by warehouse and is blank otherwise; the
    // block below replaces it when the type works by third party.
    std::string contraparte = doc["ter_nombre"].str();
    // Compared as the query compares it, without regard to case.
    if (doc["por_nit"].int64() == 1) {
      // A SELECT of a function without a table gives one row, so the name is read without asking
      // for the end of the set.
      data::Recordset n(conn, "SELECT IFNULL(teskalfnomter(?), '') AS nombre",
                        {static_cast<long long>(doc["cab_nit"].int64())});
      contraparte = n["nombre"].str();
    }
    // The number is the third party's, the origin warehouse's code or 0, as the CASE of the query
    // decides, and the three go through the same mask.
    archivo.escribir(Registro("|CLIENTE|")
                         .libre(mascara(doc["cab_nit"].decimal(), kNit))
                         .campo(contraparte, 100)
                         .campo(doc["cab_suc"].str(), 5)
                         .campo(doc["cab_cen"].str(), 5)
                         .campo(doc["cab_proy"].str(), 5));
    // The header's fields are copied while the first row is current. The loop below runs the set
    // to its end, and the comment is needed after it, in the totals.
    const std::string odc = doc["cab_odc"].str();
    std::string comenta = doc["cab_comenta"].str();
    escribirEntrega(archivo, conn, anio, cabId, odc);

    const impinv::Anexos anexos = impinv::leerAnexos(conn, anio, cabId, zelquor);
    // The lines' sums, all from zero: t1 adds the line totals, t5 the discounts and t2 the VAT on
    // each discount. A discount of 10.50 at 19% gives 1.995, which adds 1.99 to t2.
    Decimal unidades, t1, t2, t5;
    for (; !doc.eof(); doc.moveNext()) {
      const long long detId = doc["det_id"].int64();
      const Decimal desc = doc["det_desc_val"].decimal();
      // Cut to the two decimals the line prints, so that the total matches the sum of the printed
      // quantities: two lines of 2.567 give 5.12, not 5.13. The query takes the sign off, so
      // issues and receipts both add.
      unidades += doc["det_cantidad"].decimal().truncate(2);
      archivo.escribir(Registro("|DETALLE1|")
                           .campo(doc["det_cod"].str(), 20)
                           .campo(doc["art_nombre"].str(), 80)
                           .libre(cantidad(doc["det_cantidad"].decimal()))
                           .libre(mascara(doc["det_poriva"].decimal(), kPorcentaje))
                           .libre(digitos(doc["det_bod"].decimal(), 4))
                           .libre(mascara(doc["det_cosuni"].decimal(), kValor))
                           .libre(mascara(doc["det_total"].decimal(), kValor))
                           .libre(mascara(doc["det_desc_por"].decimal(), kValor))
                           .libre(cantidad(desc)));
      t1 += doc["det_total"].decimal();
      // Unlike the quantity and the line total, the discount comes from the query with its sign.
      t5 += desc;
      // Exactly, then cut to the cent.
      t2 += desc.mul(doc["det_poriva"].decimal(), Decimal::kScale)
                .div(Decimal(100), Decimal::kScale)
                .truncate(2);
      // Written for every line, also with a blank comment, and before the serials and lots, which
      // close the line's group.
      archivo.escribir(Registro("|DETALLE2|").campo(doc["det_comenta"].str(), 150));
      impinv::escribirAnexos(archivo, conn, anexos, detId, zelquor);
    }
    archivo.escribir(Registro("|TOTUNIDADES|").libre(cantidad(unidades)));

    std::string ctrlDoc, ctrlNum;
    // The query has aggregates and no GROUP BY, so it gives one row even when no entry matches.
    // The sums are then null, which is why the count n is asked first.
    data::Recordset ctb(conn, data::substituteYear(kContable, anio), {empresa.value(), id.value()});
    // An accounting entry replaces the lines' totals: its 'ST' net is T1 and
    // the others are zero, the remission's too.
    if (ctb["n"].int64() > 0) {
      // Debit less credit can be negative: an entry with only a credit of 500 gives -500, printed
      // below as 500.00.
      t1 = ctb["deb"].decimal() - ctb["cre"].decimal();
      // With both at zero, t6 comes out zero as well, and "|TOTALREM|" is still written with its
      // three amounts at 0.00.
      t2 = t5 = Decimal();
      comenta = ctb["cab_comenta"].str();
      // The control document and number are taken only from this query, so without an accounting
      // entry both print blank.
      ctrlDoc = ctb["cab_ctrl_doc"].str();
      ctrlNum = ctb["cab_ctrl_num"].str();
    }
    // Taken after the entry has had its say, so that the words and the figure come from the same
    // amount.
    const std::string letras1 = enLetras(t1);
    // T6 is worked out after "|TOTAL|", which prints it zero.
    Registro total("|TOTAL|");
    // The six places are T1, T2, two that this print leaves at zero, T5 and T6. The sign is
    // dropped only for printing.
    for (const Decimal& v : {t1, t2, Decimal(), Decimal(), t5, Decimal()})
      total.libre(mascara(v.abs(), kTotal));
    total.libre(tramo(letras1, 1, 90)).libre(tramo(letras1, 91, 90));
    // The 20 blanks hold the place where the purchase print puts the account, so the comment stays
    // in the same position in both records.
    total.campo(ctrlDoc, 5).campo(ctrlNum, 20).libre(std::string(20, ' ')).campo(comenta, 150);
    archivo.escribir(total);
    // The discounts plus the VAT on them; the record gives first the two parts and then this sum,
    // with the sum in words.
    const Decimal t6 = t5 + t2;
    const std::string letras6 = enLetras(t6);
    Registro rem("|TOTALREM|");
    for (const Decimal& v : {t5, t2, t6}) rem.libre(mascara(v.abs(), kTotal));
    rem.libre(tramo(letras6, 1, 90)).libre(tramo(letras6, 91, 90));
    archivo.escribir(rem);
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  // The path is handed over last, once the footer is in, so the caller gets one only for a
  // finished file.
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
