// The audit-log query as a person sees it: the masters' rows of a day, then
// the vouchers' rows with the lines of the one chosen, drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "auditview/frmauditview.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::guardar;
using teskal::testing::shot;

// Takes two pictures of the audit form over a small invented log. The test writes the rows through
// its own connection, then fills by hand the session records the form reads, and shows the form
// with a Qt backend that draws it. Each picture is taken only after a row count has confirmed the
// listing, so an empty grid cannot pass for a good picture. The day has to be fixed before the
// form is shown, because the form opens on today's date.
class AuditViewScreens : public teskal::testing::DatabaseTest {};

TEST_F(AuditViewScreens, TheMastersOfADayAndAVouchersLines) {
  data::Connection c(connectionText());
  // The row counts below are exact, so nothing else may be in the log.
  c.execute("DELETE FROM aud_log");
  // Three masters' rows, two voucher headers and three lines of the first header. The second
  // header, FV, has no lines here.
  c.execute(
      "INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, "
      "origen, reg_id, tabla_padre, id_padre, tipo, numero, debito_ant, debito_nue, credito_ant, "
      "credito_nue) VALUES "
      "(0, '2030-05-10 08:02:11', 'ana', '10.0.0.21', 'Adición', 'mae_terceros', '900777555', "
      "'FERRETERÍA EL CONSTRUCTOR S.A.S.', '', 900777555, '', 0, '', '', NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 08:15:40', 'ana', '10.0.0.21', 'Adición', 'mae_productos', 'SV-001', "
      "'INSTALACIÓN DE DISPENSADORES', '', 0, '', 0, '', '', NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 10:41:03', 'carlos', '10.0.0.34', 'Modificación', 'mae_productos', "
      "'SV-001', 'INSTALACIÓN DE DISPENSADORES (cambió: art_pre_vta1)', '', 0, '', 0, '', '', "
      "NULL, NULL, NULL, NULL),"
      "(1, '2030-05-10 09:05:12', 'ana', '10.0.0.21', 'Adición', 'movctb_cab_2030', 'CG 1', "
      "'Fecha 2030/05/10, Activo, ASEO DE OFICINAS', 'conta', 1, '', 0, 'CG', '1', NULL, NULL, "
      "NULL, NULL),"
      "(1, '2030-05-10 09:05:12', 'ana', '10.0.0.21', 'Adición', 'movctb_det_2030', '513505', "
      "'Tercero 901245873, ASEO DE OFICINAS', '', 1, 'movctb_cab_2030', 1, '', '', NULL, "
      "350000.00, NULL, 0.00),"
      "(1, '2030-05-10 09:05:12', 'ana', '10.0.0.21', 'Adición', 'movctb_det_2030', '110505', "
      "'ASEO DE OFICINAS', '', 2, 'movctb_cab_2030', 1, '', '', NULL, 0.00, NULL, 350000.00),"
      "(1, '2030-05-10 11:20:45', 'carlos', '10.0.0.34', 'Modificación', 'movctb_det_2030', "
      "'513505', 'Tercero 901245873, ASEO DE OFICINAS (cambió: lmov_debito)', '', 1, "
      "'movctb_cab_2030', 1, '', '', 350000.00, 380000.00, 0.00, 0.00),"
      "(1, '2030-05-10 11:52:08', 'ana', '10.0.0.21', 'Adición', 'movinv_cab_2030', "
      "'FV 990000002', 'Fecha 2030/05/10, Activo, tercero 900777555', 'inv', 7, '', 0, 'FV', "
      "'990000002', NULL, NULL, NULL, NULL)");
  forms::fixToday({2030, 5, 10});
  // These records are global to the process; clearing them keeps values of an earlier test out of
  // the pictures.
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";

  // Qt needs its application object before any widget exists, so this comes ahead of the backend
  // and the form.
  qt::application();
  qt::QtBackend backend;
  auto f = std::make_shared<auditview::FRMAUDITVIEW>();
  // The form is built directly and not opened by name, so its library name is set here, before it
  // is shown.
  f->setLibrary("AUDITVIEW");
  forms::show(f, nullptr, false);
  ASSERT_TRUE(f->isOpen());
  // The title row and three masters' rows, counting the one logged under company 0.
  ASSERT_EQ(f->grid("VSFCAB").rows(), 4);
  guardar(*f, backend, "auditoria_maestros");

  hl::click(*f, "OptMov");
  // Row 1 is CG 1, logged at 09:05, ahead of the FV of 11:52.
  hl::clickCell(*f, "VSFCAB", 1, 5);
  // The title row and three lines: the two added with the voucher and the later change of the
  // first one, which has a row of its own.
  ASSERT_EQ(f->grid("VSFDET").rows(), 4);
  guardar(*f, backend, "auditoria_movimientos");
  f->close();
  // Removes the fixed day, which would otherwise hold for later tests in this process.
  forms::fixToday({});
}

}  // namespace
