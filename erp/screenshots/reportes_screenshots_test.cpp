// Ledger reports as a person sees them, on the demo company: the title chosen
// in the reports form, the generate button, the report program's window and
// the report as PDF, drawn offscreen and saved under build/<preset>/screenshots.
#include "erp/screenshots/informes_pantallas.h"
#include "platform/forms/headless/headless.h"

using namespace teskal;

namespace {

using teskal::testing::shot;

class ReportScreens : public teskal::testing::PantallasInformes {
 protected:
  void SetUp() override {
    PantallasInformes::SetUp();
    data::Connection root(connectionText());
    data::Recordset hoy(root, "SELECT CURDATE() AS d");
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
  }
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
      {"Legalizacion bodegas provisionales", "inv_legalizacion", "LEGALIZACIÓN BODEGAS"},
      {"Resumen Entradas de Producción", "prod_entradas", "ENTRADAS DE PRODUCCIÓN"},
      {"Resumen Consumos en Producción", "prod_consumos", "CONSUMOS EN PRODUCCIÓN"},
  };
  for (const Caso& c : casos) {
    const std::string texto =
        correr(backend, c.titulo, c.foto, {}, [&](erp::reports::FrmReportes& f) {
          // The serials in stock at today's cut-off.
          if (std::string(c.foto) == "inv_series_sl")
            forms::headless::pickDate(f, "DTPicker1", f.hoy().text());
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
  auto todas = [](erp::reports::FrmReportes& f) { forms::headless::chooseIndex(f, "CboFam", 0); };
  auto exportable = [&](erp::reports::FrmReportes& f) {
    todas(f);
    forms::headless::click(f, "ChkExporta");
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

// The invoicing reports and the daily fiscal report on the demo company's
// invoices of this month (db/demo/ventas_facturacion_reportes.sql).
class InvoicingReportScreens : public ReportScreens {};

TEST_F(InvoicingReportScreens, InvoicingReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  auto exportable = [](erp::reports::FrmReportes& f) { forms::headless::click(f, "ChkExporta"); };
  auto sucursal = [](erp::reports::FrmReportes& f) {
    const auto items = f.combo("CboSuc").items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].rfind("BOGOT", 0) == 0)
        forms::headless::chooseIndex(f, "CboSuc", static_cast<int>(i));
  };
  struct Caso {
    const char* titulo;
    const char* foto;
    const char* texto;
    std::function<void(erp::reports::FrmReportes&)> preparar;
  };
  const Caso casos[] = {
      {"Resumen de Facturación por Forma de Pago", "ventas_facturacion_fpago", "990000002", {}},
      {"Utilidad en Venta por Comprobante", "ventas_facturacion_utilidad", "990000003", {}},
      {"Comprobantes de ventas con detalle de productos",
       "ventas_facturacion_detalle",
       "990000002",
       {}},
      {"Comprobantes de ventas con detalle de productos", "ventas_facturacion_detalle_exp",
       "990000002", exportable},
      {"Resumen de Facturación", "ventas_facturacion_resumen", "990000004", {}},
      {"Resumen de Facturas con Vendedor", "ventas_facturacion_vendedor", "990000003", {}},
      {"Formas de Pago Facturación", "ventas_facturacion_formas", "FORMAS DE PAGO", {}},
      {"Comprobante Informe Diario Fiscal", "ventas_fiscal", "TOTAL MEDIOS DE PAGO", sucursal},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const std::string texto = correr(backend, c.titulo, c.foto, "/12/31", c.preparar);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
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

// The sales by reference on the demo company's invoices and credit note of
// the month, every family.
class SalesReferenceScreens : public ReportScreens {};

TEST_F(SalesReferenceScreens, SalesByReferenceInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  auto todas = [](erp::reports::FrmReportes& f) {
    forms::headless::chooseIndex(f, "CboFam", 0);
    forms::headless::click(f, "OptCodigo");
  };
  auto nivel = [&](erp::reports::FrmReportes& f) {
    todas(f);
    forms::headless::type(f, "TxtNivel", "4");
  };
  auto exportable = [&](erp::reports::FrmReportes& f) {
    nivel(f);
    forms::headless::click(f, "ChkExporta");
  };
  const std::string iva = correr(backend, "Resumen Ventas por Referencia con Tarifa IVA",
                                 "ventas_referencias_iva", {}, todas);
  EXPECT_NE(iva.find("TOTAL GENERAL DEL INFORME"), std::string::npos) << iva;
  EXPECT_NE(iva.find("PA-001"), std::string::npos) << iva;
  const std::string margen =
      correr(backend, "Utilidad en Ventas por Referencia", "ventas_referencias_margen", {}, nivel);
  EXPECT_NE(margen.find("UTILIDAD EN VENTAS POR REFERENCIA"), std::string::npos) << margen;
  EXPECT_NE(margen.find("PA-001"), std::string::npos) << margen;
  const std::string margenE = correr(backend, "Utilidad en Ventas por Referencia",
                                     "ventas_referencias_margen_exp", {}, exportable);
  EXPECT_NE(margenE.find("EXPORTABLE"), std::string::npos) << margenE;
  const std::string referencia =
      correr(backend, "Ventas por Referencia", "ventas_referencias", {}, nivel);
  EXPECT_NE(referencia.find("VENTAS POR REFERENCIA"), std::string::npos) << referencia;
  EXPECT_NE(referencia.find("TOTAL DEL INFORME"), std::string::npos) << referencia;
}

// The master listings from "Informes de Maestros" on the demo company; the
// product listings with every family, the labels on the shipped format.
TEST_F(ReportScreens, MasterListingsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  auto todasLasFamilias = [](erp::reports::FrmReportes& f) {
    forms::headless::chooseIndex(f, "CboFam", 0);
  };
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
           if (formatos[i] == "MAEBAR.KWX")
             forms::headless::chooseIndex(f, "CboFormato", static_cast<int>(i));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const std::string texto = correr(backend, c.titulo, c.foto, {}, c.preparar);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
}

}  // namespace

namespace {

// The receivables reports and the annexes on the demo's documents of several
// ages in two branches.
TEST_F(ReportScreens, ReceivablesAndAnnexesInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string corte = std::string(teskal::testing::kDemoDay).substr(4);
  const std::string dia = "/" + corte.substr(1, 2) + "/" + corte.substr(4, 2);
  std::string t = correr(
      backend, "Cuentas por Cobrar - Edades", "cartera_edades", {},
      [](erp::reports::FrmReportes& f) {
        // The detailed layout, a line per document.
        if (f.check("ChkDetallado").value() == 0) forms::headless::click(f, "ChkDetallado");
        EXPECT_NE(f.check("ChkDetallado").value(), 0);
      },
      dia);
  EXPECT_NE(t.find("SUPERMERCADOS LA CANASTA"), std::string::npos) << t;
  // A line without a document, or without a due date, shows none.
  EXPECT_NE(t.find("vence "), std::string::npos) << t;
  EXPECT_EQ(t.find("0001/01/01"), std::string::npos) << t;
  t = correr(backend, "Saldo de Cuentas por Pagar", "cartera_saldocxp", {}, {}, dia);
  EXPECT_NE(t.find("EMPAQUES Y CARTONES"), std::string::npos) << t;
  EXPECT_EQ(t.find("0001/01/01"), std::string::npos) << t;
  t = correr(backend, "Resumen Cuentas por Cobrar Sucursales", "cartera_sucursales", {}, {}, dia);
  EXPECT_NE(t.find("SUCURSAL MEDELL"), std::string::npos) << t;
  t = correr(backend, "Auxiliar por Documento CxC", "cartera_auxdoc");
  EXPECT_NE(t.find("AUXILIAR DE CUENTAS POR COBRAR"), std::string::npos) << t;
  t = correr(backend, "Anexo al Auxiliar por Tercero-Cuenta", "anexo_tercero_cuenta");
  EXPECT_NE(t.find("GÓMEZ RESTREPO MARÍA FERNANDA"), std::string::npos) << t;
}

// The budget execution and the credits' reports from their titles on the
// demo company: its budget of this year, its credits with their guarantees.
class BudgetCreditReportScreens : public ReportScreens {};

TEST_F(BudgetCreditReportScreens, BudgetExecutionAndCreditsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const auto presupuesto = [](erp::reports::FrmReportes& f) {
    forms::headless::chooseIndex(f, "CboTipoCom", 0);
  };
  // The budget's titles read one date: the demo day.
  const std::string corte = std::string(teskal::testing::kDemoDay).substr(4);
  const std::string dia = "/" + corte.substr(1, 2) + "/" + corte.substr(4, 2);
  struct Caso {
    const char* titulo;
    const char* foto;
    bool presupuesto;
    const char* texto;
  };
  const Caso casos[] = {
      {"Ejecución Presupuestal Año", "presupuesto_ejecucion_ano", true, "ASEO Y VIGILANCIA"},
      {"Ejecución Presupuestal Mes", "presupuesto_ejecucion_mes", true, "ASEO Y VIGILANCIA"},
      {"Ejecución Presupuestal Acumulado", "presupuesto_ejecucion_acumulado", true,
       "ASEO Y VIGILANCIA"},
      {"Préstamos otorgados", "creditos_otorgados", false, "GÓMEZ RESTREPO MARÍA FERNANDA"},
      {"Terceros en Préstamos", "creditos_terceros", false, "GÓMEZ RESTREPO MARÍA FERNANDA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const std::string texto = c.presupuesto
                                  ? correr(backend, c.titulo, c.foto, {}, presupuesto, dia)
                                  : correr(backend, c.titulo, c.foto);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
}

}  // namespace

namespace {

// The shareholders' movements from their title on the demo company: the
// receipts that paid credit 1's instalments, split between the policy's two
// shareholders, from January to the demo day.
class CreditShareholderReportScreens : public ReportScreens {};

TEST_F(CreditShareholderReportScreens, ShareholdersMovementsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string texto = correr(backend, "Movimientos Diarios", "creditos_accionistas");
  EXPECT_NE(texto.find("CASTAÑO URIBE JORGE ENRIQUE"), std::string::npos) << texto;
  EXPECT_NE(texto.find("VILLEGAS MEJÍA CLAUDIA PATRICIA"), std::string::npos) << texto;
}

}  // namespace

namespace {

// The treasury family from its titles on the demo: the detailed cash and
// bank books on their first account, the voucher listings and the sales
// closing. (The cash control and the bank summary are figure files, drawn
// by the report program with no data file to read back.)
class TreasuryReportScreens : public ReportScreens {};

TEST_F(TreasuryReportScreens, TreasuryReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  struct Caso {
    const char* titulo;
    const char* foto;
    const char* texto;  // a figure or name the report shows
  };
  const Caso casos[] = {
      {"Control de Caja Detallado", "tesoreria_cajadet", "RECAUDO EN EFECTIVO"},
      {"Libro de Bancos Detallado", "tesoreria_bancodet", "BANCO ANDINO CUENTA CORRIENTE"},
      {"Comprobantes de Egreso", "tesoreria_cde", "PAPELER"},
      {"Cuentas por Pagar", "tesoreria_cxp", "LOG"},
      {"Recibos de Caja", "tesoreria_rdc", "DISTRIBUIDORA EL PORVENIR"},
      {"Cierre de Ventas", "tesoreria_cierre", "COMERCIALIZADORA ANDINA"},
      {"Cierre de Ventas Detallado", "tesoreria_cierredet", "COMERCIALIZADORA ANDINA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    const std::string texto = correr(backend, c.titulo, c.foto);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    if (std::string(c.foto).rfind("tesoreria_cierre", 0) == 0) {
      // The demo's credit note NC 3 returned goods sold on credit: it lowers
      // the receivables, no cash came in or went out.
      const std::size_t nota = texto.find("Comprobante NC");
      ASSERT_NE(nota, std::string::npos) << texto;
      const std::string seccion = texto.substr(nota, texto.find("Total NC", nota) - nota);
      EXPECT_NE(seccion.find("-15,351.00"), std::string::npos) << seccion;
      EXPECT_EQ(seccion.find("Efectivo"), std::string::npos) << seccion;
    }
  }
}

}  // namespace
