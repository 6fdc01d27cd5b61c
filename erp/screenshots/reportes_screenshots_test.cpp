// Ledger reports as a person sees them, on the demo company: the title chosen
// in the reports form, the generate button, the report program's window and
// the report as PDF, drawn offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/session_records.h"
#include "erp/erp_forms.h"
#include "erp/reports/frmreportes.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/tree_view.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

namespace fs = std::filesystem;

fs::path programas() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramienta(const std::string& programa,
                                     const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class ReportScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");  // the templates beside the test program
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    temporal_ = fs::temp_directory_path() / ("teskal-informes-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programas().c_str(), 1);
    teskal::testing::migrarDemo(db().name());
    data::Connection root(connectionText());
    data::Recordset hoy(root, "SELECT YEAR(CURDATE()) AS y, CURDATE() AS d");
    anio_ = std::to_string(hoy["y"].int64());
    // Two faulty vouchers for the error check: an account the chart lacks and
    // one that does not balance.
    // Written once for the suite's database, whichever case comes first.
    root.execute("INSERT IGNORE INTO movctb_cab_" + anio_ +
                     " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
                     "(89990, 1, 'CE', '9990', ?, 'Activo'), (89991, 1, 'CE', '9991', ?, 'Activo')",
                 {hoy["d"].str(), hoy["d"].str()});
    data::Recordset lineas(
        root, "SELECT COUNT(*) AS n FROM movctb_det_" + anio_ + " WHERE mov_id IN (89990, 89991)");
    if (lineas["n"].int64() == 0)
      root.execute("INSERT INTO movctb_det_" + anio_ +
                   " (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito) VALUES "
                   "(89990, '199999', 0, 'CUENTA INEXISTENTE', 1000, 0), "
                   "(89990, '111005', 0, 'CUENTA INEXISTENTE', 0, 1000), "
                   "(89991, '220505', 900321457, 'PAGO DESCUADRADO', 5000, 0), "
                   "(89991, '111005', 0, 'PAGO DESCUADRADO', 0, 4500)");
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageOtrosEmpresa().nit = "         900,456,789";
    linkageOtrosEmpresa().dv = 1;
    linkageFormatoFec().orden = "AMD";
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    erp::registerErpForms();
  }
  void TearDown() override { fs::remove_all(temporal_); }

  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(temporal_, ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }

  // Runs a title from January 1 (to today, or to the given month and day of
  // the year) and saves the report program's window and the
  // PDF's first page; answers the PDF's text.
  std::string correr(qt::QtBackend& backend, const std::string& titulo, const std::string& foto,
                     const std::string& hasta = {},
                     const std::function<void(erp::reports::FrmReportes&)>& ajustar = {}) {
    auto f = std::make_shared<erp::reports::FrmReportes>();
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    EXPECT_NE(ventana, nullptr);
    if (!ventana) return {};
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    std::string clave;
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == titulo && erp::reports::esClaveDeTitulo(n.key)) clave = n.key;
    EXPECT_FALSE(clave.empty()) << titulo;
    forms::headless::clickNode(*f, "TvReportes", clave);
    if (f->datePicker("DTPicker1").enabled())
      forms::headless::pickDate(*f, "DTPicker1", anio_ + "/01/01");
    if (!hasta.empty()) forms::headless::pickDate(*f, "DTPicker2", anio_ + hasta);
    if (f->text("TxtCtaFin").enabled()) {
      forms::headless::type(*f, "TxtCtaIni", "1");
      forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    }
    if (ajustar) ajustar(*f);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(QString::fromStdString("reportes_" + foto))));

    const std::string ventanaKwx = shot(QString::fromStdString("kwx_" + foto)).toStdString();
    fs::remove(ventanaKwx);
    setenv("TESKAL_KWX_CAPTURA", ventanaKwx.c_str(), 1);
    forms::headless::click(*f, "AMCButton1");
    for (int i = 0; i < 600 && !fs::exists(ventanaKwx); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    unsetenv("TESKAL_KWX_CAPTURA");
    f->close();
    EXPECT_TRUE(fs::exists(ventanaKwx)) << titulo;

    const auto kwd = archivos();
    EXPECT_EQ(kwd.size(), 1u) << titulo;
    if (kwd.size() != 1u) return {};
    const fs::path pdf = temporal_ / (foto + ".pdf");
    herramienta((programas() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string paginaPdf = shot(QString::fromStdString("kwx_pdf_" + foto)).toStdString();
    herramienta("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(),
                             paginaPdf.substr(0, paginaPdf.size() - 4)});
    std::string texto;
    for (const auto& l :
         herramienta("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf.string(), "-"}))
      texto += l + "\n";
    fs::remove(kwd[0]);
    expectPicture(QString::fromStdString(ventanaKwx), {600, 400}, 10, 5);
    expectPicture(QString::fromStdString(paginaPdf), {600, 400}, 10, 5);
    return texto;
  }

  fs::path temporal_;
  std::string anio_;
};

TEST_F(ReportScreens, LedgerReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string tercero = correr(backend, "Auxiliar por Tercero", "auxiliar_tercero");
  EXPECT_NE(tercero.find("AUXILIAR POR TERCERO"), std::string::npos) << tercero;
  const std::string general = correr(backend, "Auxiliar General 1", "auxiliar_general", "/01/31");
  EXPECT_NE(general.find("AUXILIAR GENERAL"), std::string::npos) << general;
  EXPECT_NE(general.find("Saldo anterior"), std::string::npos) << general;
  const std::string errores =
      correr(backend, "Errores en Comprobantes de Movimiento", "errores_comprobantes");
  EXPECT_NE(errores.find("ERRORES EN COMPROBANTES"), std::string::npos) << errores;
  EXPECT_NE(errores.find("9991"), std::string::npos) << errores;
}

// The inventory movement, serial and production reports on the demo's
// vouchers of this year: motorcycles by serial, the day's production.
// (a suite of its own: the ledger's faulty vouchers go into each suite's demo once)
class InventoryReportScreens : public ReportScreens {};

TEST_F(InventoryReportScreens, MovementSerialAndProductionReports) {
  qt::QtBackend backend;
  struct Caso {
    const char* titulo;
    const char* foto;
    const char* encabezado;
  };
  const Caso casos[] = {
      {"Comprobantes de Movimiento en Inventario", "inv_comprobantes",
       "COMPROBANTES DE MOVIMIENTO"},
      {"Totales de Movimiento por Comprobante", "inv_totales", "TOTALES DE MOVIMIENTO"},
      {"Resumen Costos por Producto", "inv_resprod", "RESUMEN COSTOS POR PRODUCTO"},
      {"Resumen Costos por Comprobante", "inv_rescomp", "RESUMEN COSTOS POR COMPROBANTE"},
      {"Resumen Inventario de Productos Consolida Bodegas", "inv_resumen_consolidado",
       "CONSOLIDA BODEGAS"},
      {"Juego de Inventarios Consolidado", "inv_juego", "JUEGO DE INVENTARIOS"},
      {"Series en Comprobantes", "inv_series_mv", "SERIES EN COMPROBANTES"},
      {"Series disponibles en Inventario", "inv_series_sl", "SERIES DISPONIBLES"},
      {"Resumen Entradas de Producción", "prod_entradas", "ENTRADAS DE PRODUCCIÓN"},
      {"Resumen Consumos en Producción", "prod_consumos", "CONSUMOS EN PRODUCCIÓN"},
  };
  for (const Caso& c : casos) {
    const std::string texto =
        correr(backend, c.titulo, c.foto, {}, [&](erp::reports::FrmReportes& f) {
          // The serials in stock at today's cut-off.
          if (std::string(c.foto) == "inv_series_sl") f.datePicker("DTPicker1").setDate(f.hoy());
        });
    EXPECT_NE(texto.find(c.encabezado), std::string::npos) << c.titulo << texto;
  }
  const std::string serie = correr(backend, "Auxiliar de una Serie", "inv_una_serie", {},
                                   [](erp::reports::FrmReportes& f) {
                                     forms::headless::type(f, "TxtNumIni", "9FSMT150K00000102");
                                   });
  EXPECT_NE(serie.find("AUXILIAR DE UNA SERIE"), std::string::npos) << serie;
}

}  // namespace

namespace {

// The order reports of "Reportes de Ventas" on the demo's orders of the month,
// in a database of their own (the base's set-up writes its vouchers once).
class SalesReportScreens : public ReportScreens {};

TEST_F(SalesReportScreens, OrderReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  auto todas = [](erp::reports::FrmReportes& f) { f.combo("CboFam").select(1); };
  auto exportable = [&](erp::reports::FrmReportes& f) {
    todas(f);
    f.check("ChkExporta").setValue(1);
  };
  const std::string produccion =
      correr(backend, "Informe para Producción por Producto", "ventas_produccion", {}, todas);
  EXPECT_NE(produccion.find("PRODUCCIÓN POR PRODUCTO"), std::string::npos) << produccion;
  EXPECT_NE(produccion.find("PA-001"), std::string::npos) << produccion;
  const std::string logistica =
      correr(backend, "Informe para Despachos y Entregas", "ventas_logistica", {}, exportable);
  EXPECT_NE(logistica.find("DESPACHOS Y ENTREGAS"), std::string::npos) << logistica;
  EXPECT_NE(logistica.find("Calle 13"), std::string::npos) << logistica;
  const std::string resumen = correr(backend, "Resumen de Pedidos", "ventas_pedidos_resumen");
  EXPECT_NE(resumen.find("RESUMEN DE PEDIDOS"), std::string::npos) << resumen;
  const std::string detalle =
      correr(backend, "Pedidos detallado con producto", "ventas_pedidos_producto");
  EXPECT_NE(detalle.find("PEDIDOS DETALLADO CON PRODUCTO"), std::string::npos) << detalle;
}

// The sales totals of "Reportes de Ventas" on the demo company's sales of the
// month, and the physicians' on the sterilisation centre's ("Quorvantis"),
// in a database of their own.
class SalesTotalsScreens : public ReportScreens {};

TEST_F(SalesTotalsScreens, SalesTotalsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::pair<const char*, const char*> titulos[] = {
      {"Ventas Acumuladas por Vendedor", "ventas_totales_vendedor"},
      {"Ventas Acumuladas por Sucursal", "ventas_totales_sucursal"},
      {"Ventas Acumuladas por Centro de Costos", "ventas_totales_centro"},
      {"Ventas Acumuladas por Cliente", "ventas_totales_cliente"},
      {"Resumen Ventas por Tarifa IVA", "ventas_totales_iva"},
  };
  for (const auto& [titulo, foto] : titulos) {
    const std::string texto = correr(backend, titulo, foto);
    EXPECT_NE(texto.find("COMERCIALIZADORA ANDINA"), std::string::npos) << titulo << texto;
  }
  linkageEmpresa().codigo = 13;
  linkageEmpresa().tipo = "Quorvantis";
  linkageEmpresa().nombre = "CENTRAL DE ESTERILIZACIÓN QUIRÚRGICA S.A.S.";
  linkageOtrosEmpresa().nit = "         901,533,425";
  linkageOtrosEmpresa().dv = 2;
  const std::string medico =
      correr(backend, "Ventas Acumuladas por Médico", "ventas_totales_medico");
  EXPECT_NE(medico.find("PEÑA RUIZ CAMILO"), std::string::npos) << medico;
  const std::string comparativo =
      correr(backend, "Ventas Comparativas por Médico", "ventas_totales_comparativo", {},
             [&](erp::reports::FrmReportes& f) { forms::headless::type(f, "TxtAno", anio_); });
  EXPECT_NE(comparativo.find("MORA CASTRO"), std::string::npos) << comparativo;
}

// The master listings from "Informes de Maestros" on the demo company; the
// product listings with every family, the labels on the shipped format.
TEST_F(ReportScreens, MasterListingsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  auto todasLasFamilias = [](erp::reports::FrmReportes& f) { f.combo("CboFam").select(1); };
  struct Caso {
    const char* titulo;
    const char* foto;
    const char* texto;
    std::function<void(erp::reports::FrmReportes&)> preparar;
  };
  const Caso casos[] = {
      {"Proyectos", "listados_proyectos", "PROYECTOS", {}},
      {"Centros de Costo", "listados_centros", "CENTROS DE COSTO", {}},
      {"Sucursales", "listados_sucursales", "SUCURSALES", {}},
      {"Comprobantes", "listados_comprobantes", "TIPOS DE COMPROBANTE", {}},
      {"Cuentas Contables", "listados_cuentas", "PLAN DE CUENTAS", {}},
      {"Terceros", "listados_terceros", "TERCEROS", {}},
      {"Productos", "listados_productos", "PRODUCTOS", {}},
      {"Productos Fabricados/Kit", "listados_fabricados", "FABRICADOS Y KITS", todasLasFamilias},
      {"Productos - Cuentas Contables", "listados_prodpuc", "CUENTAS CONTABLES", todasLasFamilias},
      {"Lista de Precios", "listados_precios", "LISTA DE PRECIOS", todasLasFamilias},
      {"Rangos de Precios", "listados_rangos", "RANGOS DE PRECIOS", todasLasFamilias},
      {"Productos - Códigos de Barras", "listados_barras", "AS-001",
       [&](erp::reports::FrmReportes& f) {
         todasLasFamilias(f);
         const auto formatos = f.combo("CboFormato").items();
         for (std::size_t i = 0; i < formatos.size(); ++i)
           if (formatos[i] == "MAEBAR.KWX") f.combo("CboFormato").select(static_cast<int>(i) + 1);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const std::string texto = correr(backend, c.titulo, c.foto, {}, c.preparar);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
}

}  // namespace
