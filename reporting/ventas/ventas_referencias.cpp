// The sales by product reference. With VAT: the active invoices' and credit
// notes' lines of the range per product and VAT rate, under family, group
// and subgroup headers with their totals (signed sums; the lines print
// without sign). With cost and margin, or cost alone: sp_reporte_venutilcod's
// rows, one section per level, the unit cost and value added, and the totals
// of the family rows (level 1).
#include "reporting/ventas/ventas_referencias.h"

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {

// The unit figure works on absolute values, cuts to two decimals instead of rounding, and gives
// zero for a zero quantity, so no division by zero is reached. An amount of 2 over a quantity of 3
// goes 0.666667, then 0.66; a negative amount or quantity gives the same unsigned figure.
Decimal unitarioReferencia(const Decimal& monto, const Decimal& cantidad) {
  if (cantidad.isZero()) return Decimal();
  const Decimal m = monto.abs();
  const Decimal c = cantidad.abs();
  // div rounds at its last decimal: step back where that carried it over.
  Decimal u = m.div(c, 6).truncate(2);
  // With 9999999 over 10000000 the quotient 0.9999999 rounds to 1.000000 and truncates to 1.00;
  // 1.00 times the quantity exceeds the amount, so one cent comes off and 0.99 is left. One step
  // is enough because the rounding moves the quotient by less than a cent. The product is exact at
  // six decimals: two from the unit figure and at most three from the quantities passed here.
  if (u.mul(c, 6) > m) u -= Decimal::fromScaled(1, 2);
  return ultimosDigitos(u, 12);
}

namespace {

// A code of the panel as the statements receive it: without trailing
// blanks, in lower case.
std::string codigoReferencia(const std::string& entradaLista, std::size_t largo) {
  return enMinusculas(entrada::campo(entradaLista, 1, largo));
}

// The company record's fourth field: the zone and the seller chosen, then
// one blank (one blank alone when neither is).
std::string descripcionReferencia(const std::string& zona, const std::string& vendedor) {
  std::string d;
  // The name of the zone starts at position 7 of its list entry, after the five positions of the
  // code that filters the sales. A zone alone makes 7 + 20 + 10 positions and the final blank, 38
  // in all; with a seller of 11 + 40 + 10 more, 99.
  if (!enBlanco(zona))
    d += "Zona : " + enAncho(entrada::campo(zona, 7, 20), 20) + std::string(10, ' ');
  if (!enBlanco(vendedor))
    d += "Vendedor : " + enAncho(entrada::campo(vendedor, 1, 40), 40) + std::string(10, ' ');
  return d + " ";
}

// Writes the two opening records, company and tax id. Both reports call it only once they know
// there is a first row, so an empty result writes no record at all.
void encabezadoReferencia(ArchivoInforme& a, const PeriodoInforme& p,
                          const std::string& descripcion) {
  a.escribir(RegistroInforme()
                 .agregar("|EMPRESA|")
                 .agregar(nombreEmpresaInforme())
                 .agregar("|")
                 .agregar(p.inicial)
                 .agregar("|")
                 .agregar(p.final_)
                 .agregar("|")
                 .agregar(descripcion)
                 .agregar("|"));
  a.escribir(registroNit());
}

// --- Sales by reference with VAT ----------------------------------------------------

// A line's sale total, a credit note's negative, and its net of discount;
// each without the VAT its price includes.
constexpr const char* kTotalFirmado =
    "if(mae_comprobantes.com_not = TRUE,movinv_ven_YYYY.ven_total*-1,movinv_ven_YYYY.ven_total)";
constexpr const char* kBase = "(1+(movinv_det_YYYY.det_poriva/100))";

// Wraps an amount in a per-line test: where the price includes VAT it is divided by one plus the
// rate, otherwise it stays. At 19 percent an included 1190 becomes 1190 / 1.19 = 1000. The text is
// pasted in front of a division, so an amount made of several terms must arrive in its own
// parentheses.
std::string sinIvaIncluido(const std::string& valor) {
  return std::string("IF(movinv_det_YYYY.det_inciva = 1,") + valor + "/" + kBase + "," + valor +
         ")";
}

}  // namespace

// Builds the statement with YYYY in the table names, which the caller replaces by the year of the
// period. Each true flag adds one condition and one placeholder; a false one adds neither, so the
// number of values to bind changes with the flags.
std::string sentenciaReferenciasIva(bool familia, bool grupo, bool subgrupo, bool zona,
                                    bool vendedor, bool porCodigo) {
  // The outer parentheses matter: without them the division by the VAT factor would apply to the
  // discount alone and not to the total less the discount.
  const std::string neto = std::string("(") + kTotalFirmado + "-movinv_ven_YYYY.ven_desc_val)";
  std::string s =
      "SELECT IFNULL(mae_productos.art_fam, '***') AS fam_cod, "
      "IFNULL(MAX(mae_prod_fam.nombre), '***') AS fam_nombre, "
      "IFNULL(mae_productos.art_gru, '***') AS gru_cod, "
      "IFNULL(MAX(mae_prod_gru.nombre), '***') AS gru_nombre, "
      "IFNULL(mae_productos.art_sub, '***') AS sub_cod, "
      "IFNULL(MAX(mae_prod_sub.nombre), '***') AS sub_nombre, "
      "movinv_det_YYYY.det_cod, IFNULL(MAX(mae_productos.art_nombre), '') AS art_nombre, "
      "SUM(movinv_det_YYYY.det_cantidad) AS cantidad, movinv_det_YYYY.det_codiva, "
      "movinv_det_YYYY.det_poriva, ";
  // The four figures of a line at 19 percent with VAT included, total 1190 and discount 119:
  // subtotal 1190 / 1.19 = 1000, discount 100, VAT 900 * 0.19 = 171, total 900 * 1.19 = 1071. Each
  // sum is rounded to whole units by itself, so on other amounts subtotal less discount plus VAT
  // can differ slightly from the total.
  s += "ROUND(SUM(" + sinIvaIncluido(kTotalFirmado) + "),0) AS subtotal, ";
  s += "ROUND(SUM(" + sinIvaIncluido("movinv_ven_YYYY.ven_desc_val") + "),0) AS descuento, ";
  s += "ROUND(SUM(" + sinIvaIncluido(neto) + " * (movinv_det_YYYY.det_poriva/100)),0) AS iva, ";
  s += "ROUND(SUM(" + sinIvaIncluido(neto) + " * " + kBase + "),0) AS total ";
  // The outer joins to the product tables keep a line whose product, family, group or subgroup is
  // not registered; the '***' defaults above stand for what is absent. The voucher type must exist
  // all the same, since the WHERE clause tests its flags and a NULL flag fails.
  s += "FROM movinv_cab_YYYY INNER JOIN movinv_det_YYYY ON movinv_det_YYYY.cab_id = "
       "movinv_cab_YYYY.cab_id "
       "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa "
       "AND movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
       "LEFT OUTER JOIN mae_productos ON movinv_cab_YYYY.empresa = mae_productos.empresa AND "
       "movinv_det_YYYY.det_cod = mae_productos.art_codigo "
       "LEFT OUTER JOIN mae_prod_fam ON movinv_cab_YYYY.empresa = mae_prod_fam.empresa AND "
       "mae_productos.art_fam = mae_prod_fam.cod "
       "LEFT OUTER JOIN mae_prod_gru ON movinv_cab_YYYY.empresa = mae_prod_gru.empresa AND "
       "mae_productos.art_gru = mae_prod_gru.cod "
       "LEFT OUTER JOIN mae_prod_sub ON movinv_cab_YYYY.empresa = mae_prod_sub.empresa AND "
       "mae_productos.art_sub = mae_prod_sub.cod "
       "LEFT OUTER JOIN movinv_ven_YYYY ON movinv_det_YYYY.cab_id = movinv_ven_YYYY.cab_id AND "
       "movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id "
       "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo' AND "
       "movinv_cab_YYYY.cab_fec BETWEEN ? AND ? AND (mae_comprobantes.com_fac = TRUE OR "
       "mae_comprobantes.com_not = TRUE)";
  // The order of these conditions is a contract with the caller: company, first date, last date,
  // then family, group, subgroup, zone and seller. Moving one here means moving its value there.
  if (familia) s += " AND mae_productos.art_fam = ?";
  if (grupo) s += " AND mae_productos.art_gru = ?";
  if (subgrupo) s += " AND mae_productos.art_sub = ?";
  if (zona) s += " AND movinv_cab_YYYY.cab_zon = ?";
  if (vendedor) s += " AND movinv_cab_YYYY.cab_ven = ?";
  // The VAT code and rate are part of the key, so a product sold at two rates gives two rows and
  // prints two detail lines.
  s += " GROUP BY mae_productos.art_fam, mae_productos.art_gru, mae_productos.art_sub, "
       "movinv_det_YYYY.det_cod, movinv_det_YYYY.det_codiva, movinv_det_YYYY.det_poriva";
  // Sorting by name still adds the code after each name. Two families that share a name would
  // otherwise mix their rows, and the report, which only compares each row with the one before,
  // would repeat their headers and split their totals.
  return s + (porCodigo ? " ORDER BY mae_productos.art_fam, mae_productos.art_gru, "
                          "mae_productos.art_sub, movinv_det_YYYY.det_cod"
                        : " ORDER BY fam_nombre, mae_productos.art_fam, gru_nombre, "
                          "mae_productos.art_gru, sub_nombre, mae_productos.art_sub, art_nombre, "
                          "movinv_det_YYYY.det_cod");
}

namespace {

struct FilaRefIva {
  std::string fam, nomFam, gru, nomGru, sub, nomSub, cod, nom, codIva;
  Decimal cantidad, porIva, subtotal, descuento, iva, total;
};

// Codes are read at 20 positions because the report compares them with previous codes that start
// as 20 blanks. Figures are cut here to the decimals that are printed, so the sums add what the
// detail lines show and not finer values.
FilaRefIva leerFilaRefIva(const data::Recordset& rs) {
  FilaRefIva r;
  r.fam = columnaVentas(rs, "fam_cod").str(20);
  r.nomFam = columnaVentas(rs, "fam_nombre").str(100);
  r.gru = columnaVentas(rs, "gru_cod").str(20);
  r.nomGru = columnaVentas(rs, "gru_nombre").str(100);
  r.sub = columnaVentas(rs, "sub_cod").str(20);
  r.nomSub = columnaVentas(rs, "sub_nombre").str(100);
  r.cod = columnaVentas(rs, "det_cod").str(20);
  r.nom = columnaVentas(rs, "art_nombre").str(100);
  r.cantidad = columnaVentas(rs, "cantidad").decimal().truncate(3);
  r.codIva = columnaVentas(rs, "det_codiva").str(1);
  r.porIva = columnaVentas(rs, "det_poriva").decimal().truncate(2);
  r.subtotal = columnaVentas(rs, "subtotal").decimal().truncate(0);
  r.descuento = columnaVentas(rs, "descuento").decimal().truncate(0);
  r.iva = columnaVentas(rs, "iva").decimal().truncate(0);
  r.total = columnaVentas(rs, "total").decimal().truncate(0);
  return r;
}

// The running sums of one level: the quantity keeps two decimals, the
// amounts their 12 (the total 14) low-order digits; signed.
struct SumasRefIva {
  Decimal cantidad, subtotal, descuento, iva, total;
  // The quantity is cut at each addition, not at the end: two rows of 1.005 go 1.00 and then 2.005
  // cut to 2.00, not 2.01. Sums stay signed, so credit notes subtract even though the amounts
  // print without sign.
  void sumar(const FilaRefIva& r) {
    cantidad = ultimosDigitos((cantidad + r.cantidad).truncate(2), 12);
    subtotal = ultimosDigitos(subtotal + r.subtotal, 12);
    descuento = ultimosDigitos(descuento + r.descuento, 12);
    iva = ultimosDigitos(iva + r.iva, 12);
    total = catorceDigitos(total + r.total);
  }
};

std::string cantidadRefIva(const Decimal& v) {
  return records::formatMask(v, "---,---,---,--9.999");
}
// Fourteen digits, for subtotals and totals; the next mask has twelve, for discounts and VAT. Both
// take the absolute value first, as neither mask has a place for a sign.
std::string grandeSinSigno(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZ,ZZZ,ZZZ,ZZZ,ZZ9");
}
std::string pequenoSinSigno(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZZ,ZZ9");
}

// A level's total (or the grand total, `etiqueta` its label): the quantity
// with its sign, the amounts without it, as the detail lines print them.
RegistroInforme totalRefIva(const char* seccion, const std::string& etiqueta,
                            const SumasRefIva& s) {
  RegistroInforme r;
  r.agregar(seccion)
      .agregar(etiqueta)
      .agregar("|")
      .agregar(cantidadRefIva(s.cantidad))
      .agregar("|");
  r.agregar(grandeSinSigno(s.subtotal)).agregar("|");
  r.agregar(pequenoSinSigno(s.descuento)).agregar("|");
  r.agregar(pequenoSinSigno(s.iva)).agregar("|");
  r.agregar(grandeSinSigno(s.total)).agregar("|");
  return r;
}

}  // namespace

// Reads the panel and prepares the statement first, then writes the report inside the callback,
// whose result is the number of rows listed, zero when there are none. Rows must arrive sorted by
// family, group and subgroup, because a level is closed when its code changes.
bool reporteVenReferenciasIva(PanelInformes& f) {
  const std::string fam = enAncho(f.combo("CboFam").text(), 125);
  const std::string gru = enAncho(f.combo("CboGru").text(), 125);
  const std::string sub = enAncho(f.combo("CboSub").text(), 125);
  const std::string ven = enAncho(f.combo("CboVen").text(), 125);
  const std::string zon = enAncho(f.combo("CboZon").text(), 120);
  const PeriodoInforme periodo = leerPeriodo(f);
  std::vector<data::Value> valores{linkageEmpresa().codigo.value(), periodo.inicial,
                                   periodo.final_};
  // The same blank tests decide the values here and the flags below, which keeps both lists in
  // step. With only group and seller chosen, five values are bound: company, the two dates, group
  // and seller.
  if (!enBlanco(fam)) valores.emplace_back(codigoReferencia(fam, 20));
  if (!enBlanco(gru)) valores.emplace_back(codigoReferencia(gru, 20));
  if (!enBlanco(sub)) valores.emplace_back(codigoReferencia(sub, 20));
  if (!enBlanco(zon)) valores.emplace_back(codigoReferencia(zon, 5));
  // An entry that is not blank but carries no id still filters, by seller 0.
  if (!enBlanco(ven)) valores.emplace_back(vendedorDelPanel(ven));
  // The year goes in while the YYYY marks are still in upper case; lowering the text comes after.
  // Lowering reaches the literals too, so the state is compared as 'activo'.
  const std::string sentencia = enMinusculas(data::substituteYear(
      sentenciaReferenciasIva(!enBlanco(fam), !enBlanco(gru), !enBlanco(sub), !enBlanco(zon),
                              !enBlanco(ven), f.option("OptCodigo").value()),
      periodo.ano));
  const bool exporta = f.check("ChkExporta").value() != 0;
  const std::string descripcion = descripcionReferencia(zon, ven);
  return ejecutarInforme(
      f, informeTesoreria("OpenRS", "VENREFIVA"), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), sentencia, valores);
        if (rs.eof()) return 0;
        encabezadoReferencia(a, periodo, descripcion);
        // The previous codes and names: only the headers change them.
        std::string famAnt(20, ' '), gruAnt(20, ' '), subAnt(20, ' ');
        std::string nomFamAnt(100, ' '), nomGruAnt(100, ' '), nomSubAnt(100, ' ');
        SumasRefIva sSub, sGru, sFam, sRep;
        // The totals take the names kept from the last headers, not those of the current row: when
        // they are written, `r` already holds the next row, which may belong to another family.
        auto totSub = [&] { a.escribir(totalRefIva("|totsub|", nomSubAnt, sSub)); };
        auto totGru = [&] { a.escribir(totalRefIva("|totgru|", nomGruAnt, sGru)); };
        auto totFam = [&] { a.escribir(totalRefIva("|totfam|", nomFamAnt, sFam)); };
        // The first row is read ahead of the loop. Each pass prints the row in hand, fetches the
        // next one and compares it with the codes of the open headers to decide which totals to
        // close.
        FilaRefIva r = leerFilaRefIva(rs);
        std::size_t filas = 0;
        while (true) {
          ++filas;
          // An export has neither headers nor level totals, only the detail lines and the grand
          // total.
          if (!exporta) {
            if (famAnt != r.fam && !enBlanco(r.fam)) {
              a.escribir(RegistroInforme()
                             .agregar("|familia|")
                             .agregar(r.fam)
                             .agregar("|")
                             .agregar(r.nomFam)
                             .agregar("|"));
              famAnt = r.fam;
              nomFamAnt = r.nomFam;
              // Forgetting the inner codes forces new headers under the new family. If family A
              // ends in group 01 and family B starts with group 01, the group header and the reset
              // of its sums would otherwise be skipped.
              gruAnt = subAnt = std::string(20, ' ');
              sFam = {};
            }
            if (gruAnt != r.gru && !enBlanco(r.gru)) {
              a.escribir(RegistroInforme()
                             .agregar("|grupo|")
                             .agregar(r.gru)
                             .agregar("|")
                             .agregar(r.nomGru)
                             .agregar("|"));
              gruAnt = r.gru;
              nomGruAnt = r.nomGru;
              subAnt = std::string(20, ' ');
              // Sums go back to zero when a header opens, not when a total is written, so the
              // totals of the previous group must already be out by this point.
              sGru = {};
            }
            if (subAnt != r.sub && !enBlanco(r.sub)) {
              a.escribir(RegistroInforme()
                             .agregar("|subgrupo|")
                             .agregar(r.sub)
                             .agregar("|")
                             .agregar(r.nomSub)
                             .agregar("|"));
              subAnt = r.sub;
              nomSubAnt = r.nomSub;
              sSub = {};
            }
          }
          RegistroInforme d;
          d.agregar("|detalle|").agregar(r.cod).agregar("|").agregar(r.nom, 40).agregar("|");
          d.agregar(cantidadRefIva(r.cantidad)).agregar("|").agregar(r.codIva).agregar("|");
          d.agregar(records::formatMask(r.porIva.abs(), "Z9.99")).agregar("|");
          d.agregar(grandeSinSigno(r.subtotal)).agregar("|");
          d.agregar(pequenoSinSigno(r.descuento)).agregar("|");
          d.agregar(pequenoSinSigno(r.iva)).agregar("|");
          d.agregar(grandeSinSigno(r.total)).agregar("|");
          a.escribir(d);
          // Each row goes into all four levels at once; the report's own sums are never reset and
          // feed the closing record.
          for (SumasRefIva* s : {&sFam, &sGru, &sSub, &sRep}) s->sumar(r);
          // Set before advancing, so it already names this step if moving to the next row fails.
          camposInformes().metodoError = "NoveNext";
          common::filaSiguiente(rs);
          if (rs.eof()) break;
          r = leerFilaRefIva(rs);
          if (exporta) continue;
          // A change at one level also closes the levels inside it, innermost first. Going from
          // family A, group 1 to family A, group 2 writes the subgroup and group totals but leaves
          // the family open. A blank code counts as a change, even after another blank one.
          if (r.fam != famAnt || enBlanco(r.fam)) {
            totSub();
            totGru();
            totFam();
          } else if (r.gru != gruAnt || enBlanco(r.gru)) {
            totSub();
            totGru();
          } else if (r.sub != subAnt || enBlanco(r.sub)) {
            totSub();
          }
        }
        // The loop ends before comparing the last row with a following one, so its three open
        // levels are closed here.
        if (!exporta) {
          totSub();
          totGru();
          totFam();
        }
        // The grand total shares the record mark of the family totals; only its label tells them
        // apart. It is written in exports as well.
        a.escribir(totalRefIva("|totfam|", "TOTAL GENERAL DEL INFORME", sRep));
        return filas;
      });
}

// --- By reference, from sp_reporte_venutilcod -----------------------------------------

namespace {

// An export has room for three more integer digits. Both masks print two decimals and keep the
// sign.
std::string cantidadReferencia(const Decimal& v, bool exporta) {
  return records::formatMask(v, exporta ? "---,---,---,---,--9.99" : "---,---,---,--9.99");
}
// Has no place for a sign; its values come from unitarioReferencia, which are already absolute.
std::string unitarioImpreso(const Decimal& v) {
  return records::formatMask(v, "ZZZ,ZZZ,ZZZ,ZZ9.99");
}
std::string montoReferencia(const Decimal& v) {
  return records::formatMask(v, "--,---,---,---,--9.99");
}

// The routine's filter, a text it reads and never runs: the customers'
// condition, then the voucher type's when the list's text is not blank (its
// five characters, a quote or backslash escaped), and the two positions the
// text ends with; two blanks when neither.
std::string filtroReferencia(const std::string& condicion, const std::string& tipoCom) {
  // Without a voucher type the customers' condition passes through with one blank added. With type
  // FAC01 and no customers the text is " and cab_tip = 'fac01'" plus trailing blanks; a code such
  // as A'B01 goes in as a''b01, so its quote does not end the literal.
  if (enBlanco(tipoCom)) return condicion.empty() ? std::string(2, ' ') : condicion + ' ';
  std::string codigo;
  for (const char c : enMinusculas(enAncho(tipoCom, 5))) {
    if (c == '\'' || c == '\\') codigo += c;  // doubled: escaped for the quotes
    codigo += c;
  }
  return condicion + " and cab_tip = '" + codigo + "'   ";
}

// `margen`: the margin report (VENUTILREF), else the sales by reference
// (VENREFERENCIA) with its voucher type.
bool reportePorReferencia(PanelInformes& f, bool margen) {
  // The level ignores sign and decimals, keeps its last two digits and stops at 4: -3.7 gives 3,
  // 250 gives 50 and then 4, while 300 gives 0.
  std::int64_t nivel = f.text("TxtNivel").value().abs().truncate(0).toInt64() % 100;
  if (nivel > 4) nivel = 4;
  // The margin report never reads the voucher type; the empty text makes the filter hold the
  // customers' condition alone.
  const std::string tipoCom = margen ? std::string() : enAncho(f.combo("CboTipoCom").text(), 250);
  const std::string suc = codigoReferencia(enAncho(f.combo("CboSuc").text(), 125), 5);
  const std::string fam = codigoReferencia(enAncho(f.combo("CboFam").text(), 125), 20);
  const std::string gru = codigoReferencia(enAncho(f.combo("CboGru").text(), 125), 20);
  const std::string sub = codigoReferencia(enAncho(f.combo("CboSub").text(), 125), 20);
  const std::string ven = enAncho(f.combo("CboVen").text(), 125);
  const std::string zon = enAncho(f.combo("CboZon").text(), 120);
  const std::string filtro = filtroReferencia(
      clientesDelPanel(f.text("TxtTer").text(), "cab_nit", std::string_view::npos), tipoCom);
  const PeriodoInforme periodo = leerPeriodo(f);
  // Twelve values for the twelve placeholders of the call, matched by position. Unlike the VAT
  // report, filters left blank are still sent, so the list has the same length whatever is chosen.
  const std::vector<data::Value> valores{
      linkageEmpresa().codigo.value(),
      periodo.inicial,
      periodo.final_,
      suc,
      fam,
      gru,
      sub,
      vendedorDelPanel(ven),
      codigoReferencia(zon, 5),
      filtro,
      nivel,
      std::string(f.option("OptCodigo").value() ? "codigo" : "nombre")};
  const bool exporta = f.check("ChkExporta").value() != 0;
  const char* plantilla = margen ? (exporta ? "VENUTILREFE" : "VENUTILREF")
                                 : (exporta ? "VENREFERENCIAE" : "VENREFERENCIA");
  const std::string descripcion = descripcionReferencia(zon, ven);
  // Names print at full width in an export and at 40 positions in the printable format.
  const std::size_t nombre = exporta ? 100 : 40;
  return ejecutarInforme(
      f, informeTesoreria("OpenRS", plantilla), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(),
                           "call sp_reporte_venutilcod(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           valores);
        if (rs.eof()) return 0;
        encabezadoReferencia(a, periodo, descripcion);
        Decimal totCantidad, totCosto, totValor;
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const std::string niv = columnaVentas(rs, "tmp_niv").str(1);
          RegistroInforme r;
          r.agregar("|N").agregar(niv).agregar("|");
          // Every row carries the four pairs of code and name, whatever its level; the digit after
          // N tells which section it belongs to.
          for (const auto& [codigo, nom] :
               {std::pair{"tmp_fam", "tmp_nomfam"}, std::pair{"tmp_gru", "tmp_nomgru"},
                std::pair{"tmp_sub", "tmp_nomsub"}, std::pair{"tmp_cod", "tmp_nom"}}) {
            r.agregar(columnaVentas(rs, codigo).str(20)).agregar("|");
            r.agregar(columnaVentas(rs, nom).str(100), nombre).agregar("|");
          }
          // Three decimals as received; printed, the third is cut.
          const Decimal cantidad = columnaVentas(rs, "tmp_cantidad").decimal().truncate(3);
          const Decimal costo = catorceDigitos(columnaVentas(rs, "tmp_costo").decimal());
          const Decimal valor = catorceDigitos(columnaVentas(rs, "tmp_valor").decimal());
          r.agregar(cantidadReferencia(cantidad, exporta)).agregar("|");
          // Unit figures are worked out from the cost and value as already cut to fourteen digits.
          // A cost of 1000 and a value of 1500 for 3 units print 333.33 and 500.00; a negative
          // cost keeps its sign in its own column but not in the unit one.
          r.agregar(unitarioImpreso(unitarioReferencia(costo, cantidad))).agregar("|");
          r.agregar(montoReferencia(costo)).agregar("|");
          r.agregar(unitarioImpreso(unitarioReferencia(valor, cantidad))).agregar("|");
          r.agregar(montoReferencia(valor)).agregar("|");
          if (margen) {
            r.agregar(records::formatMask(columnaVentas(rs, "tmp_utilidad").decimal(),
                                          "--,---,---,--9.99"))
                .agregar("|");
            r.agregar(records::formatMask(columnaVentas(rs, "tmp_margen").decimal(), "--9.99"))
                .agregar("|");
          }
          a.escribir(r);
          // The family rows make up the totals, in the printable format only.
          if (!exporta && niv == "1") {
            totCantidad = ultimosDigitos((totCantidad + cantidad).truncate(2), 12);
            totCosto = catorceDigitos(totCosto + costo);
            totValor = catorceDigitos(totValor + valor);
          }
          camposInformes().metodoError = "NoveNext";
          common::filaSiguiente(rs);
        }
        RegistroInforme t;
        // The closing quantity uses the narrower mask in both formats, unlike the quantities of
        // the rows.
        t.agregar("|totgen|TOTAL DEL INFORME |")
            .agregar(cantidadReferencia(totCantidad, false))
            .agregar("|")
            .agregar(montoReferencia(totCosto))
            .agregar("|")
            .agregar(montoReferencia(totValor))
            .agregar("|");
        a.escribir(t);
        return filas;
      });
}

}  // namespace

// The flag set here is what the two entry points below test to choose the point of sale version.
FormaReferencia formaReferenciaPuntoDeVenta() { return FormaReferencia{true}; }

// Margin and plain sales share one routine in each form; the boolean passed on selects the margin
// columns and template here, and the sales with their voucher type in the next function.
bool reporteVenMargenRef(PanelInformes& f, const FormaReferencia& forma) {
  return forma.puntoDeVenta ? reporteReferenciaPuntoDeVenta(f, true)
                            : reportePorReferencia(f, true);
}
bool reporteVenReferencia(PanelInformes& f, const FormaReferencia& forma) {
  return forma.puntoDeVenta ? reporteReferenciaPuntoDeVenta(f, false)
                            : reportePorReferencia(f, false);
}

}  // namespace teskal::reporting
