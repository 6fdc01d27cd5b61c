// The work-order dialog of a "zelquor" company as a person sees it, its list
// of work orders opened: the outside source is a stand-in (a database of the
// test server reached through the MariaDB ODBC driver) named by the
// connection record in the session's settings folder. Drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "common/odbc/conexion_zelquor.h"
#include "common/odbc/fuente_zelquor_prueba.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmlegalizazelquor.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class OrdenesZelquorPantalla : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    root_.open(connectionText());
    externa_ = db().name() + "_zqp";
    cuenta_ = "zqp" + std::to_string(getpid());
    common::testing::crearFuenteZelquor(root_, externa_, cuenta_, kClave);
    common::testing::tablasOrdenesZelquor(root_, externa_);
    root_.execute("INSERT INTO `" + externa_ +
                  "`.ORT_OT VALUES ('OT-2024-0117', 1, 27), ('OT-2024-0121', 2, 27), "
                  "('OT-2024-0125', 3, 27), ('OT-2024-0130', 1, 5)");
    root_.execute("INSERT INTO `" + externa_ +
                  "`.CLI_CLIENTE VALUES (1, 'TALLERES INDUSTRIALES DEL CARIBE S.A.S.', "
                  "'900321457'), (2, 'CONSTRUCTORA ANDINA LTDA.', '830114562'), "
                  "(3, 'MANTENIMIENTOS ELÉCTRICOS J&M', '901245873')");

    carpetas_ = std::make_unique<teskal::testing::CarpetasDeSesion>(
        std::filesystem::temp_directory_path() / ("pantalla-zelquor-" + std::to_string(getpid())));
    carpetas_->entorno.quitar("TeskalERP");  // the pictures beside the test program
    ASSERT_NO_FATAL_FAILURE(common::testing::registroFuenteZelquor(
        carpetas_->config / common::kArchivoZelquor, externa_, cuenta_, kClave));

    linkageEmpresa().clear();
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zelquor";
    std::string d(340, ' ');
    d.replace(4, 4, "2024");
    d.replace(31, 16, std::string(16, '0'));
    lkLegaliza().datos = records::Text<340>(d);
  }
  void TearDown() override {
    const auto base = carpetas_->config.parent_path();
    carpetas_.reset();
    std::filesystem::remove_all(base);
    common::testing::borrarFuenteZelquor(root_, externa_, cuenta_);
    root_.close();
  }

  static constexpr const char* kClave = "Zq}p;PWD=x{7";
  data::Connection root_;
  std::string externa_, cuenta_;
  std::unique_ptr<teskal::testing::CarpetasDeSesion> carpetas_;
};

TEST_F(OrdenesZelquorPantalla, TheWorkOrdersInStateReadyToInvoice) {
  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMLEGALIZAZELQUOR>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(f->combo("Cbonum").listCount(), 3);

  // The list as the user opens it, drawn over the window where it drops.
  auto* lista = qobject_cast<QComboBox*>(ventana->widgetOf("Cbonum"));
  ASSERT_NE(lista, nullptr);
  lista->showPopup();
  QWidget* desplegada = lista->view()->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(desplegada));
  QTest::qWait(150);
  QPixmap foto = ventana->grab();
  {
    QPainter p(&foto);
    p.drawPixmap(ventana->mapFromGlobal(desplegada->mapToGlobal(QPoint(0, 0))), desplegada->grab());
  }
  const QString ruta = shot("facturar_ordenes_trabajo_zelquor");
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  ASSERT_TRUE(foto.save(ruta, "PNG"));
  expectPicture(ruta, {780, 420});
  lista->hidePopup();
  f->close();
}

}  // namespace
