// The sales reports both programs' trees print, run on one register's day
// (the only register of its branch) in each tree's form: the records differ
// as the trees ask (separator, the company's tax id and the branch's
// records, the fiscal summary's kinds and columns, the register's cents),
// the figures do not.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "reporting/arboles_test.h"
#include "reporting/controles_informes.h"
#include "reporting/formato_fiscal.h"
#include "reporting/ventas/ventas.h"
#include "reporting/ventas/ventas_referencias.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;
using testing::campos;
using testing::limpio;

// The controls the fiscal report and the payment forms read, as both reports
// forms declare them.
class PanelVentas : public PanelInformes {
 public:
  PanelVentas() : PanelInformes("PANELVENTAS") {
    using namespace forms;
    conexion_.open(conexionAdo().texto.str());
    add<Frame>("GrpFechas", {10, 90, 480, 85});
    for (auto [n, y] : {std::pair{"DTPicker1", 25}, std::pair{"DTPicker2", 50}}) {
      auto& p = add<DatePicker>(n, {65, y, 95, 20}, "GrpFechas");
      p.setFormat("yyyy/MM/dd");
      p.setRange({1601, 1, 1}, {9999, 12, 31});
    }
    add<Frame>("GrpSuc", {360, 10, 255, 70});
    // The lists as the forms fill them when they open.
    auto& suc = listaPanel(*this, "CboSuc", {10, 25, 235, 135}, "GrpSuc", true, nullptr, false);
    forms::headless::setup::addItem(suc, "");
    forms::headless::setup::addItem(suc, "S01  Principal");
    for (const char* lista : {"CboTipoCom", "CboZon", "CboVen", "CboFam", "CboGru", "CboSub"})
      forms::headless::setup::addItem(
          listaPanel(*this, lista, {10, 25, 235, 135}, "GrpSuc", true, nullptr, false), "");
    // What the sales by reference read besides: the order, the format, the
    // level and the customers.
    add<Frame>("GrpOrden", {10, 185, 340, 70});
    rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 20, 75, 20}, "GrpOrden", "Código");
    rotuloPanel<OptionButton>(*this, "OptNombre", {100, 20, 70, 20}, "GrpOrden", "Nombre");
    rotuloPanel<CheckBox>(*this, "ChkExporta", {10, 45, 135, 20}, "GrpOrden", "Formato Exportable");
    add<Frame>("GrpDatos", {10, 265, 605, 80});
    cajaPanel(*this, "TxtNivel", {140, 20, 40, 20}, "GrpDatos", "", 2);
    cajaPanel(*this, "TxtTer", {140, 45, 455, 20}, "GrpDatos", "", 0);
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

// A printed amount as a number to units, half up: "1,596.64" is 1597.
std::string unidades(const std::string& impreso) {
  std::string d;
  for (char ch : impreso)
    if (ch != ',' && ch != ' ') d += ch;
  if (d.empty() || d == "*") return "0";
  return redondeoFiscal(Decimal::fromString(d)).toString(0);
}

class VentasArboles : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    // A folder short enough for the 72 characters of a data file's name.
    carpeta_ = fs::path("/tmp") / ("tkfis-" + std::to_string(getpid()));
    fs::remove_all(carpeta_);
    setenv("TESKAL_TEMP_ROOT", carpeta_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    ::teskal::testing::programaReportes("/bin/true");
    auto& r = root();
    for (const char* t :
         {"movinv_fpg_2024", "movinv_ven_2024", "movinv_det_2024", "movinv_cab_2024"})
      r.execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
    r.execute(
        "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', "
        "'Comercial Andina', 900123456, 7)");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
        "(1, 'FP', 'Factura punto de venta', 1)");
    r.execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'BEB', 'Bebidas')");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
        "(1, 'P1', 'Agua', 'BEB'), (1, 'P2', 'Jugo', 'BEB'), (1, 'P3', 'Leche', 'BEB')");
    // Four lines of 2,500 with their VAT included: 2,100.84 of sale and
    // 399.16 of VAT each, as the till invoices them; the juice at 5 % with
    // a discount, the milk exempt, and a voided invoice.
    std::string c = venta("50");
    linea(c, "P1", 1, "2500.00", "0", "399.16");
    linea(c, "P1", 1, "2500.00", "0", "399.16");
    linea(c, "P2", 0, "1000.00", "100.00", "45.00");
    linea(c, "P3", 0, "500.00", "0", "0");
    pago(c, "Efectivo", "6445.00");
    c = venta("51");
    linea(c, "P1", 1, "2500.00", "0", "399.16");
    linea(c, "P1", 1, "2500.00", "0", "399.16");
    pago(c, "T. Crédito", "5000.00");
    c = venta("52", "Anulado");
    linea(c, "P1", 1, "1190.00", "0", "190.00");
    auto& e = linkageEmpresa();
    e.codigo = 1;
    e.nombre = "Comercial Andina";
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageCaja().caja = "CAJA01";
    camposInformes() = CamposInformes{};
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    fs::remove_all(carpeta_);
    SessionTest::TearDown();
  }

  std::string venta(const char* num, const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado, "
        "cab_comenta, cab_suc) VALUES (1, 'FP', ?, '2024-03-21', ?, 'CAJA01', 'S01')",
        {num, estado});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void linea(const std::string& cab, const char* cod, int inciva, const char* total,
             const char* descuento, const char* iva) {
    const char* tasa = std::string(cod) == "P1" ? "19" : std::string(cod) == "P2" ? "5" : "0";
    root().execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_poriva, "
        "det_inciva) VALUES (?, ?, 1, -1, ?, ?)",
        {cab, cod, data::Value::decimal(tasa), inciva});
    root().execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
        "ven_desc_val, ven_iva_val) VALUES (?, LAST_INSERT_ID(), ?, 1, ?, ?, ?)",
        {cab, cod, data::Value::decimal(total), data::Value::decimal(descuento),
         data::Value::decimal(iva)});
  }
  void pago(const std::string& cab, const char* tipo, const char* valor) {
    root().execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_tipo, fpg_puc, fpg_valor) "
        "VALUES (?, 'Contado', ?, '110505', ?)",
        {cab, tipo, data::Value::decimal(valor)});
  }

  // The day in a tree's form: every figure by what it is, to units.
  std::map<std::string, std::string> figuras(const FormaFiscal& forma) {
    auto panel = h.open<PanelVentas>();
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/21");
    forms::headless::pickDate(*panel, "DTPicker2", "2024/03/21");
    if (!forma.deCaja) forms::headless::chooseIndex(*panel, "CboSuc", 1);
    EXPECT_TRUE(reporteVenFiscal(*panel, forma));
    EXPECT_TRUE(panel->fallos.empty());
    std::vector<fs::path> kwd;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    std::map<std::string, std::string> r;
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return r;
    }
    // The data file is Windows-1252: "¬" is the one byte AC there.
    const std::string sep = forma.deCaja ? "\xAC" : "|";
    std::ifstream in(kwd[0], std::ios::binary);
    bool medios = false;
    for (std::string l; std::getline(in, l);) {
      const auto c = campos(l.substr(0, l.find('\r')), sep);
      if (c.empty()) continue;
      if (c[0] == "titcom") {
        r["rango " + limpio(c[1].substr(0, 5))] = unidades(c[2]) + "-" + unidades(c[3]);
      } else if (c[0] == "linart") {
        r["exento " + limpio(c[1])] = unidades(c[3]);
        r["gravado " + limpio(c[1])] = unidades(c[4]);
        r["tasa " + limpio(c[1])] = c[5];
        r["descuento " + limpio(c[1])] = unidades(c[6]);
      } else if (c[0] == "lintotg") {
        r[limpio(c[1]) + " exento"] = unidades(c[2]);
        r[limpio(c[1]) + " gravado"] = unidades(c[3]);
        r[limpio(c[1]) + " descuento"] = unidades(c[5]);
      } else if (c[0] == "TITMEDP1") {
        medios = c[1] == "TOTAL MEDIOS DE PAGO";
      } else if (c[0] == "linmedp" && medios) {
        r["medio " + limpio(c[2])] = unidades(c[3]) + " " + unidades(c[4]);
      } else if (c[0] == "linmedp") {
        // The summary: a label's figure in whichever column the tree puts it,
        // the discounts without their sign, the taxed sales without "IVA ".
        std::string etiqueta = limpio(c[1]);
        if (etiqueta.rfind("Ventas Gravadas IVA ", 0) == 0) etiqueta.erase(16, 4);
        const std::string v1 = unidades(c[3]), v2 = unidades(c[4]);
        std::string v = v2 != "0" ? v2 : v1;
        if (!v.empty() && v[0] == '-') v.erase(0, 1);
        r[etiqueta] = v;
      } else if (c[0] == "totmedp") {
        r[c[1]] = unidades(c[4]);
      }
    }
    fs::remove(kwd[0]);
    return r;
  }

  // The data file of one run, its lines after the template's.
  std::vector<std::string> archivo() {
    std::vector<fs::path> kwd;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    std::vector<std::string> r;
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return r;
    }
    std::ifstream in(kwd[0], std::ios::binary);
    std::string l;
    std::getline(in, l);
    while (std::getline(in, l)) {
      l = l.substr(0, l.find('\r'));
      r.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    }
    fs::remove(kwd[0]);
    return r;
  }

  fs::path carpeta_;
};

// A failed first open: the branch's report names it "OpenRS"; the register's
// names nothing of its own, so its message shows the name set last.
TEST_F(VentasArboles, AFailedFirstOpenIsNamedAsEachTreeNamesIt) {
  const struct {
    FormaFiscal forma;
    const char* metodo;
  } casos[] = {{FormaFiscal{}, "OpenRS"}, {formaFiscalPuntoDeVenta(), "NoveNext"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.metodo);
    // The name a move of an earlier run left.
    camposInformes().metodoError = "NoveNext";
    auto panel = h.open<PanelVentas>();
    // A year without its tables: the first open fails.
    forms::headless::pickDate(*panel, "DTPicker1", "2019/03/21");
    forms::headless::pickDate(*panel, "DTPicker2", "2019/03/21");
    if (!c.forma.deCaja) forms::headless::chooseIndex(*panel, "CboSuc", 1);
    EXPECT_FALSE(reporteVenFiscal(*panel, c.forma));
    ASSERT_EQ(panel->fallos.size(), 1u);
    EXPECT_EQ(panel->fallos[0].substr(0, panel->fallos[0].find(':')), c.metodo) << panel->fallos[0];
  }
}

TEST_F(VentasArboles, BothTreesGiveTheRegistersDayTheSameFigures) {
  const auto erp = figuras(FormaFiscal{});
  const auto pos = figuras(formaFiscalPuntoDeVenta());
  ASSERT_TRUE(erp.count("IVA Generado 19.00%"));
  // The register rounds each line's VAT to units where its price includes
  // it, 4 x 399; the branch's report takes the VAT each line was invoiced
  // with, 4 x 399.16. Every other figure is the same.
  auto sinIva = [](std::map<std::string, std::string> m) {
    m.erase("IVA Generado 19.00%");
    m.erase("TOTAL DE INGRESOS POR VENTAS");
    return m;
  };
  EXPECT_EQ(sinIva(erp), sinIva(pos));
  EXPECT_EQ(erp.at("IVA Generado 19.00%"), "1597");
  EXPECT_EQ(pos.at("IVA Generado 19.00%"), "1596");
  // The sale before discounts is 4 x 2,100.84 + 1,000 + 500.
  EXPECT_EQ(pos.at("Total Ventas"), "9903");
  EXPECT_EQ(pos.at("Transacciones Anuladas"), "1");
  EXPECT_EQ(erp.at("TOTAL DE INGRESOS POR VENTAS"), "11445");  // 9,903 - 100 + 1,597 + 45
  EXPECT_EQ(pos.at("TOTAL DE INGRESOS POR VENTAS"), "11444");
  EXPECT_EQ(pos.at("TOTAL MEDIOS DE PAGO"), "11445");
}

// "Formas de Pago Facturación": the same rows per voucher type and payment
// form in both trees, TeskalERP's after its company's tax id record.
TEST_F(VentasArboles, BothTreesListTheSamePaymentForms) {
  std::vector<std::string> porArbol[2];
  for (bool pos : {false, true}) {
    auto panel = h.open<PanelVentas>();
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/01");
    forms::headless::pickDate(*panel, "DTPicker2", "2024/03/31");
    EXPECT_TRUE(pos ? reporteVenFpago(*panel, formaFacturacionPuntoDeVenta())
                    : reporteVenFpago(*panel));
    EXPECT_TRUE(panel->fallos.empty());
    for (std::string l : archivo()) {
      if (l.rfind("|NITEMPRESA|", 0) == 0 || l.find("EMPRESA") == 1) continue;
      for (std::size_t i; (i = l.find('|')) != std::string::npos;) l[i] = '\xAC';
      porArbol[pos].push_back(l);
    }
  }
  EXPECT_EQ(porArbol[0], porArbol[1]);
  ASSERT_EQ(porArbol[1].size(), 2u);
  const std::string efectivo = std::string("\xAC") +
                               "detalle\xAC"
                               "FP   \xAC"
                               "00000001\xAC" +
                               "Contado   \xAC"
                               "110505" +
                               std::string(14, ' ') + "\xAC";
  EXPECT_EQ(porArbol[1][0].rfind(efectivo, 0), 0u) << porArbol[1][0];
  EXPECT_EQ(porArbol[1][0].substr(porArbol[1][0].size() - 23), "              6,445.00\xAC");
}

// "Ventas por Referencia": each product's quantity and sale net of the VAT
// its price includes are the same in both trees, the quantity as TeskalERP
// prints it sold and TeskalPOS as the stock that left (negative); the juice
// sold with a discount of 100 differs by it alone, as the two programs'
// descriptions ask: TeskalERP's value is the sale less its discount,
// TeskalPOS's the line's sale total.
TEST_F(VentasArboles, BothTreesSellTheSameQuantitiesByReference) {
  std::map<std::string, std::vector<Decimal>> porArbol[2];
  for (bool pos : {false, true}) {
    auto panel = h.open<PanelVentas>();
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/01");
    forms::headless::pickDate(*panel, "DTPicker2", "2024/03/31");
    forms::headless::click(*panel, "OptCodigo");
    EXPECT_TRUE(pos ? reporteVenReferencia(*panel, formaReferenciaPuntoDeVenta())
                    : reporteVenReferencia(*panel));
    EXPECT_TRUE(panel->fallos.empty());
    const auto cifra = [](std::string t) {
      t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == ',' || ch == ' '; }),
              t.end());
      return Decimal::fromString(t);
    };
    for (const std::string& l : archivo()) {
      // The product's code, quantity (TeskalPOS's the stock that left, as
      // sold) and sale net of VAT.
      const auto c = campos(l, pos ? "\xAC" : "|");
      if (!pos && c.size() > 13u && c[0] == "N4")
        porArbol[0][limpio(c[7])] = {cifra(c[9]), cifra(c[13])};
      else if (pos && c.size() > 7u && c[0] == "detalle")
        porArbol[1][limpio(c[1])] = {-cifra(c[3]), cifra(c[7])};
    }
  }
  ASSERT_EQ(porArbol[1].size(), 3u);
  EXPECT_EQ(porArbol[0].at("P1"), porArbol[1].at("P1"));
  EXPECT_EQ(porArbol[0].at("P3"), porArbol[1].at("P3"));
  EXPECT_EQ(porArbol[1].at("P1")[1].toString(2), "8403.36");  // 4 x 2,500 / 1.19
  EXPECT_EQ(porArbol[1].at("P1")[0].toString(0), "4");
  EXPECT_EQ(porArbol[1].at("P2")[1].toString(2), "1000.00");
  EXPECT_EQ(porArbol[0].at("P2")[1].toString(2), "900.00");  // 1,000 - 100
  EXPECT_EQ(porArbol[0].at("P2")[0], porArbol[1].at("P2")[0]);
}

// "Resumen de Facturación": each invoice's accounting voucher sums (the
// subtotal, VAT and receivable it posted) and its payment rows are the same
// in both trees, and so are the report's totals; the voided invoice shows at
// zero in both.
TEST_F(VentasArboles, BothTreesSumTheSameInvoicesInTheInvoicingSummary) {
  root().execute("DELETE FROM movctb_det_2024");
  root().execute("DELETE FROM movctb_cab_2024");
  const auto comprobante = [&](const char* num, const char* estado, const char* st,
                               const char* iv) {
    root().execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (1, 'FP', ?, '2024-03-21', ?)",
        {num, estado});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const Decimal subtotal = Decimal::fromString(st), iva = Decimal::fromString(iv);
    struct L {
      const char* tiplin;
      Decimal debito, credito;
    };
    for (const L& l : {L{"ST", {}, subtotal}, L{"IV", {}, iva}, L{"CXC", subtotal + iva, {}}})
      root().execute(
          "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_debito, "
          "lmov_credito) VALUES (?, '413505', 0, ?, ?, ?)",
          {rs["id"].str(), l.tiplin, l.debito, l.credito});
  };
  comprobante("50", "Activo", "5801.68", "843.32");
  comprobante("51", "Activo", "4201.68", "798.32");
  comprobante("52", "Anulado", "1000.00", "190.00");
  // Per document its subtotal, discount, VAT, receivable and payment value,
  // whole units as both print them; the totals of the same five.
  std::map<std::string, std::vector<std::string>> porArbol[2];
  for (bool pos : {false, true}) {
    auto panel = h.open<PanelVentas>();
    forms::headless::pickDate(*panel, "DTPicker1", "2024/03/01");
    forms::headless::pickDate(*panel, "DTPicker2", "2024/03/31");
    EXPECT_TRUE(pos ? reporteVenResumen(*panel, formaFacturacionPuntoDeVenta())
                    : reporteVenResumen(*panel));
    EXPECT_TRUE(panel->fallos.empty());
    // TeskalPOS's records carry no VAT-on-consumption column: one place less.
    const std::size_t cxc = pos ? 13 : 14, pago = pos ? 15 : 17, total = pos ? 7 : 8;
    for (const std::string& l : archivo()) {
      const auto c = campos(l, pos ? "\xAC" : "|");
      if (c.size() > pago && c[0] == "detalle")
        porArbol[pos][limpio(c[1]) + " " + limpio(c[2])] = {
            unidades(c[7]), unidades(c[8]), unidades(c[9]), unidades(c[cxc]), unidades(c[pago])};
      else if (c.size() > total && c[0] == "total")
        porArbol[pos]["total"] = {unidades(c[1]), unidades(c[2]), unidades(c[3]),
                                  unidades(c[total]), unidades(c[total + 1])};
    }
  }
  EXPECT_EQ(porArbol[0], porArbol[1]);
  ASSERT_TRUE(porArbol[1].count("FP 50"));
  EXPECT_EQ(porArbol[1].at("FP 50"),
            (std::vector<std::string>{"5801", "0", "843", "6645", "6445"}));
  EXPECT_EQ(porArbol[1].at("FP 52"), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(porArbol[1].at("total"),
            (std::vector<std::string>{"10003", "0", "1641", "11645", "11445"}));

  // TeskalPOS reads each line-type sum without its sign and the receivable
  // with it; each total keeps no sign: a subtotal posted negative adds its
  // magnitude.
  root().execute(
      "UPDATE movctb_det_2024 d JOIN movctb_cab_2024 c ON c.id = d.mov_id SET "
      "d.lmov_credito = IF(d.lmov_tiplin = 'ST', -4201.68, d.lmov_credito), "
      "d.lmov_debito = IF(d.lmov_tiplin = 'CXC', -3403.36, d.lmov_debito) WHERE c.mov_num = '51'");
  auto panel = h.open<PanelVentas>();
  forms::headless::pickDate(*panel, "DTPicker1", "2024/03/01");
  forms::headless::pickDate(*panel, "DTPicker2", "2024/03/31");
  EXPECT_TRUE(reporteVenResumen(*panel, formaFacturacionPuntoDeVenta()));
  std::map<std::string, std::vector<std::string>> pos;
  for (const std::string& l : archivo()) {
    const auto c = campos(l, "\xAC");
    if (c.size() > 15 && c[0] == "detalle" && limpio(c[2]) == "51")
      pos["FP 51"] = {unidades(c[7]), unidades(c[9]), unidades(c[13])};
    else if (c.size() > 7 && c[0] == "total")
      pos["total"] = {unidades(c[1]), unidades(c[3]), unidades(c[7])};
  }
  EXPECT_EQ(pos, (std::map<std::string, std::vector<std::string>>{
                     {"FP 51", {"4201", "798", "3403"}}, {"total", {"10003", "1641", "3241"}}}));
}

}  // namespace
}  // namespace teskal::reporting
