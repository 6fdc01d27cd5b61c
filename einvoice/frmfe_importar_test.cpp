// The desk's invoice imports on the real database: the origin a second
// database of the test server with a stand-in sp_FacturaEstandarG, reached
// through the MariaDB ODBC driver by an account of its own; the workbooks
// written by the test (.xlsx) or by testdata/importacion_xls.py (.xls).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "einvoice/fe_fixture.h"
#include "einvoice/importar_facturas.h"
#include "einvoice/terintegra.h"
#include "platform/data/db_error.h"
#include "platform/os/secret_box.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/plan_prueba.h"

namespace teskal::einvoice::testing {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// A row of the origin procedure's result.
struct FilaOrigen {
  std::string numero{}, fecha{}, vence{}, cliente = "900111222-7", producto = "TKT";
  int iva = 0;
  std::string total{}, tarifa{}, proveedor{}, totFactura{};
  std::string validacion = "AB*123", linea1 = "BOG/MDE", linea2 = "Vuelo <1>", impuesto = "Tiquete";
};

const std::string kClaveOrigen = "o;r}i'gen";

// The MariaDB driver registered, for these tests, under a name that begins
// with "SQL" as the origin's drivers do, beside the machine's own drivers.
// The folder goes when the suite's process ends.
void registrarDriverOrigen() {
  static const struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("tkodbc-" + std::to_string(getpid()));
    ~Carpeta() {
      std::error_code error;
      std::filesystem::remove_all(ruta, error);
    }
  } carpeta;
  std::filesystem::create_directories(carpeta.ruta);
  std::ifstream sistema("/etc/odbcinst.ini");
  std::ofstream ini(carpeta.ruta / "odbcinst.ini");
  ini << sistema.rdbuf() << "\n[SQL Origen]\nDriver=libmaodbc.so\nThreading=0\n";
  setenv("ODBCSYSINI", carpeta.ruta.c_str(), 1);
}

class ImportarTest : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    registrarDriverOrigen();
    for (const char* t : {"av_conex", "mae_iva", "mae_prod_fam", "mae_productos",
                          "mae_terceros_suc", "mae_terceros_rut", "movctb_cab_2030",
                          "movinv_det_2030", "movinv_ven_2030", "movinv_fpg_2030"})
      root().execute(std::string("DELETE FROM ") + t + " WHERE 1");
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2030");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox, com_fe_envio, com_fe_cltec) VALUES (1, 'FE', 'Factura importada', 1, 1, 100, 5, "
        "'clave-fe')");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801'), "
        "(1, '77', 19, '')");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, puc_ingreso) VALUES (1, 'PRO', '413524'), "
        "(1, 'TER', '281505'), (1, 'SIN', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_fam, "
        "art_ing_ter, art_inc_iva) VALUES "
        "(1, 'TKT', 'TIQUETE', '19', 'PRO', 0, 1), (1, 'FEE', 'CARGO', '', 'PRO', 0, 0), "
        "(1, 'TER', 'TIQUETE DE TERCERO', '', 'TER', 1, 0), "
        "(1, 'OTR', 'OTRO INGRESO', '', 'TER', 2, 0), (1, 'MAL', 'SIN CUENTA IVA', '77', 'PRO', 0, "
        "0), (1, 'NOC', 'SIN CUENTA', '', 'SIN', 0, 0)");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_ma, puc_tipo_cxc, "
        "puc_tipo_antc, puc_tipo_fpago) VALUES (1, 2030, RPAD('130505', 20, '0'), "
        "'11220000000000000000', 'aux', 1, 0, 1)");
    teskal::testing::cuentasDeMovimiento(root(), 1, 2030, {"413524", "281505", "240801"});
    root().execute("INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom) VALUES (900111222, 'BOGOTA')");
    sucursal_ = static_cast<long long>(root().lastIdentity());
    root().execute("INSERT INTO mae_terceros_rut (nit, rut_id) VALUES (800555666, 'O-49')");
    grant(usuario_, "emp", "", "");
    grant(usuario_, "op", "5", "");
    linkageEmpresa().tipo = "zaraveva";
    linkageOtrosEmpresa().nit = "900.123.456-1";

    origen_ = db().name() + "_av";
    cuenta_ = "av" + std::to_string(getpid());
    root().execute("DROP DATABASE IF EXISTS `" + origen_ + "`");
    root().execute("CREATE DATABASE `" + origen_ + "`");
    root().execute("CREATE TABLE `" + origen_ +
                   "`.facturas (orden INT PRIMARY KEY, fecha DATE, InvoiceNumber VARCHAR(20), "
                   "InvoiceDate VARCHAR(10), ExpirationDate VARCHAR(10), "
                   "AmadeusValidationValue VARCHAR(30), CustomerDocument VARCHAR(50), "
                   "cencosCliente VARCHAR(100), TMR DECIMAL(16,4), Observation TEXT, "
                   "SubproductTypeID VARCHAR(20), iva INT, Total DECIMAL(16,2), "
                   "FarewithTaxes DECIMAL(16,2), ForeignFare DECIMAL(16,2), linea1 VARCHAR(500), "
                   "linea2 VARCHAR(500), linea3 VARCHAR(500), nomImpuesto VARCHAR(500), "
                   "SupplierDocument VARCHAR(20), TotFactura DECIMAL(16,2), "
                   "AmadeusIataCode VARCHAR(10))");
    root().execute("CREATE PROCEDURE `" + origen_ +
                   "`.sp_FacturaEstandarG(IN desde VARCHAR(10), IN hasta VARCHAR(10), IN modo "
                   "INT) SQL SECURITY DEFINER SELECT InvoiceNumber, InvoiceDate, ExpirationDate, "
                   "AmadeusValidationValue, CustomerDocument, cencosCliente, TMR, Observation, "
                   "SubproductTypeID, iva, Total, FarewithTaxes, ForeignFare, linea1, linea2, "
                   "linea3, nomImpuesto, SupplierDocument, TotFactura, AmadeusIataCode FROM "
                   "facturas WHERE fecha BETWEEN STR_TO_DATE(desde, '%Y/%m/%d') AND "
                   "STR_TO_DATE(hasta, '%Y/%m/%d') AND modo = 1 ORDER BY orden");
    root().execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root().execute("CREATE USER ?@'%' IDENTIFIED BY ?", {cuenta_, kClaveOrigen});
    root().execute("GRANT EXECUTE ON `" + origen_ + "`.* TO ?@'%'", {cuenta_});
    root().execute(
        "INSERT INTO av_conex (empresa, av_driver, av_servidor, av_puerto, av_db, av_user, "
        "av_pwd) VALUES (1, '{SQL Origen}', '127.0.0.1', ?, ?, ?, ?)",
        {std::to_string(teskal::testing::TestDatabase::port()), origen_, cuenta_,
         os::sealSecret(kClaveOrigen)});
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS movinv_ven_2030_falla");
    root().execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root().execute("DROP DATABASE IF EXISTS `" + origen_ + "`");
    FeTest::TearDown();
  }

  void origen(const std::vector<FilaOrigen>& filas) {
    root().execute("DELETE FROM `" + origen_ + "`.facturas");
    int orden = 0;
    for (const FilaOrigen& f : filas)
      root().execute("INSERT INTO `" + origen_ +
                         "`.facturas VALUES (?, '2030-05-10', ?, ?, ?, ?, ?, 'BOGOTA', 1.0000, "
                         "'Viaje\r\nde grupo', ?, ?, ?, ?, 80, ?, ?, 'l3', ?, ?, ?, 'AV')",
                     {++orden, f.numero, f.fecha, f.vence, f.validacion, f.cliente, f.producto,
                      f.iva, f.total, f.tarifa.empty() ? f.total : f.tarifa, f.linea1, f.linea2,
                      f.impuesto, f.proveedor, f.totFactura});
  }

  // The import from the origin run from the menu, on a desk opened for it
  // or on `f`; the refusal list's lines.
  // `quedaVisible`: the run ended on a failure, which leaves the progress
  // label as it was.
  std::vector<std::string> importar(const char* menu = "mnuImpDb",
                                    std::shared_ptr<forms::Form> f = nullptr,
                                    bool quedaVisible = false) {
    std::vector<std::string> lista;
    h.script("FRMLISPROCESO", [&](forms::Form&) {
      std::ifstream in(linkageListaArchivo().ruta.trimmed());
      for (std::string l; std::getline(in, l);) lista.push_back(l);
    });
    if (!f) f = abrir();
    hl::type(*f, "TxtDesde", "20300501");
    hl::type(*f, "TxtHasta", "20300531");
    hl::menu(*f, menu);
    EXPECT_EQ(f->label("lblEstadoProc").visible(), quedaVisible);
    ultimoEstado = f->label("lblEstadoProc").caption();
    return lista;
  }
  std::string ultimoEstado;  // the progress label's last caption

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? std::string("(nada)") : rs.field(0).str();
  }
  std::string filas(const std::string& sql) {
    data::Recordset rs(root(), sql);
    std::string out;
    for (; !rs.eof(); rs.moveNext()) out += rs.field(0).str() + "\n";
    return out;
  }
  // Every imported voucher balances and carries its sales header.
  void vouchersBalance() {
    EXPECT_EQ(filas("SELECT m.mov_num FROM movctb_cab_2030 m JOIN movctb_det_2030 d ON "
                    "d.mov_id = m.id GROUP BY m.id HAVING SUM(d.lmov_debito) <> "
                    "SUM(d.lmov_credito)"),
              "");
    EXPECT_EQ(filas("SELECT m.mov_num FROM movctb_cab_2030 m LEFT JOIN movinv_cab_2030 c ON "
                    "c.cab_id = m.mov_origen_id WHERE m.mov_origen <> 'ven' OR c.cab_num <> "
                    "m.mov_num OR c.cab_num IS NULL"),
              "");
  }

  std::string origen_, cuenta_;
  long long sucursal_ = 0;
};

// The database report of a failure under `paso`: what the server, or the
// books' writer, answered.
std::string informe(std::string paso, const std::string& respuesta) {
  paso.resize(20, ' ');
  return "Se generó error en el Método " + paso + "-  Error Id. " + respuesta;
}

// Invoice 101: two own-income lines (VAT from the origin: a tax row), a
// third party's ticket, a row without value that gives no line; 102 on
// credit, its VAT computed from the fare; 103 to a customer not responsible
// for VAT.
std::vector<FilaOrigen> tresFacturas() {
  return {
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .total = "100",
       .tarifa = "119",
       .totFactura = "219"},
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .producto = "IVA",
       .iva = 1,
       .total = "19",
       .totFactura = "219",
       .impuesto = "IVA 19"},
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .producto = "FEE",
       .total = "50",
       .totFactura = "219"},
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .producto = "TER",
       .total = "50",
       .proveedor = "800555666",
       .totFactura = "219",
       .validacion = "ABCDEFGHIJKL"},
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .producto = "FEE",
       .total = "0",
       .totFactura = "219",
       .validacion = ""},
      // No value but its validation: a line all the same, at zero.
      {.numero = "101",
       .fecha = "10/05/2030",
       .vence = "10/05/2030",
       .producto = "FEE",
       .total = "0",
       .totFactura = "219",
       .validacion = "CERO-1"},
      {.numero = "102",
       .fecha = "2030/05/11",
       .vence = "2030/06/10",
       .total = "1000",
       .tarifa = "1050",
       .totFactura = "1000",
       .validacion = "AB-12-34"},
      {.numero = "103",
       .fecha = "2030-05-12",
       .vence = "2030-05-12",
       .cliente = "800555666",
       .total = "300",
       .tarifa = "357",
       .totFactura = "300"},
  };
}

TEST_F(ImportarTest, TheOriginsInvoicesBecomeSalesInvoicesWithTheirVoucherAndRecord) {
  origen(tresFacturas());
  EXPECT_EQ(importar(), std::vector<std::string>{});
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;

  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, "
                  "cab_trm, cab_ven, cab_comenta) FROM movinv_cab_2030 ORDER BY cab_num"),
            "FE|101|2030-05-10|900111222|" + std::to_string(sucursal_) +
                "|1.00|1|Viaje  de grupo\n"
                "FE|102|2030-05-11|900111222|" +
                std::to_string(sucursal_) +
                "|1.00|1|Viaje  de grupo\n"
                "FE|103|2030-05-12|800555666|0|1.00|1|Viaje  de grupo\n");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, f.fpg_fpago, f.fpg_puc, f.fpg_dias, "
                  "f.fpg_fecchq, f.fpg_valor) FROM movinv_fpg_2030 f JOIN movinv_cab_2030 c "
                  "USING (cab_id) ORDER BY c.cab_num"),
            "101|Contado|130505|0|2030-05-10|219.00\n"
            "102|Crédito|130505|30|2030-06-10|1000.00\n"
            "103|Contado|130505|0|2030-05-12|300.00\n");
  // The tax row and the row without value or validation give no sales line; the computed
  // VAT (5 %) replaces the product's; no VAT for 103's customer.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, d.det_cantidad, d.det_num_kit, "
                  "d.det_comenta, d.det_codiva, d.det_poriva, d.det_inciva, d.det_mandante, "
                  "d.det_stock_iata, d.det_stock_serie, d.det_stock_num, v.ven_mon, "
                  "v.ven_valuni, v.ven_valuni_mon, v.ven_total, v.ven_baseimp, v.ven_concepto) "
                  "FROM movinv_det_2030 d JOIN movinv_cab_2030 c USING (cab_id) JOIN "
                  "movinv_ven_2030 v USING (det_id) ORDER BY d.det_id"),
            "101|TKT|-1.0000|000000|Tiquete|19|19.00|1|0|AV|AB|123|US|100.0000|80.0000|"
            "100.00|100.0000|BOG-MDE|Vuelo -1-\n"
            "101|FEE|-1.0000|000000|Tiquete||0.00|0|0|AV|AB|123|US|50.0000|80.0000|50.00|"
            "50.0000|BOG-MDE|Vuelo -1-\n"
            "101|TER|-1.0000|000000|Tiquete||0.00|0|800555666|AV|ABCDEFGHIJ||US|50.0000|80.0000|"
            "50.00|50.0000|BOG-MDE|Vuelo -1-\n"
            "101|FEE|-1.0000|000000|Tiquete||0.00|0|0|AV|CERO|1|US|0.0000|80.0000|0.00|0.0000|"
            "BOG-MDE|Vuelo -1-\n"
            "102|TKT|-1.0000|000000|Tiquete|19|5.00|1|0|AV|AB|12|US|1000.0000|80.0000|"
            "1000.00|1000.0000|BOG-MDE|Vuelo -1-\n"
            "103|TKT|-1.0000|000000|Tiquete||0.00|1|0|AV|AB|123|US|300.0000|80.0000|"
            "300.00|300.0000|BOG-MDE|Vuelo -1-\n");
  // Invoice 101's voucher: the receivable, own income, the third party's,
  // the row without value at zero, and the tax row's VAT on the own income
  // before it.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_ter, d.lmov_tiplin, "
                  "d.lmov_concepto, d.lmov_debito, d.lmov_credito) FROM movctb_det_2030 d "
                  "JOIN movctb_cab_2030 m ON m.id = d.mov_id WHERE m.mov_num = '101' ORDER BY "
                  "d.lmov_orden"),
            "130505|900111222|CXC|Viaje  de grupo|219.00|0.00\n"
            "413524|900111222|ST|INGRESOS PROPIOS|0.00|100.00\n"
            "413524|900111222|ST|INGRESOS PROPIOS|0.00|50.00\n"
            "281505|900111222|ST|INGRESOS DE TERCEROS|0.00|50.00\n"
            "413524|900111222|ST|INGRESOS PROPIOS|0.00|0.00\n"
            "240801|900111222|IV|IVA INGRESOS PROPIOS|0.00|19.00\n");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', b.lbas_base, b.lbas_por) FROM movctb_bas_2030 b JOIN "
                  "movctb_cab_2030 m ON m.id = b.mov_id WHERE m.mov_num = '101'"),
            "100.00|19.000");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_vence) FROM "
                  "movctb_doc_2030 d JOIN movctb_cab_2030 m ON m.id = d.mov_id WHERE m.mov_num = "
                  "'102'"),
            "FE|102|2030-06-10");
  vouchersBalance();
  // The receivable first, the income lines, a number left out before the tax.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_orden, d.lmov_tiplin) FROM movctb_det_2030 d "
                  "JOIN movctb_cab_2030 m ON m.id = d.mov_id WHERE m.mov_num = '101' "
                  "ORDER BY d.lmov_orden"),
            "1|CXC\n2|ST\n3|ST\n4|ST\n5|ST\n7|IV\n");
  // The record's steps shown as they ran.
  EXPECT_EQ(ultimoEstado, "Creando registro inicial FE");
  // Each record names its files by the sending number its invoice took.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', f.cab_ano, f.fe_cufe, f.fe_xml_firmado, f.fe_xml_nom, "
                  "f.pdf_nom, f.img_nom) FROM movinv_cab_fe f "
                  "JOIN movinv_cab_2030 c USING (cab_id) ORDER BY c.cab_num"),
            "2030|||fv09001234560003000000005.xml|fv09001234560003000000005.pdf|"
            "fv09001234560003000000005.gif\n"
            "2030|||fv09001234560003000000006.xml|fv09001234560003000000006.pdf|"
            "fv09001234560003000000006.gif\n"
            "2030|||fv09001234560003000000007.xml|fv09001234560003000000007.pdf|"
            "fv09001234560003000000007.gif\n");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "empresa = 1 AND com_cod = 'FE'"),
            "104/8");

  // A rerun finds every invoice there and writes nothing.
  h.messages.clear();
  EXPECT_EQ(importar(), std::vector<std::string>{});
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2030"), "3");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "empresa = 1 AND com_cod = 'FE'"),
            "104/8");
}

// A third party's negative row of kind 0 is a discount; one of another kind
// keeps its own text as an income line, on the debit side.
TEST_F(ImportarTest, AThirdPartysNegativeRowIsADiscountOnlyOfKindZero) {
  const auto fila = [](const char* numero, int iva, const char* total) {
    return FilaOrigen{.numero = numero,
                      .fecha = "10/05/2030",
                      .vence = "10/05/2030",
                      .producto = "TER",
                      .iva = iva,
                      .total = total,
                      .proveedor = "800555666",
                      .totFactura = "90",
                      .impuesto = "AJUSTE TARIFA"};
  };
  origen(
      {fila("104", 0, "100"), fila("104", 2, "-10"), fila("105", 0, "100"), fila("105", 0, "-10")});
  EXPECT_EQ(importar(), std::vector<std::string>{});
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', m.mov_num, d.lmov_tiplin, d.lmov_concepto, "
                  "d.lmov_debito, d.lmov_credito) FROM movctb_det_2030 d JOIN movctb_cab_2030 m "
                  "ON m.id = d.mov_id WHERE d.lmov_tiplin <> 'CXC' ORDER BY m.mov_num, "
                  "d.lmov_orden"),
            "104|ST|INGRESOS DE TERCEROS|0.00|100.00\n"
            "104|ST|AJUSTE TARIFA|10.00|0.00\n"
            "105|ST|INGRESOS DE TERCEROS|0.00|100.00\n"
            "105|DSC|DESCUENTO APLICADO|10.00|0.00\n");
  vouchersBalance();
}

// An invoice the writers refuse is told by the database report, under the
// line step, and ends the run: the invoices before it stay, it and the ones
// after leave nothing.
TEST_F(ImportarTest, ARefusedInvoiceIsToldAndEndsTheRun) {
  const auto fila = [](const std::string& numero) {
    return FilaOrigen{.numero = numero,
                      .fecha = "2030/05/10",
                      .vence = "2030/05/10",
                      .total = "100",
                      .tarifa = "119",
                      .totFactura = "119"};
  };
  const auto impuesto = [](FilaOrigen f) {
    f.producto = "IVA";
    f.iva = 1;
    f.total = "19";
    return f;
  };
  const struct {
    const char* numero;
    std::function<void(FilaOrigen&)> cambio;
    const char* razon;
  } casos[] = {
      {"204", [](FilaOrigen& f) { f.totFactura = "120"; },
       "El comprobante no cuadra: diferencia de 1.00 entre débitos y créditos"},
      {"205", [](FilaOrigen& f) { f.producto = "MAL"; },
       "El código de IVA \"77\" no tiene cuenta en la tabla de impuestos (producto IVA)"},
      {"206", [](FilaOrigen& f) { f.producto = "NOC"; },
       "El producto NOC no tiene cuenta de ingresos en el año"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    const std::string antes = std::string(c.numero) + "A", despues = std::string(c.numero) + "Z";
    FilaOrigen mala = fila(c.numero);
    c.cambio(mala);
    origen({fila(antes), impuesto(fila(antes)), mala, impuesto(mala), fila(despues),
            impuesto(fila(despues))});
    h.messages.clear();
    EXPECT_EQ(importar("mnuImpDb", nullptr, true), std::vector<std::string>{});
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, informe("PROCESAR-DET", c.razon));
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030 WHERE cab_num LIKE '" +
                    std::string(c.numero) + "%'"),
              antes + "\n");
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2030"), "3");
  vouchersBalance();
}

// A product code VALART does not find stops nothing: its income row goes on
// with the VAT and the income account the income row before it left, in the
// run before too; first of all it has none, and the writers refuse its
// invoice for the account.
TEST_F(ImportarTest, AProductVALARTDoesNotFindTakesTheLastIncomeRowsData) {
  auto desk = abrir();
  const auto fila = [](const char* numero, const char* producto) {
    return FilaOrigen{.numero = numero,
                      .fecha = "2030/05/10",
                      .vence = "2030/05/10",
                      .producto = producto,
                      .total = "100",
                      .tarifa = "119",
                      .totFactura = "119"};
  };
  const auto impuesto = [](FilaOrigen f) {
    f.producto = "IVA";
    f.iva = 1;
    f.total = "19";
    return f;
  };
  origen({fila("231", "NOEXISTE"), impuesto(fila("231", "NOEXISTE"))});
  importar("mnuImpDb", desk, true);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            informe("PROCESAR-DET", "El producto NOEXISTE no tiene cuenta de ingresos en el año"));
  origen({fila("232", "TKT"), impuesto(fila("232", "TKT")), fila("233", "NOEXISTE"),
          impuesto(fila("233", "NOEXISTE"))});
  h.messages.clear();
  importar("mnuImpDb", desk);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  origen({fila("234", "NOEXISTE"), impuesto(fila("234", "NOEXISTE"))});
  importar("mnuImpDb", desk);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, d.det_codiva, d.det_poriva) FROM "
                  "movinv_det_2030 d JOIN movinv_cab_2030 c USING (cab_id) ORDER BY c.cab_num"),
            "232|TKT|19|19.00\n233|NOEXISTE|19|19.00\n234|NOEXISTE|19|19.00\n");
  // Its voucher posts as the one before it: the same income and VAT lines.
  const auto asiento = [&](const std::string& numero) {
    return filas(
        "SELECT CONCAT_WS('|', LEFT(d.lmov_cta, 6), d.lmov_tiplin, d.lmov_debito, d.lmov_credito) "
        "FROM movctb_det_2030 d JOIN movctb_cab_2030 m ON m.id = d.mov_id WHERE m.mov_num = '" +
        numero + "' AND d.lmov_tiplin <> 'CXC' ORDER BY d.lmov_orden");
  };
  EXPECT_NE(asiento("232"), "");
  EXPECT_EQ(asiento("233"), asiento("232"));
  EXPECT_EQ(asiento("234"), asiento("232"));
  vouchersBalance();
}

// An invoice is taken as the origin gives it: a customer the company
// does not know is the third party 0, a due date before the invoice's is
// credit for the days between; only a date that is none is refused, as its
// column (the header's or the payment's) refuses it: the database report
// under the header's step, which ends the run.
TEST_F(ImportarTest, AnInvoicesCustomerAndDatesAreTakenAsTheOriginGivesThem) {
  const struct {
    const char *fecha, *vence, *campo;
  } casos[] = {{"2030/05/10", "2030/02/30", "Fecchq"}, {"2030/02/30", "2030/05/10", "Fec"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    for (const char* t : {"movctb_cab_2030", "movinv_det_2030", "movinv_ven_2030",
                          "movinv_fpg_2030", "movinv_cab_fe", "movinv_cab_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    origen({{.numero = "211",
             .fecha = "2030/05/10",
             .vence = "2030/05/09",
             .cliente = "123",
             .producto = "FEE",
             .total = "100",
             .totFactura = "100"},
            {.numero = "212",
             .fecha = c.fecha,
             .vence = c.vence,
             .producto = "FEE",
             .total = "100",
             .totFactura = "100"},
            {.numero = "213",
             .fecha = "2030/05/10",
             .vence = "2030/05/10",
             .producto = "FEE",
             .total = "100",
             .totFactura = "100"}});
    h.messages.clear();
    importar("mnuImpDb", nullptr, true);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              informe("Importando Factura 2",
                      std::string("El valor del campo \"") + c.campo + "\" no es válido"));
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, c.cab_nit, c.cab_nit_suc, f.fpg_fpago, "
                    "f.fpg_dias, f.fpg_fecchq) FROM movinv_cab_2030 c JOIN movinv_fpg_2030 f "
                    "USING (cab_id) ORDER BY c.cab_num"),
              "211|0|0|Crédito|1|2030-05-09\n");
    EXPECT_EQ(filas("SELECT DISTINCT d.lmov_ter FROM movctb_det_2030 d JOIN movctb_cab_2030 m "
                    "ON m.id = d.mov_id"),
              "0\n");
    vouchersBalance();
  }
}

// The rows are walked once and each invoice is posted once its last row is
// read: a failure of the database while a later one is read (here its
// customer's lookup) is told and keeps those posted before it; the rows of
// an invoice that come back after another find it posted and are passed
// over, without a word.
TEST_F(ImportarTest, EachInvoiceIsPostedBeforeTheRowsAfterItAreRead) {
  const auto fila = [](const char* numero, const char* cliente, const char* producto,
                       const char* total) {
    return FilaOrigen{.numero = numero,
                      .fecha = "2030/05/10",
                      .vence = "2030/05/10",
                      .cliente = cliente,
                      .producto = producto,
                      .total = total,
                      .totFactura = "150"};
  };
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_senal() RETURNS INT NO SQL BEGIN SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'terceros caidos'; RETURN 0; END");
  root().execute("RENAME TABLE mae_terceros_rut TO mae_terceros_rut_fuera");
  root().execute(
      "CREATE VIEW mae_terceros_rut AS SELECT * FROM mae_terceros_rut_fuera WHERE nit <> "
      "800555666 OR prueba_senal() = 0");
  origen({fila("601", "900111222", "FEE", "150"), fila("602", "800555666", "FEE", "150"),
          fila("603", "900111222", "FEE", "150")});
  auto desk = abrir();
  importar("mnuImpDb", desk, true);
  root().execute("DROP VIEW mae_terceros_rut");
  root().execute("RENAME TABLE mae_terceros_rut_fuera TO mae_terceros_rut");
  root().execute("DROP FUNCTION prueba_senal");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, informe("RECORRE REGISTROS OR", "terceros caidos"));
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030"), "601\n");
  EXPECT_EQ(filas("SELECT mov_num FROM movctb_cab_2030"), "601\n");

  h.messages.clear();
  origen({fila("611", "900111222", "FEE", "100"), fila("611", "900111222", "FEE", "50"),
          fila("612", "900111222", "FEE", "150"), fila("611", "900111222", "TKT", "70")});
  importar("mnuImpDb", desk);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(ultimoEstado, "Importando Factura 611");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, d.det_total) FROM movinv_det_2030 "
                  "d JOIN movinv_cab_2030 c USING (cab_id) WHERE c.cab_num LIKE '61%' ORDER BY "
                  "d.det_id"),
            "611|FEE|100.00\n611|FEE|50.00\n612|FEE|150.00\n");
  vouchersBalance();
}

// Every income row asks VALART for its product as it stands when the row is
// reached: a product changed while the run goes on (here by the posting of
// the invoice before) gives the later rows its new VAT.
TEST_F(ImportarTest, EachIncomeRowTakesItsProductAsItStandsWhenReached) {
  root().execute(
      "CREATE TRIGGER prueba_producto AFTER INSERT ON movinv_cab_2030 FOR EACH ROW UPDATE "
      "mae_productos SET art_iva = '' WHERE empresa = 1 AND art_codigo = 'TKT'");
  const FilaOrigen ingreso{.numero = "801",
                           .fecha = "2030/05/10",
                           .vence = "2030/05/10",
                           .total = "100",
                           .tarifa = "119",
                           .totFactura = "119"};
  FilaOrigen iva = ingreso;
  iva.producto = "IVA";
  iva.iva = 1;
  iva.total = "19";
  FilaOrigen otra = ingreso;
  otra.numero = "802";
  otra.totFactura = "100";
  origen({ingreso, iva, otra});
  importar();
  root().execute("DROP TRIGGER prueba_producto");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, d.det_codiva, d.det_poriva) FROM "
                  "movinv_det_2030 d JOIN movinv_cab_2030 c USING (cab_id) ORDER BY c.cab_num"),
            "801|TKT|19|19.00\n802|TKT||0.00\n");
  vouchersBalance();
}

// A row of another kind than income takes the product and the VAT of the
// last income row as that row settled them, from an earlier run of the
// desk too; before any income row it has none, and its tax no account.
TEST_F(ImportarTest, ATaxRowTakesTheLastIncomeRowsVatEvenFromTheRunBefore) {
  auto desk = abrir();
  origen({{.numero = "221",
           .fecha = "2030/05/10",
           .vence = "2030/05/10",
           .producto = "IVA",
           .iva = 1,
           .total = "19",
           .totFactura = "19"}});
  importar("mnuImpDb", desk, true);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text,
      informe("PROCESAR-DET",
              "El código de IVA \"\" no tiene cuenta en la tabla de impuestos (producto IVA)"));
  // The fare gives 5 %, not the product's 19 %; the tax row's base is at 5 %.
  const FilaOrigen ingreso{.numero = "222",
                           .fecha = "2030/05/10",
                           .vence = "2030/05/10",
                           .total = "1000",
                           .tarifa = "1050",
                           .totFactura = "1050"};
  FilaOrigen iva = ingreso;
  iva.producto = "IVA";
  iva.iva = 1;
  iva.total = "50";
  origen({ingreso, iva});
  h.messages.clear();
  importar("mnuImpDb", desk);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // The next run's first row a tax row: the last income row was 222's.
  origen({{.numero = "223",
           .fecha = "2030/05/10",
           .vence = "2030/05/10",
           .producto = "IVA",
           .iva = 1,
           .total = "19",
           .totFactura = "19"}});
  importar("mnuImpDb", desk);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', m.mov_num, d.lmov_cta, b.lbas_base, b.lbas_por, "
                  "d.lmov_credito) FROM movctb_bas_2030 b JOIN movctb_cab_2030 m ON m.id = "
                  "b.mov_id JOIN movctb_det_2030 d ON d.mov_id = m.id AND d.lmov_tiplin = 'IV' "
                  "ORDER BY m.mov_num"),
            "222|240801|1000.00|5.000|50.00\n223|240801|0.00|5.000|19.00\n");
  vouchersBalance();
}

// The fare is taken at its two decimals, further ones dropped, before the
// VAT it gives is worked out; a VAT of 100 % or more is kept as computed.
TEST_F(ImportarTest, TheFaresVatIsWorkedOutFromItsTwoDecimals) {
  root().execute("ALTER TABLE `" + origen_ + "`.facturas MODIFY FarewithTaxes DECIMAL(18,4)");
  const struct {
    const char *total, *tarifa, *poriva;
  } casos[] = {
      // 1.8332 of 33.33 would be 5.5 %, a 6; 1.83 is 5.49 %.
      {"33.33", "35.1632", "5.00"},
      {"100", "250", "150.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tarifa);
    for (const char* t : {"movctb_cab_2030", "movinv_det_2030", "movinv_ven_2030",
                          "movinv_fpg_2030", "movinv_cab_fe", "movinv_cab_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    origen({{.numero = "231",
             .fecha = "2030/05/10",
             .vence = "2030/05/10",
             .total = c.total,
             .tarifa = c.tarifa,
             .totFactura = c.total}});
    h.messages.clear();
    importar();
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', det_codiva, det_poriva) FROM movinv_det_2030"),
              std::string("19|") + c.poriva);
  }
}

// The origin database's amounts are their whole parts, the receivable's,
// an income's and a tax row's, so the base row of the tax keeps the whole
// part of the income it was gathered on.
TEST_F(ImportarTest, TheTaxBaseRowKeepsTheIncomesWholePart) {
  const FilaOrigen ingreso{.numero = "241",
                           .fecha = "2030/05/10",
                           .vence = "2030/05/10",
                           .total = "100.75",
                           .totFactura = "119.89"};
  FilaOrigen iva = ingreso;
  iva.producto = "IVA";
  iva.iva = 1;
  iva.total = "19.14";
  origen({ingreso, iva});
  importar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_tiplin, d.lmov_debito, d.lmov_credito, "
                  "b.lbas_base) FROM movctb_det_2030 d JOIN movctb_cab_2030 m ON m.id = "
                  "d.mov_id LEFT JOIN movctb_bas_2030 b ON b.lmov_id = d.lmov_id WHERE "
                  "m.mov_num = '241' ORDER BY d.lmov_orden"),
            "CXC|119.00|0.00\nST|0.00|100.00\nIV|0.00|19.00|100.00\n");
  vouchersBalance();
}

// A tax row of no tax writes nothing, so its code needs no account: here a
// customer not responsible for VAT leaves the code blank.
TEST_F(ImportarTest, ATaxRowOfNoTaxNeedsNoTaxAccount) {
  const FilaOrigen ingreso{.numero = "242",
                           .fecha = "2030/05/10",
                           .vence = "2030/05/10",
                           .cliente = "800555666",
                           .total = "100",
                           .totFactura = "100"};
  FilaOrigen iva = ingreso;
  iva.producto = "IVA";
  iva.iva = 1;
  iva.total = "0";
  iva.validacion = "X-1";
  origen({ingreso, iva});
  importar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_tiplin, d.lmov_debito, d.lmov_credito) FROM "
                  "movctb_det_2030 d JOIN movctb_cab_2030 m ON m.id = d.mov_id WHERE "
                  "m.mov_num = '242' ORDER BY d.lmov_orden"),
            "CXC|100.00|0.00\nST|0.00|100.00\n");
  vouchersBalance();
}

// Once the origin gives rows, the receivable account of the From date's
// year is looked up before any of them is walked, whether or not an invoice
// of them is new: a failure there is told under its step and ends the run.
// An origin that gives no rows asks nothing.
TEST_F(ImportarTest, TheReceivableAccountIsLookedUpBeforeTheRowsAreWalked) {
  root().execute(
      "INSERT INTO movinv_cab_2030 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (9001, 1, 'FE', '401', '2030-05-02', 'Activo')");
  const FilaOrigen tenida{.numero = "401",
                          .fecha = "2030/05/10",
                          .vence = "2030/05/10",
                          .producto = "FEE",
                          .total = "100",
                          .totFactura = "100"};
  const struct {
    const char* que;
    std::vector<FilaOrigen> filas;
    std::string mensaje;
  } casos[] = {
      {"sin filas", {}, ""},
      {"una factura ya importada", {tenida}, informe("EXTRAE CUENTA CXC", "plan caido")},
  };
  auto desk = abrir();
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_senal() RETURNS INT NO SQL BEGIN SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'plan caido'; RETURN 0; END");
  root().execute("RENAME TABLE mae_puc TO mae_puc_fuera");
  root().execute("CREATE VIEW mae_puc AS SELECT * FROM mae_puc_fuera WHERE prueba_senal() = 0");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    origen(c.filas);
    h.messages.clear();
    importar("mnuImpDb", desk);
    EXPECT_EQ(h.messages.empty() ? std::string() : h.messages[0].text, c.mensaje);
    EXPECT_LE(h.messages.size(), 1u);
  }
  root().execute("DROP VIEW mae_puc");
  root().execute("RENAME TABLE mae_puc_fuera TO mae_puc");
  root().execute("DROP FUNCTION prueba_senal");
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030"), "401\n");
}

// Each invoice goes to its own date's year, with that year's receivable
// account: the From date's, looked up before the rows, serves its year
// only.
TEST_F(ImportarTest, AnInvoiceOfAnotherYearTakesThatYearsReceivableAccount) {
  tablasDelAnio(2031);
  for (const char* t : {"movctb_cab_2031", "movinv_det_2031", "movinv_ven_2031", "movinv_fpg_2031",
                        "movinv_cab_2031"})
    root().execute(std::string("DELETE FROM ") + t);
  root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2031");
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_ma, puc_tipo_cxc, "
      "puc_tipo_antc, puc_tipo_fpago) VALUES (1, 2031, RPAD('130510', 20, '0'), "
      "'11220000000000000000', 'aux', 1, 0, 1)");
  teskal::testing::cuentasDeMovimiento(root(), 1, 2031, {"413524"});
  const auto factura = [](const char* numero, const char* fecha) {
    return FilaOrigen{.numero = numero,
                      .fecha = fecha,
                      .vence = fecha,
                      .producto = "FEE",
                      .total = "100",
                      .totFactura = "100"};
  };
  origen(
      {factura("501", "2031/01/05"), factura("502", "2030/05/10"), factura("503", "2031/01/06")});
  importar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // Each invoice's receivable: its payment's account and its voucher's debit.
  const auto cuentas = [this](const std::string& ano) {
    return filas("SELECT CONCAT_WS('|', c.cab_num, f.fpg_puc, d.lmov_cta) FROM movinv_fpg_" + ano +
                 " f JOIN movinv_cab_" + ano + " c USING (cab_id) JOIN movctb_cab_" + ano +
                 " m ON m.mov_origen_id = c.cab_id JOIN movctb_det_" + ano +
                 " d ON d.mov_id = m.id AND d.lmov_debito > 0 ORDER BY c.cab_num");
  };
  EXPECT_EQ(cuentas("2030"), "502|130505|130505\n");
  EXPECT_EQ(cuentas("2031"), "501|130510|130510\n503|130510|130510\n");
}

// Without a receivable account of the year nothing is asked before the
// run: the first invoice is refused by it, the run ends, nothing written.
TEST_F(ImportarTest, WithoutAReceivableAccountTheFirstInvoiceEndsTheRun) {
  root().execute(
      "UPDATE mae_puc SET puc_tipo_cxc = 2 WHERE empresa = 1 AND puc_ano = 2030 AND "
      "puc_tipo_cxc = 1");
  origen(tresFacturas());
  EXPECT_EQ(importar("mnuImpDb", nullptr, true), std::vector<std::string>{});
  root().execute("UPDATE mae_puc SET puc_tipo_cxc = 1 WHERE puc_tipo_cxc = 2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text,
      informe("EXTRAE CUENTA CXC", "No existe una cuenta por cobrar auxiliar para el año 2030"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
}

// A failure of the database mid-invoice stops the run: the invoices before
// stay, the one in hand leaves nothing, its counters as they were.
TEST_F(ImportarTest, AFailureMidInvoiceLeavesThatInvoiceOutAndStops) {
  std::vector<FilaOrigen> f;
  for (const char* n : {"301", "302", "303"})
    f.push_back({.numero = n,
                 .fecha = "2030/05/10",
                 .vence = "2030/05/10",
                 .producto = "FEE",
                 .total = "100",
                 .totFactura = "100",
                 .linea1 = n});
  origen(f);
  root().execute(
      "CREATE TRIGGER movinv_ven_2030_falla BEFORE INSERT ON movinv_ven_2030 FOR EACH ROW "
      "IF NEW.ven_concepto LIKE '302|%' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF");
  importar("mnuImpDb", nullptr, true);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Se generó error en el Método"), std::string::npos);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030"), "301\n");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_fe"), "1");
  EXPECT_EQ(filas("SELECT mov_num FROM movctb_cab_2030"), "301\n");
  EXPECT_EQ(valor("SELECT CONCAT(com_prox, '/', com_fe_envio) FROM mae_comprobantes WHERE "
                  "empresa = 1 AND com_cod = 'FE'"),
            "302/6");
}

// A failure of an invoice's header or of its payment is told under the
// method in force once the invoice is found new: the first 20 characters of
// its progress text.
TEST_F(ImportarTest, AHeaderOrPaymentFailureIsToldUnderTheProgressText) {
  for (const char* tabla : {"movinv_cab_2030", "movinv_fpg_2030"}) {
    SCOPED_TRACE(tabla);
    origen({{.numero = "311",
             .fecha = "2030/05/10",
             .vence = "2030/05/10",
             .producto = "FEE",
             .total = "100",
             .totFactura = "100"}});
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    h.messages.clear();
    importar("mnuImpDb", nullptr, true);
    root().execute("DROP TRIGGER prueba_falla");
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string& texto = h.messages[0].text;
    EXPECT_EQ(texto.rfind("Se generó error en el Método Importando Factura 3", 0), 0u) << texto;
    EXPECT_EQ(texto.find("Factura 31"), std::string::npos) << texto;
    EXPECT_NE(texto.find("falla de prueba"), std::string::npos) << texto;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
  }
}

// The counter goes past an imported number above it, never back.
TEST_F(ImportarTest, TheCounterMovesPastImportedNumbersNeverBack) {
  const struct {
    const char* numero;
    const char* prox;
  } casos[] = {{"50", "100"}, {"100", "101"}, {"150", "151"}, {"120", "151"}};
  for (const auto& c : casos) {
    origen({{.numero = c.numero,
             .fecha = "2030/05/10",
             .vence = "2030/05/10",
             .producto = "FEE",
             .total = "10",
             .totFactura = "10"}});
    importar();
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE'"),
              c.prox)
        << c.numero;
    EXPECT_EQ(valor("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'FE'"), c.prox)
        << c.numero;
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "4");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(ImportarTest, WithoutOriginSettingsOrTypeNothingIsWritten) {
  root().execute("DELETE FROM av_conex");
  origen(tresFacturas());
  importar("mnuImpDb");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No existe la conexión para datos de origen");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida conexión de origen");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
}

// The dates go to the origin as the boxes hold them and the voucher type is
// not looked for before the origin is read: dates that are none give the
// origin's answer (here no rows, no word); without the type the first
// invoice is refused by it.
TEST_F(ImportarTest, TheDatesAndTheTypeAreNotCheckedBeforeTheOrigin) {
  origen(tresFacturas());
  auto f = abrir();
  hl::type(*f, "TxtDesde", "20309999");
  hl::type(*f, "TxtHasta", "20309999");
  hl::menu(*f, "mnuImpDb");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_FALSE(f->label("lblEstadoProc").visible());

  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE'");
  importar("mnuImpDb", f, true);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            informe("SACAR-PROXIMO-NUMERO", "El comprobante FE no existe en la empresa"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
}

// An invoice the year already holds is passed over on its first row, before
// its customer, days or products are asked about: a product no longer
// known refuses nothing, and the invoices after it are imported.
TEST_F(ImportarTest, AnInvoiceAlreadyHeldIsPassedOverBeforeItsRoutines) {
  root().execute(
      "INSERT INTO movinv_cab_2030 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (9001, 1, 'FE', '401', '2030-05-02', 'Activo')");
  origen({{.numero = "401",
           .fecha = "10/05/2030",
           .vence = "12/05/2030",
           .cliente = "123456789",
           .producto = "NOEXISTE",
           .total = "100",
           .totFactura = "100"},
          {.numero = "402",
           .fecha = "10/05/2030",
           .vence = "10/05/2030",
           .producto = "FEE",
           .total = "100",
           .totFactura = "100"}});
  EXPECT_EQ(importar(), std::vector<std::string>{});
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_num, cab_fec) FROM movinv_cab_2030 ORDER BY cab_num"),
            "401|2030-05-02\n402|2030-05-10\n");
  EXPECT_EQ(filas("SELECT mov_num FROM movctb_cab_2030"), "402\n");
  vouchersBalance();
}

// The origin's procedure is called through a driver named "SQL..." after
// its brace; through another (here reached, the MariaDB driver by its own
// name) there is no query: the standard message names the query's step,
// nothing is written and the progress label was never shown.
TEST_F(ImportarTest, OnlyADriverNamedSqlRunsTheOriginsProcedure) {
  origen(tresFacturas());
  // The second one is read from its second character on, as a braced name.
  for (const char* driver : {"{MariaDB Unicode}", "SQL Origen"}) {
    SCOPED_TRACE(driver);
    root().execute("UPDATE av_conex SET av_driver = ?", {std::string(driver)});
    auto f = abrir();
    hl::menu(*f, "mnuImpDb");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("EJECUTA SP ORIGEN"), std::string::npos)
        << h.messages[0].text;
    EXPECT_FALSE(f->label("lblEstadoProc").visible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
    h.messages.clear();
    f->close();
  }
}

// An origin the driver cannot reach: the standard message, nothing written,
// the desk usable for the next run.
// A password kept under another installation's seal is that failure too.
TEST_F(ImportarTest, AnOriginThatCannotBeReachedIsToldAndNothingWritten) {
  origen(tresFacturas());
  const std::string driver = valor("SELECT av_driver FROM av_conex");
  const std::string clave = valor("SELECT av_pwd FROM av_conex");
  for (const auto& [columna, dato] : {std::pair{"av_driver", "{Driver Inexistente}"},
                                      std::pair{"av_pwd", "sb1:otra-instalacion"}}) {
    SCOPED_TRACE(columna);
    root().execute("UPDATE av_conex SET av_driver = ?, av_pwd = ?", {driver, clave});
    root().execute(std::string("UPDATE av_conex SET ") + columna + " = ?", {std::string(dato)});
    auto f = abrir();
    hl::menu(*f, "mnuImpDb");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("CONECTA DB ORIGEN"), std::string::npos)
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].text.find(kClaveOrigen), std::string::npos);
    EXPECT_FALSE(f->label("lblEstadoProc").visible());
    hl::menu(*f, "mnuImpDb");  // the desk is there for the next run
    EXPECT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
    h.messages.clear();
    f->close();
  }
}

// The workbook: rows 3 and 4 one invoice (numbered 501 as typed in N), row 5
// another taking the type's next number; VAT checked on G and H.
FilasLibro libro() {
  const std::string n;
  return {
      {30.0, "Paquete turístico", "TKT", "FEE", n, n, "TKT", n, "TER"},
      {n, n, n, "Cargo de servicio", n, n, "Tiquete base", n, "Tercero"},
      {"900111222", "Tiquete", 1000.129, 50.0, n, n, 0.0, 190.0, 0.0, n, "AB*12-0012345", n, n,
       "501"},
      {"900111222", "Tiquete 2", 200.0, 0.0, n, n, 0.0, 38.0, 300.0, n, "SINGUION", "BOG",
       "800555666", "501"},
      {"800555666", "Otro", 1000.0, 0.0, n, n, 1000.0, 50.0, 0.0, n, n, n, n, "7"},
  };
}

TEST_F(ImportarTest, AWorkbooksInvoicesAreImportedWithTheirComputedTaxes) {
  const std::string ruta = folder().string() + "/facturas.xlsx";
  auto celdas = libro();
  // G of rows 3 and 4 is the base of their VAT.
  celdas[2][6] = 1000.0;
  celdas[3][6] = 200.0;
  teskal::testing::escribirXlsx(ruta, celdas);
  h.files.push_back(ruta);
  auto f = abrir();
  elegir(*f, "FE");
  hl::type(*f, "TxtDesde", "20300501");
  hl::menu(*f, "mnuimpxls");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(h.count("FRMLISPROCESO"), 0);
  // Row 3: TKT 1000 (19 %), FEE 50, G 1000 as a line of TKT; row 4: TKT 200,
  // G 200, the third party's 300; row 5 (another invoice, the counter's
  // number): TKT 1000 at 5 %, G 1000.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_num, cab_fec, cab_nit, cab_ven) FROM "
                  "movinv_cab_2030 ORDER BY cab_id"),
            "501|2030-05-20|900111222|900123456\n7|2030-05-20|800555666|900123456\n");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, d.det_poriva, d.det_mandante, "
                  "d.det_stock_iata, d.det_stock_serie, d.det_stock_num, v.ven_mon, v.ven_total, "
                  "v.ven_concepto) FROM movinv_det_2030 d JOIN movinv_cab_2030 c USING (cab_id) "
                  "JOIN movinv_ven_2030 v USING (det_id) ORDER BY d.det_id"),
            "501|TKT|19.00|0|NA|AB*12|0012345|COP|1000.00|Tiquete\n"
            "501|FEE|0.00|0|NA|AB*12|0012345|COP|50.00|Cargo de servicio\n"
            "501|TKT|19.00|0|NA|AB*12|0012345|COP|1000.00|Tiquete base\n"
            "501|TKT|19.00|0|BOG|SINGUION|NA|COP|200.00|Tiquete 2\n"
            "501|TKT|19.00|0|BOG|SINGUION|NA|COP|200.00|Tiquete base\n"
            "501|TER|0.00|800555666|BOG|SINGUION|NA|COP|300.00|Tercero\n"
            "7|TKT|5.00|0|NA|NA|NA|COP|1000.00|Otro\n"
            "7|TKT|5.00|0|NA|NA|NA|COP|1000.00|Tiquete base\n");
  // 501: own income 2450 at 19 % (the charge without VAT goes into the base
  // of the next taxed one): 466; with the third party's 300, 3216 on credit
  // for 30 days. 7 (N as typed): 2000 at 5 %, 100.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, f.fpg_fpago, f.fpg_dias, f.fpg_fecchq, "
                  "f.fpg_valor) FROM movinv_fpg_2030 f JOIN movinv_cab_2030 c USING (cab_id) "
                  "ORDER BY c.cab_id"),
            "501|Crédito|30|2030-06-19|3216.00\n7|Crédito|30|2030-06-19|2100.00\n");
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', m.mov_num, d.lmov_tiplin, d.lmov_concepto, "
            "d.lmov_credito) FROM movctb_det_2030 d JOIN movctb_cab_2030 m ON m.id = d.mov_id "
            "WHERE d.lmov_tiplin = 'IV' ORDER BY m.id"),
      "501|IV|IVA INGRESOS PROPIOS|466.00\n7|IV|IVA INGRESOS PROPIOS|100.00\n");
  // Each line names the party its income was received for: the third
  // party's line its principal, own income none.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', m.mov_num, d.lmov_tiplin, d.lmov_credito, "
                  "d.lmov_beneficiario) FROM movctb_det_2030 d JOIN movctb_cab_2030 m ON "
                  "m.id = d.mov_id WHERE d.lmov_tiplin = 'ST' ORDER BY m.id, d.lmov_orden"),
            "501|ST|1000.00|0\n501|ST|50.00|0\n501|ST|1000.00|0\n501|ST|200.00|0\n"
            "501|ST|200.00|0\n501|ST|300.00|800555666\n7|ST|1000.00|0\n7|ST|1000.00|0\n");
  vouchersBalance();
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE'"),
            "502");

  // The same workbook again: both numbers are refused as used.
  h.files.push_back(ruta);
  std::vector<std::string> lista;
  h.script("FRMLISPROCESO", [&](forms::Form&) {
    std::ifstream in(linkageListaArchivo().ruta.trimmed());
    for (std::string l; std::getline(in, l);) lista.push_back(l);
  });
  hl::menu(*f, "mnuimpxls");
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0], "Revise estas filas:");
  EXPECT_EQ(lista[1].rfind("Fila 3 (factura 501): El número 501 del tipo FE ya existe", 0), 0u)
      << lista[1];
  EXPECT_EQ(lista[2].rfind("Fila 5 (factura 7): El número 7 del tipo FE ya existe", 0), 0u)
      << lista[2];
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030 ORDER BY cab_id"), "501\n7\n");

  // Imported as a type the company no longer has (renamed since the desk
  // listed it): every invoice is listed, nothing posted.
  root().execute("DELETE FROM movinv_cab_2030");
  root().execute("UPDATE mae_comprobantes SET com_cod = 'FZ' WHERE empresa = 1 AND com_cod = 'FE'");
  lista.clear();
  h.messages.clear();
  h.script("FRMLISPROCESO", [&](forms::Form&) {
    std::ifstream in(linkageListaArchivo().ruta.trimmed());
    for (std::string l; std::getline(in, l);) lista.push_back(l);
  });
  h.files.push_back(ruta);
  hl::menu(*f, "mnuimpxls");
  root().execute("UPDATE mae_comprobantes SET com_cod = 'FE' WHERE empresa = 1 AND com_cod = 'FZ'");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(
      lista,
      (std::vector<std::string>{
          "Revise estas filas:", "Fila 3 (factura 501): El comprobante FE no existe en la empresa",
          "Fila 5 (factura 7): El comprobante FE no existe en la empresa"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
}

// Each invoice of a workbook is posted as soon as its last row is read,
// before the rows after it: a product the posting of the first one makes
// (here by a trigger) is there for the second's row.
TEST_F(ImportarTest, AWorkbooksInvoiceIsPostedBeforeTheRowsAfterItAreRead) {
  const std::string ruta = folder().string() + "/orden.xlsx";
  auto celdas = libro();
  celdas[2][6] = 1000.0;
  celdas[3][6] = 200.0;
  // Column F charges a product no row before the second invoice's names.
  celdas[0][5] = "NVO";
  celdas[1][5] = "Cargo nuevo";
  celdas[4][5] = 80.0;
  teskal::testing::escribirXlsx(ruta, celdas);
  h.files.push_back(ruta);
  root().execute(
      "CREATE TRIGGER prueba_producto AFTER INSERT ON movinv_cab_2030 FOR EACH ROW "
      "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_fam, "
      "art_ing_ter, art_inc_iva) VALUES (1, 'NVO', 'CARGO NUEVO', '', 'PRO', 0, 0)");
  auto f = abrir();
  elegir(*f, "FE");
  hl::menu(*f, "mnuimpxls");
  root().execute("DROP TRIGGER prueba_producto");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(h.count("FRMLISPROCESO"), 0);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, d.det_cod, v.ven_total) FROM movinv_det_2030 "
                  "d JOIN movinv_cab_2030 c USING (cab_id) JOIN movinv_ven_2030 v USING (det_id) "
                  "WHERE c.cab_num = '7' ORDER BY d.det_id"),
            "7|TKT|1000.00\n7|NVO|80.00\n7|TKT|1000.00\n");
  vouchersBalance();
}

// A failure of the database while a workbook's invoice is posted ends the
// run with the invoices before kept; the progress label stays showing the
// last row read of the invoice in hand.
TEST_F(ImportarTest, AWorkbooksFailureLeavesItsProgressAtTheInvoiceInHand) {
  const std::string ruta = folder().string() + "/falla.xlsx";
  auto celdas = libro();
  celdas[2][6] = 1000.0;
  celdas[3][6] = 200.0;
  teskal::testing::escribirXlsx(ruta, celdas);
  h.files.push_back(ruta);
  root().execute(
      "CREATE TRIGGER movinv_ven_2030_falla BEFORE INSERT ON movinv_ven_2030 FOR EACH ROW "
      "IF NEW.ven_concepto = 'Otro' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF");
  auto f = abrir();
  elegir(*f, "FE");
  hl::menu(*f, "mnuimpxls");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_EQ(filas("SELECT cab_num FROM movinv_cab_2030 ORDER BY cab_id"), "501\n");
  EXPECT_TRUE(f->label("lblEstadoProc").visible());
  EXPECT_EQ(f->label("lblEstadoProc").caption().rfind("Importando Factura 5", 0), 0u)
      << f->label("lblEstadoProc").caption();
}

// A workbook invoice's header or payment that fails is told under the rows'
// walk, the step in force before the invoice; the type's counters written
// back, under the last column the numbering set. Nothing of it stays.
TEST_F(ImportarTest, AWorkbooksHeaderPaymentOrCountersFailureIsToldUnderItsStep) {
  const struct {
    const char* tabla;
    const char* momento;
    const char* paso;
  } casos[] = {{"movinv_cab_2030", "INSERT", "RECORRE REGISTROS OR"},
               {"movinv_fpg_2030", "INSERT", "RECORRE REGISTROS OR"},
               {"mae_comprobantes", "UPDATE", "com_prox"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    const std::string ruta = folder().string() + "/pasos.xlsx";
    teskal::testing::escribirXlsx(ruta, libro());
    h.files.push_back(ruta);
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE ") + c.momento + " ON " +
                   c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    h.messages.clear();
    auto f = abrir();
    elegir(*f, "FE");
    hl::menu(*f, "mnuimpxls");
    root().execute("DROP TRIGGER prueba_falla");
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string& texto = h.messages[0].text;
    EXPECT_EQ(texto.rfind(std::string("Se generó error en el Método ") + c.paso, 0), 0u) << texto;
    EXPECT_NE(texto.find("falla de prueba"), std::string::npos) << texto;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
    f->close();
  }
}

// Each refused invoice is listed and nothing of it is posted: a zero VAT
// base, a VAT of 100 %, a charge typed as a word or with a point and a comma
// the other way round; the desk then lists the invoices that were posted.
TEST_F(ImportarTest, AWorkbooksUnreadableOrWrongTaxesRefuseTheirWholeInvoice) {
  const std::string ruta = folder().string() + "/iva.xlsx";
  const std::string n;
  teskal::testing::escribirXlsx(
      ruta, {{0.0, "Contado", "TKT", n, n, n, "TKT"},
             {n},
             {"900111222", "Base cero", 100.0, n, n, n, 0.0, 19.0, n, n, n, n, n, "1"},
             {"900111222", "Cien", 100.0, n, n, n, 100.0, 100.0, n, n, n, n, n, "2"},
             {"900111222", "Bien", 100.0, n, n, n, 100.0, 19.0, n, n, n, n, n, "3"},
             {"900111222", "Texto", 100.0, n, n, n, 100.0, 19.0, n, n, n, n, n, "4"},
             {"900111222", "Texto", 100.0, "QUINIENTOS", n, n, 100.0, 19.0, n, n, n, n, n, "4"},
             {"900111222", "Miles", "320.000", n, n, n, "1.500", "285", n, n, n, n, n, "5"},
             {"900111222", "Mixto", "1,500.00", n, n, n, 100.0, 19.0, n, n, n, n, n, "6"}});
  std::vector<std::string> lista;
  h.script("FRMLISPROCESO", [&](forms::Form&) {
    std::ifstream in(linkageListaArchivo().ruta.trimmed());
    for (std::string l; std::getline(in, l);) lista.push_back(l);
  });
  h.files.push_back(ruta);
  auto f = abrir();
  elegir(*f, "FE");
  const auto listada = [&] {
    const forms::Grid& g = f->grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c)
        if (g.textMatrix(r, c) == "3") return true;
    return false;
  };
  ASSERT_FALSE(listada());
  hl::menu(*f, "mnuimpxls");
  EXPECT_EQ(lista, (std::vector<std::string>{
                       "Revise estas filas:",
                       "Fila 3 (factura 1): La base del IVA (columna G) es cero en la fila 3",
                       "Fila 4 (factura 2): El IVA de la fila 4 es del 100% o más de su base",
                       "Fila 6 (factura 4): El valor \"QUINIENTOS\" de la fila 7, columna D, no "
                       "es un número",
                       "Fila 9 (factura 6): El valor \"1,500.00\" de la fila 9, columna C, no "
                       "es un número"}));
  // Thousands points typed as text are the Colombian way: 320.000 and 1.500.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, f.fpg_fpago, f.fpg_valor) FROM "
                  "movinv_cab_2030 c JOIN movinv_fpg_2030 f USING (cab_id) ORDER BY c.cab_id"),
            "3|Contado|238.00\n5|Contado|382585.00\n");
  // The desk's list is not reloaded by the import; "Recargar" shows it.
  EXPECT_FALSE(listada());
  hl::menu(*f, "mnuRecargar");
  EXPECT_TRUE(listada()) << "the desk lists the invoice just imported";
}

// The header and the receivable go to the invoice's first row's customer,
// each income line to its own row's; a customer the company does not have,
// on any row, refuses its invoice.
TEST_F(ImportarTest, AWorkbooksLinesGoToTheirRowsCustomerAndAnUnknownOneRefusesTheInvoice) {
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 777000111");
  const std::string ruta = folder().string() + "/clientes.xlsx";
  const std::string n;
  teskal::testing::escribirXlsx(
      ruta, {{0.0, "Contado", "FEE"},
             {n},
             {"900111222", "Primera", 100.0, n, n, n, n, n, n, n, n, n, n, "1"},
             {"800555666", "Segunda", 40.0, n, n, n, n, n, n, n, n, n, n, "1"},
             {"777000111", "Desconocido", 10.0, n, n, n, n, n, n, n, n, n, n, "2"},
             {"900111222", "Conocido", 10.0, n, n, n, n, n, n, n, n, n, n, "3"},
             {"777000111", "Desconocido", 10.0, n, n, n, n, n, n, n, n, n, n, "3"},
             {"800555666", "Sola", 25.0, n, n, n, n, n, n, n, n, n, n, "4"}});
  std::vector<std::string> lista;
  h.script("FRMLISPROCESO", [&](forms::Form&) {
    std::ifstream in(linkageListaArchivo().ruta.trimmed());
    for (std::string l; std::getline(in, l);) lista.push_back(l);
  });
  h.files.push_back(ruta);
  auto f = abrir();
  elegir(*f, "FE");
  hl::menu(*f, "mnuimpxls");
  EXPECT_EQ(lista,
            (std::vector<std::string>{"Revise estas filas:",
                                      "Fila 5 (factura 2): El cliente 777000111 no existe en los "
                                      "terceros",
                                      "Fila 6 (factura 3): El cliente 777000111 no existe en los "
                                      "terceros"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_num, cab_nit) FROM movinv_cab_2030 ORDER BY cab_id"),
            "1|900111222\n4|800555666\n");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', m.mov_num, m.mov_ter_id, d.lmov_tiplin, d.lmov_ter, "
                  "d.lmov_debito + d.lmov_credito) FROM movctb_det_2030 d JOIN movctb_cab_2030 m "
                  "ON m.id = d.mov_id ORDER BY m.id, d.lmov_orden"),
            "1|900111222|CXC|900111222|140.00\n1|900111222|ST|900111222|100.00\n"
            "1|900111222|ST|800555666|40.00\n4|800555666|CXC|800555666|25.00\n"
            "4|800555666|ST|800555666|25.00\n");
  vouchersBalance();
}

TEST_F(ImportarTest, AnExcel97WorkbookIsReadAlike) {
  h.files.push_back(std::string(EINVOICE_TESTDATA) + "/importacion_facturas.xls");
  auto f = abrir();
  elegir(*f, "FE");
  hl::menu(*f, "mnuimpxls");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, c.cab_comenta, f.fpg_fpago, f.fpg_valor) "
                  "FROM movinv_cab_2030 c JOIN movinv_fpg_2030 f USING (cab_id)"),
            "900|Desde Excel 97|Contado|119.00\n");
}

TEST_F(ImportarTest, AWorkbookWithoutNumberOrRowsIsRefusedBeforeWriting) {
  const std::string n;
  const struct {
    FilasLibro filas;
    const char* mensaje;
  } casos[] = {
      {{{0.0}, {n}}, "El libro no tiene filas de datos desde la fila 3"},
      {{{0.0}, {n}, {"900111222", "x", 10.0}},
       "El libro no tiene el número de factura en la columna N de la fila 3"},
  };
  int i = 0;
  for (const auto& c : casos) {
    const std::string ruta = folder().string() + "/vacio" + std::to_string(++i) + ".xlsx";
    teskal::testing::escribirXlsx(ruta, c.filas);
    h.files.push_back(ruta);
    h.messages.clear();
    auto f = abrir();
    elegir(*f, "FE");
    hl::menu(*f, "mnuimpxls");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
  }
  // A file that is no workbook fails its reading under the import's method.
  const std::string roto = folder().string() + "/roto.xlsx";
  std::ofstream(roto) << "no es un libro";
  h.files.push_back(roto);
  h.messages.clear();
  auto f = abrir();
  elegir(*f, "FE");
  hl::menu(*f, "mnuimpxls");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método PROCESAR ORIGEN", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("No se pudo leer el libro " + roto), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2030"), "0");
}

TEST_F(ImportarTest, TheRoutinesAnswerThroughTheirResult) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  const auto t = TERINTEGRA(sesion, "900111222-7", "BOGOTA");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->id, 900111222u);
  EXPECT_EQ(t->sucursal, static_cast<std::uint64_t>(sucursal_));
  EXPECT_EQ(t->noIva, 0);
  EXPECT_EQ(TERINTEGRA(sesion, "900111222", "OTRA")->sucursal, 0u);
  EXPECT_EQ(TERINTEGRA(sesion, "800555666", "")->noIva, 1);
  EXPECT_FALSE(TERINTEGRA(sesion, "123", ""));
  EXPECT_FALSE(TERINTEGRA(sesion, "", ""));
  const struct {
    const char *desde, *hasta;
    std::optional<long long> dias;
  } casos[] = {{"2024/01/01", "2024/01/31", 30},
               {"2024/02/28", "2024/03/01", 2},
               {"2024-02-28", "2024-02-28", 0},
               {"2024/02/30", "2024/03/01", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(CALCDIAS(sesion, c.desde, c.hasta), c.dias) << c.desde;
}

// An ordinary session moves a counter only through the routine, only with
// the e-invoicing right and only past a number an imported invoice carries.
TEST_F(ImportarTest, OnlyTheImportRightMovesTheCounter) {
  data::Connection conRight(conexionAdo().texto.trimmed());
  try {
    conRight.execute("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '500')");
    ADD_FAILURE() << "ningún documento lleva el número";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("solo pasa un número que lleva un comprobante grabado"),
              std::string::npos);
  }
  root().execute(
      "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec) "
      "VALUES (1, 'FE', '500', '2030-01-10')");
  root().execute("UPDATE sys_numeracion SET prox = 100 WHERE empresa = 1 AND com_cod = 'FE'");
  conRight.execute("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '500')");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE'"),
            "501");
  EXPECT_THROW(conRight.execute("UPDATE mae_comprobantes SET com_prox = 1 WHERE com_cod = 'FE'"),
               data::DbError);
  const std::string otro = uniqueId("fo");
  createUser(otro, "Otro", "U", 0, "", "Clave.2024");
  data::Connection sinRight(userConnectionText(otro, "Clave.2024"));
  try {
    sinRight.execute("CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '900')");
    ADD_FAILURE() << "sin derecho";
  } catch (const data::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("no tiene permiso para importar facturas"),
              std::string::npos);
  }
  EXPECT_NO_THROW(data::Recordset(sinRight, "CALL sp_ter_integra('900111222', '')"));
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE'"),
            "501");
  root().execute("DELETE FROM movinv_cab_2030 WHERE cab_tip = 'FE' AND cab_num = '500'");
}

TEST_F(ImportarTest, TheOriginSettingsRoundTripSealedByCompany) {
  root().execute("DELETE FROM av_conex");
  const struct {
    const char* caja;
    const char* valor;
  } valores[] = {{"TxtServidor", "sql/INSTANCIA"},
                 {"TxtPuerto", "14 33"},
                 {"TxtDataBase", "agencia"},
                 {"TxtUID", "lector"},
                 {"TxtPWD", "a;b}c'd\\e"}};
  // The driver box lists the lines of LISTADRIVERS.TXT of the current
  // folder as written, a blank one too.
  namespace fs = std::filesystem;
  const fs::path antes = fs::current_path();
  fs::current_path(folder());
  std::ofstream(folder() / "LISTADRIVERS.TXT")
      << "{MariaDB ODBC 2.0 Driver}\r\n\r\n{SQL Server}\r\n";
  // Two users open it on a company without settings: the first save makes
  // the company's row, the second changes that row.
  auto a = h.open("FRMCONEXAV", "EINVDESK.DLL").form;
  auto b = h.open("FRMCONEXAV", "EINVDESK.DLL").form;
  fs::current_path(antes);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "FrmConexAv");
  EXPECT_EQ(a->combo("CboDriver").listCount(), 3);
  EXPECT_EQ(a->combo("CboDriver").list(1), "");
  EXPECT_EQ(a->combo("CboDriver").listIndex(), -1);
  hl::chooseIndex(*a, "CboDriver", 2);
  for (const auto& v : valores) hl::type(*a, v.caja, v.valor);
  hl::menu(*a, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Datos");
  EXPECT_FALSE(a->isOpen());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, av_driver, av_servidor, av_puerto, av_db, "
                  "av_user) FROM av_conex"),
            "1|{SQL Server}|sql\\INSTANCIA|14 33|agencia|lector");
  const std::string sellada = valor("SELECT av_pwd FROM av_conex");
  EXPECT_TRUE(os::isSealed(sellada));
  EXPECT_EQ(os::openSecret(sellada).value_or(""), "a;b}c'd\\e");
  // A box takes more than its width; the save keeps the width's first.
  const std::string largo = std::string(48, 'x') + "otro";
  hl::type(*b, "TxtUID", largo);
  EXPECT_EQ(b->text("TxtUID").text(), largo);
  hl::menu(*b, "MnuSalvar");
  EXPECT_EQ(h.messages.back().text, "El registro se ha actualizado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', COUNT(*), MAX(av_db), MAX(av_user)) FROM av_conex"),
            "1||" + std::string(48, 'x') + "ot");

  // Opened again: the row as stored, the server with "/", the password masked.
  root().execute(
      "UPDATE av_conex SET av_servidor = 'sql\\\\INSTANCIA', av_db = 'agencia', av_pwd = ?",
      {os::sealSecret("a;b}c'd\\e")});
  auto c = h.open("FRMCONEXAV", "EINVDESK.DLL").form;
  EXPECT_EQ(c->text("TxtServidor").text(), "sql/INSTANCIA");
  EXPECT_EQ(c->text("TxtDataBase").text(), "agencia");
  EXPECT_EQ(c->text("TxtPWD").text(), "a;b}c'd\\e");
  EXPECT_EQ(c->text("TxtPWD").passwordChar(), '*');
  EXPECT_EQ(c->combo("CboDriver").listIndex(), -1);  // b saved no driver
  // A stored driver the list has is selected, a list line that ends in
  // blanks too; one it lacks leaves the box as it was, blank, and a save
  // stores that.
  std::ofstream(folder() / "LISTADRIVERS.TXT")
      << "{MariaDB ODBC 2.0 Driver}\r\n\r\n{SQL Server}   \r\n";
  for (const auto& [guardado, caja, indice] :
       {std::tuple{"{SQL Server}", "{SQL Server}   ", 2}, std::tuple{"{Otro Driver}", "", -1}}) {
    SCOPED_TRACE(guardado);
    root().execute("UPDATE av_conex SET av_driver = ?", {std::string(guardado)});
    fs::current_path(folder());
    auto d = h.open("FRMCONEXAV", "EINVDESK.DLL").form;
    fs::current_path(antes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->combo("CboDriver").listIndex(), indice);
    EXPECT_EQ(d->combo("CboDriver").text(), caja);
    d->close();
  }
  // The row's id is shown.
  EXPECT_TRUE(c->text("txtId").visible());
  EXPECT_EQ(c->text("txtId").text(), valor("SELECT av_id FROM av_conex"));

  // The row shown deleted meanwhile: told, nothing saved, the form stays.
  root().execute("DELETE FROM av_conex");
  hl::menu(*c, "MnuSalvar");
  EXPECT_NE(h.messages.back().text.find("ya no existe"), std::string::npos);
  EXPECT_TRUE(c->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM av_conex"), "0");
}

}  // namespace
}  // namespace teskal::einvoice::testing
