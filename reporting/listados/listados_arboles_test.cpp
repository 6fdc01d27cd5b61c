// The master listings both programs' trees print, run on one company's
// masters in each tree's form: the records differ as the trees ask (marker,
// tax id record, the discontinued products and the kits, the classification
// names after the prices), the products, prices, components and accounts
// both list do not.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "reporting/arboles_test.h"
#include "reporting/controles_informes.h"
#include "reporting/listados/listados.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;

// The controls the listings read, as both reports forms declare them.
class PanelListados : public PanelInformes {
 public:
  PanelListados() : PanelInformes("PANELLISTADOS") {
    using namespace forms;
    conexion_.open(conexionAdo().texto.str());
    add<Frame>("GrpOrden", {10, 10, 340, 70});
    rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 20, 75, 20}, "GrpOrden", "Código");
    rotuloPanel<OptionButton>(*this, "OptNombre", {100, 20, 70, 20}, "GrpOrden", "Nombre");
    rotuloPanel<CheckBox>(*this, "ChkExporta", {10, 45, 135, 20}, "GrpOrden", "Formato Exportable");
    add<Frame>("GrpListas", {360, 10, 255, 170});
    int y = 20;
    for (const char* l : {"CboFam", "CboGru", "CboSub", "CboZon", "CboTipTer"}) {
      listaPanel(*this, l, {10, y, 235, 135}, "GrpListas", true, nullptr, false);
      y += 28;
    }
    add<Frame>("GrpDatos", {10, 190, 605, 40});
    cajaPanel(*this, "TxtAno", {140, 10, 60, 20}, "GrpDatos", "2024", 4);
  }
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError& e) override { fallos.push_back(e.description()); }
  std::vector<std::string> fallos;

 private:
  data::Connection conexion_;
};

using V = std::vector<std::string>;
using testing::Registros;
using testing::seccion;

// Company 1's masters: water A (price 1,200), soap D discontinued (900), the
// manufactured juice F made of A, the kit K of A and D; the chart's Activo,
// Disponible and Caja of 2024.
class ListadosArboles : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    carpeta_ = fs::path("/tmp") / ("tklis-" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    setenv("TESKAL_TEMP_ROOT", carpeta_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    ::teskal::testing::programaReportes("/bin/true");
    auto& r = root();
    for (const char* t : {"mae_productos_mp", "mae_productos", "mae_puc"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, "
        "art_controlex, art_costo, art_pre_vta1, art_tipoprod, art_descontinuado) VALUES "
        "(1, 'A', 'Agua', 'UND', 1, 100, 1200, 'PT', 0), "
        "(1, 'D', 'Jabon', 'UND', 1, 50, 900, 'PT', 1), "
        "(1, 'F', 'Jugo', 'LT', 0, 300, 2500, 'PF', 0), "
        "(1, 'K', 'Ancheta', 'UND', 0, 150, 2000, 'KT', 0)");
    r.execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(1, 'F', 'A', 2), (1, 'K', 'A', 1), (1, 'K', 'D', 1)");
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat) "
        "VALUES (1, 2024, RPAD('1', 20, '0'), RPAD('1', 20, '0'), 'ACTIVO', 'May', 'D'), "
        "(1, 2024, RPAD('11', 20, '0'), RPAD('11', 20, '0'), 'DISPONIBLE', 'May', 'D'), "
        "(1, 2024, RPAD('1105', 20, '0'), RPAD('112', 20, '0'), 'CAJA', 'Aux', 'D')");
    auto& e = linkageEmpresa();
    e.codigo = 1;
    e.nombre = "Comercial Andina";
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    camposInformes() = CamposInformes{};
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(carpeta_);
    SessionTest::TearDown();
  }

  // A listing run on a fresh panel by code, its records by section.
  Registros correr(const std::function<bool(PanelInformes&)>& listado, const std::string& marca) {
    auto panel = h.open<PanelListados>();
    forms::headless::click(*panel, "OptCodigo");
    EXPECT_TRUE(listado(*panel));
    EXPECT_TRUE(panel->fallos.empty());
    return testing::registrosDelInforme(carpeta_, marca);
  }

  fs::path carpeta_;
};

const FormaListado kPos = formaPuntoDeVenta("REPORTE-MAE-PRECIOS");

TEST_F(ListadosArboles, BothTreesPriceTheSameProducts) {
  const Registros erp = correr([](PanelInformes& p) { return reporteMaePrecios(p); }, "|");
  const Registros pos = correr([](PanelInformes& p) { return reporteMaePrecios(p, kPos); }, "¬");
  EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  // Code, name, unit and the six prices; the point of sale lists the
  // discontinued soap too, the main program ends each line with the
  // classification's names ("sin": no master).
  const auto productos = [](const Registros& r) {
    std::map<std::string, V> m;
    for (const V& d : seccion(r, "detalle"))
      m[d[0]] = {d[1], d[2], d[7], d[8], d[9], d[10], d[11], d[12]};
    return m;
  };
  auto e = productos(erp), p = productos(pos);
  ASSERT_TRUE(p.count("D"));
  EXPECT_EQ(p["D"][2], "$900");
  p.erase("D");
  EXPECT_EQ(e, p);
  EXPECT_EQ(e["A"], (V{"Agua", "UND", "$1,200", "$0", "$0", "$0", "$0", "$0"}));
  EXPECT_EQ(seccion(erp, "detalle")[0].size(), 16u);
  EXPECT_EQ(seccion(erp, "detalle")[0][13], "sin");
  EXPECT_EQ(seccion(pos, "detalle")[0].size(), 13u);
}

// A price or a cost longer than its column keeps its low digits in both
// trees: the price its last 11 whole digits, the cost its last 12.
TEST_F(ListadosArboles, BothTreesCutALongPriceAndCostToTheirLowDigits) {
  root().execute(
      "UPDATE mae_productos SET art_pre_vta1 = 123456789012.99, art_costo = 1234567890123.45 "
      "WHERE empresa = 1 AND art_codigo = 'A'");
  const auto agua = [](const Registros& r, std::size_t campo) {
    for (const V& d : seccion(r, "detalle"))
      if (d[0] == "A") return d[campo];
    return std::string("(sin A)");
  };
  const FormaListado pos = formaPuntoDeVenta("REPORTE-MAE-PRODUCTOS");
  EXPECT_EQ(agua(correr([](PanelInformes& p) { return reporteMaePrecios(p); }, "|"), 7),
            "$23,456,789,012");
  EXPECT_EQ(agua(correr([](PanelInformes& p) { return reporteMaePrecios(p, kPos); }, "¬"), 7),
            "$23,456,789,012");
  EXPECT_EQ(agua(correr([](PanelInformes& p) { return reporteMaeProductos(p); }, "|"), 8),
            "234,567,890,123.45");
  EXPECT_EQ(agua(correr([&](PanelInformes& p) { return reporteMaeProductos(p, pos); }, "¬"), 8),
            "234,567,890,123.45");
}

// The last product written starts blank: a first product of blank code
// opens with no product record of its own, and its first price range is a
// further range, not a product's first.
TEST_F(ListadosArboles, AFirstProductOfBlankCodeContinuesTheBlankBreak) {
  auto& r = root();
  r.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, "
      "art_tipoprod, art_descontinuado) VALUES (1, '', 'Sin codigo', 'UND', 'PF', 0)");
  r.execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, '', 'A', 3)");
  r.execute("DELETE FROM mae_productos_rp WHERE empresa = 1");
  r.execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
      "(1, '', 1, 1, 10, 100), (1, 'A', 1, 1, 5, 1200), (1, 'A', 2, 6, 10, 1100)");
  const Registros fab = correr([](PanelInformes& p) { return reporteMaeProductosFab(p); }, "|");
  EXPECT_EQ(seccion(fab, "producto"),
            (std::vector<V>{{"F", "Jugo", "LT"}, {"K", "Ancheta", "UND"}}));
  EXPECT_EQ(seccion(fab, "componente").front(), (V{"A", "Agua", "3.0000", "UND"}));
  const Registros rangos = correr([](PanelInformes& p) { return reporteMaeRangoPrecios(p); }, "|");
  ASSERT_EQ(seccion(rangos, "detalle").size(), 1u);
  EXPECT_EQ(seccion(rangos, "detalle")[0][0], "A");
  ASSERT_EQ(seccion(rangos, "rango").size(), 2u);
  EXPECT_EQ(seccion(rangos, "rango")[0][0], "");
  EXPECT_EQ(seccion(rangos, "rango")[1][0], "A");
}

TEST_F(ListadosArboles, BothTreesListTheSameProductsAndComponents) {
  const FormaListado pos = formaPuntoDeVenta("REPORTE-MAE-PRODUCTOS");
  EXPECT_EQ(
      seccion(correr([](PanelInformes& p) { return reporteMaeProductos(p); }, "|"), "detalle"),
      seccion(correr([&](PanelInformes& p) { return reporteMaeProductos(p, pos); }, "¬"),
              "detalle"));
  // The manufactured products: the kit in the main program's only.
  const Registros erp = correr([](PanelInformes& p) { return reporteMaeProductosFab(p); }, "|");
  const Registros fab =
      correr([&](PanelInformes& p) { return reporteMaeProductosFab(p, pos); }, "¬");
  EXPECT_EQ(seccion(erp, "producto"),
            (std::vector<V>{{"F", "Jugo", "LT"}, {"K", "Ancheta", "UND"}}));
  EXPECT_EQ(seccion(fab, "producto"), (std::vector<V>{{"F", "Jugo", "LT"}}));
  EXPECT_EQ(seccion(fab, "componente"), (std::vector<V>{{"A", "Agua", "2.0000", "UND"}}));
  EXPECT_EQ(seccion(erp, "componente").front(), seccion(fab, "componente").front());
}

TEST_F(ListadosArboles, BothTreesLayTheChartOutAlike) {
  const Registros erp = correr([](PanelInformes& p) { return reporteMaeCuentas(p); }, "|");
  const Registros pos = correr(
      [](PanelInformes& p) {
        return reporteMaeCuentas(p, formaPuntoDeVenta("REPORTE-MAE-CUENTAS"));
      },
      "|");
  EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  EXPECT_EQ(seccion(erp, "EMPRESA"), seccion(pos, "EMPRESA"));
  // The same lines; the main program's statement goes in lower case, so the
  // posting flags it makes come back as "s" and "n".
  auto mayusculas = [](std::vector<V> v) {
    for (V& d : v)
      for (std::string& c : d)
        for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return v;
  };
  EXPECT_EQ(seccion(erp, "detalle")[2][6], "n");
  EXPECT_EQ(seccion(pos, "detalle")[2][6], "N");
  EXPECT_EQ(mayusculas(seccion(erp, "detalle")), mayusculas(seccion(pos, "detalle")));
  std::vector<V> codigos;
  for (const V& d : seccion(pos, "detalle")) codigos.push_back({d[0], d[1]});
  EXPECT_EQ(codigos,
            (std::vector<V>{{"1", "ACTIVO"}, {"1 1", ".DISPONIBLE"}, {"1 1 05", "..CAJA"}}));
}

TEST_F(ListadosArboles, BothTreesListTheSameThirdParties) {
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (41, 43)");
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR) VALUES "
      "(41, 5, 'Ana Rojas', 'Calle 1'), (43, 9, 'Bodegas del Sur', 'Carrera 2')");
  const Registros erp = correr([](PanelInformes& p) { return reporteMaeTerceros(p); }, "|");
  const Registros pos = correr(
      [](PanelInformes& p) {
        return reporteMaeTerceros(p, formaPuntoDeVenta("REPORTE-MAE-TERCEROS"));
      },
      "|");
  // The main program heads them with the company and its tax id, the point
  // of sale with nothing; the rows are the same.
  EXPECT_EQ(erp.count("EMPRESA") + erp.count("NITEMPRESA"), 2u);
  EXPECT_EQ(pos.count("EMPRESA") + pos.count("NITEMPRESA"), 0u);
  EXPECT_EQ(seccion(erp, "detalle"), seccion(pos, "detalle"));
  std::vector<V> nuestros;
  for (const V& d : seccion(pos, "detalle"))
    if (d[0] == "41" || d[0] == "43") nuestros.push_back({d[0], d[1], d[2], d[3]});
  EXPECT_EQ(nuestros, (std::vector<V>{{"41", "5", "Ana Rojas", "Calle 1"},
                                      {"43", "9", "Bodegas del Sur", "Carrera 2"}}));
}

}  // namespace
}  // namespace teskal::reporting
