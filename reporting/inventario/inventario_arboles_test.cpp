// The inventory reports both programs' trees print, run on one stock in each
// tree's form: the records differ as the trees ask (marker, tax id record,
// per warehouse or over all of them, a product at its maximum, the sign of
// the excess, the discount netted out of the cost that entered), the
// quantities and the figures of the documents both list do not.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "reporting/arboles_test.h"
#include "reporting/controles_informes.h"
#include "reporting/inventario/inventario.h"
#include "reporting/registro_reportes.h"
#include "reporting/ventas/ventas.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;

// The controls the inventory reports read, as both reports forms declare them.
class PanelInventario : public PanelInformes {
 public:
  PanelInventario() : PanelInformes("PANELINVENTARIO") {
    using namespace forms;
    conexion_.open(conexionAdo().texto.str());
    add<Frame>("GrpOrden", {10, 10, 340, 95});
    rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 20, 75, 20}, "GrpOrden", "Código");
    rotuloPanel<OptionButton>(*this, "OptNombre", {100, 20, 70, 20}, "GrpOrden", "Nombre");
    rotuloPanel<CheckBox>(*this, "ChkExporta", {10, 45, 135, 20}, "GrpOrden", "Formato Exportable");
    rotuloPanel<CheckBox>(*this, "ChkDetallado", {170, 45, 150, 20}, "GrpOrden",
                          "Consolidar Bodegas");
    rotuloPanel<CheckBox>(*this, "ChkGrupos", {10, 70, 150, 20}, "GrpOrden",
                          "Agrupar por Familias");
    rotuloPanel<CheckBox>(*this, "ChkCero", {170, 70, 150, 20}, "GrpOrden", "Incluir Ceros");
    add<Frame>("GrpListas", {360, 10, 255, 200});
    int y = 20;
    for (const char* l : {"CboSuc", "CboCen", "CboFam", "CboGru", "CboSub", "CboProd"}) {
      listaPanel(*this, l, {10, y, 235, 135}, "GrpListas", true, nullptr, false);
      y += 28;
    }
    rotuloPanel<OptionButton>(*this, "OptProdCod", {10, y, 75, 20}, "GrpListas", "Código");
    add<Frame>("GrpDatos", {10, 320, 605, 40});
    cajaPanel(*this, "TxtTer", {140, 10, 455, 20}, "GrpDatos", "", 0);
    add<Frame>("GrpFechas", {10, 220, 480, 85});
    for (auto [n, y2] : {std::pair{"DTPicker1", 25}, std::pair{"DTPicker2", 50}}) {
      auto& p = add<DatePicker>(n, {65, y2, 95, 20}, "GrpFechas");
      p.setFormat("yyyy/MM/dd");
      p.setRange({1601, 1, 1}, {9999, 12, 31});
    }
  }
  data::Connection& conexion() override { return conexion_; }
  // Each failure with the method name its message shows.
  void reportarFallo(const data::DbError& e) override {
    fallos.push_back(camposInformes().metodoError.trimmed() + ": " + e.description());
  }
  std::vector<std::string> fallos;

 private:
  data::Connection conexion_;
};

using testing::Registros;
using testing::seccion;

// Stock of two warehouses in March 2024: water A bought 10 at 100 with a
// discount of 50 in 0001 and 2 at 100 in 0002, 2 sold from 0001; soap B
// bought 4 at 50 in 0001 in lot L1 (expiring 30 June), 1 sold out of it.
// A's maximum is 10 (its balance over both warehouses), B's 2 (below its 3 in
// 0001); A's minimum 12, B's 5.
class InventarioArboles : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    carpeta_ = fs::path("/tmp") / ("tkinv-" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    setenv("TESKAL_TEMP_ROOT", carpeta_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    ::teskal::testing::programaReportes("/bin/true");
    auto& r = root();
    for (const char* t : {"movinv_lot_2024", "movinv_det_2024", "movinv_cab_2024"})
      r.execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"mae_productos", "mae_bodegas", "mae_comprobantes"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
    r.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Central'), "
        "(1, 2, 'Norte')");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_fac, com_ctb_mov) VALUES (1, 'EC', 'Entrada por compra', 1, 1, 0, 'M'), "
        "(1, 'FV', 'Factura', 0, 0, 1, 'M')");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, "
        "art_controlex, art_costo, art_can_max, art_can_min) VALUES "
        "(1, 'A', 'Agua', 'UND', 1, 100, 10, 12), (1, 'B', 'Jabon', 'UND', 1, 50, 2, 5)");
    std::string c = cabecera("EC", "1", "2024-03-01");
    linea(c, "A", 1, "10", "100", "50");
    const std::string d = linea(c, "B", 1, "4", "50", "0", true);
    lote(c, d, "L1", "4");
    c = cabecera("EC", "2", "2024-03-02");
    linea(c, "A", 2, "2", "100", "0");
    c = cabecera("FV", "1", "2024-03-10");
    linea(c, "A", 1, "-2", "100", "0");
    const std::string v = linea(c, "B", 1, "-1", "50", "0", true);
    lote(c, v, "L1", "1");
    auto& e = linkageEmpresa();
    e.codigo = 1;
    e.nombre = "Comercial Andina";
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    camposInformes() = CamposInformes{};
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(carpeta_);
    SessionTest::TearDown();
  }

  std::string cabecera(const char* tipo, const char* num, const char* fecha) {
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
        "(1, ?, ?, ?, 'Activo')",
        {tipo, num, fecha});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  std::string linea(const std::string& cab, const char* cod, int bod, const char* cantidad,
                    const char* cosuni, const char* descuento, bool conLote = false) {
    const Decimal c = Decimal::fromString(cantidad), u = Decimal::fromString(cosuni);
    root().execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_desc_val, det_lot) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {cab, cod, bod, c, u, c.mul(u, 4), data::Value::decimal(descuento), conLote ? 1 : 0});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void lote(const std::string& cab, const std::string& det, const char* lote,
            const char* cantidad) {
    root().execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_cantidad, lot_fecven) VALUES "
        "(?, ?, ?, ?, '2024-06-30')",
        {cab, det, lote, data::Value::decimal(cantidad)});
  }

  // A report run on a fresh panel from `desde` to `hasta`, its records by
  // section: each record's fields after the section.
  Registros correr(const std::function<bool(PanelInformes&)>& reporte, const std::string& marca,
                   const char* desde = "2024/03/01", const char* hasta = "2024/03/31") {
    auto panel = h.open<PanelInventario>();
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", desde);
    forms::headless::pickDate(*panel, "DTPicker2", hasta);
    EXPECT_TRUE(reporte(*panel));
    EXPECT_TRUE(panel->fallos.empty());
    return testing::registrosDelInforme(carpeta_, marca);
  }

  fs::path carpeta_;
};

// A report run of the panel takes its data file's name first, one a run,
// also when its own check then stops it; the empty annex takes none.
TEST_F(InventarioArboles, EachRunTakesItsNameBeforeItReadsThePanel) {
  registrarInventario();
  registrarVentas();
  const auto numero = [] {
    return std::stol(common::nombreArchivoInforme().stem().string().substr(1));
  };
  const struct {
    const char* reporte;
    long nombres;
  } casos[] = {{"REPORTE-INV-KARDEX", 1},  // no warehouse chosen
               {"REPORTE-VEN-FISCAL", 1},  // no branch chosen
               {"REPORTE-VEN-ANEXOFACTURA", 0}};
  auto panel = h.open<PanelInventario>();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.reporte);
    h.messages.clear();
    const ProcedimientoReporte* correr = reporteRegistrado(c.reporte);
    ASSERT_TRUE(correr);
    const long antes = numero();
    (*correr)(*panel);
    EXPECT_EQ(numero() - antes - 1, c.nombres);
    EXPECT_EQ(h.messages.size(), c.nombres);  // the report's own refusal
    EXPECT_TRUE(panel->fallos.empty());
  }
}

TEST_F(InventarioArboles, BothTreesSumTheSameCostsOfTheSameLines) {
  for (auto reporte : {&reporteInvResProd, &reporteInvResComp}) {
    const Registros erp = correr([&](PanelInformes& p) { return reporte(p, FormaResumen{}); }, "|");
    const Registros pos =
        correr([&](PanelInformes& p) { return reporte(p, kResumenPuntoDeVenta); }, "¬");
    EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
    EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
    auto e = seccion(erp, "detalle"), p = seccion(pos, "detalle");
    e.push_back(seccion(erp, "total").at(0));
    p.push_back(seccion(pos, "total").at(0));
    ASSERT_EQ(e.size(), p.size());
    // The quantities in and out and the costs out agree line by line; the
    // main program's cost in is net of the purchase's discount of 50.
    bool descuento = false;
    for (std::size_t i = 0; i < e.size(); ++i) {
      SCOPED_TRACE(e[i][0]);
      ASSERT_EQ(e[i].size(), 6u);
      ASSERT_EQ(p[i].size(), 6u);
      EXPECT_EQ(e[i][0], p[i][0]);
      EXPECT_EQ(e[i][2], p[i][2]);
      EXPECT_EQ(e[i][4], p[i][4]);
      EXPECT_EQ(e[i][5], p[i][5]);
      if (e[i][3].empty()) continue;
      const Decimal neto = Decimal::fromString(p[i][3]) - Decimal::fromString(e[i][3]);
      EXPECT_TRUE(neto.isZero() || neto == Decimal(50)) << p[i][3] << " " << e[i][3];
      descuento = descuento || neto == Decimal(50);
    }
    EXPECT_TRUE(descuento);
    // The total line: 16 entered at 1,400.00 (1,350.00 net), 3 left at -250.00.
    EXPECT_EQ(p.back()[2], "16.0000");
    EXPECT_EQ(p.back()[3], "1400.00");
    EXPECT_EQ(e.back()[3], "1350.00");
    EXPECT_EQ(p.back()[5], "-250.00");
  }
}

TEST_F(InventarioArboles, BothTreesWeighTheSameBalancesAgainstTheLimits) {
  // Maximums at the end of March: the main program, by warehouse, lists B's 3
  // in 0001 above its 2 with the difference as maximum less balance; the
  // point of sale, over both warehouses, A at its maximum of 10 too, and the
  // excess as balance less maximum.
  const char* corte = "2024/03/31";
  const Registros erp =
      correr([](PanelInformes& p) { return reporteInvMaximos(p); }, "|", corte, corte);
  const Registros pos =
      correr([](PanelInformes& p) { return reporteInvMaximos(p, kLimitesPuntoDeVenta); }, "|",
             corte, corte);
  EXPECT_EQ(erp.count("bodega"), 1u);
  EXPECT_EQ(pos.count("bodega"), 0u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  using V = std::vector<std::vector<std::string>>;
  EXPECT_EQ(seccion(erp, "detalle"), (V{{"B", "Jabon", "2.000", "3.000", "-1.000"}}));
  EXPECT_EQ(seccion(pos, "detalle"), (V{{"A", "Agua", "10.000", "10.000", "0.000"},
                                        {"B", "Jabon", "2.000", "3.000", "1.000"}}));
  // Minimums: A holds 8 in 0001 and 2 in 0002 (each below 12), 10 over both.
  const Registros erpMin =
      correr([](PanelInformes& p) { return reporteInvMinimos(p); }, "|", corte, corte);
  const Registros posMin =
      correr([](PanelInformes& p) { return reporteInvMinimos(p, kLimitesPuntoDeVenta); }, "|",
             corte, corte);
  EXPECT_EQ(seccion(erpMin, "detalle"), (V{{"A", "Agua", "12.000", "8.000", "4.000"},
                                           {"B", "Jabon", "5.000", "3.000", "2.000"},
                                           {"A", "Agua", "12.000", "2.000", "10.000"}}));
  EXPECT_EQ(seccion(posMin, "detalle"), (V{{"A", "Agua", "12.000", "10.000", "2.000"},
                                           {"B", "Jabon", "5.000", "3.000", "2.000"}}));
}

TEST_F(InventarioArboles, BothTreesValueTheSameLots) {
  const Registros erp = correr([](PanelInformes& p) { return reporteInvLotesVen(p); }, "|",
                               "2024/06/01", "2024/06/30");
  const Registros pos =
      correr([](PanelInformes& p) { return reporteInvLotesVen(p, kLotesPuntoDeVenta); }, "|",
             "2024/06/01", "2024/06/30");
  EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  EXPECT_EQ(seccion(erp, "detalle"), seccion(pos, "detalle"));
  EXPECT_EQ(seccion(pos, "detalle"),
            (std::vector<std::vector<std::string>>{
                {"B", "Jabon", "0001", "Central", "L1", "2024/06/30", "3.000", "150.00"}}));
  EXPECT_EQ(seccion(erp, "total"), seccion(pos, "total"));
  EXPECT_EQ(camposInformes().ano.str(), "2024");
}

TEST_F(InventarioArboles, BothTreesBalanceTheSameStock) {
  const char* corte = "2024/03/31";
  const Registros erp =
      correr([](PanelInformes& p) { return reporteInvSaldos(p); }, "|", corte, corte);
  const Registros pos = correr(
      [](PanelInformes& p) { return reporteInvSaldos(p, kSaldosPuntoDeVenta); }, "¬", corte, corte);
  EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  EXPECT_EQ(camposInformes().ano.str(), "2024");
  // Per warehouse and product the same quantities; the main program's cost
  // is net of the purchase's discount of 50, and its latest purchase is the
  // year's (A's of 2 March in 0002), the point of sale's the row's own.
  const auto e = seccion(erp, "detalle"), p = seccion(pos, "detalle");
  ASSERT_EQ(e.size(), 3u);
  ASSERT_EQ(p.size(), 3u);
  using V = std::vector<std::string>;
  const V cantidades[] = {{"A", "8.000"}, {"B", "3.000"}, {"A", "2.000"}};
  const char* costosErp[] = {"750.00", "150.00", "200.00"};
  const char* costosPos[] = {"800.00", "150.00", "200.00"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((V{e[i][0], e[i][3]}), cantidades[i]);
    EXPECT_EQ((V{p[i][0], p[i][3]}), cantidades[i]);
    EXPECT_EQ(e[i][5], costosErp[i]);
    EXPECT_EQ(p[i][5], costosPos[i]);
  }
  EXPECT_EQ((V{e[0][7], e[0][8]}), (V{"2024/03/02", "2.000"}));
  EXPECT_EQ((V{p[0][7], p[0][8]}), (V{"2024/03/01", "10.000"}));
  // The warehouses' totals: the same quantities, the costs apart by the discount.
  const auto te = seccion(erp, "totbod"), tp = seccion(pos, "totbod");
  EXPECT_EQ(te, (std::vector<V>{{"Central", "11.000", "900.00"}, {"Norte", "2.000", "200.00"}}));
  EXPECT_EQ(tp, (std::vector<V>{{"Central", "11.000", "950.00"}, {"Norte", "2.000", "200.00"}}));
}

TEST_F(InventarioArboles, BothTreesCardTheSameMovements) {
  // The main program reads the card through its procedure, the point of sale
  // in one statement: the same lines of warehouse 0001 in March.
  const auto tarjeta = [&](const FormaKardex& forma, const std::string& marca) {
    return correr(
        [&](PanelInformes& p) {
          forms::headless::setup::addItem(p.combo("CboSuc"), "0001 - Central");
          forms::headless::chooseIndex(p, "CboSuc", 0);
          return reporteInvKardex(p, forma);
        },
        marca);
  };
  const Registros erp = tarjeta(FormaKardex{}, "|");
  const Registros pos = tarjeta(kKardexPuntoDeVenta, "¬");
  EXPECT_EQ(erp.count("NITEMPRESA"), 1u);
  EXPECT_EQ(pos.count("NITEMPRESA"), 0u);
  EXPECT_EQ(erp.count("finrep"), 1u);
  EXPECT_EQ(pos.count("finrep"), 0u);
  EXPECT_EQ(seccion(erp, "producto"), seccion(pos, "producto"));
  // Each line's type, number, date, product, quantity and running quantity.
  using V = std::vector<std::string>;
  const auto lineas = [](const Registros& r, std::size_t producto, std::size_t cantidad,
                         std::size_t saldo) {
    std::vector<V> v;
    for (const V& d : seccion(r, "detalle"))
      v.push_back({d[0], d[1], d[2], d[producto], d[cantidad], d[saldo]});
    return v;
  };
  const std::vector<V> movimientos = {{"EC", "1", "2024/03/01", "A", "10.000", "10.000"},
                                      {"FV", "1", "2024/03/10", "A", "-2.000", "8.000"},
                                      {"EC", "1", "2024/03/01", "B", "4.000", "4.000"},
                                      {"FV", "1", "2024/03/10", "B", "-1.000", "3.000"}};
  // The main program opens every product's card, with nothing before March
  // too; the point of sale only a product that held something.
  std::vector<V> conAperturas = movimientos;
  conAperturas.insert(conAperturas.begin() + 2, V{"", "", "", "B", "0.000", "0.000"});
  conAperturas.insert(conAperturas.begin(), V{"", "", "", "A", "0.000", "0.000"});
  EXPECT_EQ(lineas(erp, 5, 8, 11), conAperturas);
  EXPECT_EQ(lineas(pos, 5, 7, 10), movimientos);
  // The closings: the same quantities; A's value net of the discount in the
  // main program's card.
  const auto cierres = [](const Registros& r) {
    std::vector<V> v;
    for (const V& d : seccion(r, "finprod")) v.push_back({d[5], d[10], d[11]});
    return v;
  };
  EXPECT_EQ(cierres(erp), (std::vector<V>{{"A", "8.000", "750.00"}, {"B", "3.000", "150.00"}}));
  EXPECT_EQ(cierres(pos), (std::vector<V>{{"A", "8.000", "800.00"}, {"B", "3.000", "150.00"}}));
}

// The point of sale's card closes a product on the line kind "FINAL", so a
// movement of a voucher type of that name prints as a closing; the main
// program's procedure closes on "final" and lists that movement.
TEST_F(InventarioArboles, AMovementOfTypeFinalIsAClosingOnlyOnThePointOfSalesCard) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_ctb_mov) VALUES "
      "(1, 'FINAL', 'Ajuste final', 1, 'M')");
  linea(cabecera("FINAL", "1", "2024-03-05"), "A", 1, "1", "100", "0");
  const auto tarjeta = [&](const FormaKardex& forma, const std::string& marca) {
    return correr(
        [&](PanelInformes& p) {
          forms::headless::setup::addItem(p.combo("CboSuc"), "0001 - Central");
          forms::headless::chooseIndex(p, "CboSuc", 0);
          return reporteInvKardex(p, forma);
        },
        marca);
  };
  using V = std::vector<std::string>;
  const auto tipos = [](const Registros& r, const char* seccionDe) {
    std::vector<V> v;
    for (const V& d : seccion(r, seccionDe)) v.push_back({d[0], d[1], d[5], d[10]});
    return v;
  };
  // Its closing lines carry no number, that movement's neither.
  const Registros pos = tarjeta(kKardexPuntoDeVenta, "¬");
  EXPECT_EQ(
      tipos(pos, "finprod"),
      (std::vector<V>{{"", "", "A", "1.000"}, {"", "", "A", "9.000"}, {"", "", "B", "3.000"}}));
  for (const V& d : seccion(pos, "detalle")) EXPECT_NE(d[0], "FINAL");
  const Registros erp = tarjeta(FormaKardex{}, "|");
  EXPECT_EQ(seccion(erp, "finprod").size(), 2u);
  std::size_t finales = 0;
  for (const V& d : seccion(erp, "detalle")) finales += d[0] == "FINAL" ? 1 : 0;
  EXPECT_EQ(finales, 1u);
}

// A failed open of the balance and the stock card: the main program names
// it "OpenRS"; the point of sale names nothing of its own, so its message
// shows the name the last step left.
TEST_F(InventarioArboles, AFailedOpenIsNamedAsEachTreeNamesIt) {
  const struct {
    const char* caso;
    std::function<bool(PanelInformes&)> reporte;
    const char* metodo;
  } casos[] = {
      {"saldos", [](PanelInformes& p) { return reporteInvSaldos(p); }, "OpenRS"},
      {"saldos del punto de venta",
       [](PanelInformes& p) { return reporteInvSaldos(p, kSaldosPuntoDeVenta); }, "det_cantidad"},
      {"kárdex", [](PanelInformes& p) { return reporteInvKardex(p); }, "OpenRS"},
      {"kárdex del punto de venta",
       [](PanelInformes& p) { return reporteInvKardex(p, kKardexPuntoDeVenta); }, "det_cantidad"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The name a column read of an earlier run left.
    camposInformes().metodoError = "det_cantidad";
    auto panel = h.open<PanelInventario>();
    forms::headless::setup::addItem(panel->combo("CboSuc"), "0001 - Central");
    forms::headless::chooseIndex(*panel, "CboSuc", 0);
    forms::headless::click(*panel, "OptCodigo");
    // A year without its tables: the open fails.
    forms::headless::pickDate(*panel, "DTPicker1", "2019/03/01");
    forms::headless::pickDate(*panel, "DTPicker2", "2019/03/31");
    EXPECT_FALSE(c.reporte(*panel));
    ASSERT_EQ(panel->fallos.size(), 1u);
    EXPECT_EQ(panel->fallos[0].substr(0, panel->fallos[0].find(':')), c.metodo) << panel->fallos[0];
  }
}

// A value of a row that cannot be read is told under its column's name:
// the point of sale's card reads the lines' own columns. The year 2017's
// tables stand in as views of 2024's with one column's values no number.
TEST_F(InventarioArboles, AFailedReadOfThePointOfSalesCardNamesItsColumn) {
  auto& r = root();
  r.execute(
      "CREATE OR REPLACE VIEW movinv_cab_2017 AS SELECT cab_id, empresa, cab_tip, cab_num, "
      "cab_fec - INTERVAL 7 YEAR AS cab_fec, cab_bod1, cab_nit, cab_estado FROM movinv_cab_2024");
  for (const char* columna : {"det_cantidad", "det_cosuni", "det_total"}) {
    SCOPED_TRACE(columna);
    std::string otras;
    for (const char* c : {"det_cantidad", "det_cosuni", "det_total"})
      otras += std::string(", ") +
               (c == std::string(columna) ? "CONCAT(" + std::string(c) + ", 'x')" : c) + " AS " + c;
    r.execute(
        "CREATE OR REPLACE VIEW movinv_det_2017 AS SELECT det_id, cab_id, det_cod, det_bod, "
        "det_comenta" +
        otras + " FROM movinv_det_2024");
    auto panel = h.open<PanelInventario>();
    forms::headless::setup::addItem(panel->combo("CboSuc"), "0001 - Central");
    forms::headless::chooseIndex(*panel, "CboSuc", 0);
    forms::headless::click(*panel, "OptCodigo");
    forms::headless::pickDate(*panel, "DTPicker1", "2017/03/01");
    forms::headless::pickDate(*panel, "DTPicker2", "2017/03/31");
    EXPECT_FALSE(reporteInvKardex(*panel, kKardexPuntoDeVenta));
    ASSERT_EQ(panel->fallos.size(), 1u);
    EXPECT_EQ(panel->fallos[0].substr(0, panel->fallos[0].find(':')), columna) << panel->fallos[0];
  }
  r.execute("DROP VIEW movinv_det_2017");
  r.execute("DROP VIEW movinv_cab_2017");
}

TEST_F(InventarioArboles, AFigureTooLongForItsColumnKeepsItsLastDigitsInBothTrees) {
  // A minimum of twelve whole digits where the column shows eleven: both
  // trees print its last eleven, as the inventory reports always did.
  root().execute("UPDATE mae_productos SET art_can_min = 123456789012 WHERE art_codigo = 'A'");
  const char* corte = "2024/03/31";
  for (const FormaLimites& forma : {FormaLimites{}, kLimitesPuntoDeVenta}) {
    const Registros r =
        correr([&](PanelInformes& p) { return reporteInvMinimos(p, forma); }, "|", corte, corte);
    const auto d = seccion(r, "detalle");
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d[0][0], "A");
    EXPECT_EQ(d[0][2], "23,456,789,012.000");
  }
}

}  // namespace
}  // namespace teskal::reporting
