// The master search, "Generar Informe" and the keep-alive of the reports form.
#include <functional>
#include <string_view>

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/despacho_reportes.h"
#include "erp/reports/familias_reportes.h"
#include "erp/reports/frmreportes_fixture.h"
#include "erp/reports/pasos_panel.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/anexos.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/tesoreria/tesoreria.h"
#include "reporting/ventas/ventas.h"

namespace teskal::erp::reports::testing {
namespace {

namespace hl = forms::headless;

class BusquedaTest : public ReportesTest {
 protected:
  void SetUp() override {
    ReportesTest::SetUp();
    h.standIn("SEEKFORM", "SEEKFORM");
    f = abrir();
    (*pasoPanel("FILTRO-CUENTAS"))(*f);
    (*pasoPanel("FILTRO-TERCEROS"))(*f);
    camposInformes().ano = 2024;
  }
  // The search picks a record (the stale record of an earlier pick is what a
  // cancelled search would leave behind, but the form cleared it).
  void elegir(std::uint64_t nit, const char* codigo) {
    h.script("SEEKFORM", [this, nit, codigo](forms::Form& s) {
      entrada_ = seekformEntrada().tipo.trimmed() + "/" + seekformEntrada().ano.str();
      seekformSalida().nit = nit;
      seekformSalida().codigo = codigo;
      s.close();
    });
  }
  void cancelar() {
    h.script("SEEKFORM", [this](forms::Form& s) {
      entrada_ = seekformEntrada().tipo.trimmed();
      s.close();
    });
  }
  std::shared_ptr<FrmReportes> f;
  std::string entrada_;
};

TEST_F(BusquedaTest, AnAccountReplacesTheFieldLastEntered) {
  hl::click(*f, "TxtCtaFin");
  hl::click(*f, "ChkLogo");  // no field of the search: the target stays
  elegir(0, "110505");
  hl::click(*f, "AMCBBuscar");
  EXPECT_EQ(entrada_, "CTA/2024");
  EXPECT_EQ(f->text("TxtCtaFin").text(), "110505");
  EXPECT_EQ(f->text("TxtCtaIni").text(), "1");

  hl::focus(*f, "TxtCtaIni");
  elegir(0, "1");
  hl::press(*f, forms::vk::kF7);  // the hidden button's key
  EXPECT_EQ(f->text("TxtCtaIni").text(), "1");
  EXPECT_EQ(h.count("SEEKFORM"), 2);

  // Closed without a pick: nothing is written back, whatever an earlier pick left.
  seekformSalida().codigo = "999";
  cancelar();
  hl::click(*f, "AMCBBuscar");
  EXPECT_EQ(f->text("TxtCtaIni").text(), "1");
}

TEST_F(BusquedaTest, ThirdPartiesAreAppendedToTheList) {
  struct Caso {
    std::string antes;
    std::uint64_t nit;
    std::string despues;
  };
  const Caso casos[] = {
      {"", 123, "123"},
      {"45,67", 123, "45,67,123"},
      // The list is cut at its first blank: what follows it is dropped.
      {"45, 67", 123, "45,,123"},
      {" 45", 123, ",123"},
      {"45 ,67", 123, "45,123"},
      {"45", 0, "45"},
      {"45", 123, "45,123"},
      {std::string(195, '1'), 98765432, std::string(195, '1') + ",9876"},
      {std::string(200, '1'), 5, std::string(200, '1')},
      {std::string(230, '2'), 5, std::string(200, '2')},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.antes.substr(0, 10) + "/" + std::to_string(c.nit));
    hl::type(*f, "TxtTer", c.antes);
    hl::click(*f, "TxtTer");
    elegir(c.nit, "");
    hl::click(*f, "AMCBBuscar");
    EXPECT_EQ(entrada_, "TER/2024");
    EXPECT_EQ(f->text("TxtTer").text(), c.nit == 0 ? c.antes : c.despues);
  }
  hl::type(*f, "TxtTer", "45");
  cancelar();
  hl::click(*f, "AMCBBuscar");
  EXPECT_EQ(f->text("TxtTer").text(), "45");
}

TEST_F(BusquedaTest, NoTargetNoSearch) {
  camposInformes().campoBusqueda.clear();
  hl::click(*f, "AMCBBuscar");
  hl::click(*f, "TxtTer");
  for (const char* c : {"CmStatic1", "TvReportes", "GrpDatos", "ChkLinea2Mov"}) {
    SCOPED_TRACE(c);
    camposInformes().campoBusqueda = "TER";
    hl::setup::enabled(f->control(c), true);  // as some title leaves it
    hl::click(*f, c);
    EXPECT_EQ(camposInformes().campoBusqueda.trimmed(), "NO");
    hl::click(*f, "AMCBBuscar");
  }
  EXPECT_EQ(h.count("SEEKFORM"), 0);
}

class DespachoTest : public ReportesTest {};

TEST_F(DespachoTest, EveryRowRunsItsProcedureOrTellsItIsUnderConstruction) {
  ASSERT_EQ(filasDespacho().size(), 111u);
  // Only the stand-ins below run here; the ledger auxiliaries, the movement and
  // inventory reports have tests of their own.
  for (const auto& m : miembrosAuxiliares()) olvidarReporte(m.procedimiento);
  for (const auto& m : marcosMovimiento()) olvidarReporte(m.procedimiento);
  for (const char* p :
       {"REPORTE-INV-SALDOS", "REPORTE-INV-SALDOSREM", "REPORTE-INV-KARDEX", "REPORTE-INV-MAXIMOS",
        "REPORTE-INV-MINIMOS", "REPORTE-INV-LOTESVEN", "REPORTE-LEGALIZACION"})
    olvidarReporte(p);
  for (const char* p : {"REPORTE-INV-COMPROBANTES", "REPORTE-INV-TOTALESCOM", "REPORTE-INV-RESPROD",
                        "REPORTE-INV-RESCOMP", "REPORTE-INV-RESPRODCONSBOD", "REPORTE-INV-JUEGOINV",
                        "REPORTE-INV-SERIES-MV", "REPORTE-INV-SERIES-SL", "REPORTE-UNA-SERIE",
                        "REPORTE-PROD-RESUMEN", "REPORTE-PROD-CONSUMOS"})
    olvidarReporte(p);
  for (const char* p : procedimientosTesoreria()) olvidarReporte(p);
  for (const char* p : procedimientosVentas()) olvidarReporte(p);
  for (const char* p : {"REPORTE-MAE-PROYECTOS", "REPORTE-MAE-CENTROS", "REPORTE-MAE-SUCURSALES",
                        "REPORTE-MAE-COMPROBANTES", "REPORTE-MAE-TERCEROS", "REPORTE-MAE-PRECIOS",
                        "REPORTE-MAE-PRODUCTOS", "REPORTE-MAE-PRODUCTOS-FAB", "REPORTE-MAE-PRODPUC",
                        "REPORTE-MAE-RANGOPRECIOS", "REPORTE-BARRAS"})
    olvidarReporte(p);
  for (const char* p : {"REPORTE-PRESUP-EJEANO", "REPORTE-PRESUP-EJEMES", "REPORTE-PRESUP-EJEACUM",
                        "REPORTE-CRED-OTORGADOS", "REPORTE-CRED-TERCEROS"})
    olvidarReporte(p);
  olvidarReporte("REPORTE-Morrevane-FACTURAS");
  olvidarReporte("REPORTE-CRED-Brovanis");
  for (const char* p : {"REPORTE-FIN-BALPRU", "REPORTE-FIN-BALPRUNIV", "REPORTE-FIN-BALPRU-TER",
                        "REPORTE-FIN-BALGEN", "REPORTE-FIN-GYP", "REPORTE-FIN-BALPRUCOMPARA",
                        "REPORTE-NIIF-ESFA", "REPORTE-NIIF-PUCRECL"})
    olvidarReporte(p);
  for (const char* p : procedimientosCartera()) olvidarReporte(p);
  for (const auto& m : miembrosAnexo()) olvidarReporte(m.procedimiento);
  for (const char* p : {"REPORTE-TRI-CERRF", "REPORTE-TRI-LIQCERRF", "REPORTE-TRI-FORMATOS",
                        "REPORTE-OFI-LIBDIACOM", "REPORTE-OFI-LIBDIACTA", "REPORTE-OFI-IYB",
                        "REPORTE-OFI-MYB", "REPORTE-OFI-FOLIOS"})
    olvidarReporte(p);
  std::vector<std::string> corridos;
  registrarReporte("REPORTE-MAE-CUENTAS", [&](FrmReportes&) { corridos.push_back("CUENTAS"); });
  registrarReporte("REPORTE-TES-AUXILIARDOC", [&](FrmReportes&) { corridos.push_back("AUXDOC"); });
  auto f = abrir();
  int construccion = 0;
  for (const FilaDespacho& fila : filasDespacho()) {
    SCOPED_TRACE(fila.titulo);
    camposInformes().titulo = fila.titulo;
    camposInformes().esTitulo = true;
    camposInformes().textoTerceros = "45";
    camposInformes().codigoBuscado = "45";
    camposInformes().textoTercerosNuevo = "45";
    const std::size_t antes = h.messages.size();
    hl::click(*f, "AMCButton1");
    const bool registrado = fila.procedimiento && reporteRegistrado(fila.procedimiento);
    if (!registrado) {
      ++construccion;
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, "Reporte en construcción");
      EXPECT_EQ(h.messages.back().title, "TeskalERP - Reportes");
      EXPECT_EQ(h.messages.back().style, 64);
    } else {
      EXPECT_EQ(h.messages.size(), antes);
    }
    EXPECT_TRUE(camposInformes().textoTerceros.isBlank());
    EXPECT_TRUE(camposInformes().codigoBuscado.isBlank());
    EXPECT_TRUE(camposInformes().textoTercerosNuevo.isBlank());
  }
  EXPECT_EQ(construccion, 111 - 3);
  EXPECT_EQ(corridos, (std::vector<std::string>{"CUENTAS", "AUXDOC", "AUXDOC"}));
  olvidarReporte("REPORTE-MAE-CUENTAS");
  olvidarReporte("REPORTE-TES-AUXILIARDOC");
  registrarFamiliasReportes();
}

// What the program as built leaves undone, as its README lists it: three
// NIIF statements are told to be under construction, and three tree titles
// have no row, so their button runs nothing and says nothing.
TEST_F(DespachoTest, OnlyThreeNiifStatementsAreUnderConstructionAndThreeTitlesHaveNoRow) {
  registrarFamiliasReportes();
  std::vector<std::string> enConstruccion;
  for (const FilaDespacho& fila : filasDespacho())
    if (!fila.procedimiento || !reporteRegistrado(fila.procedimiento))
      enConstruccion.push_back(fila.titulo);
  EXPECT_EQ(enConstruccion, (std::vector<std::string>{"Estado de Situación Financiera",
                                                      "Estado de Cambios en el Patrimonio Neto",
                                                      "Estado de Flujos de Efectivo"}));
  for (const char* titulo : {"Proyección Compras de Mercancía", "Resumen Remisiones de Origen",
                             "Detalle Ingesos para Terceros"})
    for (const FilaDespacho& fila : filasDespacho()) EXPECT_NE(std::string(fila.titulo), titulo);
}

TEST_F(DespachoTest, TheTitleTextAloneDecidesWhatRuns) {
  int corridas = 0;
  registrarReporte("REPORTE-TES-CXP", [&](FrmReportes&) { ++corridas; });
  registrarReporte("REPORTE-FIN-GYP", [&](FrmReportes&) { ++corridas; });
  auto f = abrir();
  hl::click(*f, "AMCButton1");  // nothing clicked yet
  EXPECT_EQ(corridas, 0);
  // The sub-family named like the treasury title runs that title's report.
  int grupos = 0;
  for (const auto& n : f->tree("TvReportes").nodes())
    if (n.text == "Cuentas por Pagar" && !esClaveDeTitulo(n.key)) {
      hl::clickNode(*f, "TvReportes", n.key);
      EXPECT_EQ(camposInformes().titulo.trimmed(), "Cuentas por Pagar");
      hl::click(*f, "AMCButton1");
      ++grupos;
    }
  ASSERT_GT(grupos, 0);
  EXPECT_EQ(corridas, grupos);
  // Both "Estado de Resultados" run the same report; the title node runs it.
  linkageEmpresa().tipo_ctb = "NIIF";
  f->close();
  f = abrir();
  for (const auto& n : f->tree("TvReportes").nodes())
    if (n.text == "Estado de Resultados") {
      hl::clickNode(*f, "TvReportes", n.key);
      hl::click(*f, "AMCButton1");
    }
  EXPECT_EQ(corridas, grupos + 2);
  // A title without a row and a family node run nothing and say nothing; a
  // construction row says so.
  for (const char* t : {"Proyección Compras de Mercancía", "Informes de Maestros"}) {
    hl::clickNode(*f, "TvReportes", clave(*f, t));
    hl::click(*f, "AMCButton1");
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  hl::clickNode(*f, "TvReportes", clave(*f, "Estado de Flujos de Efectivo"));
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Reporte en construcción");
  h.messages.clear();
  hl::clickNode(*f, "TvReportes", claveDeTitulo(*f, "Cuentas por Pagar"));
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(corridas, grupos + 3);
  EXPECT_TRUE(h.messages.empty());
  // The title survives a reopen: the button runs it again before any click.
  f->close();
  f = abrir();
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(corridas, grupos + 4);
  olvidarReporte("REPORTE-TES-CXP");
  olvidarReporte("REPORTE-FIN-GYP");
}

class ConexionInformesTest : public ReportesTest {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_keepalive"});
    ReportesTest::TearDown();
  }
};

// An idle form's ticks tell nothing. A connection the server dropped is not
// opened again: it is told as the call's failure and ends the form; so does
// a failure the server reports, except a missing table and short code 1,
// which pass silently.
TEST_F(ConexionInformesTest, ALostConnectionOrAFailureTheServerReportsEndsTheForm) {
  {
    auto f = abrir();
    hl::tick(*f, "KeepAlive");
    hl::tick(*f, "KeepAlive");
    EXPECT_TRUE(h.messages.empty());
    root().execute("KILL " + std::to_string(f->conexion().threadId()));
    hl::tick(*f, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_EQ(
        h.messages[0].text.find("Se generó error en el Método KeepAlive           -  Error Id. "),
        0u)
        << h.messages[0].text;
    EXPECT_FALSE(f->isOpen());
    EXPECT_FALSE(f->timer("KeepAlive").enabled());
    EXPECT_FALSE(f->conexion().isOpen());
  }

  auto f = abrir();
  const struct {
    const char* cuerpo;
    bool cierra;
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
      {"SELECT * FROM tabla_que_no_existe", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER "
                               "BEGIN ") +
                   c.cuerpo + "; END");
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), !c.cierra);
    if (!c.cierra) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
              "mantenimiento");
    EXPECT_FALSE(f->timer("KeepAlive").enabled());
  }
}

TEST_F(ConexionInformesTest, ARefusedListEndsTheClickWithTheStandardMessage) {
  auto f = abrir();
  // The form's own account may not read the cost centres.
  root().execute("ALTER TABLE mae_centros RENAME TO mae_centros_fuera");
  clic(*f, "Auxiliar por Centro de Costos");
  root().execute("ALTER TABLE mae_centros_fuera RENAME TO mae_centros");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_NE(h.messages[0].text.find("CLICK NODO"), std::string::npos);
  EXPECT_FALSE(f->text("TxtTer").enabled());  // the steps after it did not run
  EXPECT_TRUE(f->text("TxtCtaIni").enabled());
}

// Choosing the first family runs the family list's event inside the click;
// a later step's failure is still told as the click's.
TEST_F(ConexionInformesTest, AFailureAfterTheFamilyIsChosenNamesTheClick) {
  root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'F1', 'Aseo')",
                 {kEmpresa});
  auto f = abrir();
  root().execute("ALTER TABLE mae_prod_gru RENAME TO mae_prod_gru_fuera");
  clic(*f, "Productos - Cuentas Contables");
  root().execute("ALTER TABLE mae_prod_gru_fuera RENAME TO mae_prod_gru");
  EXPECT_EQ(f->combo("CboFam").listIndex(), 1);  // the first family
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.find("Se generó error en el Método CLICK NODO          -  Error Id. "), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->combo("CboSub").enabled());  // the steps after it did not run
}

// A general failure the server reports in a list opens the connection
// again, untold, and the click goes on with its next step.
TEST_F(ConexionInformesTest, AGeneralFailureInAListReopensTheConnectionAndTheClickGoesOn) {
  root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'ADM', 'Admin')",
                 {kEmpresa});
  root().execute(
      "CREATE FUNCTION f_falla() RETURNS INT BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla general'; RETURN 1; END");
  // The failing list, and what runs after it: the click's next step, or the
  // rest of the same step (the cash accounts' list painted white after its fill).
  struct Caso {
    const char* tabla;
    const char* titulo;
    const char* despues;
  };
  for (const Caso& c : {Caso{"mae_centros", "Auxiliar por Centro de Costos", "TxtTer"},
                        Caso{"mae_puc", "Control de Caja", "CboTipoCom"}}) {
    SCOPED_TRACE(c.titulo);
    const std::string tabla = c.tabla;
    root().execute("ALTER TABLE " + tabla + " RENAME TO " + tabla + "_fuera");
    // The function runs once, whatever rows the list asks for.
    root().execute("CREATE VIEW " + tabla + " AS SELECT x.* FROM " + tabla +
                   "_fuera x JOIN (SELECT f_falla() AS falla) y");
    auto f = abrir();
    const auto hilo = f->conexion().threadId();
    clic(*f, c.titulo);
    root().execute("DROP VIEW " + tabla);
    root().execute("ALTER TABLE " + tabla + "_fuera RENAME TO " + tabla);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_TRUE(f->control(c.despues).enabled());
    EXPECT_EQ(f->control(c.despues).backColor(), f->blanco());
    EXPECT_TRUE(f->conexion().isOpen());
    EXPECT_NE(f->conexion().threadId(), hilo);
    h.messages.clear();
  }
  root().execute("DROP FUNCTION f_falla");
}

// A connection the server dropped fails before the server answers: told
// with the whole error record, kind first, and the click or the run ends;
// nothing opens it again (the keep-alive tells it and closes the form).
TEST_F(ConexionInformesTest, ALostConnectionIsToldWithItsRecordAndEndsTheStep) {
  root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'ADM', 'Admin')",
                 {kEmpresa});
  registrarReporte("REPORTE-TES-CXP", [](FrmReportes& fr) {
    camposInformes().metodoError = "OpenRS";
    try {
      fr.conexion().execute("SELECT 1");
    } catch (const data::DbError& e) {
      fr.reportarFallo(e);
    }
  });
  struct Caso {
    const char* metodo;
    std::function<void(FrmReportes&)> accion;
  };
  const Caso casos[] = {
      {"CLICK NODO", [this](FrmReportes& fr) { clic(fr, "Auxiliar por Centro de Costos"); }},
      {"OpenRS", [](FrmReportes& fr) { hl::click(fr, "AMCButton1"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.metodo);
    auto f = abrir();
    if (std::string_view(c.metodo) == "OpenRS")
      hl::clickNode(*f, "TvReportes", claveDeTitulo(*f, "Cuentas por Pagar"));
    h.messages.clear();
    const auto hilo = f->conexion().threadId();
    root().execute("KILL " + std::to_string(hilo));
    c.accion(*f);
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string& texto = h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(texto.find(std::string("Método ") + c.metodo), std::string::npos) << texto;
    const std::size_t no = texto.find("-  Error No. ");
    ASSERT_NE(no, std::string::npos) << texto;
    EXPECT_EQ(texto.substr(no + 13, 1), "1") << texto;  // the record's kind
    EXPECT_NE(texto.find("HY000", no), std::string::npos) << texto;
    EXPECT_FALSE(f->conexion().isOpen());  // not opened again
    EXPECT_TRUE(f->isOpen());
    if (std::string_view(c.metodo) == "CLICK NODO") {
      EXPECT_FALSE(f->text("TxtTer").enabled());  // the click's later steps did not run
    }
  }
  olvidarReporte("REPORTE-TES-CXP");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
