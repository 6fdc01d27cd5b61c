// A stored customer order as a clerk changes it on the real windows of the
// demo company: from the main menu's sales button to the sales browser and
// its orders, a double click on order PD 1; in the capture the quantity of
// its line typed over in the grid and an advance taken in the payments
// grid; "Salvar" stores the change and its cash receipt, and the report
// program shows the order and the receipt. Each step is drawn offscreen
// under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/records/document_records.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::pedido_recorrido {
namespace {

namespace fs = std::filesystem;
using teskal::testing::guardar;

constexpr const char* kAvisoRecibo = "Presione Enter para Imprimir el Recibo de Caja";

// The message boxes the walk meets, noted and answered unseen. The report
// program started after the receipt's notice draws its window into the
// receipt's picture.
class AvisosPedido : public qt::QtBackend {
 public:
  explicit AvisosPedido(std::string reciboImpreso) : reciboImpreso_(std::move(reciboImpreso)) {}
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    if (text == kAvisoRecibo) setenv("TESKAL_KWX_CAPTURA", reciboImpreso_.c_str(), 1);
    return forms::mb::buttons(style) == forms::mb::kYesNo ? forms::mb::kYes : forms::mb::kOk;
  }

 private:
  std::string reciboImpreso_;
};

std::shared_ptr<forms::Form> formaAbierta(const std::string& nombre) {
  for (const auto& f : forms::openForms())
    if (f->name() == nombre) return f;
  return nullptr;
}

void pulsarBoton(qt::FormWindow* w, const char* boton) {
  QWidget* b = w->widgetOf(boton);
  ASSERT_NE(b, nullptr) << boton;
  QTest::mouseClick(b, Qt::LeftButton);
}

QTableView* tabla(qt::FormWindow* w, const char* nombre) {
  return qobject_cast<QTableView*>(w->widgetOf(nombre));
}

// The centre of a cell of a grid whose first row is its header.
QPoint celda(QTableView* t, int fila, int col) {
  t->scrollTo(t->model()->index(fila - 1, col));
  return t->visualRect(t->model()->index(fila - 1, col)).center();
}

// A person double-clicks the cell, which opens its editor.
QWidget* abrirCelda(QTableView* t, int fila, int col) {
  const QPoint p = celda(t, fila, col);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
  QWidget* editor = QApplication::focusWidget();
  return editor == t ? nullptr : editor;
}

// A cell typed over; Enter ends the editing.
void teclearCelda(QTableView* t, int fila, int col, const std::string& texto) {
  QWidget* editor = abrirCelda(t, fila, col);
  ASSERT_NE(editor, nullptr) << "the cell took no typing";
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QString::fromStdString(texto));
  QTest::keyClick(editor, Qt::Key_Return);
}

// A list cell: the item showing `nombre` reached with the arrow keys and
// taken with Enter.
void elegirEnCelda(QTableView* t, int fila, int col, const std::string& nombre) {
  auto* lista = qobject_cast<QComboBox*>(abrirCelda(t, fila, col));
  ASSERT_NE(lista, nullptr) << "no list in the cell";
  const int destino = lista->findText(QString::fromStdString(nombre));
  ASSERT_GE(destino, 0) << nombre;
  while (lista->currentIndex() < destino) QTest::keyClick(lista, Qt::Key_Down);
  while (lista->currentIndex() > destino) QTest::keyClick(lista, Qt::Key_Up);
  QTest::keyClick(lista, Qt::Key_Return);
}

long long valor(data::Connection& c, const std::string& sql) {
  data::Recordset rs(c, sql);
  return rs.eof() ? -1 : rs.field(std::size_t{0}).decimal().toInt64();
}

class PedidoRecorrido : public teskal::testing::SesionDemo {};

TEST_F(PedidoRecorrido, AStoredOrderReopenedChangedWithAnAdvanceAndPrinted) {
  qt::application();
  // The report program built beside this one, each start drawn into a picture.
  const fs::path programas =
      fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
  ::teskal::testing::programaReportes((programas / "KWX" / "kwx").c_str());
  const std::string pedidoImpreso =
      testing::shot("pedido_recorrido_5_pedido_impreso").toStdString();
  const std::string reciboImpreso =
      testing::shot("pedido_recorrido_6_recibo_impreso").toStdString();
  fs::remove(pedidoImpreso);
  fs::remove(reciboImpreso);
  setenv("TESKAL_KWX_CAPTURA", pedidoImpreso.c_str(), 1);

  data::Recordset anio(root_, "SELECT YEAR(CURDATE())");
  const std::string y = anio.field(std::size_t{0}).str();
  anio.close();
  const long long recibosAntes =
      valor(root_, "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RC'");

  AvisosPedido backend(reciboImpreso);
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));

  // "Mantenimiento de comprobantes de ventas", then its customer orders.
  pulsarBoton(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));
  pulsarBoton(ventas, "AMCBPED");
  QTest::qWait(100);
  const forms::Grid& lista = ven->grid("tabven");
  int fila = 0;
  std::string listadas;
  for (int r = 1; r < lista.rows(); ++r) {
    listadas += "[" + lista.textMatrix(r, 1) + "|" + lista.textMatrix(r, 2) + "]";
    if (lista.textMatrix(r, 1).rfind("PD", 0) == 0 && lista.value(r, 2).toInt64() == 1) fila = r;
  }
  ASSERT_GT(fila, 0) << "order PD 1 is not listed: " << listadas;
  guardar(ventas, "pedido_recorrido_1_ventas");

  bool cargado = false;
  std::vector<std::string> totales;
  testing::AlAbrirse pedido("FRMPEDIDO", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    const forms::Grid& g = f.grid("TABMOV");
    cargado = g.rows() == 2 && g.textMatrix(1, 1) == "PA-001";
    EXPECT_TRUE(cargado) << g.rows();
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    guardar(w, "pedido_recorrido_2_cargado");

    // Seven units instead of five, typed over in the grid.
    QTableView* lineas = tabla(w, "TABMOV");
    ASSERT_NE(lineas, nullptr);
    teclearCelda(lineas, 1, 2, "7");
    QTest::qWait(100);
    EXPECT_EQ(g.value(1, 2).toInt64(), 7);
    EXPECT_EQ(g.value(1, 6).toInt64(), 7 * 23900);

    // An advance of 50.000 in cash into the general cash account.
    QTableView* pagos = tabla(w, "VSFPago");
    ASSERT_NE(pagos, nullptr);
    const forms::Grid& p = f.grid("VSFPago");
    ASSERT_FALSE(p.colListItems(0).empty());
    elegirEnCelda(pagos, 1, 0, p.colListItems(0).front().second);
    elegirEnCelda(pagos, 1, 1, "Efectivo");
    teclearCelda(pagos, 1, 2, "50000");
    QTest::qWait(100);
    EXPECT_EQ(p.value(1, 2).toInt64(), 50000);
    const forms::Grid& t = f.grid("VSFlexTotal");
    for (int r = 1; r < t.rows(); ++r) totales.push_back(t.textMatrix(r, 0));
    guardar(w, "pedido_recorrido_3_cambiado");

    // Saved, printed, closed.
    pulsarBoton(w, "CMD-SALVAR");
    if (auto abierta = formaAbierta("FRMPEDIDO")) {
      ADD_FAILURE() << "the order stayed open";
      guardar(w, "pedido_recorrido_4_sin_grabar");
      abierta->close();
    }
  });
  QTableView* ordenes = tabla(ventas, "tabven");
  ASSERT_NE(ordenes, nullptr);
  const QPoint punto = celda(ordenes, fila, 2);
  QTest::mouseClick(ordenes->viewport(), Qt::LeftButton, {}, punto);
  QTest::mouseDClick(ordenes->viewport(), Qt::LeftButton, {}, punto);
  ASSERT_TRUE(pedido.hecho());
  EXPECT_TRUE(cargado);
  EXPECT_FALSE(totales.empty());
  EXPECT_EQ(totales.back(), "TOTAL DOCUMENTO");
  EXPECT_EQ(backend.mensajes,
            (std::vector<std::string>{"Presione Enter para Imprimir el Pedido", kAvisoRecibo}));

  // The change and its receipt as stored.
  EXPECT_EQ(valor(root_, "SELECT det_cantidad FROM movinv_det_" + y + " WHERE det_id = 9401"), 7);
  EXPECT_EQ(valor(root_, "SELECT ven_total FROM movinv_ven_" + y + " WHERE det_id = 9401"),
            7 * 23900);
  EXPECT_EQ(valor(root_, "SELECT COUNT(*) FROM movinv_det_" + y + " WHERE cab_id = 9401"), 1);
  EXPECT_EQ(
      valor(root_, "SELECT SUM(lmov_credito) FROM movctb_det_" + y + " d JOIN movctb_cab_" + y +
                       " c ON c.id = d.mov_id WHERE c.mov_origen = 'ped' AND "
                       "c.mov_origen_id = 9401"),
      50000);
  EXPECT_EQ(
      valor(root_, "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RC'"),
      recibosAntes + 1);

  // The report program's two windows: the order, then the receipt.
  for (const std::string& foto : {pedidoImpreso, reciboImpreso}) {
    for (int i = 0; i < 600 && !fs::exists(foto); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fs::exists(foto)) << foto;
    if (fs::exists(foto)) testing::expectPicture(QString::fromStdString(foto), {600, 400}, 10, 5);
  }
  // The receipt's data file carries what was received and what it settles.
  bool reciboConLineas = false;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec)) {
    if (e.path().extension() != ".KWD") continue;
    std::ifstream in(e.path());
    const std::string datos((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (datos.find("RECIBO DE CAJA") != std::string::npos)
      reciboConLineas = datos.find("|FPAGO|") != std::string::npos &&
                        datos.find("|DETALLE1|") != std::string::npos;
  }
  EXPECT_TRUE(reciboConLineas);
  unsetenv("TESKAL_KWX_CAPTURA");
  unsetenv("TESKAL_PROGRAM_FILES");
  ven->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::pedido_recorrido
