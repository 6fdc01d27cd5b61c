// Delivery notes on the real windows of the demo company, from the main
// menu's sales button to the sales browser: a second note to the customer
// of the demo's note, saved and printed; from the browser's return command
// one ream of it back into the warehouse under the store entry; then a new
// invoice whose "Remisiones" button opens the grouping dialog, where the
// clerk picks the delivery-note type, types the customer, ticks the note
// still open and accepts; the invoice takes its line and is saved and
// printed. Each step, and each printout as the report program shows it, is
// drawn offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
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
// question, but no printouts.
class RespuestasGrupo : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    if (forms::mb::buttons(style) != forms::mb::kYesNo) return forms::mb::kOk;
    return text.find("mprimir") != std::string::npos ? forms::mb::kNo : forms::mb::kYes;
  }
};

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::clicCelda;
using teskal::testing::elegirEnLista;
using teskal::testing::escribir;
using teskal::testing::escribirCelda;
using teskal::testing::formaAbierta;
using teskal::testing::pulsar;
using teskal::testing::tablaDe;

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

class GrupoRemisionesRecorrido : public teskal::testing::SesionDemo {};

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
  const std::string kCliente = "901245873";

  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));

  // A second delivery note to the customer of the demo's note: two reams.
  AlAbrirseYCerrar entrega("FRMENTREGA", [&](qt::FormWindow* w) { pulsar(w, "CMD-SALVAR"); });
  AlAbrirseYCerrar remision("FRMREMISION", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    if (f.text("TxtNum").enabled()) escribir(w, "TxtNum", "R-0101");
    escribir(w, "TxtIDCliente", kCliente);
    if (f.text("txtSuc").text().empty()) escribir(w, "txtSuc", "NORTE");
    escribir(w, "TxtCod", "PA-001");
    if (f.text("TxtBod").enabled()) escribir(w, "TxtBod", "1");
    escribir(w, "TxtCantidad", "2");
    pulsar(w, "CMDADD");
    guardar(w, "grupo_remisiones_recorrido_1_remision");
    impresion("grupo_remisiones_recorrido_1_remision_impresa");
    pulsar(w, "CMD-SALVAR");
  });
  pulsar(ventas, "AMCBREM");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(remision.hecho());
  esperarImpresion("grupo_remisiones_recorrido_1_remision_impresa");
  const std::string nueva = primerValor("SELECT MAX(cab_id) FROM " + cab +
                                        " WHERE cab_tip = 'RM' AND cab_nit = " + kCliente);
  ASSERT_NE(nueva, "<ninguno>") << "the note was saved";
  ASSERT_NE(nueva, "9003");
  const std::string numeroNueva =
      primerValor("SELECT cab_num FROM " + cab + " WHERE cab_id = " + nueva);

  // From the browser's return command: one ream of it comes back.
  AlAbrirseYCerrar retorno("FRMRETORNAREM", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    elegirEnLista(w, "Cbonum", numeroNueva + " ");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 1), "PA-001");
    escribirCelda(w, "TABMOV", 1, 5, "1");
    marcar(w, "TABMOV", 1, 6);
    elegirEnLista(w, "CboComRet", "EA ");
    if (f.text("TxtNum2").enabled()) escribir(w, "TxtNum2", "9001", false);
    guardar(w, "grupo_remisiones_recorrido_2_retorno");
    pulsar(w, "CMD-SALVAR");
  });
  pulsar(ventas, "CMD-LEGREM");
  ASSERT_TRUE(retorno.hecho());

  // A new invoice groups the customer's open notes: the demo's, ticked; the
  // returned one waits for its own dialog.
  std::vector<std::string> notas, consolidado;
  AlAbrirseYCerrar grupo("FRMFACSUMAREM", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    escribir(w, "TXTNIT", kCliente);
    EXPECT_EQ(f.label("lblcli").caption(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
    const auto& docs = f.grid("TABMOV");
    for (int r = 1; r < docs.rows(); ++r) notas.push_back(docs.textMatrix(r, 1));
    ASSERT_EQ(notas, std::vector<std::string>{"1"});
    marcar(w, "TABMOV", 1, 4);
    EXPECT_EQ(f.label("lbldocsM").caption(), "1");
    const auto& lineas = f.grid("TABMOV1");
    for (int r = 1; r < lineas.rows(); ++r)
      consolidado.push_back(lineas.textMatrix(r, 0) + " " + lineas.value(r, 2).toString(0));
    guardar(w, "grupo_remisiones_recorrido_4_grupo");
    pulsar(w, "CMD-SALVAR");
  });
  std::vector<std::string> factura;
  AlAbrirseYCerrar capturaFactura("FRMFACTURA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    guardar(w, "grupo_remisiones_recorrido_3_factura");
    pulsar(w, "CMDSUMAREM");
    EXPECT_TRUE(grupo.hecho());
    EXPECT_EQ(f.label("LblNomProvee").caption(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (!g.textMatrix(r, 1).empty())
        factura.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(0));
    guardar(w, "grupo_remisiones_recorrido_5_factura_lineas");
    impresion("grupo_remisiones_recorrido_5_factura_impresa");
    pulsar(w, "CMD-SALVAR");
    for (int i = 0; i < 100 && f.isOpen(); ++i) QTest::qWait(50);
  });
  pulsar(ventas, "AMCBFAC");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(capturaFactura.hecho());
  esperarImpresion("grupo_remisiones_recorrido_5_factura_impresa");
  guardar(ventas, "grupo_remisiones_recorrido_6_ventas");
  // The consolidation shows the notes' summed quantity with its sign; the
  // invoice takes its magnitude.
  EXPECT_EQ(consolidado, std::vector<std::string>{"AS-002 -4"});
  EXPECT_EQ(factura, std::vector<std::string>{"AS-002 4"});

  std::string dichos;
  for (const auto& m : backend.mensajes) dichos += "[" + m + "] ";
  // The demo's note invoiced whole; the new one returned, its ream in the entry.
  EXPECT_EQ(
      primerValor("SELECT CONCAT(c.cab_estado, '|', d.det_cantidad_leg, '|', d.det_com_leg) FROM " +
                  cab + " c JOIN " + det + " d ON d.cab_id = c.cab_id WHERE c.cab_id = 9003"),
      "Factura|4.0000|FV")
      << dichos;
  EXPECT_EQ(primerValor("SELECT CONCAT(cab_estado, '|', cab_leg_tip) FROM " + cab +
                        " WHERE cab_id = " + nueva),
            "Retorno|EA")
      << dichos;
  EXPECT_EQ(
      primerValor("SELECT CONCAT(d.det_cod, '|', d.det_cantidad) FROM " + det + " d JOIN " + cab +
                  " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EA' AND c.cab_leg_tip = 'RM' AND "
                  "c.cab_leg_num = '" +
                  numeroNueva + "'"),
      "PA-001|1.0000")
      << dichos;
  ven->close();
  menu->close();
}

}  // namespace
