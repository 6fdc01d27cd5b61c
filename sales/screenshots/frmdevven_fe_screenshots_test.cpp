// An electronic credit note as a person saves it on the demo company: the
// demo's electronic invoice chosen in "Devoluciones de Clientes", the PA-001
// left on it returned, "Salvar" pressed; the note is signed and packed (its
// sending is the electronic-invoicing desk's) and the report program shows
// the printout. Everything runs as built (the print class, XSIGNER, kwx) with
// the demo's certificate, drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/devolucion/frmdevven.h"
#include "sales/screenshots/captura_screens.h"
#include "sales/screenshots/documento_electronico.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

namespace {

namespace electronico = teskal::testing::electronico;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class ElectronicNoteScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    carpeta_ = electronico::prepararProgramas("teskal-nota-fe", "nota_credito_electronica_impresa");
    // The demo company, as ./teskal run writes it: its accepted electronic
    // invoice, its electronic note type, its certificate and settings.
    teskal::testing::migrarDemo(db().name());
  }
  void TearDown() override { electronico::quitarProgramas(carpeta_); }

  fs::path carpeta_;
};

TEST_F(ElectronicNoteScreens, ACreditNoteOfTheDemoInvoiceSignedAndPrinted) {
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageOtrosEmpresa().nit = "  901,458,732";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = hoy.year * 10000LL + hoy.month * 100 + hoy.day;
  linkageDefaultInv().clear();

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMDEVVEN>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  const auto elegir = [&](const char* combo, const std::string& inicio) {
    const auto& c = f->combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(inicio, 0) == 0) return hl::chooseIndex(*f, combo, i);
    ADD_FAILURE() << combo << " has no " << inicio;
  };
  elegir("CboCom", "NC ");
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "900321457");
  hl::press(*f, forms::vk::kReturn);
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "Devolución de una resma averiada");
  elegir("CboFac", "990000000");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  elegir("CboMotivo", "1");
  const auto& puc = f->combo("CboPuc");
  for (int i = 0; i < puc.listCount(); ++i)
    if (puc.list(i).find("NACIONALES") != std::string::npos) hl::chooseIndex(*f, "CboPuc", i);
  QTest::qWait(150);
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "28441.00");
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("nota_credito_electronica_captura")));

  // The person reads each message and presses its button: none comes.
  const auto mensajes = electronico::salvarLeyendo(*f, shot("nota_credito_electronica_respuesta"));

  EXPECT_TRUE(mensajes.empty()) << mensajes.front();
  EXPECT_FALSE(f->isOpen());
  data::Recordset fe(root,
                     "SELECT CONCAT(fe_xml_nom, ' ', fe_firma_ok, fe_zip_ok, fe_dian_ok) AS v FROM "
                     "movinv_cab_fe WHERE id = (SELECT MAX(id) FROM movinv_cab_fe)");
  EXPECT_EQ(fe["v"].str().rfind("nc", 0), 0u) << fe["v"].str();
  EXPECT_TRUE(fe["v"].str().ends_with(" 110")) << fe["v"].str();

  electronico::esperarImpresa(shot("nota_credito_electronica_impresa"));
  expectPicture(shot("nota_credito_electronica_captura"), {900, 600});
  expectPicture(shot("nota_credito_electronica_impresa"), {600, 400});
}

}  // namespace
