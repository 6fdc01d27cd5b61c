// Delivery notes invoiced as a group and unused goods brought back, on the
// real windows of the demo company: from the main menu's sales button to the
// sales browser; a new invoice whose "Remisiones" button opens the grouping
// dialog, where the clerk picks the delivery-note type, types the customer,
// ticks the pending note and accepts, and the invoice takes its line; then,
// from the browser's return command, one unit of that note back into the
// warehouse under the store entry. Each step is drawn offscreen under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;

// The message boxes the walk meets, noted and answered unseen: Yes to a
// question, but no printout of the return.
class RespuestasGrupo : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    if (forms::mb::buttons(style) != forms::mb::kYesNo) return forms::mb::kOk;
    return text == "Desea Imprimir el comprobante de retorno ?" ? forms::mb::kNo : forms::mb::kYes;
  }
};

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::escribir;
using teskal::testing::formaAbierta;
using teskal::testing::pulsar;

// The list's item that starts with `prefijo`, picked as a person does: the
// list dropped and the item clicked.
void elegirEnLista(qt::FormWindow* w, const char* lista, const std::string& prefijo) {
  QTest::qWait(100);  // the window shows what the form just filled
  auto* box = qobject_cast<QComboBox*>(w->widgetOf(lista));
  ASSERT_NE(box, nullptr) << lista;
  const auto& c = w->form().combo(lista);
  int i = 0;
  while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
  ASSERT_LT(i, c.listCount()) << lista << " has no " << prefijo;
  box->showPopup();
  QAbstractItemView* vista = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
  const QModelIndex item = vista->model()->index(i, 0);
  vista->scrollTo(item);
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(item).center());
  QTest::qWait(50);
  ASSERT_EQ(c.text().rfind(prefijo, 0), 0u) << lista << ": " << c.text();
}

// A check-box cell ticked as a person does: the cell chosen beside its box
// (a click on the box would tick it already), then the space bar. Grid row 1
// is the view's first row.
void marcar(qt::FormWindow* w, const char* grilla, int fila, int col) {
  QTest::qWait(100);
  auto* tabla = qobject_cast<QTableView*>(w->widgetOf(grilla));
  ASSERT_NE(tabla, nullptr) << grilla;
  const QRect celda = tabla->visualRect(tabla->model()->index(fila - 1, col));
  QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                    QPoint(celda.right() - 3, celda.center().y()));
  QTest::keyClick(tabla, Qt::Key_Space);
}

// A cell typed over: the cell chosen, the figure typed, Enter.
void escribirCelda(qt::FormWindow* w, const char* grilla, int fila, int col,
                   const std::string& texto) {
  QTest::qWait(100);
  auto* tabla = qobject_cast<QTableView*>(w->widgetOf(grilla));
  ASSERT_NE(tabla, nullptr) << grilla;
  QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {},
                    tabla->visualRect(tabla->model()->index(fila - 1, col)).center());
  QTest::keyClicks(tabla, QString::fromStdString(texto));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
}

class GrupoRemisionesRecorrido : public teskal::testing::SesionDemo {
 protected:
  std::string valor(const std::string& sql) {
    data::Recordset rs(root_, sql);
    return rs.eof() ? "<ninguno>" : rs.field(std::size_t{0}).str();
  }
};

TEST_F(GrupoRemisionesRecorrido, AGroupOfNotesIntoAnInvoiceAndGoodsBackFromTheBrowser) {
  qt::application();
  RespuestasGrupo backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  const std::string ano = std::to_string(forms::Date::today().year);
  const std::string cab = "movinv_cab_" + ano, det = "movinv_det_" + ano;

  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));

  // The grouping dialog: the demo's delivery note to the customer, pending
  // whole, ticked; its line consolidated.
  std::vector<std::string> consolidado;
  AlAbrirseYCerrar grupo("FRMFACSUMAREM", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    escribir(w, "TXTNIT", "901245873");
    EXPECT_EQ(f.label("lblcli").caption(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
    const auto& docs = f.grid("TABMOV");
    int fila = 0;
    for (int r = 1; r < docs.rows(); ++r)
      if (docs.textMatrix(r, 1) == "1") fila = r;
    ASSERT_GT(fila, 0) << "the demo's note is pending";
    marcar(w, "TABMOV", fila, 4);
    EXPECT_EQ(f.label("lbldocsM").caption(), "1");
    const auto& lineas = f.grid("TABMOV1");
    for (int r = 1; r < lineas.rows(); ++r)
      consolidado.push_back(lineas.textMatrix(r, 0) + " " + lineas.value(r, 2).toString(0));
    guardar(w, "grupo_remisiones_recorrido_2_grupo");
    pulsar(w, "CMD-SALVAR");
  });
  std::vector<std::string> factura;
  AlAbrirseYCerrar capturaFactura("FRMFACTURA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    guardar(w, "grupo_remisiones_recorrido_1_factura");
    pulsar(w, "CMDSUMAREM");
    EXPECT_TRUE(grupo.hecho());
    EXPECT_EQ(f.label("LblNomProvee").caption(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (!g.textMatrix(r, 1).empty())
        factura.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(0));
    guardar(w, "grupo_remisiones_recorrido_3_factura_lineas");
    forms::headless::menu(f, "MNU-SALIR");
  });
  pulsar(ventas, "AMCBFAC");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(capturaFactura.hecho());
  EXPECT_EQ(consolidado, std::vector<std::string>{"AS-002 4"});
  EXPECT_EQ(factura, std::vector<std::string>{"AS-002 4"});

  // The return: the same note, one unit back under the store entry.
  AlAbrirseYCerrar retorno("FRMRETORNAREM", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    elegirEnLista(w, "Cbonum", "1 ");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 1), "AS-002");
    escribirCelda(w, "TABMOV", 1, 5, "1");
    marcar(w, "TABMOV", 1, 6);
    elegirEnLista(w, "CboComRet", "EA ");
    if (f.text("TxtNum2").enabled()) escribir(w, "TxtNum2", "9001", false);
    guardar(w, "grupo_remisiones_recorrido_4_retorno");
    pulsar(w, "CMD-SALVAR");
  });
  pulsar(ventas, "AMCBREM");
  guardar(ventas, "grupo_remisiones_recorrido_5_remisiones");
  pulsar(ventas, "CMD-LEGREM");
  ASSERT_TRUE(retorno.hecho());
  EXPECT_EQ(backend.mensajes,
            (std::vector<std::string>{
                "Solo se cargarán al documento los productos con saldo disponible; desea "
                "continuar?",
                "La factura tiene registros sin grabar. ¿Desea salir y descartarlos?",
                "Desea Imprimir el comprobante de retorno ?"}));
  EXPECT_EQ(
      valor("SELECT CONCAT(cab_estado, '|', cab_leg_tip) FROM " + cab + " WHERE cab_id = 9003"),
      "Retorno|EA");
  EXPECT_EQ(valor("SELECT CONCAT(d.det_cod, '|', d.det_cantidad) FROM " + det + " d JOIN " + cab +
                  " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EA' AND c.cab_leg_tip = 'RM' AND "
                  "c.cab_leg_num = '1'"),
            "AS-002|1.0000");
  ven->close();
  menu->close();
}

}  // namespace
