// The product listings: the price list (six prices, presentation and VAT,
// under family, group and subgroup headings or flat for export), the
// products with their stock controls and cost (varticulos_vet), and the
// manufactured products with their components. Marker "¬".
#include <string>
#include <vector>

#include "common/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "pos/reportes/listados/listados.h"
#include "reporting/entradas_lista.h"
#include "reporting/listados_maestros.h"

namespace teskal::pos::reportes::listados {
namespace {

// The record tags below, such as ¬detalle¬, spell this character out themselves, so a change here
// has to be made in them too.
constexpr const char* kMarcaProductos = "¬";

// Any value but zero counts as checked. The price list and the manufactured products ask for it;
// the plain product listing does not.
bool exportaProductos(PanelInformes& p) { return p.check("ChkExporta").value() != 0; }

// The code columns are parameters because the statements name them differently: art_fam in the
// price list, fam_cod in the manufactured products. The name columns are fixed, so a statement
// used with this must return fam_nom, gru_nom and sub_nom.
reporting::Clasificacion clasificacionDe(const ConsultaVentas& q, const char* fam, const char* gru,
                                         const char* sub) {
  reporting::Clasificacion c;
  c.fam = q.texto(fam, 20);
  c.famNom = q.texto("fam_nom", 100);
  c.gru = q.texto(gru, 20);
  c.gruNom = q.texto("gru_nom", 100);
  c.sub = q.texto(sub, 20);
  c.subNom = q.texto("sub_nom", 100);
  return c;
}

// " AND <columna> = ?" for each classification list showing an entry, its
// code (the entry's first 20 characters) bound.
void filtroClases(PanelInformes& p, const char* tabla, std::string& sql,
                  std::vector<data::Value>& valores) {
  // The conditions are joined with AND, so a family and a group chosen together narrow the listing
  // to products in both. They go at the end of the statement, which must therefore already have
  // its WHERE and not yet its ORDER BY.
  for (const auto& [lista, columna] :
       {std::pair{"CboFam", "art_fam"}, {"CboGru", "art_gru"}, {"CboSub", "art_sub"}}) {
    const std::string entrada = p.combo(lista).text();
    if (common::enBlanco(entrada)) continue;
    // The table prefix brings its own dot. The manufactured products need it, since they join
    // mae_productos twice and a bare art_fam would be ambiguous there.
    sql.append(" AND ").append(tabla).append(columna).append(" = ?");
    // Pushed in the same order as the placeholders are appended; the caller has already put the
    // company first.
    valores.emplace_back(reporting::entrada::campo(entrada, 1, 20));
  }
}

// Outer joins keep a product whose VAT code or classification has no master row. A product with
// VAT code 00 and no such row is still listed, with an empty VAT name and a rate of 0. The text
// ends in its WHERE so that filters and an order can be appended.
constexpr const char* kSqlPrecios =
    "SELECT mae_productos.art_codigo, mae_productos.art_nombre, mae_productos.art_fam,"
    " mae_productos.art_gru, mae_productos.art_sub, mae_productos.art_presentacion,"
    " mae_productos.art_pre_vta1, mae_productos.art_pre_vta2, mae_productos.art_pre_vta3,"
    " mae_productos.art_pre_vta4, mae_productos.art_pre_vta5, mae_productos.art_pre_vta6,"
    " mae_productos.art_inc_iva, mae_productos.art_iva, IFNULL(mae_iva.nombre,'') AS nom_iva,"
    " IFNULL(mae_iva.por,0) AS por_iva, mae_prod_fam.nombre AS fam_nom,"
    " mae_prod_gru.nombre AS gru_nom, mae_prod_sub.nombre AS sub_nom"
    " FROM mae_productos"
    " LEFT OUTER JOIN mae_iva ON mae_productos.empresa = mae_iva.empresa"
    " AND mae_productos.art_iva = mae_iva.cod"
    " LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = mae_prod_fam.empresa"
    " AND mae_productos.art_fam = mae_prod_fam.cod"
    " LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa"
    " AND mae_productos.art_gru = mae_prod_gru.cod"
    " LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa"
    " AND mae_productos.art_sub = mae_prod_sub.cod"
    " WHERE mae_productos.empresa = ?";

// Classification comes before the product in both orders, so that the products of a family, group
// and subgroup arrive together under their headings.
constexpr const char* kOrdenClasesCodigo = " ORDER BY art_fam, art_gru, art_sub, art_codigo";
constexpr const char* kOrdenClasesNombre = " ORDER BY fam_nom, gru_nom, sub_nom, art_nombre";

}  // namespace

std::string sentenciaPrecios() { return std::string(kSqlPrecios) + kOrdenClasesCodigo; }
// Same text as reporteMaeProductos builds when sorting by code; a change to one has to be made in
// the other for the baseline to measure the same query.
std::string sentenciaProductos() {
  return std::string("SELECT * FROM varticulos_vet WHERE empresa = ?") + kOrdenClasesCodigo;
}

// Builds the statement in three steps whose order matters: the base text, the filters for the
// chosen lists, then the sort. Each row becomes one detail record, preceded by classification
// headings unless the listing is flat.
bool reporteMaePrecios(PanelInformes& p) {
  std::string sql = kSqlPrecios;
  std::vector<data::Value> valores{empresa()};
  filtroClases(p, "mae_productos.", sql, valores);
  const bool cod = porCodigo(p);
  const bool plano = exportaProductos(p);
  // A flat listing has no headings to keep together, so it sorts by code or name alone.
  sql += plano ? (cod ? " ORDER BY art_codigo" : " ORDER BY art_nombre")
               : (cod ? kOrdenClasesCodigo : kOrdenClasesNombre);
  // Declared outside the callback so that one object sees the whole run and can tell when a
  // classification changes from one row to the next.
  reporting::Cortes cortes(kMarcaProductos);
  return correrListado(
      p, "REPORTE-MAE-PRECIOS", "MAEPRECIOS", sql, valores, {registroEmpresa(kMarcaProductos, {})},
      [&](ArchivoInforme& a, const ConsultaVentas& q) {
        const reporting::Clasificacion c = clasificacionDe(q, "art_fam", "art_gru", "art_sub");
        RegistroInforme r;
        r.agregar("¬detalle¬");
        for (const auto& [columna, ancho] : {std::pair{"art_codigo", 20},
                                             {"art_nombre", 100},
                                             {"art_presentacion", 20},
                                             {"art_iva", 2},
                                             {"nom_iva", 20}})
          r.agregar(q.texto(columna, static_cast<std::size_t>(ancho))).agregar(kMarcaProductos);
        r.agregar(ventas::cifraVentas(q.numero("por_iva").abs(), "Z9.999"))
            .agregar(kMarcaProductos)
            .agregar(q.numero("art_inc_iva") == Decimal(1) ? "I" : " ")
            .agregar(kMarcaProductos);
        // Prices lose their decimals without rounding: 1234567.89 prints as $1,234,567 and 0.99 as
        // $0. The first of the twelve dollar and digit places is taken by the floating sign, which
        // leaves eleven for digits.
        for (const char* precio : {"art_pre_vta1", "art_pre_vta2", "art_pre_vta3", "art_pre_vta4",
                                   "art_pre_vta5", "art_pre_vta6"})
          r.agregar(ventas::cifraVentas(q.numero(precio).abs().truncate(0), "$$$,$$$,$$$,$$9"))
              .agregar(kMarcaProductos);
        // Headings have to reach the file before the detail they introduce, although the detail
        // record is already built at this point.
        if (!plano) cortes.escribir(a, c, true, true, true);
        a.escribir(r);
      });
}

// Reads only the choice between code and name from the panel: the classification lists and the
// export box have no effect here, and the headings are written in either order.
bool reporteMaeProductos(PanelInformes& p) {
  const std::string sql = std::string("SELECT * FROM varticulos_vet WHERE empresa = ?") +
                          (porCodigo(p) ? kOrdenClasesCodigo : kOrdenClasesNombre);
  reporting::Cortes cortes(kMarcaProductos);
  return correrListado(
      p, "REPORTE-MAE-PRODUCTOS", "MAEPROD1", sql, {empresa()},
      {registroEmpresa(kMarcaProductos, {})}, [&](ArchivoInforme& a, const ConsultaVentas& q) {
        const reporting::Clasificacion c = clasificacionDe(q, "art_fam", "art_gru", "art_sub");
        RegistroInforme r;
        r.agregar("¬detalle¬");
        for (const auto& [columna, ancho] :
             {std::pair{"art_codigo", 20}, {"art_nombre", 100}, {"art_presentacion", 20}})
          r.agregar(q.texto(columna, static_cast<std::size_t>(ancho))).agregar(kMarcaProductos);
        // Each flag prints as a single digit, in the order stock control, serial, lot.
        for (const char* bandera : {"art_controlex", "art_serie", "art_lote"})
          r.agregar(records::formatMask(q.numero(bandera).abs().truncate(0), "9"))
              .agregar(kMarcaProductos);
        // The quantities by their last nine whole digits, as the column holds them.
        for (const char* cantidad : {"art_can_min", "art_can_max"})
          r.agregar(records::formatMask(q.numero(cantidad).abs().truncate(0), "ZZZ,ZZZ,ZZ9"))
              .agregar(kMarcaProductos);
        // Unlike the quantities, the cost keeps two decimals: 1234.56 prints as 1,234.56.
        r.agregar(ventas::cifraVentas(q.numero("art_costo").abs(), "ZZZ,ZZZ,ZZZ,ZZ9.99"))
            .agregar(kMarcaProductos)
            .agregar(q.texto("art_iva", 2))
            .agregar(kMarcaProductos)
            .agregar(q.texto("nom_iva", 20))
            .agregar(kMarcaProductos)
            .agregar(ventas::cifraVentas(q.numero("por_iva").abs(), "Z9.999"))
            .agregar(kMarcaProductos);
        cortes.escribir(a, c, true, true, true);
        a.escribir(r);
      });
}

// The query returns one row per component, with the product's own data repeated in each; the
// callback turns that into one product record followed by its component records.
bool reporteMaeProductosFab(PanelInformes& p) {
  // mae_productos_1 is the same product table joined again to name the component. The outer join
  // on the components keeps a product that has none, as a single row with an empty component and
  // quantity 0. Kits of kind KT stay out even if they have components.
  std::string sql =
      "SELECT mae_productos.art_fam AS fam_cod, IFNULL(mae_prod_fam.nombre,'') AS fam_nom,"
      " mae_productos.art_gru AS gru_cod, IFNULL(mae_prod_gru.nombre,'') AS gru_nom,"
      " mae_productos.art_sub AS sub_cod, IFNULL(mae_prod_sub.nombre,'') AS sub_nom,"
      " mae_productos.art_codigo AS art_cod, mae_productos.art_nombre AS art_nom,"
      " mae_productos.art_presentacion AS art_uni,"
      " IFNULL(mae_productos_mp.mp_codigo_mp,'') AS mp_cod,"
      " IFNULL(mae_productos_1.art_nombre,'') AS mp_nom,"
      " IFNULL(mae_productos_mp.mp_cantidad,0) AS mp_can,"
      " IFNULL(mae_productos_1.art_presentacion,'') AS mp_uni"
      " FROM mae_productos"
      " LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = mae_prod_fam.empresa"
      " AND mae_productos.art_fam = mae_prod_fam.cod"
      " LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa"
      " AND mae_productos.art_gru = mae_prod_gru.cod"
      " LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa"
      " AND mae_productos.art_sub = mae_prod_sub.cod"
      " LEFT OUTER JOIN mae_productos_mp ON mae_productos_mp.empresa = mae_productos.empresa"
      " AND mae_productos_mp.mp_codigo = mae_productos.art_codigo"
      " LEFT OUTER JOIN mae_productos mae_productos_1"
      " ON mae_productos_mp.empresa = mae_productos_1.empresa"
      " AND mae_productos_mp.mp_codigo_mp = mae_productos_1.art_codigo"
      " WHERE mae_productos.empresa = ?"
      " AND (mae_productos.art_tipoprod = 'PF' OR mae_productos.art_tipoprod = 'FP')";
  std::vector<data::Value> valores{empresa()};
  filtroClases(p, "mae_productos.", sql, valores);
  const bool cod = porCodigo(p);
  // By name the code follows the name, so two products of one name never
  // interleave their components.
  sql += exportaProductos(p)
             ? (cod ? " ORDER BY art_cod, mp_cod" : " ORDER BY art_nom, art_cod, mp_nom")
             : (cod ? " ORDER BY fam_cod, gru_cod, sub_cod, art_cod, mp_cod"
                    : " ORDER BY fam_nom, gru_nom, sub_nom, art_nom, art_cod, mp_nom");
  reporting::Cortes cortes(kMarcaProductos);
  // Code of the last product written, as 20 blanks to match the width read from art_cod.
  std::string anterior(20, ' ');
  return correrListado(
      p, "REPORTE-MAE-PRODUCTOS-FAB", "MAEPRODFAB", sql, valores,
      {registroEmpresa(kMarcaProductos, {})}, [&](ArchivoInforme& a, const ConsultaVentas& q) {
        const reporting::Clasificacion c = clasificacionDe(q, "fam_cod", "gru_cod", "sub_cod");
        const std::string codigo = q.texto("art_cod", 20);
        const std::string nombre = q.texto("art_nom", 100);
        const std::string unidad = q.texto("art_uni", 20);
        // Built first but written last, after any headings and the product record. The quantity
        // has four decimals, so 0.125 prints as 0.1250.
        RegistroInforme componente;
        componente.agregar("¬componente¬")
            .agregar(q.texto("mp_cod", 20))
            .agregar(kMarcaProductos)
            .agregar(q.texto("mp_nom", 50))
            .agregar(kMarcaProductos)
            .agregar(ventas::cifraVentas(q.numero("mp_can").abs(), "ZZZ,ZZZ,ZZZ,ZZ9.9999"))
            .agregar(kMarcaProductos)
            .agregar(q.texto("mp_uni", 20))
            .agregar(kMarcaProductos);
        if (!exportaProductos(p)) cortes.escribir(a, c, true, true, true);
        // Works because the sort keeps the rows of one product together. A product with three
        // components gives one product record and three component records.
        if (codigo != anterior) {
          a.escribir(RegistroInforme()
                         .agregar("¬producto¬")
                         .agregar(codigo)
                         .agregar(kMarcaProductos)
                         .agregar(nombre)
                         .agregar(kMarcaProductos)
                         .agregar(unidad)
                         .agregar(kMarcaProductos));
          anterior = codigo;
        }
        // Not conditional: a product without components still gets one component record, with
        // blank texts and 0.0000.
        a.escribir(componente);
      });
}

}  // namespace teskal::pos::reportes::listados
