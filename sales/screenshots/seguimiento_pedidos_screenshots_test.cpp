// The order follow-up as a person sees it: the monitor with orders in each
// state, the order view of one of them and the production information of an
// order line, drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/pedido/frmmonitorped.h"
#include "sales/pedido/frmpedidop1.h"
#include "sales/pedido/frmverped1.h"
#include "sales/pedido/pedido_records.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

using teskal::testing::SinMensajes;

// The fixture empties and refills a few tables with four orders of March 2025, one of them with
// lines, and sets the session records the forms find their company, user and connection in. Each
// test then puts its form's own input in the linkage records, builds the form and hands it to
// retratar, which shows it, checks it raised no message, saves its picture and closes it. Those
// records are shared by the whole program, so they must be set before the form that depends on
// them is built.
class PedidosScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    // The day is pinned to match the seeded data, with orders of 14 March and deliveries promised
    // for the 18th, so a picture doesn't depend on the day the test runs.
    forms::fixToday({2025, 3, 18});
    data::Connection root(connectionText());
    // The year's movement tables must exist before the DELETE and INSERT statements below can name
    // them.
    root.execute("CALL sp_crear_tablas_anio(2025)");
    // Emptied first because the rows below use keys of their own choosing (cab_id 1 to 4, det_id
    // 21 and 22) and the pictures should show just these rows.
    for (const char* t : {"mae_comprobantes", "mae_terceros", "mae_productos", "mae_prod_famp1",
                          "tmp_detalle_lot", "tmp_detalle_inv", "tmp_cabeza", "movinv_cab_2025",
                          "movinv_det_2025", "movinv_ven_2025", "movinv_ent_2025"})
      root.execute(std::string("DELETE FROM ") + t);
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_rem) VALUES "
        "(1, 'PD', 'PEDIDO DE CLIENTE', 1, 0), (1, 'RM', 'REMISIÓN', 0, 1)");
    root.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900321457, 'DISTRIBUIDORA EL "
        "PORVENIR S.A.S.'), (830114562, 'PANADERÍA LA ESPIGA LTDA'), (79845123, 'CARLOS "
        "ANDRÉS MEJÍA')");
    root.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
        "(1, 'TOR-01', 'TORTA DE CHOCOLATE 20 PORCIONES', 'PF'), (1, 'VEL-02', 'VELAS "
        "NUMERADAS', 'PT')");
    // Each row gives the number, cab_estado, cab_estado_fab and the customer's NIT, which must be
    // one of those inserted in mae_terceros above.
    const char* estados[][4] = {{"1", "Activo", "", "900321457"},
                                {"2", "Activo", "Listo", "830114562"},
                                {"3", "Factura", "Despach", "900321457"},
                                {"4", "Activo", "Entrega", "830114562"}};
    for (const auto& e : estados) {
      // The first value serves as both cab_id and cab_num, so order '2' can be opened by id 2.
      // Just the 'Despach' order gets a control document, RM 12 of 17 March; the others get empty
      // texts and a NULL date.
      root.execute(
          "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
          "cab_estado, cab_estado_fab, cab_suc, cab_ven, cab_comenta, cab_ctrl_doc, "
          "cab_ctrl_num, cab_ctrl_ven) VALUES (?, 1, 'PD', ?, '2025-03-14', ?, ?, ?, 'BOGOT', "
          "79845123, 'Entregar antes del mediodía', ?, ?, ?)",
          {std::stoi(e[0]), e[0], std::stoll(e[3]), e[1], e[2],
           std::string(e[2]) == "Despach" ? "RM" : "", std::string(e[2]) == "Despach" ? "12" : "",
           std::string(e[2]) == "Despach" ? data::Value("2025-03-17") : data::Value()});
      root.execute(
          "INSERT INTO movinv_ent_2025 (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
          "ena_fec, ena_hor, ena_com) VALUES (?, 'Sede principal', 'Marta Ríos', 'Calle 72 # "
          "10-34', '6015551010', 'Bogotá', '2025/03/18', '10:00', 'Portería norte')",
          {std::stoi(e[0])});
    }
    // Both lines belong to order 2, the one TheViewOfAnOrder opens.
    root.execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_codiva, det_poriva, det_inciva) VALUES (21, 2, 'TOR-01', 1, 2, '19', 19, 1), "
        "(22, 2, 'VEL-02', 1, 2, '19', 19, 0)");
    // Each sale row repeats the det_id of its line, and its total is quantity by unit value: 2 x
    // 95200 = 190400 and 2 x 3500 = 7000.
    root.execute(
        "INSERT INTO movinv_ven_2025 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total, ven_concepto) VALUES (2, 21, 'TOR-01', 2, 95200, 190400, 'Feliz cumpleaños "
        "Sofía'), (2, 22, 'VEL-02', 2, 3500, 7000, '')");
    conexionAdo().texto = connectionText();
    conexionImg().texto = imageBankText();
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
  }
  void TearDown() override {
    // The pinned day lives outside the fixture, so it is replaced by an empty date here; otherwise
    // later tests in the same program would inherit it.
    forms::fixToday({});
    DatabaseTest::TearDown();
  }

  // The backend comes from the test, so it outlives this call and its message list can be read
  // here. A fatal assertion leaves this helper only, not the test that called it.
  void retratar(const std::shared_ptr<forms::Form>& f, SinMensajes& backend, const char* nombre) {
    qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
    ASSERT_NE(ventana, nullptr);
    // qWait runs the event loop, which lets pending layout and painting finish before the messages
    // are read and the picture is taken.
    QTest::qWait(150);
    // Comparing the whole list, rather than asking whether it is empty, makes a failure print the
    // messages' texts.
    EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {900, 0});
    f->requestClose(forms::CloseReason::Program);
  }
};

TEST_F(PedidosScreens, TheMonitorWithOrdersInEachState) {
  SinMensajes backend;
  retratar(std::make_shared<sales::FRMMONITORPED>(), backend, "monitor_pedidos");
}

TEST_F(PedidosScreens, TheViewOfAnOrder) {
  SinMensajes backend;
  // The form takes no arguments: year and cab_id reach it through this record, filled before it is
  // built.
  linkageVerPedido().ano = 2025;
  linkageVerPedido().cabId = 2;
  linkageVerPedido().detId = 0;
  retratar(std::make_shared<sales::FRMVERPED1>(), backend, "ver_pedido");
}

TEST_F(PedidosScreens, TheProductionInformationOfALine) {
  data::Connection root(connectionText());
  root.execute("INSERT INTO tmp_cabeza (tmp_id, tmp_empresa) VALUES (70, 1)");
  root.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id_det, tmp_id, tmp_cod) VALUES (701, 70, 'TOR-01')");
  root.execute(
      "INSERT INTO mae_prod_famp1 (empresa, fam, tipo, titulo, lineas, obligar, opciones, "
      "habilita) VALUES (1, 'TOR', 'T', 'Mensaje en la torta', 3, 1, '', 1), "
      "(1, 'TOR', 'T', 'Observaciones', 2, 0, '', 1), (1, 'TOR', 'K', 'Con velas', 1, 0, '', 1), "
      "(1, 'TOR', 'K', 'Empaque de regalo', 0, 0, '', 1), "
      "(1, 'TOR', 'C', 'Sabor', 1, 1, 'Chocolate,Vainilla,Fresa', 1), "
      "(1, 'TOR', '1', 'Tortas', 1, 0, '', 1), (1, 'TOR', '2', 'Decoración', 1, 0, '', 1)");
  // The feature's id is given by the database, so the SELECT finds it by title; a title that
  // differs from the one inserted above would add no row and raise no error.
  root.execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_texto) SELECT 70, 701, id, 'T', 'Feliz cumpleaños Sofía' FROM mae_prod_famp1 "
      "WHERE titulo = 'Mensaje en la torta'");
  lkOtrosPed().familia = "TOR";
  lkLote().tmpId = 70;
  lkLote().idDet = 701;
  SinMensajes backend;
  retratar(std::make_shared<sales::FRMPEDIDOP1>(), backend, "pedido_produccion");
}

}  // namespace
