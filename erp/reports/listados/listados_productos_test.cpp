// The product listings run headless from the reports form: the headings by
// family, group and subgroup, the price list's lists and groupings, the
// edited numbers (cut, never rounded), the kits and their components, the
// level that supplies each product's accounts, and the price ranges.
#include <map>

#include "common/session/session_records.h"
#include "erp/reports/listados/listados_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class ListadosProductosTest : public ListadosBase {
 protected:
  // The family, group and subgroup lists: "" the blank entry, else the entry
  // that starts so.
  void clasificacion(const std::string& fam, const std::string& gru, const std::string& sub) {
    elegirEntrada("CboFam", fam);
    elegirEntrada("CboGru", gru);
    elegirEntrada("CboSub", sub);
  }
  static std::string cod(const char* c) { return enAncho(c, 20); }
};

TEST_F(ListadosProductosTest, PriceListListsAndGroupings) {
  struct Caso {
    const char* dorado;
    const char* lista;
    const char* fam;
    const char* gru;
    const char* sub;
    bool porCodigo;
    bool exporta;
    const char* plantilla;
    std::vector<std::string> secciones;  // the section and code of each record after the header
  };
  const Caso casos[] = {
      // Every heading; a blank family heads nothing; "sin" for the subgroup the masters lack.
      {"maeprecios.kwd",
       "",
       "",
       "",
       "",
       true,
       false,
       "MAEPRECIOS",
       {"|detalle|P3", "|familia|ASE", "|grupo|JAB", "|subgrupo|S3", "|detalle|P2", "|familia|BEB",
        "|grupo|GAS", "|subgrupo|S1", "|detalle|P1", "|familia|FAB", "|subgrupo|XX", "|detalle|F1",
        "|grupo|KIT", "|subgrupo|S9", "|detalle|K1", "|detalle|K2"}},
      // One list: the products priced in it.
      {"maeprecios_lista3.kwd",
       "Lista 3",
       "",
       "",
       "",
       true,
       true,
       "MAEPRECIOSL",
       {"|detalle|K1", "|detalle|P1"}},
      // Family headings only, the products of one group.
      {"maeprecios_familias.kwd",
       "",
       "Agrupar",
       "JAB",
       "",
       true,
       false,
       "MAEPRECIOS",
       {"|familia|ASE", "|detalle|P2"}},
      // The subgroup wins over the family; the blank subgroup first heads nothing.
      {"maeprecios_subgrupos.kwd",
       "",
       "Agrupar",
       "",
       "Agrupar",
       true,
       false,
       "MAEPRECIOS",
       {"|detalle|P3", "|subgrupo|S1", "|detalle|P1", "|subgrupo|S3", "|detalle|P2", "|subgrupo|S9",
        "|detalle|K1", "|detalle|K2", "|subgrupo|XX", "|detalle|F1"}},
      // By name, families only: the product without family sorts as "sin" and heads with a
      // blank code after the others.
      {"maeprecios_familias_nombre.kwd",
       "",
       "Agrupar",
       "",
       "",
       false,
       false,
       "MAEPRECIOS",
       {"|familia|ASE", "|detalle|P2", "|familia|BEB", "|detalle|P1", "|familia|FAB", "|detalle|F1",
        "|detalle|K1", "|detalle|K2", "|familia|  ", "|detalle|P3"}},
      // Flat: no heading, code order.
      {"maeprecios_exporta.kwd",
       "",
       "",
       "",
       "",
       true,
       true,
       "MAEPRECIOS",
       {"|detalle|F1", "|detalle|K1", "|detalle|K2", "|detalle|P1", "|detalle|P2", "|detalle|P3"}},
      // Flat with groups asked: the group headings stay.
      {"maeprecios_exporta_grupos.kwd",
       "",
       "",
       "Agrupar",
       "",
       true,
       true,
       "MAEPRECIOS",
       {"|detalle|F1", "|detalle|P3", "|grupo|GAS", "|detalle|P1", "|grupo|JAB", "|detalle|P2",
        "|grupo|KIT", "|detalle|K1", "|detalle|K2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel("Lista de Precios", c.porCodigo, c.exporta);
    elegirEntrada("CboZon", c.lista);
    clasificacion(c.fam, c.gru, c.sub);
    generar();
    const auto l = compararConDorado(c.dorado);
    ASSERT_EQ(l.size(), 3 + c.secciones.size());
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|" + enAncho(c.lista, 10) + "|");
    for (std::size_t i = 0; i < c.secciones.size(); ++i)
      EXPECT_EQ(l[3 + i].rfind(c.secciones[i], 0), 0u) << l[3 + i];
  }
  // The prices: cents lost, $0; the VAT rate and its mark.
  panel("Lista de Precios");
  elegirEntrada("CboZon", "");
  clasificacion("", "", "");
  generar();
  const auto d = seccion(compararConDorado("maeprecios.kwd"), "|detalle|");
  const std::string p1 = d[2];
  EXPECT_EQ(p1.size(), 584u);
  EXPECT_NE(p1.find("|19|IVA general         |19.000|I|     $1,234,567|         $1,500|        "
                    "$12,345|             $0|             $0|           $900|Bebidas"),
            std::string::npos)
      << p1;
  EXPECT_NE(d[1].find("|05|IVA reducido        | 5.000| |         $2,500|"), std::string::npos);
  EXPECT_NE(d[0].find("|sin" + std::string(97, ' ') + "|sin"), std::string::npos);
  // "Lista 3": its price first, the other five blank.
  panel("Lista de Precios");
  elegirEntrada("CboZon", "Lista 3");
  clasificacion("", "", "");
  generar();
  const auto l3 = seccion(compararConDorado("maeprecios_lista3_agrupada.kwd"), "|detalle|");
  ASSERT_EQ(l3.size(), 2u);
  EXPECT_NE(l3[0].find("|I|        $12,345|" + std::string(15, ' ') + "|"), std::string::npos)
      << l3[0];
  // Nothing priced in list 5 but zero: the message, no file.
  root().execute("UPDATE mae_productos SET art_pre_vta5 = 0 WHERE empresa = ?", {kEmpresa});
  panel("Lista de Precios");
  elegirEntrada("CboZon", "Lista 5");
  clasificacion("", "", "");
  sinRegistrosConPrograma();
}

TEST_F(ListadosProductosTest, ProductListing) {
  panel("Productos");
  generar();
  const auto l = compararConDorado("maeprod1.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPROD1.KWX");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 7u);  // the discontinued product too
  // A minimum of 2,500,000,000 shows its low nine digits; the maximum's
  // fraction is cut; the cost with its cents.
  const std::string p1 = d[3];
  EXPECT_EQ(p1.size(), 232u);
  EXPECT_NE(p1.find("|1|0|0|500,000,000|      1,234|          1,234.56|19|IVA general         "
                    "|19.000|"),
            std::string::npos)
      << p1;
  // Zeros: the cost 0.00, the rate 0.000; a rate the masters lack reads as blank and zero.
  EXPECT_NE(d[0].find("|          0|          7|              0.00|00|Excluido            | "
                      "0.000|"),
            std::string::npos)
      << d[0];
  EXPECT_NE(d[4].find("|ZZ|" + std::string(20, ' ') + "| 0.000|"), std::string::npos) << d[4];
  // The subgroup the masters lack heads with a blank name.
  EXPECT_EQ(seccion(l, "|subgrupo|XX")[0],
            "|subgrupo|" + cod("XX") + "|" + std::string(100, ' ') + "|");
  panel("Productos", false);
  generar();
  const auto n = seccion(compararConDorado("maeprod1_nombre.kwd"), "|detalle|");
  EXPECT_EQ(n[0].substr(9, 2), "P3");  // no family: a blank name sorts first
}

TEST_F(ListadosProductosTest, ManufacturedProductsAndKits) {
  panel("Productos Fabricados/Kit");
  clasificacion("", "", "");
  generar();
  const auto l = compararConDorado("maeprodfab.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPRODFAB.KWX");
  const std::vector<std::string> esperadas = {
      "|familia|FAB",   "|subgrupo|XX", "|producto|F1",  "|componente|NOEXISTE",
      "|grupo|KIT",     "|subgrupo|S9", "|producto|K1",  "|componente|P1",
      "|componente|P2", "|producto|K2", "|componente|  "};
  ASSERT_EQ(l.size(), 3 + esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i)
    EXPECT_EQ(l[3 + i].rfind(esperadas[i], 0), 0u) << l[3 + i];
  // A component without its product row: code and quantity, blank name and unit.
  EXPECT_EQ(l[6], "|componente|" + cod("NOEXISTE") + "|" + std::string(50, ' ') + "|" +
                      std::string(14, ' ') + "1.1250|" + std::string(20, ' ') + "|");
  // The name cut to 50; 2.5 and 0 with four decimals.
  EXPECT_EQ(l[10].substr(33, 72),
            "Gaseosa cola en lata de trescientos cincuenta mili|              2.5000|");
  EXPECT_NE(l[11].find("|              0.0000|Barra"), std::string::npos) << l[11];
  // A kit without components: one blank component of 0.0000.
  EXPECT_EQ(l[13], "|componente|" + std::string(20, ' ') + "|" + std::string(50, ' ') + "|" +
                       std::string(14, ' ') + "0.0000|" + std::string(20, ' ') + "|");
  EXPECT_EQ(l[13].size(), 126u);
  // Flat, by name: products and components only.
  panel("Productos Fabricados/Kit", false, true);
  clasificacion("", "", "");
  generar();
  const auto p = compararConDorado("maeprodfab_exporta.kwd");
  EXPECT_TRUE(seccion(p, "|familia|").empty());
  EXPECT_EQ(p[3].rfind("|producto|F1", 0), 0u);
  EXPECT_EQ(p[5].rfind("|producto|K1", 0), 0u);
  EXPECT_EQ(p[8].rfind("|producto|K2", 0), 0u);
  // One family's group only.
  panel("Productos Fabricados/Kit");
  clasificacion("FAB", "KIT", "");
  generar();
  EXPECT_EQ(seccion(compararConDorado("maeprodfab_kits.kwd"), "|producto|").size(), 2u);
  panel("Productos Fabricados/Kit");
  clasificacion("ASE", "", "");
  sinRegistrosConPrograma();
}

// Two kits of one name whose components' names alternate: by name the
// components follow their names, so the kits alternate too, each change of
// kit with its product record.
TEST_F(ListadosProductosTest, KitsOfOneNameAlternateByTheirComponentsNames) {
  root().execute(
      "UPDATE mae_productos SET art_nombre = 'Kit de bienvenida' "
      "WHERE empresa = ? AND art_codigo = 'K2'",
      {kEmpresa});
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) "
      "VALUES (?, 'K2', 'P4', 1), (?, 'K2', 'F1', 2)",
      {kEmpresa, kEmpresa});
  for (const auto& [cod, nombre] : {std::pair{"P1", "Componente A"},
                                    {"P4", "Componente B"},
                                    {"P2", "Componente C"},
                                    {"F1", "Componente D"}})
    root().execute("UPDATE mae_productos SET art_nombre = ? WHERE empresa = ? AND art_codigo = ?",
                   {nombre, kEmpresa, cod});
  for (const bool plano : {false, true}) {
    SCOPED_TRACE(plano ? "plano" : "con encabezados");
    panel("Productos Fabricados/Kit", false, plano);
    clasificacion("", "", "");
    const auto l = correr();
    std::vector<std::string> kits;
    std::string producto;
    for (const std::string& x : l)
      if (x.rfind("|producto|", 0) == 0)
        producto = x.substr(10, 2);
      else if (x.rfind("|componente|", 0) == 0 && producto[0] == 'K')
        kits.push_back(producto + ":" + x.substr(12, 2));
    EXPECT_EQ(kits, (std::vector<std::string>{"K1:P1", "K2:P4", "K1:P2", "K2:F1"}));
  }
}

TEST_F(ListadosProductosTest, ProductAccountsFromTheSupplyingLevel) {
  panel("Productos - Cuentas Contables");
  clasificacion("", "", "");
  generar();
  const auto l = compararConDorado("maeprodpuc.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPRODPUC.KWX");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 7u);
  struct Caso {
    std::size_t fila;
    const char* codigo;
    const char* nivel;
    const char* ingreso;
    const char* inventario;
  };
  const Caso casos[] = {
      {0, "P3", "no ", "no ingr", "no inv"},  // no classification row: the markers
      {1, "P2", "gru", "413599", "143599"},   // the subgroup unflagged, the group flagged
      {3, "P1", "sub", "", "143501"},         // a flagged subgroup's empty account stays empty
      {4, "F1", "fam", "413520", "143520"},   // subgroup and group the masters lack
      {5, "K1", "fam", "413520", "143520"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const std::string& r = d[c.fila];
    EXPECT_EQ(r.size(), 450u);
    EXPECT_EQ(r.substr(9, 2), c.codigo);
    EXPECT_EQ(r.substr(131, 3), c.nivel);
    EXPECT_EQ(r.substr(135, 20), enAncho(c.ingreso, 20));
    EXPECT_EQ(r.substr(135 + 21 * 3, 20), enAncho(c.inventario, 20));
  }
  EXPECT_EQ(d[0].substr(135 + 21 * 14, 21), enAncho("no rf ica", 20) + "|");
  // The inventory record for the kinds PF, MP and FP only.
  const auto produ = seccion(l, "|produ|");
  ASSERT_EQ(produ.size(), 2u);
  EXPECT_EQ(produ[0], "|produ|" + std::string(20, ' ') + "|" + std::string(20, ' ') + "|" +
                          std::string(20, ' ') + "|");  // P2: the group's, empty
  EXPECT_EQ(produ[1], "|produ|" + cod("141020") + "|" + cod("141025") + "|" + cod("143020") + "|");
  // Flat, by name.
  panel("Productos - Cuentas Contables", false, true);
  clasificacion("", "", "");
  generar();
  const auto p = compararConDorado("maeprodpuc_exporta.kwd");
  EXPECT_TRUE(seccion(p, "|familia|").empty());
  EXPECT_EQ(p[3].substr(9, 2), "P3");  // "Agua"
}

TEST_F(ListadosProductosTest, PriceRanges) {
  panel("Rangos de Precios");
  clasificacion("", "", "");
  generar();
  const auto l = compararConDorado("maepreciosrp.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPRECIOSRP.KWX");
  EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
  const std::vector<std::string> esperadas = {"|familia|BEB", "|grupo|GAS",   "|subgrupo|S1",
                                              "|detalle|P1",  "|rango|P1",    "|rango|P1",
                                              "|familia|FAB", "|subgrupo|XX", "|detalle|F1"};
  ASSERT_EQ(l.size(), 3 + esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i)
    EXPECT_EQ(l[3 + i].rfind(esperadas[i], 0), 0u) << l[3 + i];
  // Rows 1 to 3 in order: 1 to 10 at 12,345.60, then $0.
  EXPECT_EQ(l[6].size(), 217u);
  EXPECT_EQ(l[6].substr(185), "  1|    1|   10|        $12,345|");
  EXPECT_EQ(l[7].substr(183), "  2|   11|   50|         $1,100|");
  EXPECT_EQ(l[8].substr(183), "  3|   51|99999|             $0|");
  EXPECT_EQ(l[8].size(), 215u);
  // A subgroup the masters lack: its NULL name reads as blanks.
  EXPECT_EQ(l[10], "|subgrupo|" + cod("XX") + "|" + std::string(100, ' ') + "|");
  // Flat, by name: no headings.
  panel("Rangos de Precios", false, true);
  clasificacion("", "", "");
  generar();
  const auto p = compararConDorado("maepreciosrp_exporta.kwd");
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[3].rfind("|detalle|P1", 0), 0u);  // "Gaseosa" before "Jugo"
  // One family without ranges: nothing.
  panel("Rangos de Precios");
  clasificacion("ASE", "", "");
  sinRegistrosConPrograma();
}

// A failure half way through the rows names the column and leaves no file.
TEST_F(ListadosProductosTest, AFailureMidRunLeavesNoFile) {
  root().execute(
      "CREATE OR REPLACE VIEW varticulos_vet AS SELECT empresa, art_codigo, art_nombre, art_fam, "
      "'' AS fam_nom, art_gru, '' AS gru_nom, art_sub, '' AS sub_nom, art_presentacion, "
      "art_controlex, art_serie, art_lote, art_can_min, art_can_max, "
      "IF(art_codigo = 'P2', 'x', art_costo) AS art_costo, art_iva, '' AS nom_iva, 0 AS por_iva "
      "FROM mae_productos");
  panel("Productos");
  f->generar();
  root().execute(leer(fs::path(REPORTS_DIR) / ".." / ".." / "db" / "views" / "varticulos_vet.sql"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método art_costo", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  // The view back: the listing runs.
  panel("Productos");
  generar();
  compararConDorado("maeprod1.kwd");
}

// An ordinary user's session lists through the view as the administrator does.
TEST_F(ListadosProductosTest, AnOrdinaryUserListsThroughTheView) {
  f->close();
  const std::string id = uniqueId("lst");
  signIn(id, "U");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
      "'R1', '')",
      {kEmpresa, id});
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  panel("Productos");
  generar();
  compararConDorado("maeprod1.kwd");
  panel("Productos - Cuentas Contables");
  clasificacion("", "", "");
  generar();
  compararConDorado("maeprodpuc.kwd");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
