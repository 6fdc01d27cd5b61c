// The desks of payroll, production, credits, the workshop, the service
// station and the ledger on the demo company, opened from the main menu's
// buttons as a person does it, and from each desk the forms it calls: each
// window drawn offscreen under build/<preset>/screenshots once it is up.
// Where only the opening is checked the forms stand in a table; the ledger's
// adjustments generator also lists a balance and the production entry the
// demo's order. The masters browser is walked for the demo company and, each
// entered at login, the companies of particular trades.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::escritorios_recorrido {
namespace {

namespace hl = forms::headless;
using teskal::testing::AlAbrirse;
using teskal::testing::AvisosAnotados;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;

// A form a desk calls: by a click on its button or a choice of its menu item.
struct Llamada {
  const char* control;
  bool menu;
  const char* forma;
  const char* foto;
  // What the person does on the desk first (a side button, a row chosen).
  std::function<void(forms::Form&, qt::FormWindow*)> antes{};
  // The main action on the called form, before its picture.
  std::function<void(qt::FormWindow*)> paso{};
  // The item reached through the pop-up menu a right click on `control`
  // shows, by its captions; empty: `control` is a button or a bar's item.
  QStringList emergente{};
};

class EscritoriosRecorrido : public teskal::testing::SesionDemo {
 protected:
  void SetUp() override {
    SesionDemo::SetUp();
    qt::application();
  }
  // The session started up to the main menu.
  void entrar() {
    menu_ = ingresar(hechos_);
    principal_ = backend_.windowOf(*menu_);
    ASSERT_NE(principal_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal_));
  }
  void TearDown() override {
    if (menu_) menu_->close();
    SesionDemo::TearDown();
  }

  // The desk a main-menu button opens, drawn.
  std::shared_ptr<forms::Form> escritorio(const char* boton, const char* forma, const char* foto) {
    testing::pulsar(principal_, boton);
    std::shared_ptr<forms::Form> f;
    for (int i = 0; i < 100 && !(f = formaAbierta(forma)); ++i) QTest::qWait(50);
    EXPECT_NE(f, nullptr) << boton << " " << ::testing::PrintToString(backend_.mensajes);
    if (!f) return nullptr;
    qt::FormWindow* w = backend_.windowOf(*f);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    guardar(w, foto);
    return f;
  }

  // The form the desk calls, drawn once it is up and closed; `paso` runs on
  // it before the picture.
  void llamar(forms::Form& desde, const Llamada& l,
              const std::function<void(qt::FormWindow*)>& paso = {}) {
    SCOPED_TRACE(l.forma);
    const std::size_t avisos = backend_.mensajes.size();
    bool visto = false;
    const auto fotografiar = [&](qt::FormWindow* w) {
      visto = true;
      QTest::qWait(100);
      if (paso) paso(w);
      if (l.paso) l.paso(w);
      guardar(w, l.foto);
      w->form().close();
    };
    AlAbrirse modal(l.forma, fotografiar);
    if (l.antes) l.antes(desde, backend_.windowOf(desde));
    if (!l.emergente.isEmpty())
      testing::menuContextual(backend_.windowOf(desde), l.control, l.emergente);
    else if (l.menu)
      hl::menu(desde, l.control);
    else
      testing::pulsar(backend_.windowOf(desde), l.control);
    if (!visto) {
      // A form the desk shows without waiting for it.
      std::shared_ptr<forms::Form> f;
      for (int i = 0; i < 60 && !visto && !(f = formaAbierta(l.forma)); ++i) QTest::qWait(50);
      if (f && !visto) {
        qt::FormWindow* w = backend_.windowOf(*f);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        fotografiar(w);
      }
    }
    EXPECT_TRUE(visto) << l.control << " "
                       << ::testing::PrintToString(std::vector<std::string>(
                              backend_.mensajes.begin() + avisos, backend_.mensajes.end()));
  }

  AvisosAnotados backend_{forms::mb::kNo};
  std::set<std::string> hechos_;
  std::shared_ptr<MNUCTB> menu_;
  qt::FormWindow* principal_ = nullptr;
};

// One walk a suite: each suite is its own run on a freshly migrated demo.
class NominaRecorrido : public EscritoriosRecorrido {};
class ModulosRecorrido : public EscritoriosRecorrido {};
class ContabilidadRecorrido : public EscritoriosRecorrido {};
class NiifRecorrido : public EscritoriosRecorrido {};

TEST_F(NominaRecorrido, PayrollMastersListsAndCapturesFromTheDesk) {
  ASSERT_NO_FATAL_FAILURE(entrar());
  auto nom = escritorio("CMD-NOMINA", "FRMNOM", "escritorio_nomina");
  ASSERT_NE(nom, nullptr);
  // Each list of the desk, then its capture for a new record.
  const struct {
    const char* pestana;
    Llamada nuevo;
  } listas[] = {
      {"AMCNOMLEG", {"CMD-NUEVO", false, "FRMOFI", "escritorio_nomina_oficiales"}},
      {"AMCNOMCEN", {"CMD-NUEVO", false, "FRMCEN", "escritorio_nomina_centro"}},
      {"AMCNOMCONC", {"CMD-NUEVO", false, "FRMCONC", "escritorio_nomina_concepto"}},
      {"AMCNOMEMP", {"CMD-NUEVO", false, "FRMEMPL", "escritorio_nomina_empleado"}},
      {"AMCNOVEDAD", {"CMD-NUEVO", false, "FRMNOVE", "escritorio_nomina_novedades"}},
      {"AMCLIQNOM", {"CMD-NUEVO", false, "FRMLIQUIDA", "escritorio_nomina_liquidacion"}},
      {"AMCNOMFE", {"CMD-NUEVO", false, "FRMSELFE", "escritorio_nomina_electronica"}},
  };
  for (const auto& l : listas) {
    testing::pulsar(backend_.windowOf(*nom), l.pestana);
    QTest::qWait(100);
    guardar(backend_.windowOf(*nom), (std::string(l.nuevo.foto) + "_lista").c_str());
    llamar(*nom, l.nuevo);
  }
  nom->close();
}

TEST_F(ModulosRecorrido, ProductionCreditsWorkshopAndStationFromTheirDesks) {
  ASSERT_NO_FATAL_FAILURE(entrar());
  const struct {
    const char* boton;
    const char* forma;
    const char* foto;
    std::vector<Llamada> llamadas;
  } escritorios[] = {
      {"CMD-PRODUCCION",
       "FRMFAB",
       "escritorio_produccion",
       {{"CMD-NUEVO", false, "FRMODP", "escritorio_produccion_orden",
         [](forms::Form&, qt::FormWindow* w) { testing::pulsar(w, "AMCBODP"); }},
        {"CMD-NUEVO", false, "FRMEDP", "escritorio_produccion_entrada",
         [](forms::Form&, qt::FormWindow* w) { testing::pulsar(w, "AMCBEPROD"); },
         // The demo's order in process chosen: its products to enter are listed.
         [](qt::FormWindow* w) {
           ASSERT_GT(w->form().combo("cboodp").listCount(), 0);
           hl::chooseIndex(w->form(), "cboodp", 0);
           QTest::qWait(100);
           EXPECT_GT(w->form().grid("TABMOV").rows(), 1);
         }},
        {"CMD-MONITOR", false, "FRMMONITOR", "escritorio_produccion_monitor"},
        {"MnuImportaVelm", true, "FRMIMPOR", "escritorio_produccion_importar"}}},
      {"CMD-CREDITO",
       "FRMCRED",
       "escritorio_creditos",
       {{"CMD-NUEVO", false, "FRMPRESTAMO", "escritorio_creditos_prestamo"},
        {"mnuPol", true, "FRMPOLITICA", "escritorio_creditos_politicas"},
        {"TABMOV",
         false,
         "FRMREFINANCIA",
         "escritorio_creditos_refinancia",
         [](forms::Form& f, qt::FormWindow*) { hl::clickCell(f, "TABMOV", 1, 2); },
         {},
         {"Refinanciar Crédito"}}}},
      {"CMD-TALLER",
       "MNUTALLER",
       "escritorio_taller",
       {{"BTN-MAE", false, "FRMMAE", "escritorio_taller_maestros"},
        {"BTN-ENT", false, "FRMMOV", "escritorio_taller_ingreso"},
        {"BTN-COM", false, "FRMCOMEN", "escritorio_taller_comentarios"},
        {"BTN-CON", false, "FRMCONSMOV", "escritorio_taller_consulta"}}},
      {"CMD-EDS", "FRMEDS", "escritorio_estacion", {}},
  };
  for (const auto& e : escritorios) {
    SCOPED_TRACE(e.boton);
    auto f = escritorio(e.boton, e.forma, e.foto);
    if (!f) continue;
    for (const Llamada& l : e.llamadas) llamar(*f, l);
    f->close();
  }
}

TEST_F(ContabilidadRecorrido, TheLedgerListItsToolsAndTheAccountingQuery) {
  ASSERT_NO_FATAL_FAILURE(entrar());
  auto lista = escritorio("CMD-MOVCTB", "FRMMOVCTB", "escritorio_contabilidad");
  ASSERT_NE(lista, nullptr);
  // The adjustments generator: an account typed lists its balances.
  llamar(*lista, {"CMD-GENAJU", false, "FRMGENAJU", "escritorio_contabilidad_ajustes"},
         [](qt::FormWindow* w) {
           testing::escribir(w, "TxtCta", "110505");
           QTest::mouseClick(w->widgetOf("TxtFecha"), Qt::LeftButton);
           QTest::qWait(200);
           EXPECT_GT(w->form().grid("VSFDET").rows(), 1) << "the demo's cash balance";
         });
  llamar(*lista, {"mnuFiscal", true, "FRMCFISCAL", "escritorio_contabilidad_fiscal"});
  lista->close();

  auto consulta = escritorio("CMD-CONSCTB", "FRMLEDGERVIEW", "escritorio_consulta_contable");
  ASSERT_NE(consulta, nullptr);
  consulta->close();

  // The audit log, from "Consultas".
  hl::menu(*menu_, "MnuVerLog");
  std::shared_ptr<forms::Form> log;
  for (int i = 0; i < 100 && !(log = formaAbierta("FRMAUDITVIEW")); ++i) QTest::qWait(50);
  ASSERT_NE(log, nullptr) << ::testing::PrintToString(backend_.mensajes);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend_.windowOf(*log)));
  guardar(backend_.windowOf(*log), "escritorio_auditoria");
  log->close();
}

// The demo's NIIF books: their voucher list offers the import of the PCGA
// company's vouchers.
TEST_F(NiifRecorrido, TheNiifCompanysListOpensThePcgaImport) {
  empresa_ = " - NIIF";
  ASSERT_NO_FATAL_FAILURE(entrar());
  auto lista = escritorio("CMD-MOVCTB", "FRMMOVCTB", "escritorio_contabilidad_niif_lista");
  ASSERT_NE(lista, nullptr);
  llamar(*lista, {"MnuPcga", true, "FRMSYNCNIIF", "escritorio_contabilidad_niif"});
  lista->close();
}

// A masters category chosen by its button on the masters browser, its list
// drawn, and the capture of a new record opened from "Nuevo".
struct Categoria {
  const char* boton;
  const char* forma;
  const char* foto;
};

class MaestrosRecorrido : public EscritoriosRecorrido {
 protected:
  void categorias(const char* empresa, const std::vector<Categoria>& lista, const char* foto) {
    empresa_ = empresa;
    ASSERT_NO_FATAL_FAILURE(entrar());
    testing::pulsar(principal_, "CMD-MAESTROS");
    std::shared_ptr<forms::Form> mae;
    for (int i = 0; i < 100 && !(mae = formaAbierta("FRMMAE")); ++i) QTest::qWait(50);
    ASSERT_NE(mae, nullptr) << ::testing::PrintToString(backend_.mensajes);
    qt::FormWindow* w = backend_.windowOf(*mae);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_NE(mae->caption().find(empresa), std::string::npos) << mae->caption();
    guardar(w, foto);
    for (const Categoria& c : lista) {
      SCOPED_TRACE(c.boton);
      testing::pulsar(w, c.boton);
      QTest::qWait(100);
      guardar(w, (std::string(c.foto) + "_lista").c_str());
      llamar(*mae, {"AMCButton6", false, c.forma, c.foto});
    }
    mae->close();
  }
};
class MaestrosViajesRecorrido : public MaestrosRecorrido {};
class MaestrosAlquilerRecorrido : public MaestrosRecorrido {};
class MaestrosInstrumentalRecorrido : public MaestrosRecorrido {};
class MaestrosEdificioRecorrido : public MaestrosRecorrido {};

TEST_F(MaestrosRecorrido, TheProductClassificationTaxesAndStatesOfTheDemoCompany) {
  categorias("COMERCIALIZADORA ANDINA",
             {{"AMCButton14", "FRMMAEFAM", "maestros_recorrido_familia"},
              {"AMCButton15", "FRMMAEGRU", "maestros_recorrido_grupo"},
              {"AMCButton16", "FRMMAESUB", "maestros_recorrido_subgrupo"},
              {"AMCButton12", "FRMMAEBOD", "maestros_recorrido_bodega"},
              {"AMCButton18", "FRMMAEIVA", "maestros_recorrido_iva"},
              {"AMCButton22", "FRMMAEICO", "maestros_recorrido_impoconsumo"},
              {"AMCButton26", "FRMMAEPRES", "maestros_recorrido_estado_produccion"}},
             "maestros_recorrido");
}

TEST_F(MaestrosViajesRecorrido, TheTravelAgencysSystemsTripTypesAndDestinations) {
  categorias("RUTAS DEL CARIBE",
             {{"AMCButton27", "FRMMAEGDS", "maestros_recorrido_gds"},
              {"AMCButton28", "FRMMAETIPV", "maestros_recorrido_tipo_viaje"},
              {"AMCButton29", "FRMMAEDEST", "maestros_recorrido_destino"}},
             "maestros_recorrido_viajes");
}

TEST_F(MaestrosAlquilerRecorrido, TheRentalCompanysContracts) {
  categorias("LUMEN ALQUILER", {{"AMCButton20", "FRMMAELUMB", "maestros_recorrido_contrato"}},
             "maestros_recorrido_alquiler");
}

TEST_F(MaestrosInstrumentalRecorrido, TheSterilisationCentresInstruments) {
  categorias("CENTRAL DE ESTERILIZACI",
             {{"AMCButton21", "FRMMAEQUOV", "maestros_recorrido_instrumental"}},
             "maestros_recorrido_instrumental_empresa");
}

TEST_F(MaestrosEdificioRecorrido, TheBuildingsUnitModelsAndUnits) {
  categorias("TORRES DEL PARQUE",
             {{"AMCButton23", "FRMMAECOE", "maestros_recorrido_modelo_inmueble"},
              {"AMCButton24", "FRMMAEINM1", "maestros_recorrido_inmueble"}},
             "maestros_recorrido_edificio");
}

// The first index of a list whose entry begins with `inicio`.
int entrada(const forms::Form& f, const char* lista, const std::string& inicio) {
  const auto& c = f.combo(lista);
  for (int i = 0; i < c.listCount(); ++i)
    if (c.list(i).rfind(inicio, 0) == 0) return i;
  ADD_FAILURE() << lista << " sin " << inicio;
  return 0;
}

// From the masters browser as a person works it on the demo: a new customer
// and a new product typed and saved, and the invoice voucher type changed
// and saved; each form drawn filled in, the browser's list after each save.
class MaestrosAltasRecorrido : public MaestrosRecorrido {};

TEST_F(MaestrosAltasRecorrido, ACustomerAndAProductCreatedAndAVoucherTypeChanged) {
  ASSERT_NO_FATAL_FAILURE(entrar());
  testing::pulsar(principal_, "CMD-MAESTROS");
  std::shared_ptr<forms::Form> mae;
  for (int i = 0; i < 100 && !(mae = formaAbierta("FRMMAE")); ++i) QTest::qWait(50);
  ASSERT_NE(mae, nullptr) << ::testing::PrintToString(backend_.mensajes);
  qt::FormWindow* w = backend_.windowOf(*mae);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  auto& lista = mae->grid("TAB-MAE");
  const auto guardado = [&](std::size_t antes) {
    ASSERT_GT(backend_.mensajes.size(), antes);
    EXPECT_EQ(backend_.mensajes.back(), "El registro se ha guardado con éxito");
  };

  testing::pulsar(w, "AMCButton3");
  QTest::qWait(100);
  hl::chooseIndex(*mae, "CBO-CAT", 0);  // "Todos": every third party
  const int terceros = lista.rows();
  std::size_t avisos = backend_.mensajes.size();
  bool visto = false;
  {
    AlAbrirse alta("PARTYFORM", [&](qt::FormWindow* t) {
      visto = true;
      forms::Form& d = t->form();
      hl::chooseIndex(d, "CBO-TIPO", entrada(d, "CBO-TIPO", "31"));
      testing::escribir(t, "TXT-NIT", "900123456");
      testing::escribir(t, "TXT-DV", "", false);  // the check digit, computed
      EXPECT_EQ(d.text("TXT-DV").text(), "8");
      testing::escribir(t, "TXT-RAZONS", "FERRETERÍA EL PORVENIR S.A.S.", false);
      testing::escribir(t, "TXT-DIR", "Calle 45 # 12-30", false);
      testing::escribir(t, "TXT-TEL", "6013456789", false);
      testing::escribir(t, "TXT-EMAIL", "compras@porvenir.example", false);
      hl::chooseIndex(d, "CBO-PAIS", entrada(d, "CBO-PAIS", "Colombia"));
      hl::chooseIndex(d, "CBO-CIU", entrada(d, "CBO-CIU", "BOGOT"));
      hl::chooseIndex(d, "CBO-MUNI", 0);
      hl::chooseIndex(d, "CBO-ZP", 0);
      guardar(t, "maestros_alta_tercero");
      testing::pulsar(t, "CMD-SALVAR");
    });
    testing::pulsar(w, "AMCButton6");
  }
  ASSERT_TRUE(visto);
  guardado(avisos);
  ASSERT_EQ(lista.rows(), terceros + 1);
  EXPECT_EQ(lista.textMatrix(terceros, 0), "FERRETERÍA EL PORVENIR S.A.S.");
  guardar(w, "maestros_alta_tercero_lista");

  testing::pulsar(w, "AMCButton17");
  QTest::qWait(100);
  const int productos = lista.rows();
  avisos = backend_.mensajes.size();
  visto = false;
  {
    AlAbrirse alta("FRMMAEPRO", [&](qt::FormWindow* p) {
      visto = true;
      forms::Form& d = p->form();
      testing::escribir(p, "TXT-COD", "TAL-001");
      testing::escribir(p, "TXT-NOM", "TALADRO PERCUTOR 650W", false);
      hl::chooseIndex(d, "CboFam", 0);
      hl::selectTab(d, "TAB-PRO", 2);
      hl::chooseIndex(d, "CboIva", entrada(d, "CboIva", "IVA GENERAL"));
      testing::escribir(p, "TXT-PRECIO1", "350000", false);
      guardar(p, "maestros_alta_producto");
      testing::pulsar(p, "CMD-SALVAR");
    });
    testing::pulsar(w, "AMCButton6");
  }
  ASSERT_TRUE(visto);
  guardado(avisos);
  ASSERT_EQ(lista.rows(), productos + 1);
  EXPECT_EQ(lista.textMatrix(productos, 0), "TAL-001");

  // The invoice type: its template shown chosen, its name changed and kept.
  testing::pulsar(w, "AMCButton10");
  QTest::qWait(100);
  int fila = 1;
  while (fila < lista.rows() && lista.textMatrix(fila, 0) != "FV") ++fila;
  ASSERT_LT(fila, lista.rows());
  hl::clickCell(*mae, "TAB-MAE", fila, 1);
  avisos = backend_.mensajes.size();
  visto = false;
  {
    AlAbrirse cambio("FRMMAECOMF", [&](qt::FormWindow* c) {
      visto = true;
      forms::Form& d = c->form();
      EXPECT_EQ(d.combo("CBO-TIPOCOM").text(), "Factura de Venta");
      EXPECT_EQ(d.combo("CBO-PLANT").text(), "COMFAC.KWX");
      testing::escribir(c, "TXT-NOM", "FACTURA ELECTRÓNICA DE VENTA BOGOTÁ", false);
      guardar(c, "maestros_cambio_comprobante_ventas");
      testing::pulsar(c, "AMCButton1");
    });
    testing::pulsar(w, "AMCButton7");
  }
  ASSERT_TRUE(visto);
  guardado(avisos);
  EXPECT_EQ(lista.textMatrix(fila, 1), "FACTURA ELECTRÓNICA DE VENTA BOGOTÁ");
  guardar(w, "maestros_cambio_comprobante_lista");
  mae->close();
}

}  // namespace
}  // namespace teskal::escritorios_recorrido
