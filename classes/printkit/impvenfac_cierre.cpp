// The invoice's closing sections: payment forms, the totals of its
// accounting voucher with the amounts in words, payment accounts, the
// resolution's closing data and the delivery.
#include <array>

#include "classes/printkit/impvenfac.h"
#include "platform/data/year.h"

namespace teskal::printkit::impven {
namespace {

// The number a part of the payment-form text holds (its digits; blanks and
// anything else left out).
Decimal numeroEn(const std::string& texto, std::size_t desde, std::size_t n) {
  // Only digits reach Decimal::fromString, so "  12" reads 12 and "1,250" reads 1250. A part
  // without a single digit gives zero instead of passing on an empty string.
  std::string d;
  for (char c : tramo(texto, desde, n))
    if (c >= '0' && c <= '9') d += c;
  return d.empty() ? Decimal() : Decimal::fromString(d);
}

// "fpago" and the row number: two characters kept, so a 100th row reads 10.
std::string seccionPago(const char* prefijo, int fila) {
  return unir({prefijo, corte(std::to_string(fila), 2)});
}

}  // namespace

// The document's accounting voucher by line kind (an invoice's, origin
// 'ven'; a credit or debit note's, origin 'dvc', as the return's save posts
// it) and its payment accounts (by company and id), and its delivery (by
// id); "YYYY" the year. A note's control document is the invoice it
// corrects. The groups come in their grouping's order, so of two receivable
// accounts the one printed, the last read, is the higher code.
const char* const kTotalesDocumento =
    "SELECT d.lmov_tiplin, SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre, "
    "IFNULL(ci.cab_comenta, '') AS cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, "
    "d.lmov_cta, IFNULL((SELECT fe.fe_cufe FROM movinv_cab_fe fe "
    "WHERE fe.cab_ano = YEAR(ci.cab_fec) AND fe.cab_id = ci.cab_odc "
    "AND LEFT(fe.fe_xml_nom, 2) IN ('fv', 'nc', 'nd') ORDER BY fe.id LIMIT 1), '') "
    "AS fe_cufe FROM movctb_det_YYYY d "
    "INNER JOIN movctb_cab_YYYY cc ON d.mov_id = cc.id "
    "INNER JOIN movinv_cab_YYYY ci ON ci.empresa = cc.empresa "
    "AND ci.cab_id = cc.mov_origen_id AND cc.mov_origen IN ('ven', 'lumb', 'dvc') "
    "WHERE ci.empresa = ? AND ci.cab_id = ? AND d.lmov_tiplin IN "
    "('ST', 'DS', 'DC', 'DSC', 'INT', 'IV', 'IC', 'RF', 'RR', 'RV', 'RC', 'CXC') "
    "GROUP BY d.lmov_tiplin, ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta "
    "ORDER BY d.lmov_tiplin, ci.cab_comenta, ci.cab_ctrl_doc, ci.cab_ctrl_num, d.lmov_cta";

// The catalogue is matched on codes filled out to 20 digits, so the payment's account 110505 is
// looked up as 110505 followed by 14 zeros, in the catalogue of the invoice's own year. The left
// join keeps a payment whose account is not there, with a blank name. The order by fpg_id decides
// the row numbers in escribirCuentasPago.
const char* const kCuentasPago =
    "SELECT fpg.fpg_fpago, fpg.fpg_tipo, fpg.fpg_dias, fpg.fpg_valor, "
    "IFNULL(DATE_FORMAT(fpg.fpg_fecchq, '%Y-%m-%d'), '') AS fpg_fecchq, fpg.fpg_puc, "
    "IFNULL(map.puc_nom, '') AS puc_nom FROM movinv_fpg_YYYY fpg "
    "INNER JOIN movinv_cab_YYYY mc ON fpg.cab_id = mc.cab_id "
    "LEFT JOIN mae_puc map ON mc.empresa = map.empresa AND map.puc_ano = YEAR(mc.cab_fec) "
    "AND map.puc_cod = RPAD(fpg.fpg_puc, 20, '0') "
    "WHERE mc.empresa = ? AND mc.cab_id = ? ORDER BY fpg.fpg_id";

// At most one delivery, the one with the lowest ena_id. It has a single placeholder, the id, while
// the other closing reads take company and id.
const char* const kEntrega =
    "SELECT * FROM movinv_ent_YYYY WHERE cab_id = ? ORDER BY ena_id LIMIT 1";

std::string recortado(const std::string& texto) {
  const std::string t = sinBlancosFinales(texto);
  return t.empty() ? " " : t;
}

// Reads ahead what the later sections print. Without lines, `impuestos` and `totales` keep their
// defaults, which is why escribirTotalesDocumento belongs only to an invoice with lines. The
// recordsets go back unread, and the writers walk each one forward once, so a section cannot be
// printed twice from the same Cierre.
Cierre leerCierre(data::Connection& conn, std::uint64_t empresa, std::uint64_t id,
                  const std::string& anio, bool conLineas) {
  Cierre c;
  if (conLineas) {
    c.impuestos = registrosImpuestos(conn, anio, id);
    c.totales = data::Recordset(conn, data::substituteYear(kTotalesDocumento, anio), {empresa, id});
  }
  c.cuentas = data::Recordset(conn, data::substituteYear(kCuentasPago, anio), {empresa, id});
  c.entrega = data::Recordset(conn, data::substituteYear(kEntrega, anio), {id});
  return c;
}

// Writes one "fpago" record per payment row, numbered from 1, unless the invoice is financed. Then
// only the first row is read: a cash row prints as fpago1 and the loop ends, a credit row ends it
// unprinted, and either way the financing follows as fpago2. An invoice without payment rows
// writes nothing.
void escribirFormasPago(Factura& f) {
  data::Recordset rs(
      f.conn,
      data::substituteYear(
          "SELECT fpg.fpg_fpago, fpg.fpg_tipo, fpg.fpg_dias, fpg.fpg_valor, "
          "IFNULL(DATE_FORMAT(fpg.fpg_fecchq, '%Y-%m-%d'), '') AS fpg_fecchq, "
          "IFNULL(mc.cab_forma_pago, '') AS cab_forma_pago, "
          "(SELECT SUM(fpg2.fpg_valor) FROM movinv_fpg_YYYY fpg2 WHERE fpg2.cab_id = mc.cab_id) "
          "AS total FROM movinv_fpg_YYYY fpg INNER JOIN movinv_cab_YYYY mc ON fpg.cab_id = "
          "mc.cab_id "
          "WHERE mc.empresa = ? AND mc.cab_id = ? ORDER BY fpg.fpg_id",
          f.anio),
      {f.empresa, f.id});
  int fila = 0;
  bool financiado = false;
  std::string fecha, formaPago;
  for (; !rs.eof(); rs.moveNext()) {
    ++fila;
    const std::string fpago = ancho(rs["fpg_fpago"].str(), 10);
    formaPago = ancho(rs["cab_forma_pago"].str(), 58);
    // The financing mark is the first character of the header's payment-form text. It comes with
    // the payment rows, so without one the invoice counts as not financed.
    financiado = formaPago[0] == '1';
    // Set before the break below because the financing record prints this date after the loop,
    // when the recordset is already closed.
    fecha = ancho(rs["fpg_fecchq"].str(), 10);
    // A financed invoice prints its cash row and then the financing instead
    // of the credit row.
    if (financiado && es(fpago, "Crédito")) break;
    std::string tipo = ancho(rs["fpg_tipo"].str(), 15);
    std::string dias(3, ' ');
    if (es(fpago, "Anticipo")) tipo = ancho("Cruza Anticipo", 15);
    if (es(fpago, "Crédito")) {
      tipo = ancho("Crédito", 15);
      dias = mascara(rs["fpg_dias"].decimal(), kDias);
    }
    // The worded field depends on the days being above zero: a credit of 30 days prints its days
    // followed by "Dias", one of zero days ten blanks.
    const bool conDias = rs["fpg_dias"].decimal() > Decimal();
    Registro r(unir({"|", seccionPago("fpago", fila), "|"}));
    r.libre(fpago).libre(tipo).libre(dias).libre(mascara(rs["fpg_valor"].decimal(), kMonto));
    // The date goes whole and then in parts, with positions counted from 1: "2024-06-01" gives
    // 2024 from 1, 06 from 6 and 01 from 9. A null date was read as '' and leaves them blank.
    r.libre(fecha).libre(tramo(fecha, 1, 4)).libre(tramo(fecha, 6, 2)).libre(tramo(fecha, 9, 2));
    r.libre(conDias ? ancho(dias + " Dias", 10) : std::string(10, ' '));
    // The sum of all the invoice's payments, not of the rows so far, so each record repeats the
    // same amount.
    r.libre(mascara(rs["total"].decimal(), kTotal));
    f.kwd.escribir(r);
    if (financiado) break;
  }
  rs.close();
  if (!financiado) return;
  // The instalments and the financed amount, as the payment-form text holds them.
  Registro r("|fpago2|");
  r.campo("Financia", 10).campo("Cuotas", 15);
  // Counting from 1, characters 14 to 17 hold the instalments and 35 to 46 the amount, both inside
  // the 58 kept above. A blank part prints as zero.
  r.libre(mascara(numeroEn(formaPago, 14, 4), kDias));
  r.libre(mascara(numeroEn(formaPago, 35, 12), kMonto));
  r.libre(fecha);
  f.kwd.escribir(r);
}

// Adds up the voucher's groups by kind, derives the amounts that depend on several kinds, and
// writes the comment, the words, the taxes and the totals. It also leaves the header's comment in
// `f.comenta`, which escribirFinal prints later, so this section has to run before that one.
void escribirTotalesDocumento(Factura& f, Cierre& c) {
  data::Recordset& rs = c.totales;
  enum { ST, DS, DC, INT, IV, IC, RF, RR, RV, RC, CXC, kTotales };
  // Every kind starts at zero, so one the voucher lacks still prints an amount and the TOTAL
  // record keeps its number of fields.
  std::array<Decimal, kTotales> t{};
  std::string cuentaCxc(20, ' '), ctrlDoc(5, ' '), ctrlNum(20, ' '), cufeRef;
  // Taken from the first row, before the loop moves on. The subquery depends only on the invoice
  // header, so each group carries the same code; without rows it stays empty.
  if (!rs.eof()) cufeRef = sinBlancosFinales(corte(rs["fe_cufe"].str(), 100));
  for (; !rs.eof(); rs.moveNext()) {
    const std::string tip = sinBlancosFinales(rs["lmov_tiplin"].str());
    const Decimal deb = rs["deb"].decimal(), cre = rs["cre"].decimal();
    f.comenta = ancho(rs["cab_comenta"].str(), 150);
    ctrlDoc = ancho(rs["cab_ctrl_doc"].str(), 5);
    ctrlNum = ancho(rs["cab_ctrl_num"].str(), 20);
    // Income and taxes are credits; discounts, withholdings and the
    // receivable debits. A credit note posts each the other way: its totals
    // come out negative and print, as every amount here, without sign.
    static const std::array<std::pair<std::string_view, int>, 12> kTipos{{{"ST", ST},
                                                                          {"DS", DS},
                                                                          {"DC", DC},
                                                                          {"DSC", DC},
                                                                          {"INT", INT},
                                                                          {"IV", IV},
                                                                          {"IC", IC},
                                                                          {"RF", RF},
                                                                          {"RR", RR},
                                                                          {"RV", RV},
                                                                          {"RC", RC},
                                                                          {"CXC", CXC}}};
    // Groups are split by account too, so a kind can come in several rows and is added up: IV
    // credited 19,000 on one account and 5,000 on another gives 24,000. DC and DSC share one
    // total.
    for (const auto& [nombre, cual] : kTipos) {
      if (tip != nombre) continue;
      const bool credito = cual == ST || cual == INT || cual == IV || cual == IC;
      t[cual] += credito ? cre - deb : deb - cre;
      if (cual == CXC) cuentaCxc = ancho(rs["lmov_cta"].str(), 20);
      break;
    }
  }
  rs.close();
  // Interest comes off the receivable before anything is derived from it: a receivable of 110,000
  // with 10,000 of interest counts as 100,000 in the words, both derived totals and the printed
  // CXC. Moving this line down would change them all.
  t[CXC] -= t[INT];
  const Decimal derivado1 = t[CXC] + t[DC];
  // The receivable with the withholdings RF, RC and RV added back: 116,500 receivable and 2,500 of
  // RF give 119,000. LETRASFE spells out this amount, LETRAS the receivable itself.
  const Decimal derivado2 = t[CXC] + t[RF] + t[RC] + t[RV];
  const std::string letras = enLetras(t[CXC]), letrasFe = enLetras(derivado2);
  auto total = [](const Decimal& v) { return mascara(v, kTotal); };

  f.kwd.escribir(Registro("|CONCEPTO|")
                     .libre(tramo(f.comenta, 1, 75))
                     .libre(tramo(f.comenta, 76, 75))
                     .libre(f.trm));
  // Three parts of 60 characters here and two of 90 in the TOTAL record cover the same first 180
  // characters; longer words are cut there.
  f.kwd.escribir(Registro("|LETRAS|")
                     .libre(tramo(letras, 1, 60))
                     .libre(tramo(letras, 61, 60))
                     .libre(tramo(letras, 121, 60)));
  f.kwd.escribir(Registro("|LETRASFE|")
                     .libre(tramo(letrasFe, 1, 60))
                     .libre(tramo(letrasFe, 61, 60))
                     .libre(tramo(letrasFe, 121, 60)));
  escribirImpuestos(f.kwd, c.impuestos);

  // The fields carry no names, only their place in the record, so one added or removed in the
  // middle shifts all that follow. That is why the later amounts, such as DS and IC, stand apart
  // from the first six.
  Registro r("|TOTAL|");
  for (int cual : {ST, IV, RF, RV, RC, CXC}) r.libre(total(t[cual]));
  r.libre(tramo(letras, 1, 90)).libre(tramo(letras, 91, 90));
  r.libre(f.tipo.resolucion).libre(f.tipo.fechaRes).libre(f.tipo.inicial).libre(f.tipo.final_);
  r.libre(f.comenta).libre(ctrlDoc).libre(ctrlNum).libre(cuentaCxc);
  r.libre(total(t[DS])).libre(total(t[IC])).libre(total(t[RR]));
  r.libre(recortado(f.emp.direccion)).libre(f.emp.telefono).libre(f.emp.fax);
  r.libre(f.emp.municipio).libre(recortado(f.banco));
  r.libre(f.tipo.vencimiento).libre(f.tipo.prefijo).libre(f.cufe).libre(f.qr);
  r.libre(total(derivado1)).libre(total(t[DC])).libre(total(derivado2));
  r.libre(tramo(letrasFe, 1, 90)).libre(tramo(letrasFe, 91, 90));
  r.libre(f.trm).libre(cufeRef).libre(f.fechaDian).libre(f.tipo.vigencia);
  f.kwd.escribir(r);
}

// The payments again as "fpagf" records, now with the account and its name. Unlike
// escribirFormasPago it does not look at the financing mark: every row prints, the credit one
// included.
void escribirCuentasPago(Factura& f, Cierre& c) {
  data::Recordset& rs = c.cuentas;
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    const std::string fpago = ancho(rs["fpg_fpago"].str(), 10);
    std::string tipo = ancho(rs["fpg_tipo"].str(), 15);
    std::string dias(3, ' ');
    if (es(fpago, "Anticipo")) tipo = ancho("Cruza Anticipo", 15);
    if (es(fpago, "Crédito")) {
      tipo = ancho("Crédito", 15);
      dias = mascara(rs["fpg_dias"].decimal(), kDias);
    }
    Registro r(unir({"|", seccionPago("fpagf", fila), "|"}));
    r.libre(fpago).libre(tipo).libre(dias).libre(mascara(rs["fpg_valor"].decimal(), kMonto));
    r.campo(rs["fpg_fecchq"].str(), 10).campo(rs["fpg_puc"].str(), 20);
    r.campo(rs["puc_nom"].str(), 255);
    f.kwd.escribir(r);
  }
}

// With lines, the comment is the one escribirTotalesDocumento left in `f.comenta` and the bank
// comes from the header row. The blanks used otherwise have the same widths, 150 and 100.
void escribirFinal(Factura& f, bool conLineas) {
  // Without lines there is no comment or bank of this invoice to print.
  const std::string comenta = conLineas ? f.comenta : std::string(150, ' ');
  const std::string banco = conLineas ? f.banco : std::string(100, ' ');
  Registro r("|final|");
  r.libre(f.tipo.resolucion).libre(f.tipo.fechaRes).libre(f.tipo.inicial).libre(f.tipo.final_);
  r.libre(comenta).libre(f.emp.direccion).libre(f.emp.telefono).libre(f.emp.fax);
  r.libre(f.emp.municipio).libre(banco).libre(f.tipo.vencimiento).libre(f.tipo.prefijo);
  f.kwd.escribir(r);
}

// Writes no record at all when the invoice has no delivery, rather than a blank one.
void escribirEntrega(Factura& f, Cierre& c) {
  data::Recordset& rs = c.entrega;
  if (rs.eof()) return;
  const std::string com = rs["ena_com"].str();
  Registro r("|ENTREGA|");
  r.campo(rs["ena_nom"].str(), 100).campo(rs["ena_dir"].str(), 100);
  r.campo(rs["ena_tel"].str(), 50).campo(rs["ena_ciu"].str(), 50).campo(rs["ena_fec"].str(), 10);
  // The delivery's comment prints its first 100 characters in two halves; the rest is dropped.
  r.libre(tramo(com, 1, 50)).libre(tramo(com, 51, 50));
  r.campo(rs["ena_conduc"].str(), 100).campo(rs["ena_placa"].str(), 10);
  f.kwd.escribir(r);
}

}  // namespace teskal::printkit::impven
