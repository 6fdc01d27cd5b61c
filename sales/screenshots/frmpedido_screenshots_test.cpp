// The sales browser's order capture and the measures dialog as a person sees
// them: an order with its zone and project, a blind sold by measures and its
// installation, the engine's totals; and the dialog with a blind's measures
// and its slats worked out. Drawn by the Qt renderer offscreen and saved
// under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/documento/frmlegaliza.h"
#include "sales/pedido/frmmedidas1.h"
#include "sales/pedido/frmpedido.h"
#include "sales/pedido/pedido_records.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;
namespace hl = forms::headless;

// Drives the real FRMPEDIDO and FRMMEDIDAS1 against a small seeded company and saves their
// pictures. SetUp builds a private temp root, the master tables and the session before a form
// exists; TearDown removes the folder again. The tests type through escribir, and
// medidasDeLaPersiana fills the measures both for the dialog shown alone and for the one the order
// opens. Forms that open other forms find them by registered name, so a ScopedForm has to be alive
// before the button or line that calls for it. Results travel between forms in the shared linkage
// records.
class PedidoVentasScreens : public teskal::testing::DatabaseTest {
 protected:
  // Runs before each test, so every one starts from the same rows. A failed ASSERT here leaves
  // SetUp at once, with the later members still empty.
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    // A temp root of its own, its shared folders made as choosing a company
    // makes them: the legalisation's line file goes there, never to the
    // machine's, which a fresh machine has not made yet. Short: the dialog's
    // record holds its path.
    char raiz[] = "/tmp/tkped-XXXXXX";
    // mkdtemp writes the chosen name over the X's, which is why raiz is a local array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(raiz), nullptr);
    // Kept only once the folder exists, so TearDown can tell by an empty raiz_ that there is
    // nothing to remove.
    raiz_ = raiz;
    // Must precede carpetasCompartidas(), which would otherwise make its folders without this
    // root.
    setenv("TESKAL_TEMP_ROOT", raiz, 1);
    teskal::testing::carpetasCompartidas();
    root_ = std::make_unique<data::Connection>(connectionText());
    data::Connection& root = *root_;
    root.execute("CALL sp_crear_tablas_anio(2024)");
    // Old rows go first, so that the fixed codes inserted below are the only ones in these tables.
    for (const char* t :
         {"tmp_cabeza", "tmp_detalle_med", "mae_comprobantes", "mae_terceros", "mae_sucursales",
          "mae_productos", "mae_iva", "mae_puc", "mae_zonas", "mae_proyectos"})
      root.execute(std::string("DELETE FROM ") + t);
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla, "
        "com_prox) VALUES (1, 'PD', 'PEDIDO DE CLIENTE', 1, 1, 1045)");
    root.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_VENDEDOR, TER_LPRECIO, "
        "TER_ZON) VALUES (900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'NORTE', 79845123, 1, "
        "'Z1'), (79845123, 'CARLOS ANDRÉS MEJÍA', '', 0, 1, '')");
    root.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, zona, centro, vendedor, lp) VALUES "
        "(1, 'NORTE', 'SEDE NORTE', 'Z1', 'C01', 79845123, 1)");
    root.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'ZONA NORTE')");
    root.execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P01', 'TORRE EMPRESARIAL')");
    root.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
    // The minimums of the made-to-measure product are 0.5 for width, height and area; the blind
    // used in the tests, 1.20 x 1.50 = 1.80, is above all three.
    root.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_pre_vta1, "
        "art_sobremedidas, art_minimo_ancho, art_minimo_alto, art_minimo_m2) VALUES "
        "(1, 'PER-120', 'PERSIANA ENROLLABLE A MEDIDA', '19', 185000, 1, 0.5, 0.5, 0.5), "
        "(1, 'INS-001', 'INSTALACIÓN DE PERSIANAS', '19', 45000, 0, 0, 0, 0)");
    sales::testing::sesionDeCaptura(connectionText(), 20240229);
    linkageEmpresa().tipo = "";
  }
  // The variable goes first, so nothing that runs later is pointed at a folder being deleted.
  void TearDown() override {
    unsetenv("TESKAL_TEMP_ROOT");
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so the base TearDown
    // still gets its turn.
    if (!raiz_.empty()) std::filesystem::remove_all(raiz_, ec);
    DatabaseTest::TearDown();
  }
  // A member and not a local of SetUp, because the quotation test adds its own rows through it.
  std::unique_ptr<data::Connection> root_;
  std::string raiz_;
};

using teskal::testing::SinMensajes;

// Focus, text and Return in that order, as at the keyboard: the Return key confirms the box, which
// typing alone would not do.
void escribir(forms::Form& f, const char* caja, const std::string& valor) {
  hl::focus(f, caja);
  hl::type(f, caja, valor);
  hl::press(f, forms::vk::kReturn);
}

// The dialog as the clerk fills it in: a blind of 1.20 x 1.50, 4 pieces.
void medidasDeLaPersiana(forms::Form& d) {
  // The three figures that make the area: 1.20 x 1.50 = 1.80 for one piece, x 4 = 7.20.
  escribir(d, "txtAncho", "1.20");
  escribir(d, "txtAlto", "1.50");
  escribir(d, "txtCanti", "4");
  // The focus has to be on this box before the key combination is sent to it.
  hl::focus(d, "txtNLamas");
  hl::keyUp(d, 76, forms::shift::kCtrl);
  hl::click(d, "OptMandoD");
  hl::click(d, "OptAperturaC");
  hl::type(d, "cboColor", "Blanco");
  hl::type(d, "txtObserva", "Instalar por dentro del vano");
}

// Shows the dialog by itself, with the linkage filled in by hand where an order would have done
// it.
TEST_F(PedidoVentasScreens, TheMeasuresDialog) {
  // The linkage outlives a single form, so its values are set before the dialog is built and
  // nothing is inherited from an earlier test. The minimums repeat those of PER-120.
  linkageFormatoMedidas().idMedidas = 0;
  linkageFormatoMedidas().anchoMinimo = Decimal::fromString("0.5");
  linkageFormatoMedidas().altoMinimo = Decimal::fromString("0.5");
  linkageFormatoMedidas().areaMinima = Decimal::fromString("0.5");
  SinMensajes backend;
  auto d = std::make_shared<sales::FRMMEDIDAS1>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, d);
  ASSERT_NE(ventana, nullptr);
  medidasDeLaPersiana(*d);
  // 1.20 x 1.50 x 4, compared as text with two decimals.
  EXPECT_EQ(d->text("txtM2").value().toString(2), "7.20");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pedido_medidas")));
  expectPicture(shot("pedido_medidas"), {500, 0});
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  d->requestClose(forms::CloseReason::Program);
}

// The order with its lines; the dialog's part is played without a window
// (it is modal), its row written as the clerk's save does.
class MedidasGuardadas : public sales::FRMMEDIDAS1 {
 public:
  // The handler calls abrir() itself before typing, so the boxes are ready when the measures
  // arrive. The save button then runs the dialog's own code, and the row and the linkage are those
  // a clerk would have produced.
  MedidasGuardadas() {
    on(forms::Event::Opened, [this] {
      abrir();
      medidasDeLaPersiana(*this);
      hl::click(*this, "CMD-SALVAR");
    });
  }
};

// Zone and project are typed before any line, since the entry refuses a line while the project is
// missing. PER-120 gets no typed quantity, as the dialog supplies it; INS-001 is typed with 4.
TEST_F(PedidoVentasScreens, AnOrderWithAMeasuredLine) {
  forms::ScopedForm medidas("SALESDESK", "frmMedidas1",
                            [] { return std::make_unique<MedidasGuardadas>(); });
  SinMensajes backend;
  auto f = std::make_shared<sales::FRMPEDIDO>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  escribir(*f, "TxtIDProvee", "900321457");
  escribir(*f, "txtSuc", "NORTE");
  escribir(*f, "txtVen", "79845123");
  escribir(*f, "Txtzon", "Z1");
  escribir(*f, "TxtProy", "P01");
  escribir(*f, "TxtConcepto", "Persianas para la sede administrativa");
  escribir(*f, "TxtCod", "PER-120");
  hl::click(*f, "CMDADD");
  escribir(*f, "TxtCod", "INS-001");
  escribir(*f, "TxtCantidad", "4");
  hl::click(*f, "CMDADD");
  hl::focus(*f, "TxtConcepto");
  QTest::qWait(20);
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  // Heading plus the measured blind and its installation.
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_GT(f->grid("VSFlexTotal").rows(), 2);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pedido_ventas")));
  expectPicture(shot("pedido_ventas"), {900, 0});
  f->requestClose(forms::CloseReason::Program);
}

// A line without the order's project: the missing-data message, under the
// capture's title, with the focus on the project's box.
TEST_F(PedidoVentasScreens, ALineWithoutTheProjectIsRefused) {
  // The plain backend is used here, not the one that collects messages, because the test needs a
  // real message box on the screen.
  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMPEDIDO>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  escribir(*f, "TxtIDProvee", "900321457");
  escribir(*f, "txtSuc", "NORTE");
  escribir(*f, "txtVen", "79845123");
  escribir(*f, "Txtzon", "Z1");
  escribir(*f, "TxtCod", "INS-001");
  escribir(*f, "TxtCantidad", "4");
  std::string texto, titulo;
  // Has to be watching before the click: the box holds up CMDADD until it is accepted, so nothing
  // after the click could answer it.
  teskal::testing::AlFrente mensajes([&](QWidget* frente) {
    // Whatever else comes to the front is ignored; only a message box is read and answered.
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    texto = box->text().toStdString();
    titulo = box->windowTitle().toStdString();
    EXPECT_TRUE(qt::saveScreenshot(box->window(), shot("pedido_falta_proyecto")));
    // Text, title and picture are taken first, as accepting closes the box and lets the click
    // return.
    box->accept();
  });
  hl::click(*f, "CMDADD");
  mensajes.detener();
  // If no box had appeared, both strings would still be empty and these comparisons would fail.
  EXPECT_EQ(texto, "Faltan datos para completar la operación");
  EXPECT_EQ(titulo, "PROY");
  // Only the heading is left, so the refused line did not enter the grid.
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  f->requestClose(forms::CloseReason::Program);
}

// A quotation taken into the order before its project is typed: the entry
// refuses each line and says so, the load goes on to the next, none is held.
TEST_F(PedidoVentasScreens, EachQuotationLineRefusedIsToldAndTheLoadGoesOn) {
  // These tables of the year are not among those SetUp empties, and the fixed ids 700 to 702 must
  // be free.
  data::Connection& root = *root_;
  for (const char* t : {"movinv_cab_2024", "movinv_det_2024", "movinv_ven_2024"})
    root.execute(std::string("DELETE FROM ") + t);
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cot, com_controla) VALUES "
      "(1, 'CT', 'COTIZACIÓN', 1, 1)");
  root.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado, cab_suc, cab_ven) VALUES (700, 1, 'CT', '12', '2024-02-20', 900321457, "
      "'Activo', 'NORTE', 79845123)");
  // Both lines sell the same product and differ in det_id, quantity and comment, so two refusals
  // can only come from two separate lines.
  root.execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
      "det_poriva, det_comenta) VALUES (701, 700, 'INS-001', 0, 4, '19', 19, 'INSTALACIÓN DE "
      "PERSIANAS'), (702, 700, 'INS-001', 0, 2, '19', 19, 'DESMONTE DE PERSIANAS')");
  // Prices are kept apart and joined by cab_id and det_id: 4 x 45,000 = 180,000 and 2 x 30,000 =
  // 60,000.
  root.execute(
      "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total) VALUES "
      "(700, 701, 45000, 180000), (700, 702, 30000, 60000)");
  // The real dialog this time, registered under the name by which it is opened.
  forms::ScopedForm dialogoReal("SALESDESK", "FRMLEGALIZA",
                                [] { return std::make_unique<sales::FRMLEGALIZA>(); });
  SinMensajes backend;
  auto f = std::make_shared<sales::FRMPEDIDO>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  // The zone is filled in and the project left out on purpose, which is what makes each line fail.
  escribir(*f, "Txtzon", "Z1");
  {
    // Set up before CMDLEGALIZA is clicked, since the steps inside run while that click is still
    // in progress.
    teskal::testing::AlAbrirseYCerrar dialogo("FRMLEGALIZA", [](qt::FormWindow* w) {
      forms::Form& d = w->form();
      // The voucher type is chosen before the number. The entries are matched by how they begin,
      // and the blank in "12 " keeps a number such as 120 from matching.
      for (auto [lista, prefijo] : {std::pair{"CboCom", "CT"}, std::pair{"Cbonum", "12 "}}) {
        const auto& c = d.combo(lista);
        int i = 0;
        while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
        // The loop stops at listCount() when nothing matches. The ASSERT leaves only this lambda,
        // so the check of hecho() after the click is still needed.
        ASSERT_LT(i, c.listCount()) << lista;
        hl::chooseIndex(d, lista, i);
      }
      teskal::testing::guardar(w, "pedido_legaliza_cotizacion");
      teskal::testing::pulsar(w, "CMD-SALVAR");
    });
    hl::click(*f, "CMDLEGALIZA");
    ASSERT_TRUE(dialogo.hecho()) << ::testing::PrintToString(backend.mensajes);
  }
  // The same message twice, once for 701 and once for 702: the first refusal did not stop the
  // load.
  EXPECT_EQ(backend.mensajes,
            std::vector<std::string>(2, "Faltan datos para completar la operación"));
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pedido_cotizacion_rechazada")));
  expectPicture(shot("pedido_cotizacion_rechazada"), {900, 0});
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
