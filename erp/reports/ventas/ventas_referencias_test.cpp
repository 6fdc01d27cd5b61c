// The sales by reference on a small company of their own (2024): two
// families sharing a group code, subgroups, a product whose group is not in
// its master and whose subgroup is blank, a line of a product that is no
// product; invoices and a credit note of two branches, zones and sellers,
// VAT-included and plain lines, a discount, unit costs; a voided invoice,
// an order and a type missing from mae_comprobantes (none counts).

#include "reporting/ventas/ventas_referencias.h"

#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "platform/records/cp1252.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kClienteR1 = 800100200;
constexpr std::uint64_t kClienteR2 = 900300400;
constexpr std::uint64_t kVendedorR1 = 71000111;
constexpr std::uint64_t kVendedorR2 = 12345678;
const char* const kNitRef = "|NITEMPRESA|         900,123,456-7|";
// Sixty characters: the detail records keep forty.
const char* const kNombreLargo = "Gaseosa cola en lata de trescientos cincuenta mililitros x12";

std::string derechaRef(std::size_t n, const std::string& v) {
  return std::string(n - std::min(n, v.size()), ' ') + v;
}
std::string izquierdaRef(std::size_t n, const std::string& v) {
  return v + std::string(n - std::min(n, v.size()), ' ');
}

class VentasReferenciasTest : public InformeTest {
 protected:
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t : {"movinv_det_2024", "movinv_cab_2024", "movinv_ven_2024"}) {
      root().execute(std::string("DELETE FROM ") + t);
      root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    simularPrograma("tkr");
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    maestros();
    ventas();
    forms::fixToday({2024, 3, 20});
    f = abrir();
  }
  void TearDown() override {
    restoreRoutines({"sp_reporte_venutilcod"});
    InformeTest::TearDown();
  }

  void maestros() {
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_fac, com_not, "
        "com_fac_tiponot) VALUES (?, 'FV', 'Factura de venta', 0, 1, 0, ''), "
        "(?, 'NC', 'Nota crédito', 0, 0, 1, 'C'), (?, 'PD', 'Pedido', 1, 0, 0, '')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
        "(?, '02', 'Norte') ON DUPLICATE KEY UPDATE nombre = VALUES(nombre)",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (?, 'Z1A', 'Centro histórico y "
        "alrededores'), (?, 'Z2', 'Sur')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'F1', 'Bebidas'), "
        "(?, 'F2', 'Aseo')",
        {kEmpresa, kEmpresa});
    root().execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (?, 'G1', 'Generales')",
                   {kEmpresa});
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (?, 'S1', 'Lata'), "
        "(?, 'S2', 'Botella'), (?, 'S4', 'Barra')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub) "
        "VALUES (?, 'P1', ?, 'F1', 'G1', 'S2'), (?, 'P2', 'Agua mineral', 'F1', 'G1', 'S1'), "
        "(?, 'P3', 'Jugo en botella', 'F1', 'G1', 'S2'), (?, 'P4', 'Jabón de tocador', 'F2', "
        "'G1', 'S4'), (?, 'P5', 'Detergente', 'F2', 'GX', ''), (?, 'P6', 'Soda', 'F1', 'G1', "
        "'S1')",
        {kEmpresa, kNombreLargo, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Cliente Uno'), "
        "(?, 'Cliente Dos'), (?, 'Ana Vendedora'), (?, 'Beto Vendedor')",
        {kClienteR1, kClienteR2, kVendedorR1, kVendedorR2});
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 5), (?, 5)",
                   {kVendedorR1, kVendedorR2});
  }

  std::string cabeza(const char* tipo, const char* num, const char* fecha, const char* suc,
                     const char* zon, std::uint64_t vendedor, std::uint64_t nit,
                     const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ven, "
        "cab_suc, cab_zon, cab_estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, nit, vendedor, suc, zon, estado});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // A line and its sale row: product, quantity, unit cost, total, discount,
  // VAT rate, VAT included.
  void linea(const std::string& cab, const char* cod, const char* cantidad, const char* cosuni,
             const char* total, const char* desc = "0", const char* poriva = "0", int inciva = 0) {
    root().execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_poriva, det_inciva, det_codiva) VALUES (?, ?, 1, ?, ?, ?, ?, IF(? > 0, 'G', 'E'))",
        {cab, cod, data::Value::decimal(cantidad), data::Value::decimal(cosuni),
         data::Value::decimal(poriva), inciva, data::Value::decimal(poriva)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    root().execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
        "ven_desc_val) VALUES (?, ?, ?, ?, ?, ?)",
        {cab, rs["id"].str(), cod, data::Value::decimal(cantidad), data::Value::decimal(total),
         data::Value::decimal(desc)});
  }

  void ventas() {
    const std::string f1 = cabeza("FV", "1", "2024-03-05", "01", "Z1A", kVendedorR1, kClienteR1);
    linea(f1, "P1", "2", "40", "119", "0", "19", 1);  // 100 and 19 of VAT
    linea(f1, "P2", "1.239", "100", "300");
    linea(f1, "P3", "3", "10", "60", "6", "19");
    const std::string n1 = cabeza("NC", "1", "2024-03-10", "01", "Z1A", kVendedorR1, kClienteR1);
    linea(n1, "P6", "2.001", "100", "500");
    const std::string f2 = cabeza("FV", "2", "2024-03-12", "02", "Z2", kVendedorR2, kClienteR2);
    linea(f2, "P4", "5", "150", "1000", "100", "19");
    linea(f2, "P5", "1", "60", "50");  // sold at a loss
    linea(f2, "P9", "1", "0", "20");   // no such product
    // Not counted: voided, an order, a type missing from mae_comprobantes.
    linea(cabeza("FV", "3", "2024-03-16", "02", "Z2", kVendedorR2, kClienteR2, "Anulado"), "P2",
          "99", "1", "9999");
    linea(cabeza("PD", "1", "2024-03-16", "02", "Z2", kVendedorR2, kClienteR2), "P2", "9", "1",
          "8000");
    linea(cabeza("XX", "1", "2024-03-16", "02", "Z2", kVendedorR2, kClienteR2), "P2", "9", "1",
          "7000");
    // December: in a range that ends in the next year.
    linea(cabeza("FV", "4", "2024-12-15", "01", "Z1A", kVendedorR1, kClienteR1), "P4", "1", "150",
          "200");
  }

  void panel(const char* titulo, const char* desde = "2024/03/01",
             const char* hasta = "2024/03/31") {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
    forms::headless::chooseIndex(*f, "CboFam",
                                 0);  // every family, not the first the list comes with
  }
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "ventas" / "golden" / nombre);
  }
  // The records' section names, in order.
  static std::vector<std::string> secciones(const std::vector<std::string>& l) {
    std::vector<std::string> r;
    for (std::size_t i = 1; i < l.size(); ++i) r.push_back(l[i].substr(1, l[i].find('|', 1) - 1));
    return r;
  }
  // A stand-in for the routine answering `filas` (each the columns from
  // tmp_niv to tmp_margen) and, in the first row's product name, the
  // arguments it was called with.
  void rutinaDePrueba(const std::string& filas) {
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_venutilcod(e INT UNSIGNED, a VARCHAR(10), "
        "b VARCHAR(10), suc VARCHAR(5), fam VARCHAR(20), gru VARCHAR(20), sub VARCHAR(20), "
        "ven BIGINT UNSIGNED, zon VARCHAR(5), ter TEXT, niv INT, ord VARCHAR(6)) "
        "WITH r (tmp_niv, tmp_fam, tmp_nomfam, tmp_gru, tmp_nomgru, tmp_sub, tmp_nomsub, tmp_cod, "
        "tmp_nom, tmp_cantidad, tmp_costo, tmp_valor, tmp_utilidad, tmp_margen) AS (" +
        filas +
        ") SELECT * FROM r UNION ALL SELECT 9, '', '', '', '', '', '', '', CONCAT_WS(';', suc, "
        "fam, gru, sub, "
        "ven, zon, ter, LPAD(niv, 2, '0'), ord), 0, 0, 0, 0, 0");
  }
};

// The record's fields after its section name, blanks around them kept.
std::vector<std::string> camposRef(const std::string& registro) {
  std::vector<std::string> r;
  std::size_t i = registro.find('|', 1);
  while (i != std::string::npos && i + 1 < registro.size()) {
    const std::size_t j = registro.find('|', i + 1);
    r.push_back(registro.substr(i + 1, j - i - 1));
    i = j;
  }
  return r;
}

TEST(UnitarioReferencia, CutToTwoDecimalsWithoutSign) {
  struct Caso {
    const char* monto;
    const char* cantidad;
    const char* unitario;
  };
  const Caso casos[] = {
      {"32.99", "3", "10.99"}, {"100", "0", "0"},         {"-200.10", "-2.001", "100"},
      {"-50", "2", "25"},      {"2.999999", "1", "2.99"}, {"1", "3", "0.33"},
      {"0.02", "0.001", "20"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.monto) + " / " + c.cantidad);
    EXPECT_EQ(unitarioReferencia(Decimal::fromString(c.monto), Decimal::fromString(c.cantidad)),
              Decimal::fromString(c.unitario));
  }
}

// The two orders of the VAT report, as the option picks them; nothing after
// the product code.
TEST(SentenciaReferenciasIva, EndsWithTheOrderTheOptionPicks) {
  const struct {
    bool porCodigo;
    const char* orden;
  } casos[] = {
      {true,
       " ORDER BY mae_productos.art_fam, mae_productos.art_gru, mae_productos.art_sub, "
       "movinv_det_YYYY.det_cod"},
      {false,
       " ORDER BY fam_nombre, mae_productos.art_fam, gru_nombre, mae_productos.art_gru, "
       "sub_nombre, mae_productos.art_sub, art_nombre, movinv_det_YYYY.det_cod"},
  };
  for (const auto& c : casos) {
    const std::string s = sentenciaReferenciasIva(false, false, false, false, false, c.porCodigo);
    const std::string orden = c.orden;
    ASSERT_GE(s.size(), orden.size());
    EXPECT_EQ(s.substr(s.size() - orden.size()), orden) << c.porCodigo;
  }
}

TEST_F(VentasReferenciasTest, WithVatHeadersDetailsAndUnsignedTotalsByCode) {
  panel("Resumen Ventas por Referencia con Tarifa IVA");
  forms::headless::click(*f, "OptCodigo");
  generar();
  const auto l = compararConDorado("venrefiva.kwd");
  ASSERT_EQ(l.size(), 34u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENREFIVA.KWX");
  // No zone and no seller: one blank as the fourth field.
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31| |");
  EXPECT_EQ(l[2], kNitRef);
  // The line of no product first ("***" everywhere, no name); F1 and its
  // subgroups; F2 with the same group code G1, then GX, whose blank
  // subgroup writes no header.
  EXPECT_EQ(secciones(l),
            (std::vector<std::string>{
                "EMPRESA", "NITEMPRESA", "familia",  "grupo",   "subgrupo", "detalle", "totsub",
                "totgru",  "totfam",     "familia",  "grupo",   "subgrupo", "detalle", "detalle",
                "totsub",  "subgrupo",   "detalle",  "detalle", "totsub",   "totgru",  "totfam",
                "familia", "grupo",      "subgrupo", "detalle", "totsub",   "totgru",  "grupo",
                "detalle", "totsub",     "totgru",   "totfam",  "totfam"}));
  EXPECT_EQ(l[3], "|familia|***" + std::string(17, ' ') + "|***" + std::string(97, ' ') + "|");
  EXPECT_EQ(l[3].size(), 131u);
  EXPECT_EQ(l[6].substr(0, 71),
            "|detalle|P9" + std::string(18, ' ') + "|" + std::string(40, ' ') + "|");
  EXPECT_EQ(l[12], "|subgrupo|S1" + std::string(18, ' ') + "|Lata" + std::string(96, ' ') + "|");
  // 300 and a credit note's 500: the lines without sign, the quantities as
  // they are (a note's adds), the subgroup's sums of -200 without sign.
  EXPECT_EQ(l[13], "|detalle|P2" + std::string(18, ' ') + "|" + izquierdaRef(40, "Agua mineral") +
                       "|" + derechaRef(19, "1.239") + "|E| 0.00|" + derechaRef(18, "300") + "|" +
                       derechaRef(15, "0") + "|" + derechaRef(15, "0") + "|" +
                       derechaRef(18, "300") + "|");
  EXPECT_EQ(l[13].size(), 169u);
  EXPECT_EQ(l[14].substr(71), derechaRef(19, "2.001") + "|E| 0.00|" + derechaRef(18, "500") + "|" +
                                  derechaRef(15, "0") + "|" + derechaRef(15, "0") + "|" +
                                  derechaRef(18, "500") + "|");
  EXPECT_EQ(l[15], "|totsub|" + izquierdaRef(100, "Lata") + "|" + derechaRef(19, "3.230") + "|" +
                       derechaRef(18, "200") + "|" + derechaRef(15, "0") + "|" +
                       derechaRef(15, "0") + "|" + derechaRef(18, "200") + "|");
  EXPECT_EQ(l[15].size(), 199u);
  // 119.00 at 19 included: 100, 19 and 119, as 100 plain would be; the name
  // of sixty characters cut at forty.
  EXPECT_EQ(l[17], "|detalle|P1" + std::string(18, ' ') + "|" +
                       std::string(kNombreLargo).substr(0, 40) + "|" + derechaRef(19, "2.000") +
                       "|G|19.00|" + derechaRef(18, "100") + "|" + derechaRef(15, "0") + "|" +
                       derechaRef(15, "19") + "|" + derechaRef(18, "119") + "|");
  // A discount: out of the VAT and the total (54 at 19).
  EXPECT_EQ(l[18].substr(93), "19.00|" + derechaRef(18, "60") + "|" + derechaRef(15, "6") + "|" +
                                  derechaRef(15, "10") + "|" + derechaRef(18, "64") + "|");
  EXPECT_EQ(l[21], "|totfam|" + izquierdaRef(100, "Bebidas") + "|" + derechaRef(19, "8.230") + "|" +
                       derechaRef(18, "40") + "|" + derechaRef(15, "6") + "|" +
                       derechaRef(15, "29") + "|" + derechaRef(18, "17") + "|");
  // F2 brings G1 again; GX's row has no subgroup header, so the subgroup
  // total after it still carries S4's name and sums both rows.
  EXPECT_EQ(l[23], "|grupo|G1" + std::string(18, ' ') + "|" + izquierdaRef(100, "Generales") + "|");
  EXPECT_EQ(l[28], "|grupo|GX" + std::string(18, ' ') + "|" + izquierdaRef(100, "***") + "|");
  EXPECT_EQ(l[30].substr(0, 108), "|totsub|" + izquierdaRef(100, "Barra"));
  EXPECT_EQ(l[30].substr(109, 19), derechaRef(19, "6.000"));
  EXPECT_EQ(l[33], "|totfam|TOTAL GENERAL DEL INFORME|" + derechaRef(19, "15.230") + "|" +
                       derechaRef(18, "1,030") + "|" + derechaRef(15, "106") + "|" +
                       derechaRef(15, "200") + "|" + derechaRef(18, "1,124") + "|");
  EXPECT_EQ(l[33].size(), 124u);
}

TEST_F(VentasReferenciasTest, WithVatConditionsOrderAndExport) {
  struct Caso {
    const char* nombre;
    std::function<void()> panel;
    std::vector<std::string> productos;
  };
  const Caso casos[] = {
      // By name: Aseo before Bebidas, each code after its name.
      {"por nombre", [] {}, {"P9", "P5", "P4", "P1", "P3", "P2", "P6"}},
      {"familia y grupo",
       [this] {
         elegir("CboFam", "F2");
         elegir("CboGru", "G1");
       },
       {"P4"}},
      {"subgrupo", [this] { elegir("CboSub", "S2"); }, {"P1", "P3"}},
      // A zone of three characters; an eight-digit seller.
      {"zona", [this] { elegir("CboZon", "Z1A"); }, {"P1", "P3", "P2", "P6"}},
      {"vendedor", [this] { elegir("CboVen", "Beto"); }, {"P9", "P5", "P4"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    panel("Resumen Ventas por Referencia con Tarifa IVA");
    forms::headless::click(*f, "OptNombre");
    c.panel();
    std::vector<std::string> productos;
    for (const std::string& x : correr())
      if (x.rfind("|detalle|", 0) == 0)
        productos.push_back(common::sinBlancosFinales(x.substr(9, 20)));
    EXPECT_EQ(productos, c.productos);
  }
  // Exportable: the details and the grand total only, the sums still kept;
  // zone and seller described.
  panel("Resumen Ventas por Referencia con Tarifa IVA");
  marcar(*f, "ChkExporta", true);
  elegir("CboZon", "Z1A");
  elegir("CboVen", "Ana");
  const auto l = correr();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENREFIVA.KWX");
  EXPECT_EQ(camposRef(l[1])[3],
            records::encode1252("Zona : - Centro histórico y" + std::string(10, ' ') +
                                "Vendedor : " + izquierdaRef(40, "Ana Vendedora") +
                                std::string(11, ' ')));
  EXPECT_EQ(secciones(l), (std::vector<std::string>{"EMPRESA", "NITEMPRESA", "detalle", "detalle",
                                                    "detalle", "detalle", "totfam"}));
  EXPECT_EQ(l[7].substr(34, 39), derechaRef(19, "8.230") + "|" + derechaRef(18, "40") + "|");
}

TEST_F(VentasReferenciasTest, WithVatNoRowsAndARangeIntoTheNextYear) {
  panel("Resumen Ventas por Referencia con Tarifa IVA", "2024/04/01", "2024/04/30");
  sinRegistros();
  panel("Resumen Ventas por Referencia con Tarifa IVA", "2024/03/31", "2024/03/01");
  sinRegistros();
  panel("Resumen Ventas por Referencia con Tarifa IVA", "2024/12/01", "2025/01/31");
  const auto l = correr();
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[6].substr(0, 11), "|detalle|P4");
  // The third run of one opening: its totals hold only its own rows.
  EXPECT_EQ(l[10].substr(34, 19), derechaRef(19, "1.000"));
}

// The call: every panel value bound, the level at most 4, the order word,
// the customers' condition lower-cased, the voucher type only for the
// sales by reference.
TEST_F(VentasReferenciasTest, ByReferenceTheRoutinesArguments) {
  rutinaDePrueba("SELECT 1, 'F1', 'Uno', '', '', '', '', '', '', 1, 1, 1, 0, 0");
  struct Caso {
    const char* titulo;
    std::function<void()> panel;
    std::string argumentos;
  };
  const Caso casos[] = {
      {"Utilidad en Ventas por Referencia", [this] { forms::headless::type(*f, "TxtNivel", "7"); },
       ";;;;0;;  ;04;nombre"},
      {"Utilidad en Ventas por Referencia",
       [this] {
         forms::headless::type(*f, "TxtNivel", "0");
         forms::headless::click(*f, "OptCodigo");
         forms::headless::type(*f, "TxtTer", "800100200, ,abc,900300400");
         elegir("CboSuc", "02");
         elegir("CboFam", "F1");
         elegir("CboVen", "Beto");
         elegir("CboZon", "Z1A");
       },
       "02;f1;;;12345678;z1a; and ( cab_nit =  800100200 or cab_nit =  900300400) ;00;codigo"},
      // The box is read whole: an id past its 500th character still counts.
      {"Ventas por Referencia",
       [this] {
         forms::headless::type(*f, "TxtNivel", "0");
         forms::headless::type(*f, "TxtTer", "800100200" + std::string(600, ' ') + ",900300400");
       },
       ";;;;0;; and ( cab_nit =  800100200 or cab_nit =  900300400) ;00;nombre"},
      {"Ventas por Referencia",
       [this] {
         forms::headless::type(*f, "TxtNivel", "3");
         elegir("CboTipoCom", "NC");
       },
       ";;;;0;; and cab_tip = 'nc   '   ;03;nombre"},
      // Both conditions: the voucher type's after the customers' bracket.
      {"Ventas por Referencia",
       [this] {
         forms::headless::type(*f, "TxtNivel", "0");
         forms::headless::type(*f, "TxtTer", "900300400");
         elegir("CboTipoCom", "NC");
       },
       ";;;;0;; and ( cab_nit =  900300400) and cab_tip = 'nc   '   ;00;nombre"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    panel(c.titulo);
    // The form keeps the order option and the third parties from run to run.
    forms::headless::click(*f, "OptNombre");
    forms::headless::type(*f, "TxtTer", "");
    c.panel();
    marcar(*f, "ChkExporta", true);  // the names at their 100 characters
    const auto l = correr();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(common::sinBlancosFinales(camposRef(l[4])[7]), c.argumentos);
  }
}

TEST_F(VentasReferenciasTest, ByReferenceRowsPerLevelUnitFiguresAndTotals) {
  // Level 3 in N3; only level 1 in the totals; a zero quantity; 2.125 as
  // 2.12; a loss; a note's negative quantity and cost; margins of 125.50
  // and -5.25.
  rutinaDePrueba(
      "SELECT 1 AS n, 'F1', 'Bebidas', '', '', '', '', '', '', 2.125, 32.99, 100, 67.01, 125.5 "
      "UNION ALL SELECT 3, 'F1', 'Bebidas', 'G1', 'Generales', 'S1', 'Lata', '', '', 3, 32.99, "
      "40, 7.01, -5.25 "
      "UNION ALL SELECT 4, 'F1', 'Bebidas', 'G1', 'Generales', 'S1', 'Lata', 'P1', "
      "'" +
      std::string(kNombreLargo) +
      " y algo mas para pasar de cien caracteres en total al fin',"
      " 0, 5, 10, -1234567.5, 0 "
      "UNION ALL SELECT 1, 'F2', 'Aseo', '', '', '', '', '', '', -2.001, -200.1, -500, -299.9, "
      "-60");
  panel("Utilidad en Ventas por Referencia");
  generar();
  const auto l = compararConDorado("venutilref.kwd");
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENUTILREF.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31| |");
  EXPECT_EQ(l[2], kNitRef);
  ASSERT_EQ(l[3].size(), 378u);
  EXPECT_EQ(l[3].substr(0, 26), "|N1|F1" + std::string(18, ' ') + "|B");
  EXPECT_EQ(l[3].substr(251), "|" + derechaRef(18, "2.12") + "|" + derechaRef(18, "15.52") + "|" +
                                  derechaRef(21, "32.99") + "|" + derechaRef(18, "47.05") + "|" +
                                  derechaRef(21, "100.00") + "|" + derechaRef(17, "67.01") + "|" +
                                  " 25.50|");
  // 32.99 for 3: 10.99, not 11.00.
  EXPECT_EQ(l[4].substr(0, 4), "|N3|");
  EXPECT_EQ(l[4].substr(271, 19), derechaRef(18, "10.99") + "|");
  EXPECT_EQ(l[4].substr(371), " -5.25|");
  // A zero quantity: unit figures 0.00; the name at forty; a loss signed.
  EXPECT_EQ(l[5].substr(211, 41), std::string(kNombreLargo).substr(0, 40) + "|");
  EXPECT_EQ(l[5].substr(252, 37), derechaRef(18, "0.00") + "|" + derechaRef(18, "0.00"));
  EXPECT_EQ(l[5].substr(353, 18), derechaRef(17, "-1,234,567.50") + "|");
  // A note: quantity and cost signed, the unit cost without.
  EXPECT_EQ(l[6].substr(251, 61), "|" + derechaRef(18, "-2.00") + "|" + derechaRef(18, "100.00") +
                                      "|" + derechaRef(21, "-200.10") + "|");
  // The stand-in's own argument row is a level too (9): printed, not added.
  EXPECT_EQ(l[7].substr(0, 4), "|N9|");
  EXPECT_EQ(l[8], "|totgen|TOTAL DEL INFORME |" + derechaRef(18, "0.11") + "|" +
                      derechaRef(21, "-167.11") + "|" + derechaRef(21, "-400.00") + "|");
  EXPECT_EQ(l[8].size(), 90u);

  // Exportable: 622 characters, names of 100, the totals zero.
  panel("Utilidad en Ventas por Referencia");
  marcar(*f, "ChkExporta", true);
  generar();
  const auto e = compararConDorado("venutilrefe.kwd");
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0], "TEMPLATE=REPORTES\\VENUTILREFE.KWX");
  EXPECT_EQ(e[5].size(), 622u);
  EXPECT_EQ(e[5].substr(391, 100),
            izquierdaRef(100, std::string(kNombreLargo) +
                                  " y algo mas para pasar de cien caracteres en total al fin")
                .substr(0, 100));
  EXPECT_EQ(e[3].substr(491, 23), "|" + derechaRef(22, "2.12"));
  EXPECT_EQ(e[8], "|totgen|TOTAL DEL INFORME |" + derechaRef(18, "0.00") + "|" +
                      derechaRef(21, "0.00") + "|" + derechaRef(21, "0.00") + "|");
}

TEST_F(VentasReferenciasTest, SalesByReferenceWithoutProfitAndMargin) {
  rutinaDePrueba(
      "SELECT 1 AS n, 'F1', 'Bebidas', '', '', '', '', '', '', 3, 32.99, 100, 67.01, 67.01");
  panel("Ventas por Referencia");
  elegir("CboZon", "Z1A");
  elegir("CboVen", "Ana");
  generar();
  const auto l = compararConDorado("venreferencia.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENREFERENCIA.KWX");
  // Zone and seller: 99 characters.
  EXPECT_EQ(camposRef(l[1])[3].size(), 99u);
  EXPECT_EQ(l[3].size(), 353u);
  EXPECT_EQ(l[3].substr(331), derechaRef(21, "100.00") + "|");
  EXPECT_EQ(l[5], "|totgen|TOTAL DEL INFORME |" + derechaRef(18, "3.00") + "|" +
                      derechaRef(21, "32.99") + "|" + derechaRef(21, "100.00") + "|");
  panel("Ventas por Referencia");
  marcar(*f, "ChkExporta", true);
  generar();
  const auto e = compararConDorado("venreferenciae.kwd");
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0], "TEMPLATE=REPORTES\\VENREFERENCIAE.KWX");
  EXPECT_EQ(e[3].size(), 597u);
  EXPECT_EQ(e[3].substr(575), derechaRef(21, "100.00") + "|");
}

// The routine's rows on the fixture, from an ordinary user's session.
TEST_F(VentasReferenciasTest, TheRoutineFromAnOrdinaryUsersSession) {
  createUser("rita", "Rita Ventas", "U", 0, "", "Clave.2024");
  data::Connection sesion;
  sesion.open(userConnectionText("rita", "Clave.2024"));
  auto filas = [&](const std::string& args) {
    std::vector<std::string> r;
    for (data::Recordset rs(sesion, "CALL sp_reporte_venutilcod(" + std::to_string(kEmpresa) +
                                        ", '2024/03/01', '2024/03/31', " + args + ")");
         !rs.eof(); rs.moveNext())
      r.push_back(
          rs["tmp_niv"].str() + ";" + rs["tmp_fam"].str() + ";" + rs["tmp_gru"].str() + ";" +
          rs["tmp_sub"].str() + ";" + rs["tmp_cod"].str() + ";" + rs["tmp_nomsub"].str() + ";" +
          rs["tmp_cantidad"].decimal().toString(3) + ";" + rs["tmp_costo"].decimal().toString(2) +
          ";" + rs["tmp_valor"].decimal().toString(2) + ";" +
          rs["tmp_utilidad"].decimal().toString(2) + ";" + rs["tmp_margen"].decimal().toString(2));
    return r;
  };
  // Every level, by code: the note's P6 negative; 119 included as 100; the
  // discount out of the value; P5 at a loss; P9 no product.
  EXPECT_EQ(filas("'', '', '', '', 0, '', '', 0, 'codigo'"),
            (std::vector<std::string>{"1;***;;;;;1.000;0.00;20.00;20.00;100.00",
                                      "2;***;***;;;;1.000;0.00;20.00;20.00;100.00",
                                      "3;***;***;***;;***;1.000;0.00;20.00;20.00;100.00",
                                      "4;***;***;***;P9;***;1.000;0.00;20.00;20.00;100.00",
                                      "1;F1;;;;;4.238;33.80;-46.00;-79.80;-173.47",
                                      "2;F1;G1;;;;4.238;33.80;-46.00;-79.80;-173.47",
                                      "3;F1;G1;S1;;Lata;-0.762;-76.20;-200.00;-123.80;-61.90",
                                      "4;F1;G1;S1;P2;Lata;1.239;123.90;300.00;176.10;58.70",
                                      "4;F1;G1;S1;P6;Lata;-2.001;-200.10;-500.00;-299.90;-59.98",
                                      "3;F1;G1;S2;;Botella;5.000;110.00;154.00;44.00;28.57",
                                      "4;F1;G1;S2;P1;Botella;2.000;80.00;100.00;20.00;20.00",
                                      "4;F1;G1;S2;P3;Botella;3.000;30.00;54.00;24.00;44.44",
                                      "1;F2;;;;;6.000;810.00;950.00;140.00;14.73",
                                      "2;F2;G1;;;;5.000;750.00;900.00;150.00;16.66",
                                      "3;F2;G1;S4;;Barra;5.000;750.00;900.00;150.00;16.66",
                                      "4;F2;G1;S4;P4;Barra;5.000;750.00;900.00;150.00;16.66",
                                      "2;F2;GX;;;;1.000;60.00;50.00;-10.00;-20.00",
                                      "3;F2;GX;;;***;1.000;60.00;50.00;-10.00;-20.00",
                                      "4;F2;GX;;P5;***;1.000;60.00;50.00;-10.00;-20.00"}));
  // Level 1 by name ("***", then Aseo); the filters: branch, family, seller,
  // zone, customers, voucher type.
  EXPECT_EQ(filas("'', '', '', '', 0, '', '', 1, 'nombre'"),
            (std::vector<std::string>{"1;***;;;;;1.000;0.00;20.00;20.00;100.00",
                                      "1;F2;;;;;6.000;810.00;950.00;140.00;14.73",
                                      "1;F1;;;;;4.238;33.80;-46.00;-79.80;-173.47"}));
  struct Caso {
    const char* args;
    std::vector<std::string> familias;
  };
  const Caso casos[] = {
      {"'02', '', '', '', 0, '', '', 1, 'codigo'", {"***", "F2"}},
      {"'', 'f1', 'g1', 's2', 0, '', '', 1, 'codigo'", {"F1"}},
      {"'', '', '', '', 12345678, '', '', 1, 'codigo'", {"***", "F2"}},
      {"'', '', '', '', 0, 'z1a', '', 1, 'codigo'", {"F1"}},
      {"'', '', '', '', 0, '', ' and ( cab_nit = 900300400)', 1, 'codigo'", {"***", "F2"}},
      {"'', '', '', '', 0, '', ' and ( cab_nit = 5)', 1, 'codigo'", {}},
      // The filter as the form sends it: the blank after its ")", two blanks for none.
      {"'', '', '', '', 0, '', ' and ( cab_nit = 900300400) ', 1, 'codigo'", {"***", "F2"}},
      {"'', '', '', '', 0, '', '  ', 1, 'codigo'", {"***", "F1", "F2"}},
      // The voucher type read out of the filter, alone and after the customers.
      {"'', '', '', '', 0, '', ' and cab_tip = ''nc   ''   ', 1, 'codigo'", {"F1"}},
      {"'', '', '', '', 0, '', ' and ( cab_nit = 800100200) and cab_tip = ''nc   ''   ', 1, "
       "'codigo'",
       {"F1"}},
      {"'', '', '', '', 0, '', ' and ( cab_nit = 900300400) and cab_tip = ''nc   ''   ', 1, "
       "'codigo'",
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.args);
    std::vector<std::string> familias;
    for (const std::string& x : filas(c.args)) familias.push_back(x.substr(2, x.find(';', 2) - 2));
    EXPECT_EQ(familias, c.familias);
  }
  EXPECT_EQ(filas("'', '', '', '', 0, '', ' and cab_tip = ''nc'' ', 1, 'codigo'")[0],
            "1;F1;;;;;-2.001;-200.10;-500.00;-299.90;-59.98");
  EXPECT_THROW(data::Recordset(sesion, "CALL sp_reporte_venutilcod(" + std::to_string(kEmpresa) +
                                           ", '2024/02/30', '2024/03/31', '', '', '', '', 0, '', "
                                           "'', 0, 'codigo')"),
               data::DbError);
  sesion.close();
}

// A voucher type's quote and backslash go escaped in the filter and come
// back whole, and its digit names no customer: with no customers chosen,
// only that type's document is listed.
TEST_F(VentasReferenciasTest, SalesByReferenceReadTheVoucherTypeBackFromTheFilter) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_fac, com_not, "
      "com_fac_tiponot) VALUES (?, 'N''\\\\1', 'Nota débito', 0, 0, 1, 'D')",
      {kEmpresa});
  linea(cabeza("N'\\1", "1", "2024-03-20", "01", "Z1A", kVendedorR1, kClienteR1), "P2", "2", "10",
        "70");
  panel("Ventas por Referencia");
  forms::headless::type(*f, "TxtNivel", "4");
  forms::headless::click(*f, "OptCodigo");
  elegir("CboTipoCom", "N'\\1");
  const auto l = correr();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(secciones(l),
            (std::vector<std::string>{"EMPRESA", "NITEMPRESA", "N1", "N2", "N3", "N4", "totgen"}));
  const auto p = camposRef(l[6]);
  ASSERT_GE(p.size(), 13u);
  EXPECT_EQ(
      p[6] + "|" + p[8] + "|" + p[12],
      "P2" + std::string(18, ' ') + "|" + derechaRef(18, "2.00") + "|" + derechaRef(21, "70.00"));
}

TEST_F(VentasReferenciasTest, ByReferenceOnTheRealRoutineAndNoRows) {
  panel("Utilidad en Ventas por Referencia");
  forms::headless::type(*f, "TxtNivel", "1");
  forms::headless::click(*f, "OptCodigo");
  const auto l = correr();
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(secciones(l),
            (std::vector<std::string>{"EMPRESA", "NITEMPRESA", "N1", "N1", "N1", "totgen"}));
  EXPECT_EQ(l[6], "|totgen|TOTAL DEL INFORME |" + derechaRef(18, "11.23") + "|" +
                      derechaRef(21, "843.80") + "|" + derechaRef(21, "924.00") + "|");
  for (const char* titulo : {"Utilidad en Ventas por Referencia", "Ventas por Referencia"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2024/04/01", "2024/04/30");
    sinRegistros();
  }
  // A voucher type with nothing in the range.
  panel("Ventas por Referencia");
  elegir("CboTipoCom", "NC");
  forms::headless::type(*f, "TxtTer", "900300400");
  sinRegistros();
}

}  // namespace
}  // namespace teskal::erp::reports::testing
