// The masters of particular trades as a person sees them, on the demo
// company: a destination, a unit model, a surgical instrument, a rental
// contract with its machines and the units wizard with a block suggested,
// drawn by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/screenshots/maestros_demo_fixture.h"
#include "masters/sectores/frmmaecoe.h"
#include "masters/sectores/frmmaeinm1.h"
#include "masters/sectores/frmmaeinmwz.h"
#include "masters/sectores/frmmaelumb.h"
#include "masters/sectores/maestro_instrumental.h"
#include "masters/sectores/maestros_viaje.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Pictures forms of particular trades on the demo company, adding only a rental contract with two
// machines. One template, foto, does the whole round: it passes the mode and code, shows the form,
// runs the caller's steps on it, and then saves, compares and closes. The first test gives it five
// different forms, the second the same unit six times with another tab in front. SetUp runs before
// each of them, so its contract must not be written twice.
class SectorScreens : public masters::testing::MaestrosDemo {
 protected:
  void SetUp() override {
    MaestrosDemo::SetUp();
    qt::application();
    data::Connection root(connectionText());
    // The database outlives a test: the contract is written by the first.
    const auto nuevo = root.execute(
        "INSERT IGNORE INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_frecuencia, "
        "cto_estado, "
        "cto_nit, cto_fini, cto_ffin, cto_global, cto_valor_global, cto_cop_incluidas, "
        "cto_rango1_ini, cto_rango1_fin, cto_rango1_valuni) VALUES (1, '1001', 'Arrendamiento', "
        "'Mensual', 'Activo', 0, '2026/01/01', '2026/12/31', 1, 450000, 5000, 5001, 10000, 35)");
    // The machine lines go in only with a new contract, so the second test's SetUp does not repeat
    // them.
    if (nuevo)
      root.execute(
          "INSERT INTO mae_lumb_contratos_lineas (empresa, cto_num, lcto_equipo, "
          "lcto_num_servicio, "
          "lcto_serie, lcto_cargo_basico, lcto_copias, lcto_val_copia, lcto_ultima_lectura, "
          "lcto_contacto, lcto_ubicacion) VALUES (1, '1001', 'MP-2014', '1', 'SER-A', '120000', "
          "'2000', '30', '1500', 'ANA GÓMEZ', 'PISO 2'), (1, '1001', 'MP-3055', '2', 'SER-B', "
          "'150000', '3000', '28', '800', 'LUIS PÉREZ', 'RECEPCIÓN')");
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
  }

  template <class F, class Antes>
  void foto(qt::QtBackend& backend, const std::string& codigo, const char* nombre, int ancho,
            int alto, Antes antes) {
    variablesAEnviar().clear();
    variablesAEnviar().modo = "E";
    variablesAEnviar().codigo = codigo;
    auto f = std::make_shared<F>();
    f->setLibrary("MASTERDESK");
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    // Runs once the window has been waited for and before the pause, so that what the steps change
    // is painted in the picture.
    antes(*f);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {ancho, alto});
    f->close();
  }
};

TEST_F(SectorScreens, TravelModelsWizardAndInstruments) {
  qt::application();
  qt::QtBackend backend;
  // For the forms that are pictured just as they open.
  auto nada = [](forms::Form&) {};
  foto<masters::FRMMAEDEST>(backend, "CTG", "destino", 600, 220, nada);
  foto<masters::FRMMAECOE>(backend, "OF60", "modelo_inmueble", 600, 330, nada);
  foto<masters::FRMMAEQUOV>(backend, "PK14", "instrumental", 600, 250, nada);
  foto<masters::FRMMAELUMB>(backend, "1001", "contrato_renta", 900, 640, nada);
  // The wizard gets an empty code, since it is not opened on a stored record.
  foto<masters::FRMMAEINMWZ>(backend, "", "asistente_inmuebles", 760, 560, [](forms::Form& f) {
    // Marks every zone, however many the demo has.
    for (int z = 0; z < f.get<forms::ListBox>("CBO-ZONA").listCount(); ++z)
      forms::headless::mark(f, "CBO-ZONA", z, true);
    forms::headless::chooseIndex(f, "CBO-MODELO", 0);
    forms::headless::type(f, "TxtIni", "101");
    forms::headless::type(f, "TxtFin", "104");
    forms::headless::type(f, "TxtPFIN", "3");
    forms::headless::type(f, "TxtPINC", "100");
    // Comes last, when the zones, the model and the four numbers are already in the form.
    forms::headless::click(f, "CMD-GEN");
  });
}

// Office N-501 of the demo with each of its lists' tabs in front.
TEST_F(SectorScreens, TheUnitFormOnEachOfItsTabs) {
  // The application already exists here, created in SetUp; the backend's windows need it.
  qt::QtBackend backend;
  const char* pestanas[] = {"personas",  "mascotas",  "parqueaderos",
                            "vehiculos", "depositos", "proveedores"};
  // Each turn opens N-501 in a new form. The number t picks both the tab and the name, so pestanas
  // must keep the tabs' order. The joined name is a temporary that lives until foto returns, long
  // enough for its pointer.
  for (int t = 0; t < 6; ++t)
    foto<masters::FRMMAEINM1>(backend, "N-501", (std::string("inmueble_") + pestanas[t]).c_str(),
                              820, 640,
                              [t](forms::Form& f) { forms::headless::selectTab(f, "TabInm", t); });
}

}  // namespace
