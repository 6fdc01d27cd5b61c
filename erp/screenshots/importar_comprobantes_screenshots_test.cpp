// "Herramientas" > "Importar Datos" > "Quorvantis" > "Movimiento Contable" in
// the real program on the demo company, the hidden item's import run by its
// name as the menu binds it: the list of the rows refused, drawn offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <set>
#include <string>

#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class ImportarComprobantesScreens : public teskal::testing::SesionDemo {};

TEST_F(ImportarComprobantesScreens, QuorvantisVouchersAndTheRefusedRows) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  ASSERT_FALSE(menu->menu("MnuQuov").visible()) << "the submenu stays hidden";

  data::Recordset rs(root_, "SELECT MAX(puc_ano) FROM mae_puc WHERE empresa = 1");
  const std::string ano = rs[0].str();
  const std::string libro = (folder_ / "quorvantis.xlsx").string();
  // Quorvantis' columns: A type, B number, C date, D account, E third party,
  // F cost centre, P concept, Q debit, R credit.
  auto fila = [&](const char* num, const char* cuenta, double deb, double cre) {
    std::vector<CeldaLibro> f(18, std::string());
    f[0] = std::string("CG");
    f[1] = std::string(num);
    f[2] = ano + "/03/16";
    f[3] = std::string(cuenta);
    f[4] = 0.0;
    f[5] = std::string("10");
    f[15] = std::string("Traslado de caja");
    f[16] = deb;
    f[17] = cre;
    return f;
  };
  // A cost centre the company does not have: its row listed.
  auto diez = fila("9312", "110505", 0, 10);
  diez[5] = std::string("ZZZ");
  teskal::testing::escribirXlsx(libro, {{std::string("Tipo")},
                                        fila("9311", "110505", 80000, 0),
                                        fila("9311", "110510", 0, 80000),
                                        fila("9312", "999999", 10, 0),
                                        diez});

  std::string elegido = libro;
  std::vector<std::string> otros;  // what the later runs showed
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
      EXPECT_EQ(d->windowTitle().toStdString(),
                "Archivos para Importación Excel a Teskal Inventarios");
      // Typed as a person types it, then "Abrir".
      auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      d->selectFile(QString::fromStdString(elegido));
      // Typed without the name's completion list, whose own file model and
      // threads only outlive the dialog.
      nombre->setCompleter(nullptr);
      nombre->selectAll();
      QTest::keyClicks(nombre, QString::fromStdString(elegido));
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
      if (lista) {
        otros.push_back(m->text().toStdString());
        m->done(QDialog::Accepted);
        return;
      }
      lista = true;
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(m, shot("importar_comprobantes_rechazos")));
      EXPECT_NE(m->text().indexOf("Fila 4: La cuenta 999999 no existe"), -1)
          << m->text().toStdString();
      EXPECT_NE(m->text().indexOf("Fila 5: El centro de costo ZZZ no existe"), -1)
          << m->text().toStdString();
      m->done(QDialog::Accepted);
    }
  });
  espera.start();
  MNUCTB::importacion("MnuMovCtb")(*menu);
  EXPECT_TRUE(lista);
  // The demo's own workbooks of the three layouts import in silence.
  const std::string demo = std::string(std::getenv("TESKAL_DB_ROOT")) + "/demo/importar/";
  for (const auto& [item, nombre] : {std::pair{"mnuCtbOmb", "comprobantes_ombrevia.xlsx"},
                                     std::pair{"MnuMovCtb", "comprobantes_quorvantis.xlsx"},
                                     std::pair{"MnuSICtb", "saldo_inicial_tavrelline.xlsx"}}) {
    elegido = demo + nombre;
    MNUCTB::importacion(item)(*menu);
  }
  espera.stop();
  EXPECT_TRUE(otros.empty()) << otros.front();
  expectPicture(shot("importar_comprobantes_rechazos"), QSize(200, 100));
  data::Recordset escritos(root_, "SELECT COUNT(*) FROM movctb_cab_" + ano +
                                      " WHERE mov_tipo = 'CG' AND mov_num IN ('9311', '9312')");
  EXPECT_EQ(escritos[0].int64(), 1) << "the good voucher was written, the refused one not";
  data::Recordset demos(root_,
                        "SELECT GROUP_CONCAT(CONCAT(mov_tipo, mov_num, mov_estado) ORDER BY "
                        "mov_num) FROM movctb_cab_" +
                            ano + " WHERE mov_num IN ('9201', '9202', '9301', '9302', '9001')");
  EXPECT_EQ(demos[0].str(), "AP9001Activo,CG9201Activo,CG9202Activo,CG9301Activo,CG9302Anulado");
}

}  // namespace
