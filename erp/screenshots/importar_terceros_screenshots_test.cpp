// "Herramientas" > "Importar Datos" > "Veterinaria Tavrelline" > "Terceros" in
// the real program on the demo company, run by the hidden item's name: the list of the rows
// refused, then an imported third party opened from "Maestros", drawn offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>

#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class ImportarTercerosScreens : public teskal::testing::SesionDemo {};

std::vector<CeldaLibro> tercero(CeldaLibro nit, CeldaLibro dv, const char* nombre,
                                const char* clase) {
  return {nit,
          std::string(),
          dv,
          std::string(nombre),
          std::string(clase),
          std::string("CL 45 # 13-20"),
          std::string("BOGOTA"),
          std::string(),
          std::string("6013456700"),
          std::string("3104567890"),
          std::string("11"),
          std::string("001")};
}

// A check digit the column cannot hold is the database's refusal: its report
// ends the run, the row before it imported.
TEST_F(ImportarTercerosScreens, TheDatabasesRefusalAndAnImportedThirdParty) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  ASSERT_FALSE(menu->menu("MnuVetTavrelline").visible());

  const std::string libro = (folder_ / "terceros.xlsx").string();
  teskal::testing::FilasLibro filas(7, {std::string("VETERINARIA TAVRELLINE")});
  filas.push_back(tercero(900880001.0, 7.0, "CLINICA VETERINARIA EL ARCA SAS", "A"));
  filas.push_back(
      tercero(900880004.0, std::string("X"), "DROGUERIA VETERINARIA LA GRANJA SAS", "A"));
  filas.push_back(tercero(1018880002.0, std::string(), "ROJAS PEDRO SUAREZ ANTONIO", "C"));
  filas.push_back(tercero(std::string("80.123.456"), std::string(), "GOMEZ LUIS", "N"));
  teskal::testing::escribirXlsx(libro, filas);

  bool lista = false, ocupado = false;
  QTimer espera;
  espera.setInterval(100);
  QObject::connect(&espera, &QTimer::timeout, [&] {
    if (ocupado) return;  // the waits below run this timer again
    ocupado = true;
    struct Libre {
      bool& b;
      ~Libre() { b = false; }
    } libre{ocupado};
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
      auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      // Typed without the name's completion list, whose own file model and
      // threads only outlive the dialog.
      nombre->setCompleter(nullptr);
      nombre->selectAll();
      QTest::keyClicks(nombre, QString::fromStdString(libro));
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible() && !lista) {
      lista = true;
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(m, shot("importar_terceros_rechazos")));
      EXPECT_EQ(m->text().toStdString(),
                "Se generó error en el Método PROCESAR-IMFORMACION-  Error Id. El valor del "
                "campo \"DV\" no es válido");
      m->done(QDialog::Accepted);
    }
  });
  espera.start();
  MNUCTB::importacion("MnuTVLTer")(*menu);
  espera.stop();
  EXPECT_TRUE(lista);
  expectPicture(shot("importar_terceros_rechazos"), QSize(200, 60));

  // "Maestros", third parties: the imported company opened for change.
  forms::headless::menu(*menu, "MNU-MAESTRO");
  auto maestros = teskal::testing::formaAbierta("FRMMAE");
  ASSERT_NE(maestros, nullptr);
  forms::headless::click(*maestros, "AMCButton3");
  // Imported with no link kind: among all of them.
  const auto& cat = maestros->combo("CBO-CAT");
  for (int i = 0; i < cat.listCount(); ++i)
    if (cat.list(i).rfind("Todos", 0) == 0) forms::headless::chooseIndex(*maestros, "CBO-CAT", i);
  const auto& g = maestros->grid("TAB-MAE");
  int fila = -1;
  // Imported with no display name: found by its id.
  for (int i = 1; i < g.rows(); ++i)
    if (g.textMatrix(i, 1) == "900880001") fila = i;
  ASSERT_GT(fila, 0);
  teskal::testing::AlAbrirseYCerrar ficha("PARTYFORM", [](qt::FormWindow* w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->form().text("TXT-RAZONS").text(), "CLINICA VETERINARIA EL ARCA SAS");
    teskal::testing::guardar(w, "importar_tercero_importado");
    w->form().close();
  });
  forms::headless::clickCell(*maestros, "TAB-MAE", fila, 0);
  forms::headless::click(*maestros, "AMCButton7");
  EXPECT_TRUE(ficha.hecho());
  expectPicture(shot("importar_tercero_importado"), QSize(600, 400));
  maestros->close();
  menu->close();
}

}  // namespace
