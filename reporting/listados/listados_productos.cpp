// The product listings: the products under their family, group and subgroup
// headings, the price list (six lists or one, grouped, filtered or flat),
// the manufactured products and kits with their components, the accounts
// each product takes from its classification, and the quantity price ranges.
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/formato_informe.h"
#include "reporting/listados/listados.h"

namespace teskal::reporting {
namespace {

// Any nonzero value of the check box counts as an export. The listings that ask for it drop or
// reduce their headings and sort by product alone; reporteMaeProductos never asks and prints its
// headings regardless.
bool exporta(PanelInformes& f) { return f.check("ChkExporta").value() != 0; }

// The classification columns of a row, under the names the statement gives.
Clasificacion clasificacion(const data::Recordset& rs, const char* fam, const char* gru,
                            const char* sub) {
  // Only the code columns go by the caller's names; the three names are read from fam_nom, gru_nom
  // and sub_nom, so a statement whose rows come here must use those aliases. The codes are taken
  // at 20 characters, the width of the blanks that Cortes starts from and compares with.
  Clasificacion c;
  c.fam = textoListado(rs, fam, 20);
  c.famNom = textoListado(rs, "fam_nom", 100);
  c.gru = textoListado(rs, gru, 20);
  c.gruNom = textoListado(rs, "gru_nom", 100);
  c.sub = textoListado(rs, sub, 20);
  c.subNom = textoListado(rs, "sub_nom", 100);
  return c;
}

// The product's columns the price list and the ranges print alike.
struct ProductoPrecio {
  // The texts are held at the widths productoPrecio reads them with, and porIva stays a number
  // until agregarProducto formats it. The price list and the ranges share this so that both print
  // the same seven columns in the same order.
  std::string codigo, nombre, presentacion, iva, nomIva;
  Decimal porIva;
  bool incluyeIva = false;
};
ProductoPrecio productoPrecio(const data::Recordset& rs) {
  ProductoPrecio p;
  p.codigo = textoListado(rs, "art_codigo", 20);
  p.nombre = textoListado(rs, "art_nombre", 100);
  p.presentacion = textoListado(rs, "art_presentacion", 20);
  p.iva = textoListado(rs, "art_iva", 2);
  p.nomIva = textoListado(rs, "nom_iva", 20);
  p.porIva = numeroListado(rs, "por_iva");
  // Only an exact 1 marks the price as including the tax; another number prints as a blank instead
  // of "I".
  p.incluyeIva = numeroListado(rs, "art_inc_iva") == Decimal(1);
  return p;
}
// Appends seven fields with the marker after each, the last one included, so the caller goes
// straight on with its next field. The section name and its opening marker must already be in the
// record, and the same record is returned for chaining.
RegistroInforme& agregarProducto(RegistroInforme& r, const ProductoPrecio& p,
                                 std::string_view m = "|") {
  return r.agregar(p.codigo)
      .agregar(m)
      .agregar(p.nombre)
      .agregar(m)
      .agregar(p.presentacion)
      .agregar(m)
      .agregar(p.iva)
      .agregar(m)
      .agregar(p.nomIva)
      .agregar(m)
      .agregar(tasaIva(p.porIva))
      .agregar(m)
      .agregar(p.incluyeIva ? "I" : " ")
      .agregar(m);
}

// Goes right after the tables of a FROM that holds mae_productos, and ends inside the WHERE:
// whatever follows must begin with "and" or be an ORDER BY. Its one placeholder is the company,
// which therefore has to be the first bound value. The outer joins keep a product whose tax or
// classification has no master.
const char* kJoinsPrecios =
    "LEFT OUTER JOIN mae_iva ON mae_productos.empresa = mae_iva.empresa AND "
    "mae_productos.art_iva = mae_iva.cod "
    "LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = mae_prod_fam.empresa AND "
    "mae_productos.art_fam = mae_prod_fam.cod "
    "LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa AND "
    "mae_productos.art_gru = mae_prod_gru.cod "
    "LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa AND "
    "mae_productos.art_sub = mae_prod_sub.cod "
    "WHERE mae_productos.empresa = ? ";

// Completa heads by all three levels, unless the listing is exported flat; the others head by
// their own level alone and decide the order of the rows as well.
enum class Agrupacion { Completa, Familias, Grupos, Subgrupos };

// The company record of the product listings, with the marker of the tree's
// form, and the tax id record where the form has it.
std::vector<RegistroInforme> cabezaProductos(const FormaListado& forma) {
  // The order of the records matters: where the form has the tax id, that record comes last, and
  // reporteMaePrecios appends the chosen price list to the last record.
  const std::string m = forma.marcaProductos;
  std::vector<RegistroInforme> cabeza{
      RegistroInforme().agregar(m + "EMPRESA" + m).agregar(nombreEmpresaInforme()).agregar(m)};
  if (forma.conNit) cabeza.push_back(registroNit());
  return cabeza;
}

}  // namespace

std::string sentenciaPrecios(const FormaListado& forma, const std::string& filtro,
                             const std::string& orden) {
  // A classification without its master is named "sin" in the main program's
  // price list, left blank at the point of sale's.
  const std::string sinNombre = forma.listaConClases ? "'sin'" : "''";
  // The caller's filter lands after the company's placeholder, so its values must follow the
  // company in the bound list. Both filtro and orden are joined in as they are, so filtro has to
  // open with " and" and orden with " ORDER BY". The fam_nom, gru_nom and sub_nom aliases serve
  // the sorting by name as well as the headings.
  return "SELECT mae_productos.art_codigo, mae_productos.art_nombre, mae_productos.art_fam, "
         "mae_productos.art_gru, mae_productos.art_sub, "
         "mae_productos.art_presentacion, mae_productos.art_pre_vta1, "
         "mae_productos.art_pre_vta2, mae_productos.art_pre_vta3, mae_productos.art_pre_vta4, "
         "mae_productos.art_pre_vta5, mae_productos.art_pre_vta6, mae_productos.art_inc_iva, "
         "mae_productos.art_iva, IFNULL(mae_iva.nombre,'') as nom_iva, "
         "IFNULL(mae_iva.por,0) as por_iva, ifnull(mae_prod_fam.nombre," +
         sinNombre + ") AS fam_nom, ifnull(mae_prod_gru.nombre," + sinNombre +
         ") AS gru_nom, ifnull(mae_prod_sub.nombre," + sinNombre +
         ") AS sub_nom FROM mae_productos " + kJoinsPrecios +
         (forma.sinDescontinuados ? "and art_descontinuado = 0 " : "") + filtro + orden;
}

bool reporteMaePrecios(PanelInformes& f, const FormaListado& forma) {
  // The point of sale's price list reads no price list of CboZon (its zones there).
  const std::string lista =
      forma.listaConClases ? enAncho(f.combo("CboZon").text(), 10) : std::string(10, ' ');
  // Kept as a changeable copy, because an "Agrupar ..." entry is turned into an empty choice below
  // before the filter is built.
  EleccionesClasificacion clases = eleccionesClasificacion(f);
  // The main program's "Agrupar ..." heads by that level only and filters
  // nothing; a later list wins. The point of sale's lists hold codes only,
  // so a code that begins so filters like any other.
  Agrupacion modo = Agrupacion::Completa;
  // With "Agrupar" chosen for both family and subgroup, the loop ends with Subgrupos, yet both
  // entries have been marked empty, so neither one narrows the listing.
  for (auto [e, m] : {std::pair{&clases.fam, Agrupacion::Familias},
                      {&clases.gru, Agrupacion::Grupos},
                      {&clases.sub, Agrupacion::Subgrupos}})
    if (forma.agruparPorEntrada && e->texto.compare(0, 7, "Agrupar") == 0) {
      modo = m;
      // This has to happen before filtroClasificacion runs; otherwise the "Agrupar ..." text would
      // be taken for a classification code.
      e->vacio = true;
    }
  std::string filtro;
  // The company answers the placeholder in kJoinsPrecios, and the filter's values are added behind
  // it in the order their conditions appear in the statement.
  std::vector<data::Value> valores{empresaListado()};
  filtroClasificacion(filtro, valores, clases, "", forma.enMinusculas);
  // "Lista 1" to "Lista 6": that list's price only, products priced in it.
  int unaLista = 0;
  // Both sides are brought to ten characters, so the comparison is on the whole text. A text
  // outside the six leaves unaLista at 0, which prints all six prices, as does the blank list of
  // the point of sale.
  for (int i = 1; i <= 6; ++i)
    if (lista == enAncho("Lista " + std::to_string(i), 10)) unaLista = i;
  // "Lista 3" adds " and art_pre_vta3 > 0", so products with no price in that list drop out. The
  // column number comes from the loop and not from the text on the panel.
  if (unaLista) filtro += " and art_pre_vta" + std::to_string(unaLista) + " > 0";
  const bool cod = porCodigoListado(f);
  // Only the Completa mode looks at this. A listing grouped by one level keeps that level's order
  // and headings even when exported.
  const bool plano = exporta(f);
  std::string orden;
  // Cortes compares a row only with the last heading written, so rows of one heading must arrive
  // together. The sort keys here therefore have to match the levels passed to cortes.escribir
  // further down; sorting by another key would repeat headings.
  switch (modo) {
    case Agrupacion::Completa:
      orden = plano ? (cod ? " ORDER BY art_codigo" : " ORDER BY art_nombre")
                    : (cod ? " ORDER BY art_fam, art_gru, art_sub, art_codigo"
                           : " ORDER BY fam_nom, gru_nom, sub_nom, art_nombre");
      break;
    case Agrupacion::Familias:
      orden = cod ? " ORDER BY art_fam, art_codigo" : " ORDER BY fam_nom, art_nombre";
      break;
    case Agrupacion::Grupos:
      orden = cod ? " ORDER BY art_gru, art_codigo" : " ORDER BY gru_nom, art_nombre";
      break;
    case Agrupacion::Subgrupos:
      orden = cod ? " ORDER BY art_sub, art_codigo" : " ORDER BY sub_nom, art_nombre";
      break;
  }
  const std::string sql = sentenciaPrecios(forma, filtro, orden);
  // The whole statement is lowered once the filter and the order are in it. The values travel
  // apart in valores, so this step does not change them.
  const std::string texto = forma.enMinusculas ? common::enMinusculas(sql) : sql;
  const std::string m = forma.marcaProductos;
  std::vector<RegistroInforme> cabeza = cabezaProductos(forma);
  // cabeza.back() is the tax id record here, because cabezaProductos adds it last under this same
  // condition.
  if (forma.conNit) cabeza.back().agregar(lista).agregar("|");
  // One object serves all the rows, since it remembers the last codes headed. Made inside the row
  // function it would start from blanks again and head the same family on row after row.
  Cortes cortes(m);
  // The report name depends on whether any list text was chosen, not on unaLista: a text that is
  // not one of the six still selects MAEPRECIOSL, with six prices in the detail.
  return correrListado(
      f, informeListado(enBlanco(lista) ? "MAEPRECIOS" : "MAEPRECIOSL", forma),
      SentenciaListado{texto, valores}, cabeza, [&](ArchivoInforme& a, const data::Recordset& rs) {
        const Clasificacion c = clasificacion(rs, "art_fam", "art_gru", "art_sub");
        const ProductoPrecio p = productoPrecio(rs);
        Decimal precios[6];
        for (int i = 0; i < 6; ++i) {
          const std::string col = "art_pre_vta" + std::to_string(i + 1);
          precios[i] = numeroListado(rs, col.c_str());
        }
        // In Completa the three levels are headed together, or none of them in a flat export. In
        // the other modes just the chosen level is.
        const bool completa = modo == Agrupacion::Completa && !plano;
        // The last argument lets a blank code have a heading when grouping by one level, so
        // products without that classification do not appear under the previous one. Blank codes
        // that come first still get none, because Cortes starts from blanks and sees no change.
        cortes.escribir(a, c, completa || modo == Agrupacion::Familias,
                        completa || modo == Agrupacion::Grupos,
                        completa || modo == Agrupacion::Subgrupos, modo != Agrupacion::Completa);
        RegistroInforme r;
        agregarProducto(r.agregar(m + "detalle" + m), p, m);
        // The record has six price columns in either case. With "Lista 3", precios[2] goes into
        // the first column and the other five hold 15 blanks, so the fields after the prices keep
        // their place.
        for (int i = 0; i < 6; ++i) {
          if (unaLista)
            r.agregar(i == 0 ? montoEntero(precios[unaLista - 1]) : std::string(15, ' '));
          else
            r.agregar(montoEntero(precios[i]));
          r.agregar(m);
        }
        // These names end in a fixed "|", whatever marker the form uses for the fields before
        // them.
        if (forma.listaConClases)
          r.agregar(c.famNom).agregar("|").agregar(c.gruNom).agregar("|").agregar(c.subNom).agregar(
              "|");
        a.escribir(r);
      });
}

bool reporteMaeProductos(PanelInformes& f, const FormaListado& forma) {
  // The classification choices of the panel are not read here: the only condition is the company,
  // and the only choice is the order. Both orders go from family to subgroup before the product,
  // as the three heading levels need.
  const std::string sql = std::string("SELECT * FROM varticulos_vet WHERE empresa = ?") +
                          (porCodigoListado(f) ? " ORDER BY art_fam, art_gru, art_sub, art_codigo"
                                               : " ORDER BY fam_nom, gru_nom, sub_nom, art_nombre");
  const std::string m = forma.marcaProductos;
  Cortes cortes(m);
  return correrListado(
      f, informeListado("MAEPROD1", forma),
      SentenciaListado{forma.enMinusculas ? common::enMinusculas(sql) : sql,
                       std::vector<data::Value>{empresaListado()}},
      cabezaProductos(forma), [&](ArchivoInforme& a, const data::Recordset& rs) {
        const Clasificacion c = clasificacion(rs, "art_fam", "art_gru", "art_sub");
        const std::string codigo = textoListado(rs, "art_codigo", 20);
        const std::string nombre = textoListado(rs, "art_nombre", 100);
        const std::string presentacion = textoListado(rs, "art_presentacion", 20);
        // The three control columns are printed as one digit each through the mask "9".
        const std::string controlex = records::formatMask(numeroListado(rs, "art_controlex"), "9");
        const std::string serie = records::formatMask(numeroListado(rs, "art_serie"), "9");
        const std::string lote = records::formatMask(numeroListado(rs, "art_lote"), "9");
        const Decimal minimo = numeroListado(rs, "art_can_min");
        const Decimal maximo = numeroListado(rs, "art_can_max");
        const Decimal costo = numeroListado(rs, "art_costo");
        const std::string iva = textoListado(rs, "art_iva", 2);
        const std::string nomIva = textoListado(rs, "nom_iva", 20);
        const Decimal porIva = numeroListado(rs, "por_iva");
        cortes.escribir(a, c, true, true, true);
        // The minimum and maximum lose their sign and their decimals, cut and not rounded: 12.9
        // prints as 12 and -3.5 as 3. The cost also loses its sign but keeps two decimals, so
        // -1234.5 prints as 1,234.50.
        a.escribir(RegistroInforme()
                       .agregar(m + "detalle" + m)
                       .agregar(codigo)
                       .agregar(m)
                       .agregar(nombre)
                       .agregar(m)
                       .agregar(presentacion)
                       .agregar(m)
                       .agregar(controlex)
                       .agregar(m)
                       .agregar(serie)
                       .agregar(m)
                       .agregar(lote)
                       .agregar(m)
                       .agregar(records::formatMask(minimo.abs().truncate(0), "ZZZ,ZZZ,ZZ9"))
                       .agregar(m)
                       .agregar(records::formatMask(maximo.abs().truncate(0), "ZZZ,ZZZ,ZZ9"))
                       .agregar(m)
                       .agregar(records::formatMask(costo.abs(), "ZZZ,ZZZ,ZZZ,ZZ9.99"))
                       .agregar(m)
                       .agregar(iva)
                       .agregar(m)
                       .agregar(nomIva)
                       .agregar(m)
                       .agregar(tasaIva(porIva))
                       .agregar(m));
      });
}

bool reporteMaeProductosFab(PanelInformes& f, const FormaListado& forma) {
  const EleccionesClasificacion clases = eleccionesClasificacion(f);
  const bool cod = porCodigoListado(f);
  const bool plano = exporta(f);
  // Gives one row per product and component. The outer join to mae_productos_mp keeps a product
  // without components, as a single row with blank component texts and quantity 0. mae_productos
  // is joined a second time, as mae_productos_1, to find the component's own name and unit.
  std::string sql =
      "SELECT mae_productos.art_fam as fam_cod, ifnull(mae_prod_fam.nombre,'') as fam_nom, "
      "mae_productos.art_gru as  gru_cod, "
      "ifnull(mae_prod_gru.nombre,'') as gru_nom, mae_productos.art_sub as sub_cod, "
      "ifnull(mae_prod_sub.nombre,'') as sub_nom, "
      "mae_productos.art_codigo as art_cod, mae_productos.art_nombre as art_nom, "
      "mae_productos.art_presentacion as art_uni, "
      "ifnull(mae_productos_mp.mp_codigo_mp,'') as mp_cod, "
      "ifnull(mae_productos_1.art_nombre,'') as mp_nom, "
      "ifnull(mae_productos_mp.mp_cantidad,0) as mp_can, "
      "ifnull(mae_productos_1.art_presentacion,'') as mp_uni "
      "FROM mae_productos LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = "
      "mae_prod_fam.empresa AND mae_productos.art_fam = mae_prod_fam.cod "
      "LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa AND "
      "mae_productos.art_gru = mae_prod_gru.cod "
      "LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa AND "
      "mae_productos.art_sub = mae_prod_sub.cod "
      "LEFT OUTER JOIN mae_productos_mp ON mae_productos_mp.empresa = mae_productos.empresa AND "
      "mae_productos_mp.mp_codigo = mae_productos.art_codigo "
      "LEFT OUTER JOIN mae_productos mae_productos_1 ON mae_productos_mp.empresa = "
      "mae_productos_1.empresa "
      "AND mae_productos_mp.mp_codigo_mp = mae_productos_1.art_codigo "
      "WHERE mae_productos.empresa = ? AND (mae_productos.art_tipoprod = 'PF' OR "
      "mae_productos.art_tipoprod = 'FP'";
  // Closes the parenthesis opened before the product types. Without it the company condition would
  // bind only to the first type, and the OR would let in products of other companies.
  sql += forma.conKits ? " or mae_productos.art_tipoprod = 'KT') " : ") ";
  std::vector<data::Value> valores{empresaListado()};
  // The qualifier is needed because mae_productos appears twice in this statement, and a bare
  // art_fam could belong to the product or to the component.
  filtroClasificacion(sql, valores, clases, "mae_productos.", forma.enMinusculas);
  // By name two products of one name may interleave their components.
  sql += plano ? (cod ? " ORDER BY art_cod, mp_cod" : " ORDER BY art_nom, mp_nom")
               : (cod ? " ORDER BY fam_cod, gru_cod, sub_cod, art_cod, mp_cod"
                      : " ORDER BY fam_nom, gru_nom, sub_nom, art_nom, mp_nom");
  const std::string m = forma.marcaProductos;
  Cortes cortes(m);
  std::string anterior(20, ' ');  // the last product written: blank before the first
  return correrListado(
      f, informeListado("MAEPRODFAB", forma),
      SentenciaListado{forma.enMinusculas ? common::enMinusculas(sql) : sql, valores},
      cabezaProductos(forma), [&](ArchivoInforme& a, const data::Recordset& rs) {
        // This statement names its codes fam_cod, gru_cod and sub_cod, unlike the other listings,
        // so those aliases are passed.
        const Clasificacion c = clasificacion(rs, "fam_cod", "gru_cod", "sub_cod");
        const std::string codigo = textoListado(rs, "art_cod", 20);
        const std::string nombre = textoListado(rs, "art_nom", 100);
        const std::string unidad = textoListado(rs, "art_uni", 20);
        const std::string mpCodigo = textoListado(rs, "mp_cod", 20);
        const std::string mpNombre = textoListado(rs, "mp_nom", 50);
        const Decimal mpCantidad = numeroListado(rs, "mp_can");
        const std::string mpUnidad = textoListado(rs, "mp_uni", 20);
        // Headings come before the product record, so that a new family opens above its first
        // product. A flat export is not sorted by classification and would repeat them.
        if (!exporta(f)) cortes.escribir(a, c, true, true, true);
        // The product record is written when the code changes, so a product with components X and
        // Y gives one "producto" record and then two "componente" records. It relies on the rows
        // of one product being adjacent.
        if (codigo != anterior) {
          a.escribir(RegistroInforme()
                         .agregar(m + "producto" + m)
                         .agregar(codigo)
                         .agregar(m)
                         .agregar(nombre)
                         .agregar(m)
                         .agregar(unidad)
                         .agregar(m));
          anterior = codigo;
        }
        // Written for every row, so a product without components still gets one such record, with
        // blank texts and a quantity of 0.0000.
        a.escribir(RegistroInforme()
                       .agregar(m + "componente" + m)
                       .agregar(mpCodigo)
                       .agregar(m)
                       .agregar(mpNombre)
                       .agregar(m)
                       .agregar(records::formatMask(mpCantidad.abs(), "ZZZ,ZZZ,ZZZ,ZZ9.9999"))
                       .agregar(m)
                       .agregar(mpUnidad)
                       .agregar(m));
      });
}

namespace {

// The accounts of the products' classification: the column each is read
// from and the marker a product without a supplying level shows.
struct CuentaClasificacion {
  // alias names the column in the result, and columna the field read from the subgroup, group and
  // family masters. They differ for the last three accounts, which are kept in the
  // adjustment-named puc_aji_ fields.
  const char* alias;
  const char* columna;
  const char* marca;
};
// The position in this table fixes the position in the printed records: accounts are selected,
// read and written in this order, so moving an entry shifts the columns of the report.
constexpr CuentaClasificacion kCuentas[] = {
    {"puc_ingreso", "puc_ingreso", "No Ingr"},
    {"puc_vdev", "puc_vdev", "No Vdev"},
    {"puc_vdes", "puc_vdes", "No Vdes"},
    {"puc_inv", "puc_inv", "No Inv"},
    {"puc_cos", "puc_cos", "No Cos"},
    {"puc_ant_renta", "puc_ant_renta", "No Ant Rta"},
    {"puc_ant_iva", "puc_ant_iva", "No Ant Iva"},
    {"puc_ant_ica", "puc_ant_ica", "No Ant Ica"},
    {"puc_compra", "puc_compra", "No Cpra"},
    {"puc_cdev", "puc_cdev", "No cdev"},
    {"puc_cdes", "puc_cdes", "No cdes"},
    {"puc_ret_renta", "puc_ret_renta", "No RF Rta"},
    {"puc_ret_iva", "puc_ret_iva", "No RF Iva"},
    {"puc_ret_iva_rs", "puc_ret_iva_rs", "No RF Iva RS"},
    {"puc_ret_ica", "puc_ret_ica", "No RF Ica"},
    {"puc_inv_mp", "puc_aji_deb", "No mp"},
    {"puc_inv_pp", "puc_aji_cre", "No pp"},
    {"puc_inv_pt", "puc_aji_cos", "No pt"},
};
// The first 15 of the 18 accounts go into "detalle" and the other three into "produ". An account
// added to the detail must be placed before that point and this number raised with it.
constexpr std::size_t kCuentasDetalle = 15;

}  // namespace

bool reporteMaeProdPuc(PanelInformes& f) {
  const EleccionesClasificacion clases = eleccionesClasificacion(f);
  const bool cod = porCodigoListado(f);
  const bool plano = exporta(f);
  // The subgroup, the group or the family with contab 1, in that order,
  // supplies every account of its products (an empty one included).
  std::string sql =
      "SELECT mae_productos.art_codigo,mae_productos.art_nombre,mae_productos.art_tipoprod,"
      "mae_productos.art_fam,mae_productos.art_gru,mae_productos.art_sub,"
      "mae_prod_fam.nombre as fam_nom,mae_prod_gru.nombre as gru_nom,mae_prod_sub.nombre as "
      "sub_nom,"
      "IF(mae_prod_sub.contab=1,'Sub',IF(mae_prod_gru.contab=1,'Gru',IF(mae_prod_fam.contab=1,"
      "'Fam','NO'))) AS pol_contab,";
  // Builds one nested IF per account, testing the levels in the same order as pol_contab so that
  // the level printed is the one that supplied the accounts. If the subgroup's contab is 0 and the
  // group's is 1, puc_inv comes from the group. A missing master gives a null contab, which fails
  // the test and passes on to the next level. The last column takes a space instead of a comma
  // because FROM follows.
  for (std::size_t i = 0; i < std::size(kCuentas); ++i) {
    const CuentaClasificacion& k = kCuentas[i];
    const std::string col = k.columna;
    sql += "IF(mae_prod_sub.contab=1,mae_prod_sub." + col +
           ",IF(mae_prod_gru.contab=1,mae_prod_gru." + col +
           ",IF(mae_prod_fam.contab=1,mae_prod_fam." + col + ",'" + k.marca + "'))) AS " + k.alias +
           (i + 1 < std::size(kCuentas) ? "," : " ");
  }
  sql +=
      "FROM mae_productos LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = "
      "mae_prod_fam.empresa AND mae_productos.art_fam = mae_prod_fam.cod "
      "LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa AND "
      "mae_productos.art_gru = mae_prod_gru.cod "
      "LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa AND "
      "mae_productos.art_sub = mae_prod_sub.cod "
      "WHERE mae_productos.empresa = ?";
  std::vector<data::Value> valores{empresaListado()};
  filtroClasificacion(sql, valores, clases);
  sql += plano ? (cod ? " ORDER BY art_codigo" : " ORDER BY art_nombre, art_codigo")
               : (cod ? " ORDER BY art_fam, art_gru, art_sub, art_codigo"
                      : " ORDER BY fam_nom, gru_nom, sub_nom, art_nombre, art_codigo");
  Cortes cortes;
  return correrListado(
      f, informeListado("MAEPRODPUC"), SentenciaListado{common::enMinusculas(sql), valores},
      {registroEmpresaListado(false), registroNit()},
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const Clasificacion c = clasificacion(rs, "art_fam", "art_gru", "art_sub");
        const std::string codigo = textoListado(rs, "art_codigo", 20);
        const std::string nombre = textoListado(rs, "art_nombre", 100);
        const std::string tipo = textoListado(rs, "art_tipoprod", 2);
        const std::string nivel = textoListado(rs, "pol_contab", 3);
        std::vector<std::string> cuentas;
        // Read by alias and in table order, so an index in cuentas is the same index in kCuentas;
        // the split at kCuentasDetalle depends on it.
        for (const CuentaClasificacion& k : kCuentas)
          cuentas.push_back(textoListado(rs, k.alias, 20));
        if (!exporta(f)) cortes.escribir(a, c, true, true, true);
        RegistroInforme r;
        r.agregar("|detalle|").agregar(codigo).agregar("|").agregar(nombre).agregar("|");
        r.agregar(nivel).agregar("|");
        for (std::size_t i = 0; i < kCuentasDetalle; ++i) r.agregar(cuentas[i]).agregar("|");
        a.escribir(r);
        // Only products of these three types get the second record, with the last three accounts.
        // For other types those accounts are read but not printed.
        if (tipo == "PF" || tipo == "MP" || tipo == "FP") {
          RegistroInforme inv;
          inv.agregar("|produ|");
          for (std::size_t i = kCuentasDetalle; i < cuentas.size(); ++i)
            inv.agregar(cuentas[i]).agregar("|");
          a.escribir(inv);
        }
      });
}

bool reporteMaeRangoPrecios(PanelInformes& f) {
  const EleccionesClasificacion clases = eleccionesClasificacion(f);
  const bool cod = porCodigoListado(f);
  const bool plano = exporta(f);
  // The inner join leaves out products that have no ranges and gives one row per range. The
  // std::string wrapper is needed because a literal and the pointer kJoinsPrecios cannot be added
  // directly, and the ranges table must be joined before that text, which already opens the WHERE.
  std::string sql =
      std::string(
          "SELECT mae_productos.art_codigo, mae_productos.art_nombre, mae_productos.art_fam, "
          "mae_productos.art_gru, mae_productos.art_sub, "
          "mae_productos.art_presentacion, mae_productos_rp.rp_row, mae_productos_rp.rp_ini, "
          "mae_productos_rp.rp_fin, mae_productos_rp.rp_pv, "
          "mae_productos.art_inc_iva, mae_productos.art_iva, IFNULL(mae_iva.nombre,'') as "
          "nom_iva, "
          "IFNULL(mae_iva.por,0) as por_iva, mae_prod_fam.nombre AS fam_nom, mae_prod_gru.nombre "
          "AS gru_nom, mae_prod_sub.nombre AS sub_nom "
          "FROM mae_productos INNER JOIN mae_productos_rp ON mae_productos.empresa = "
          "mae_productos_rp.empresa AND mae_productos.art_codigo = mae_productos_rp.rp_codigo ") +
      kJoinsPrecios + "and art_descontinuado = 0 ";
  std::vector<data::Value> valores{empresaListado()};
  filtroClasificacion(sql, valores, clases);
  // rp_row comes last so that a product's ranges follow their own order. The code stands before it
  // even when sorting by name: two products of the same name would otherwise mix their rows, and
  // the change of code tested below would fire again for each switch.
  sql += plano ? (cod ? " ORDER BY art_codigo, rp_row" : " ORDER BY art_nombre, art_codigo, rp_row")
               : (cod ? " ORDER BY art_fam, art_gru, art_sub, art_codigo, rp_row"
                      : " ORDER BY fam_nom, gru_nom, sub_nom, art_nombre, art_codigo, rp_row");
  Cortes cortes;
  std::string anterior(20, ' ');  // the last product written: blank before the first
  return correrListado(
      f, informeListado("MAEPRECIOSRP"), SentenciaListado{common::enMinusculas(sql), valores},
      {registroEmpresaListado(false), registroNit()},
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const Clasificacion c = clasificacion(rs, "art_fam", "art_gru", "art_sub");
        const ProductoPrecio p = productoPrecio(rs);
        const Decimal fila = numeroListado(rs, "rp_row");
        const Decimal desde = numeroListado(rs, "rp_ini");
        const Decimal hasta = numeroListado(rs, "rp_fin");
        const Decimal precio = numeroListado(rs, "rp_pv");
        if (!plano) cortes.escribir(a, c, true, true, true);
        RegistroInforme r;
        // A product with three ranges gives one "detalle" and two "rango" records. All of them
        // carry the product's columns in full, so only the section name tells the first range from
        // the rest.
        agregarProducto(r.agregar(p.codigo != anterior ? "|detalle|" : "|rango|"), p);
        // Updated only after the section name has been chosen; done earlier, no row would ever be
        // a "detalle".
        anterior = p.codigo;
        // The row number and both limits lose their sign and have their decimals cut, so a limit
        // of 12.9 prints as 12.
        r.agregar(records::formatMask(fila.abs().truncate(0), "ZZ9"))
            .agregar("|")
            .agregar(records::formatMask(desde.abs().truncate(0), "ZZZZ9"))
            .agregar("|")
            .agregar(records::formatMask(hasta.abs().truncate(0), "ZZZZ9"))
            .agregar("|")
            .agregar(montoEntero(precio))
            .agregar("|");
        a.escribir(r);
      });
}

}  // namespace teskal::reporting
