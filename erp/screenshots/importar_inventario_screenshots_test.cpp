// The customers' inventory imports in the real program on the demo: the
// sample workbooks of db/demo/importar run by their hidden items' names, each
// chosen in the workbook dialog as a person chooses it, and the list of the
// rows a second Ombrevia workbook had refused, drawn offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

#include "common/session/session_records.h"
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

class ImportarInventarioScreens : public teskal::testing::SesionDemo {
 protected:
  std::string valor(const std::string& sql) {
    data::Recordset rs(root_, sql);
    return rs.eof() || rs[0].isNull() ? "(ninguno)" : rs[0].str();
  }
};

TEST_F(ImportarInventarioScreens, TheSampleWorkbooksImportAndARefusedList) {
  const std::string kLibros = std::string(std::getenv("TESKAL_DB_ROOT")) + "/demo/importar/";
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());

  // The demo's entry once more, and a product the company does not have.
  const std::string rechazos = (folder_ / "rechazos.xlsx").string();
  auto fila = [](const char* num, const char* producto) {
    return std::vector<CeldaLibro>{std::string("EA"),
                                   std::string(num),
                                   std::string("2026/04/02"),
                                   std::string("COMPRA"),
                                   std::string(producto),
                                   std::string(),
                                   1.0,
                                   std::string(),
                                   0.0,
                                   5.0,
                                   1000.0,
                                   1.0};
  };
  teskal::testing::escribirXlsx(rechazos, {{std::string("Tipo")},
                                           fila("OMB-1", "AS-001"),
                                           fila("OMB-9", "AS-001"),
                                           fila("OMB-9", "NO-EXISTE")});

  std::deque<std::string> libros;
  std::vector<std::string> mensajes;
  bool ocupado = false;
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
      if (libros.empty()) {
        ADD_FAILURE() << "a dialog too many";
        static_cast<QDialog*>(d)->done(QDialog::Rejected);
        return;
      }
      // Typed as a person types it once the dialog has settled on the last
      // workbook chosen, then "Abrir".
      QTest::qWait(300);
      auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      // Typed without the name's completion list, whose own file model and
      // threads only outlive the dialog.
      nombre->setCompleter(nullptr);
      nombre->selectAll();
      QTest::keyClicks(nombre, QString::fromStdString(libros.front()));
      libros.pop_front();
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
      mensajes.push_back(m->text().toStdString());
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(m, shot("importar_inventario_rechazos")));
      m->done(QDialog::Accepted);
    }
  });
  espera.start();
  auto correr = [&](const char* item, const std::string& libro) {
    libros.push_back(libro);
    MNUCTB::importacion(item)(*menu);
    EXPECT_TRUE(libros.empty()) << item;
  };
  correr("MnuInv", kLibros + "movimiento_inventario_ombrevia.xlsx");
  correr("Mnuinv", kLibros + "inventario_inicial_tavrelline.xlsx");
  EXPECT_TRUE(mensajes.empty()) << mensajes[0];
  correr("MnuInv", rechazos);
  // A document written before is written again; only the bad row is told.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_NE(mensajes[0].find("Fila 4: El producto NO-EXISTE no existe"), std::string::npos)
      << mensajes[0];
  // The sterilisation centre's workbooks, in its own session.
  linkageEmpresa().codigo = 13;
  linkageEmpresa().tipo = "Quorvantis";
  correr("MnuMovInv", kLibros + "movimiento_inventario_quorvantis.xlsx");
  correr("MnuQuovInv", kLibros + "saldo_inicial_quorvantis.xlsx");
  espera.stop();
  EXPECT_EQ(mensajes.size(), 1u) << mensajes.back();
  expectPicture(shot("importar_inventario_rechazos"), QSize(200, 80));

  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_tip, c.cab_num, d.det_cod, "
                  "d.det_cantidad) ORDER BY d.det_id SEPARATOR '; ') FROM movinv_cab_2026 c JOIN "
                  "movinv_det_2026 d USING (cab_id) WHERE c.empresa = 1 AND c.cab_num LIKE "
                  "'OMB-%'"),
            "EA OMB-1 AS-001 12.0000; EA OMB-1 AS-002 24.0000; SA OMB-2 AS-001 -2.0000; EA "
            "OMB-1 AS-001 5.0000");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_tip, c.cab_num, d.det_cod, "
                  "d.det_cantidad) ORDER BY d.det_id SEPARATOR '; ') FROM movinv_cab_2026 c JOIN "
                  "movinv_det_2026 d USING (cab_id) WHERE c.empresa = 13 AND c.cab_num LIKE "
                  "'QUO-%'"),
            "EA QUO-1 AS-001 10.0000; EA QUO-1 AS-002 6.0000; SA QUO-2 AS-002 -2.0000");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', d.det_cod, l.lot_lote) ORDER BY d.det_id "
                  "SEPARATOR '; ') FROM movinv_cab_2016 c JOIN movinv_det_2016 d USING (cab_id) "
                  "JOIN movinv_lot_2016 l USING (det_id) WHERE c.empresa = 1 AND c.cab_tip = "
                  "'SINV'"),
            "AS-001 DT-1608; AS-002 LM-1609");
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', COUNT(DISTINCT d.det_id), COUNT(DISTINCT l.lot_id), "
                  "COUNT(DISTINCT s.ser_id)) FROM movinv_cab_2015 c JOIN movinv_det_2015 d USING "
                  "(cab_id) LEFT JOIN movinv_lot_2015 l USING (det_id) LEFT JOIN movinv_ser_2015 "
                  "s ON s.det_id = d.det_id WHERE c.empresa = 13 AND c.cab_tip = 'SALIV'"),
            "3 1 2");
}

}  // namespace
