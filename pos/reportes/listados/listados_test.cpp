// The master listings and the legalisation report on listados_fixture.h:
// each listing by code and by name against its golden file, the NULL
// columns, the kind filter, the chart's year and masks, the voucher types'
// movement kinds, the legalised lines, "Proyectos", and the frame (no rows,
// a failing statement, a failing column, the year stored for the next
// listing).
#include "pos/reportes/listados/listados.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/text/pucmsk.h"
#include "platform/forms/headless/setup.h"
#include "platform/records/utf8.h"
#include "pos/reportes/listados/listados_fixture.h"
#include "reporting/entradas_lista.h"
#include "reporting/listados/listados.h"

namespace teskal::pos::reportes::testing {
namespace {

class ListadosPosReporteTest : public ListadosPosTest {
 protected:
  // The products' view again as the schema defines it.
  void restaurarVista() {
    const char* raiz = std::getenv("TESKAL_DB_ROOT");
    ASSERT_TRUE(raiz);
    std::ifstream in(std::filesystem::path(raiz) / "views" / "varticulos_vet.sql");
    std::stringstream s;
    s << in.rdbuf();
    std::string sql = s.str();
    sql.erase(sql.find_last_not_of(" \n;") + 1);
    root().execute(sql);
  }
  // The records of the sections given, in file order.
  static std::vector<std::string> de(const std::vector<std::string>& l,
                                     std::initializer_list<const char*> marcas) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      for (const char* m : marcas)
        if (x.rfind(m, 0) == 0) r.push_back(x);
    return r;
  }
  // The code field of each detail record (after its section's marker).
  static std::vector<std::string> codigos(const std::vector<std::string>& l, const char* marca,
                                          std::size_t ancho) {
    std::vector<std::string> r;
    const std::string m(marca);
    for (const std::string& x : de(l, {marca})) {
      std::string c = x.substr(m.size(), ancho);
      while (!c.empty() && c.back() == ' ') c.pop_back();
      r.push_back(c);
    }
    return r;
  }
  // No rows: no message, no file, the report program started all the same.
  void sinRegistros() {
    h.messages.clear();
    generar();
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_FALSE(hayArchivos());
    EXPECT_FALSE(impresiones_.llamada().empty());
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
  }
  bool nadaIniciado() const { return !std::filesystem::exists(impresiones_.carpeta() / "llamada"); }
  // Chooses the list's entry of that text.
  void escoger(const char* lista, const std::string& entrada) {
    forms::ComboBox& c = form_->combo(lista);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i) == entrada) forms::headless::chooseIndex(*form_, lista, i);
    ASSERT_EQ(c.text(), entrada) << lista;
  }
};

TEST_F(ListadosPosReporteTest, ThePriceListGroupedFlatAndFiltered) {
  elegirListado("Lista de Precios");
  std::vector<std::string> l = listado("maeprecios_pos.kwd");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPRECIOS.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬");
  // The six prices without cents, each in 15; one too wide keeps its last 11 digits.
  const std::string p1 = de(l, {"¬detalle¬P1 "})[0];
  EXPECT_EQ(records::decodeUtf8(p1).size(), 281u);
  EXPECT_NE(p1.find("¬19.000¬I¬     $1,234,567¬         $1,500¬        $12,345¬             "
                    "$0¬             $0¬$23,456,789,012¬"),
            std::string::npos)
      << p1;
  // No VAT row: a blank name and 0.000; a family without its master: a blank name.
  const std::string p3 = de(l, {"¬detalle¬P3 "})[0];
  EXPECT_NE(p3.find("¬00¬" + std::string(20, ' ') + "¬ 0.000¬ ¬"), std::string::npos) << p3;
  EXPECT_EQ(de(l, {"¬familia¬ZZZ"}),
            std::vector<std::string>{"¬familia¬ZZZ" + std::string(17, ' ') + "¬" +
                                     std::string(100, ' ') + "¬"});
  // Each family starts its groups again; a blank code heads nothing.
  EXPECT_EQ(codigos(l, "¬detalle¬", 20),
            (std::vector<std::string>{"P3", "P2", "P1", "F2", "K1", "F1", "P5"}));

  // By name a missing master's name sorts first.
  elegirListado("Lista de Precios", false);
  EXPECT_EQ(codigos(listado(), "¬detalle¬", 20),
            (std::vector<std::string>{"P3", "P5", "P2", "P1", "K1", "F2", "F1"}));
  for (bool cod : {true, false}) {
    elegirListado("Lista de Precios", cod, true);
    l = listado();
    EXPECT_TRUE(de(l, {"¬familia¬", "¬grupo¬", "¬subgrupo¬"}).empty());
    EXPECT_EQ(codigos(l, "¬detalle¬", 20),
              cod ? (std::vector<std::string>{"F1", "F2", "K1", "P1", "P2", "P3", "P5"})
                  : (std::vector<std::string>{"P3", "P1", "P2", "F1", "K1", "F2", "P5"}));
  }
  // The lists filter by the code of the chosen entry.
  elegirListado("Lista de Precios");
  escoger("CboGru", reporting::entrada::clasificacion("GAS", "Gaseosas"));
  EXPECT_EQ(codigos(listado(), "¬detalle¬", 20), (std::vector<std::string>{"P1", "F1"}));
  elegirListado("Lista de Precios");
  escoger("CboFam", reporting::entrada::clasificacion("FAB", "Fabricados"));
  escoger("CboSub", reporting::entrada::clasificacion("S1", "Lata"));
  sinRegistros();
  // A group whose code begins "Agrupar" is a group like any other: its
  // products only (none here).
  root().execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (7, 'Agrupar', 'Otros')");
  elegirListado("Lista de Precios");
  escoger("CboGru", reporting::entrada::clasificacion("Agrupar", "Otros"));
  sinRegistros();
}

// Here a family's entry is a filter whatever its text: one whose code
// begins "Agrupar" lists its own products under its heading.
TEST_F(ListadosPosReporteTest, APriceListFamilyOfAnyCodeFilters) {
  root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (7, 'Agrupar1', 'Otra')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam, "
      "art_presentacion, art_iva, art_pre_vta1) VALUES (7, 'P9', 'Sal', 'PT', 'Agrupar1', "
      "'Bolsa', '19', 900)");
  elegirListado("Lista de Precios");
  escoger("CboFam", reporting::entrada::clasificacion("Agrupar1", "Otra"));
  const std::vector<std::string> l = listado();
  EXPECT_EQ(codigos(l, "¬detalle¬", 20), std::vector<std::string>{"P9"});
  EXPECT_EQ(de(l, {"¬familia¬Agrupar1"}).size(), 1u);
}

// The chosen family goes to the server as the list holds it, capitals
// included: where the column compares letter case, the price list and the
// manufactured products still find that family's products.
TEST_F(ListadosPosReporteTest, AChosenFamilyIsSentAsTheListHoldsIt) {
  const auto cotejo = [this](const char* c) {
    root().execute(std::string("ALTER TABLE mae_productos MODIFY art_fam VARCHAR(20) NOT NULL "
                               "DEFAULT '' COLLATE ") +
                   c);
    root().execute(
        std::string("ALTER TABLE mae_prod_fam MODIFY cod VARCHAR(20) NOT NULL COLLATE ") + c);
  };
  cotejo("utf8mb4_bin");
  struct Devuelve {
    std::function<void(const char*)> cotejo;
    ~Devuelve() { cotejo("utf8mb4_general_ci"); }
  } devuelve{cotejo};
  struct Caso {
    const char* titulo;
    const char* familia;
    const char* nombre;
    const char* marca;
    std::vector<std::string> productos;
  };
  const Caso casos[] = {{"Lista de Precios", "BEB", "Bebidas", "¬detalle¬", {"P1"}},
                        {"Productos Fabricados", "FAB", "Fabricados", "¬producto¬", {"F2", "F1"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirListado(c.titulo);
    escoger("CboFam", reporting::entrada::clasificacion(c.familia, c.nombre));
    EXPECT_EQ(codigos(listado(), c.marca, 20), c.productos);
  }
}

TEST_F(ListadosPosReporteTest, TheProductsFromTheView) {
  elegirListado("Productos");
  std::vector<std::string> l = listado("maeprod1_pos.kwd");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPROD1.KWX");
  const std::string p1 = de(l, {"¬detalle¬P1 "})[0];
  EXPECT_EQ(records::decodeUtf8(p1).size(), 232u);
  // The quantities by their last nine digits, the cost and rate unsigned.
  EXPECT_NE(p1.find("¬1¬0¬0¬500,000,000¬      1,234¬          1,234.56¬19¬IVA general"),
            std::string::npos)
      << p1;
  const std::string p3 = de(l, {"¬detalle¬P3 "})[0];
  EXPECT_NE(p3.find("¬          0¬          7¬              0.00¬00¬" + std::string(20, ' ') +
                    "¬ 0.000¬"),
            std::string::npos)
      << p3;
  if (presentacionNula_) {
    const std::string p2 = de(l, {"¬detalle¬P2 "})[0];
    EXPECT_NE(p2.find("¬" + std::string(20, ' ') + "¬1¬1¬1¬"), std::string::npos) << p2;
  }
  elegirListado("Productos", false);
  EXPECT_EQ(codigos(listado(), "¬detalle¬", 20),
            (std::vector<std::string>{"P3", "P5", "P2", "P1", "K1", "F2", "F1"}));
}

TEST_F(ListadosPosReporteTest, TheViewGivesEachProductWithItsMastersNames) {
  data::Recordset v(root(),
                    "SELECT art_codigo, art_fam, fam_nom, art_gru, gru_nom, art_sub, sub_nom, "
                    "art_presentacion, nom_iva, por_iva, art_costo FROM varticulos_vet WHERE "
                    "empresa = 7 ORDER BY art_codigo");
  data::Recordset m(root(),
                    "SELECT p.art_codigo, IFNULL(p.art_fam,'') AS art_fam, IFNULL(f.nombre,'') "
                    "AS fam_nom, IFNULL(p.art_gru,'') AS art_gru, IFNULL(g.nombre,'') AS gru_nom, "
                    "IFNULL(p.art_sub,'') AS art_sub, IFNULL(s.nombre,'') AS sub_nom, "
                    "IFNULL(p.art_presentacion,'') AS art_presentacion, IFNULL(i.nombre,'') AS "
                    "nom_iva, IFNULL(i.por,0) AS por_iva, p.art_costo FROM mae_productos p "
                    "LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam "
                    "LEFT JOIN mae_prod_gru g ON g.empresa = p.empresa AND g.cod = p.art_gru "
                    "LEFT JOIN mae_prod_sub s ON s.empresa = p.empresa AND s.cod = p.art_sub "
                    "LEFT JOIN mae_iva i ON i.empresa = p.empresa AND i.cod = p.art_iva "
                    "WHERE p.empresa = 7 ORDER BY p.art_codigo");
  std::size_t filas = 0;
  for (; !v.eof() && !m.eof(); v.moveNext(), m.moveNext(), ++filas)
    for (const char* c : {"art_codigo", "art_fam", "fam_nom", "art_gru", "gru_nom", "art_sub",
                          "sub_nom", "art_presentacion", "nom_iva"})
      EXPECT_EQ(v[c].str(), m[c].str()) << c;
  EXPECT_TRUE(v.eof() && m.eof());
  EXPECT_EQ(filas, 7u);
  data::Recordset cols(root(),
                       "SELECT COUNT(*) AS n FROM information_schema.columns WHERE table_schema = "
                       "DATABASE() AND table_name = 'varticulos_vet' AND column_name IN "
                       "('art_fam','fam_nom','art_gru','gru_nom','art_sub','sub_nom',"
                       "'art_codigo','art_nombre','art_presentacion','art_controlex','art_serie',"
                       "'art_lote','art_can_min','art_can_max','art_costo','art_iva','nom_iva',"
                       "'por_iva')");
  EXPECT_EQ(cols["n"].int64(), 18);
}

TEST_F(ListadosPosReporteTest, TheManufacturedProductsWithTheirComponents) {
  elegirListado("Productos Fabricados");
  std::vector<std::string> l = listado("maeprodfab_pos.kwd");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPRODFAB.KWX");
  // Kits are not manufactured; a product without formula has one blank component.
  EXPECT_EQ(codigos(l, "¬producto¬", 20), (std::vector<std::string>{"F2", "F1"}));
  EXPECT_EQ(codigos(l, "¬componente¬", 20), (std::vector<std::string>{"", "P1", "P2", "P3"}));
  const std::string vacio = de(l, {"¬componente¬"})[0];
  EXPECT_EQ(records::decodeUtf8(vacio).size(), 126u);
  EXPECT_NE(vacio.find("¬              0.0000¬"), std::string::npos) << vacio;
  EXPECT_NE(de(l, {"¬componente¬P2"})[0].find("¬              0.1250¬"), std::string::npos);
  for (bool cod : {true, false}) {
    elegirListado("Productos Fabricados", cod, true);
    l = listado();
    EXPECT_TRUE(de(l, {"¬familia¬", "¬grupo¬", "¬subgrupo¬"}).empty());
    EXPECT_EQ(codigos(l, "¬producto¬", 20), cod ? (std::vector<std::string>{"F1", "F2"})
                                                : (std::vector<std::string>{"F1", "F2"}));
  }
  elegirListado("Productos Fabricados");
  escoger("CboGru", reporting::entrada::clasificacion("GAS", "Gaseosas"));
  EXPECT_EQ(codigos(listado(), "¬producto¬", 20), std::vector<std::string>{"F1"});
}

// Two products of one name whose components' names alternate: by name the
// components follow their names, each change of product with its record.
TEST_F(ListadosPosReporteTest, ManufacturedProductsOfOneNameAlternateByTheirComponents) {
  root().execute(
      "UPDATE mae_productos SET art_nombre = 'Jugo fabricado', art_gru = 'GAS' WHERE empresa = 7 "
      "AND art_codigo = 'F2'");
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
      "(7, 'F2', 'P3', 1), (7, 'F2', 'F1', 1)");
  for (const bool plano : {false, true}) {
    SCOPED_TRACE(plano ? "plano" : "con encabezados");
    elegirListado("Productos Fabricados", false, plano);
    const std::vector<std::string> l = listado();
    // The two P3 tie by name: which product comes first between them is
    // the server's.
    EXPECT_GT(codigos(l, "¬producto¬", 20).size(), 2u);
    EXPECT_EQ(codigos(l, "¬componente¬", 20),
              (std::vector<std::string>{"P3", "P3", "P1", "P2", "F1"}));
  }
}

TEST_F(ListadosPosReporteTest, TheChartOfTheYearInTheBox) {
  elegirListado("Cuentas Contables");
  EXPECT_EQ(form_->label("LblAno").caption(), "Año del PUC");
  forms::headless::type(*form_, "TxtAno", "2024");
  std::vector<std::string> l = listado("maepucrs_pos.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEPUCRS.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2024|");
  // A major account blanks its posting details.
  EXPECT_EQ(l[2].substr(0, 9 + 20 + 1), "|detalle|1                   |");
  EXPECT_NE(l[2].find("|D  |May|B  |   | | | | |"), std::string::npos) << l[2];
  EXPECT_NE(l[5].find("|1 1 05 05           |...CAJA GENERAL DE LA SEDE PRINCIPAL Y S"),
            std::string::npos)
      << l[5];
  EXPECT_NE(l[5].find("|G1 |S|N|S|N|Caj-Bco-"), std::string::npos) << l[5];
  // The year stays for the listings that print it.
  elegirListado("Sucursales");
  EXPECT_EQ(listado()[1], "|EMPRESA|DEMO SAS|2024|");
  // A year without accounts: no file, no message, the program all the same.
  elegirListado("Cuentas Contables");
  forms::headless::type(*form_, "TxtAno", "2023");
  sinRegistros();
}

TEST(CuentaPorNivelesPos, TheMaskThroughPucmsk) {
  struct Caso {
    const char* cod;
    const char* desc;
    const char* codigo;
    int nivel;
    const char* nombre;
  };
  const Caso casos[] = {
      {"11050501000000000000", "11222000000000000000", "1 1 05 05 01", 5, "....CAJA"},
      {"10000000000000000000", "1", "1", 1, "CAJA"},
      {"11000000000000000000", "11", "1 1", 2, ".CAJA"},
      // Level 0: no group laid out, so a blank code; the name unindented.
      {"90000000000000000000", "", "", 0, "CAJA"},
      {"90000000000000000000", "0", "", 0, "CAJA"},
      {"90000000000000000000", " 1", "", 0, "CAJA"},
      // Groups past 20: the code as stored, the name after a dot per group
      // but the first.
      {"80000000000000000000", "999", "80000000000000000000", 3, "..CAJA"},
      {"80000000000000000000", "99911", "80000000000000000000", 5, "....CAJA"},
      // Twenty exactly is laid out, cut at its column.
      {"12345678901234567890", "99200000000000000000", "123456789 012345678", 3, "..CAJA"},
      {"12345678901234567890", "22222222220000000000", "12 34 56 78 90 12 34", 10, ".........CAJA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cod) + " " + c.desc);
    const reporting::CodigoPorNiveles r = reporting::codigoPorMascara(c.cod, c.desc);
    std::string esperado = c.codigo;
    esperado.resize(20, ' ');
    EXPECT_EQ(r.codigo, esperado);
    EXPECT_EQ(r.nivel, c.nivel);
    std::string nombre = c.nombre;
    nombre.resize(60, ' ');
    EXPECT_EQ(reporting::nombrePorNivel("CAJA", r.nivel), nombre);
    // What PUCMSK shows is what the groups lay out.
    records::Text<20> mostrada;
    records::Digits<3> largo;
    PUCMSK(records::Text<20>(c.cod), records::Text<20>(c.desc), mostrada, largo);
    if (c.nivel > 0 && r.codigo != c.cod) {
      std::string sinBlancos;
      for (char ch : r.codigo)
        if (ch != ' ') sinBlancos += ch;
      EXPECT_EQ(sinBlancos, mostrada.str()
                                .substr(0, std::min<std::size_t>(largo.value(), 20))
                                .substr(0, sinBlancos.size()));
    }
  }
}

TEST_F(ListadosPosReporteTest, TheThirdPartiesAllOrOfOneKind) {
  elegirListado("Terceros");
  const forms::ComboBox& tipos = form_->combo("CboTipTer");
  int elegido = -1;
  for (int i = 0; i < tipos.listCount(); ++i)
    if (tipos.list(i).rfind("Asesor de ventas", 0) == 0) elegido = i;
  ASSERT_GE(elegido, 0);
  EXPECT_EQ(tipos.list(0), "");
  EXPECT_EQ(reporting::entrada::campo(tipos.list(elegido), 101, 20), "92");
  forms::headless::chooseIndex(*form_, "CboTipTer", elegido);
  std::vector<std::string> l = listado("maeterdt_pos.kwd");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAETERDT.KWX");
  EXPECT_EQ(l[1], "|tipoter|Asesor de ventas" + std::string(84, ' ') + "|");
  EXPECT_EQ(l[2].substr(0, 31), "|detalle|         52,333,444|9|");
  EXPECT_EQ(l[3].substr(0, 31), "|detalle|         79,555,111|2|");
  forms::headless::click(*form_, "OptNombre");
  l = listado();
  EXPECT_NE(l[2].find("Pérez"), std::string::npos);
  // No kind: every third party, no kind record and no company record.
  forms::headless::chooseIndex(*form_, "CboTipTer", 0);
  l = listado();
  data::Recordset n(root(), "SELECT COUNT(*) AS n FROM vterceros");
  EXPECT_EQ(l.size(), static_cast<std::size_t>(n["n"].int64()) + 1);
  EXPECT_TRUE(de(l, {"|tipoter|", "|EMPRESA|"}).empty());
  const std::string caribe = de(l, {"|detalle|        830,111,222|"})[0];
  EXPECT_EQ(records::decodeUtf8(caribe).size(), 205u - 0);
  EXPECT_NE(caribe.find("|Carrera 45 No. 12-30 Bodega 7 |6051234"), std::string::npos) << caribe;
  // "Formato Exportable" left ticked by the price list: this listing has one layout.
  elegirListado("Lista de Precios", true, true);
  elegir("Terceros");
  l = listado();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAETERDT.KWX");
  // A kind nobody has: no rows.
  root().execute("DELETE FROM tervinculo WHERE tvinc_vincid = 92");
  forms::headless::chooseIndex(*form_, "CboTipTer", elegido);
  sinRegistros();
}

TEST_F(ListadosPosReporteTest, TheVoucherTypesAndTheirMovementKinds) {
  // The year an earlier report stored.
  reporting::camposInformes().ano = 2023;
  elegirListado("Comprobantes");
  std::vector<std::string> l = listado("maecomrs_pos.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAECOMRS.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2023|");
  struct Caso {
    const char* cod;
    const char* fin;
  };
  const Caso casos[] = {
      {"AJ", "|N|           |Aji-Not-Rdc-Cng-CxP-|Sal|"},
      {"CE", "|S|1234       |Cde                 |Mov|"},
      {"CI", "|S|1          |                    |Cie|"},
      {"XX", "|N|           |Aji-Cde             |   |"},
  };
  const std::vector<std::string> d = de(l, {"|detalle|"});
  ASSERT_EQ(d.size(), 4u);  // FV and EPB are not accounting types
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d[i].substr(9, 2), casos[i].cod);
    EXPECT_EQ(d[i].substr(d[i].size() - std::string(casos[i].fin).size()), casos[i].fin) << d[i];
  }
  elegirListado("Comprobantes", false);
  EXPECT_EQ(codigos(listado(), "|detalle|", 5), (std::vector<std::string>{"AJ", "CI", "CE", "XX"}));
}

TEST_F(ListadosPosReporteTest, TheBranchesAndCostCentres) {
  reporting::camposInformes().ano = 0;
  elegirListado("Sucursales");
  std::vector<std::string> l = listado("maesucrs_pos.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAESUCRS.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|    |");
  EXPECT_EQ(l.back(), "|detalle|03   |" + std::string(100, ' ') + "|");
  elegirListado("Sucursales", false);
  EXPECT_EQ(codigos(listado(), "|detalle|", 5), (std::vector<std::string>{"03", "02", "01"}));
  elegirListado("Centros de Costo");
  l = listado("maecenrs_pos.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAECENRS.KWX");
  EXPECT_EQ(codigos(l, "|detalle|", 5), (std::vector<std::string>{"ADM", "VEN"}));
  // Another company's rows never show; none of its own: no rows.
  root().execute("UPDATE mae_centros SET empresa = 8 WHERE empresa = 7");
  sinRegistros();
}

TEST_F(ListadosPosReporteTest, ProjectsOnlyAnnounceThemselves) {
  elegirListado("Proyectos");
  EXPECT_TRUE(form_->frame("GrpOrden").enabled());
  h.messages.clear();
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Opción en Proceso de Construcción");
  EXPECT_EQ(h.messages[0].title, "Teskal - Reportes");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_FALSE(hayArchivos());
  EXPECT_TRUE(nadaIniciado());
}

TEST_F(ListadosPosReporteTest, TheLegalisationOfTheStartDatesYear) {
  consignacion();
  elegir("Legalizacion bodegas provisionales", {2024, 3, 1}, {2025, 1, 31});
  std::vector<std::string> l = listado("invlegaliza_pos.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVLEGALIZA.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|DEMO SAS|2024/03/01|2025/01/31|");
  // The lines not legalised (as a sale writes them, empty or blank) lead with
  // no heading; an apostrophe alone is left out, and a voided voucher's lines.
  const std::vector<std::string> marcas = [&] {
    std::vector<std::string> r;
    for (std::size_t i = 2; i < l.size(); ++i) r.push_back(l[i].substr(0, l[i].find('|', 1) + 1));
    return r;
  }();
  EXPECT_EQ(marcas, (std::vector<std::string>{"|detalle|", "|detalle|", "|detalle|", "|comleg|",
                                              "|detalle|", "|detalle|", "|comleg|", "|detalle|"}));
  for (std::size_t i = 2; i < 5; ++i)
    EXPECT_EQ(l[i].substr(126, 26), "|0009|              0.000|") << l[i];
  EXPECT_EQ(l[5], "|comleg|LEG  |5                 |");
  EXPECT_EQ(l[8], "|comleg|LEG  |6                 |");
  // Fully and partly legalised, and a return with its own comment cut at 50.
  EXPECT_NE(l[6].find("|2024/03/05|P1                  |             10.000|          "
                      "1,000.00|            10,000.00|0009|             10.000|Genera Salida "
                      "sobre la misma bodega"),
            std::string::npos)
      << l[6];
  EXPECT_NE(l[7].find("|              1.500|"), std::string::npos) << l[7];
  EXPECT_NE(l[9].find("|             -2.500|              0.00|            -1,234.50|0009|      "
                      "       -2.500|Modifica registro a Bodega de Legalización y costo|"),
            std::string::npos)
      << l[9];
  // 2023 lists its own lines; a year without tables is a failure.
  elegir("Legalizacion bodegas provisionales", {2023, 1, 1}, {2023, 12, 31});
  l = listado();
  EXPECT_EQ(de(l, {"|comleg|"}), std::vector<std::string>{"|comleg|LEG  |7                 |"});
  elegir("Legalizacion bodegas provisionales", {2019, 1, 1}, {2019, 12, 31});
  h.messages.clear();
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_FALSE(hayArchivos());
  // Every line of the year of an apostrophe alone: no rows.
  root().execute("UPDATE movinv_det_2024 SET det_com_leg = ''''");
  elegir("Legalizacion bodegas provisionales", {2024, 3, 1}, {2024, 3, 31});
  sinRegistros();
}

TEST_F(ListadosPosReporteTest, AFailingStatementOrColumnWritesNoFileAndTheNextRunWorks) {
  struct Caso {
    const char* titulo;
    const char* romper;
    const char* reparar;
    const char* metodo;
  };
  const Caso casos[] = {
      {"Lista de Precios", "RENAME TABLE mae_iva TO mae_iva_fuera",
       "RENAME TABLE mae_iva_fuera TO mae_iva", "REPORTE-MAE-PRECIOS"},
      {"Sucursales", "RENAME TABLE mae_sucursales TO mae_sucursales_fuera",
       "RENAME TABLE mae_sucursales_fuera TO mae_sucursales", "REPORTE-MAE-SUCURSAL"},
      // The view without a column: the run stops at that column.
      {"Productos",
       "CREATE OR REPLACE SQL SECURITY INVOKER VIEW varticulos_vet AS SELECT empresa, "
       "art_codigo, art_nombre, art_fam, '' AS fam_nom, art_gru, '' AS gru_nom, art_sub, '' AS "
       "sub_nom, art_presentacion, art_controlex, art_serie, art_lote, art_can_min, art_can_max "
       "FROM mae_productos",
       nullptr, "art_costo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirListado(c.titulo);
    root().execute(c.romper);
    h.messages.clear();
    generar();
    if (c.reparar)
      root().execute(c.reparar);
    else
      restaurarVista();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método", 0), 0u)
        << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find(c.metodo), std::string::npos) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
    EXPECT_FALSE(hayArchivos());
    h.messages.clear();
    EXPECT_FALSE(listado().empty());
  }
}

// What each master title enables (everything else stays disabled), its
// presets and its lists.
TEST_F(ListadosPosReporteTest, EachMasterTitlesPanel) {
  abrir();
  forms::headless::setup::text(form_->text("TxtHoy"), "2024/03/17");  // the day, no box of its own
  auto habilitados = [this] {
    std::vector<std::string> r;
    for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos"})
      for (forms::Control* c : form_->childrenOf(&form_->control(g)))
        if (c->enabled()) r.push_back(c->name());
    return r;
  };
  const std::vector<std::string> orden = {"OptCodigo", "OptNombre"};
  const std::vector<std::string> clases = {"OptCodigo", "OptNombre", "ChkExporta",
                                           "LblFam",    "CboFam",    "LblGru",
                                           "CboGru",    "LblSub",    "CboSub"};
  struct Caso {
    const char* titulo;
    std::vector<std::string> controles;
  };
  const Caso casos[] = {
      {"Cuentas Contables", {"LblAno", "TxtAno", "VsbAno"}},
      {"Terceros", {"OptCodigo", "OptNombre", "CboTipTer"}},
      {"Comprobantes", orden},
      {"Sucursales", orden},
      {"Centros de Costo", orden},
      {"Proyectos", orden},
      {"Productos", {"OptCodigo", "OptNombre", "ChkExporta"}},
      {"Productos Fabricados", clases},
      {"Lista de Precios", clases},
      {"Legalizacion bodegas provisionales", {"LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirNodo(c.titulo);
    EXPECT_EQ(reporting::camposInformes().titulo.trimmed(), c.titulo);
    EXPECT_EQ(habilitados(), c.controles);
  }
  elegirNodo("Cuentas Contables");
  EXPECT_EQ(form_->text("TxtAno").text(), "2024");
  EXPECT_EQ(form_->label("LblAno").caption(), "Año del PUC");
  elegirNodo("Lista de Precios");
  EXPECT_EQ(form_->combo("CboFam").items(),
            (std::vector<std::string>{"", reporting::entrada::clasificacion("ASE", "Aseo"),
                                      reporting::entrada::clasificacion("BEB", "Bebidas"),
                                      reporting::entrada::clasificacion("FAB", "Fabricados")}));
  // The kinds by name, the blank entry first; a failed read keeps the blank only.
  root().execute("RENAME TABLE ref_tervinculos TO ref_tervinculos_fuera");
  h.messages.clear();
  elegirNodo("Terceros");
  root().execute("RENAME TABLE ref_tervinculos_fuera TO ref_tervinculos");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_EQ(form_->combo("CboTipTer").items(), std::vector<std::string>{""});
}

// The cashier's own database account reads every listing's tables and views.
TEST_F(ListadosPosReporteTest, EveryListingRunsOnTheCashiersOwnSession) {
  consignacion();
  signIn(uniqueId("cajlst"), "U");
  grant(uniqueId("cajlst"), "op", "P", "");
  for (const char* titulo :
       {"Lista de Precios", "Productos", "Productos Fabricados", "Cuentas Contables", "Terceros",
        "Comprobantes", "Sucursales", "Centros de Costo", "Legalizacion bodegas provisionales"}) {
    SCOPED_TRACE(titulo);
    elegirListado(titulo);
    if (std::string(titulo) == "Cuentas Contables") forms::headless::type(*form_, "TxtAno", "2024");
    h.messages.clear();
    EXPECT_GE(listado().size(), 3u);
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    form_->close();
    form_.reset();
  }
}

// A data file that cannot be made: the message, nothing started; once the
// folder is there again (choosing a company makes it), the next run works.
TEST_F(ListadosPosReporteTest, ADataFileThatCannotBeMadeStartsNothing) {
  elegirListado("Sucursales");
  generar();
  const std::filesystem::path kwd = impresiones_.llamada();
  ASSERT_FALSE(kwd.empty());
  const std::filesystem::path carpeta = kwd.parent_path();
  std::filesystem::remove_all(carpeta);
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
  std::ofstream(carpeta) << "no es una carpeta";
  h.messages.clear();
  generar();
  std::filesystem::remove(carpeta);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloReportes);
  EXPECT_TRUE(nadaIniciado());
  h.messages.clear();
  teskal::testing::carpetasCompartidas();
  EXPECT_FALSE(listado().empty());
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
