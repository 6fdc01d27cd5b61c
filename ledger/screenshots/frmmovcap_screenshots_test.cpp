// The voucher capture form as a person sees it with a voucher of three lines
// under way, drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <set>

#include "common/capture_records.h"
#include "common/session_records.h"
#include "ledger/frmmovcap.h"
#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

QString shot(const QString& name) {
  return QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
}

class CapturaScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");
    data::Connection c(connectionText());
    c.execute("DELETE FROM tmp_cabeza");
    c.execute("DELETE FROM mae_comprobantes");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla) VALUES "
        "(1, 'CE', 'COMPROBANTE DE EGRESO', 1, 1), (1, 'NC', 'NOTA DE CONTABILIDAD', 1, 0)");
    c.execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_ter, puc_doc, "
        "puc_bp, puc_por) VALUES (1, 2024, '23654000000000000000', 'RETENCIÓN EN LA FUENTE', "
        "'Aux', 1, 1, 1, 2.5), (1, 2024, '51352500000000000000', 'VIGILANCIA Y SEGURIDAD', "
        "'Aux', 1, 0, 0, 0), (1, 2024, '11100500000000000000', 'BANCOS NACIONALES', 'Aux', 0, 0, "
        "0, 0)");
    c.execute("DELETE FROM mae_terceros WHERE TER_NIT = 860001022");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (860001022, 'SEGURIDAD ANDINA "
        "LTDA')");
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().id = 0;
    linkageFrmmovcap().fecha = "20240327";
  }
};

TEST_F(CapturaScreens, AVoucherWithThreeLines) {
  qt::QtBackend backend;
  auto f = std::make_shared<ledger::FRMMOVCAP>();
  f->setLibrary("LEDGERDESK");
  forms::show(f, nullptr, false);
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));

  forms::headless::chooseIndex(*f, "CboCom", 1);
  forms::headless::type(*f, "TxtNum", "1024");
  // The grid as the lines leave it: account, third party, control document,
  // debit, credit, concept, base and percentage.
  const char* filas[][14] = {
      {"1", "513525", "860001022", "", "", "", "", "", "", "$1,200,000.00", "$0.00",
       "Servicio de vigilancia marzo", "", ""},
      {"2", "236540", "860001022", "", "", "", "CE", "1024", "2024/03/27", "$0.00", "$48,000.00",
       "Retención servicios 4%", "$1,200,000.00", "4.000"},
      {"3", "111005", "", "", "", "", "", "", "", "$0.00", "$1,152,000.00",
       "Pago por transferencia", "", ""}};
  forms::Grid& g = f->grid("TABMOVCTB");
  g.setRows(4);
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 14; ++col) g.setTextMatrix(r + 1, col, filas[r][col]);
  for (const auto& [l, t] : {std::pair{"LblTDeb", "1,200,000.00"},
                             {"LblTCre", "1,200,000.00"},
                             {"LblDifDeb", "0.00"},
                             {"LblDifCre", "0.00"}})
    f->label(l).setCaption(t);
  forms::headless::clickCell(*f, "TABMOVCTB", 2, 1);
  forms::headless::focus(*f, "TxtCta");
  forms::headless::type(*f, "TxtCta", "236540");
  QTest::qWait(150);
  ASSERT_TRUE(qt::saveScreenshot(ventana, shot("comprobante_captura")));

  QImage img(shot("comprobante_captura"));
  ASSERT_FALSE(img.isNull());
  EXPECT_GE(img.width(), 900);
  EXPECT_GE(img.height(), 680);
  std::set<QRgb> colores;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) colores.insert(img.pixel(x, y));
  EXPECT_GT(colores.size(), 10u);
  f->close();
}

}  // namespace
