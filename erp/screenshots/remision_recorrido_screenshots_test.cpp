// A delivery note as a clerk makes it on the real windows of the demo
// company: from the main menu's sales button to the sales browser, its
// delivery-note class and New; in the capture the customer, the first-aid
// kit chosen in the kit window and brought in as its two lot lines, the
// delivery data, and Ctrl+X in the comment box: the note's Salir, which
// closes it at once. Each step is drawn offscreen under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;

// The message boxes the walk meets, noted and answered unseen: it expects none.
class Respuestas : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    return forms::mb::buttons(style) == forms::mb::kYesNo ? forms::mb::kYes : forms::mb::kOk;
  }
};

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::escribir;
using teskal::testing::formaAbierta;
using teskal::testing::pulsar;

class RemisionRecorrido : public teskal::testing::SesionDemo {};

TEST_F(RemisionRecorrido, FromTheMainMenuANoteWithAKitAndItsDeliveryData) {
  qt::application();
  Respuestas backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));

  // "Mantenimiento de comprobantes de ventas" (the browser opens once the
  // button's animation has played), then the delivery notes.
  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  EXPECT_EQ(ven->library(), "SALESDESK");
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));
  pulsar(ventas, "AMCBREM");
  guardar(ventas, "remision_recorrido_1_ventas");

  // The kit window lists the kits filled of that product; a double click takes one.
  AlAbrirseYCerrar kit("FRMKITSEL", [&](qt::FormWindow* w) {
    auto* tabla = qobject_cast<QTableView*>(w->widgetOf("TABKIT0"));
    ASSERT_NE(tabla, nullptr);
    ASSERT_EQ(w->form().grid("TABKIT0").rows(), 2);
    EXPECT_EQ(w->form().grid("TABKIT0").textMatrix(1, 1), "K-001");
    guardar(w, "remision_recorrido_3_kit");
    const QRect celda = tabla->visualRect(tabla->model()->index(0, 1));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
  });
  AlAbrirseYCerrar entrega("FRMENTREGA", [&](qt::FormWindow* w) {
    escribir(w, "TxtEntNom", "JULIÁN MORA", false);
    escribir(w, "TxtEntDir", "CARRERA 68 No. 13-40 BODEGA 3", false);
    guardar(w, "remision_recorrido_5_entrega");
    pulsar(w, "CMD-SALVAR");
  });
  struct Linea {
    std::string codigo;
    long long cantidad;
    bool operator==(const Linea&) const = default;
  };
  std::vector<Linea> lineas;
  long long lotes = -1;
  AlAbrirseYCerrar remision("FRMREMISION", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    // The delivery-note type: the first of the list, from the keyboard.
    auto* tipos = qobject_cast<QComboBox*>(w->widgetOf("CboCom"));
    ASSERT_NE(tipos, nullptr);
    forms::headless::focus(f, "CboCom");
    QTest::keyClick(tipos, Qt::Key_Down);
    ASSERT_EQ(f.combo("CboCom").text().rfind("RM", 0), 0u) << f.combo("CboCom").text();
    if (f.text("TxtNum").enabled()) escribir(w, "TxtNum", "R-0001");
    escribir(w, "TxtIDCliente", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    EXPECT_EQ(f.text("txtSuc").text(), "NORTE") << "the customer's zone";
    escribir(w, "TxtConcepto", "Dotación de botiquines", false);
    guardar(w, "remision_recorrido_2_cabecera");

    // The first-aid kit: its two components come in as lines, lots and all.
    escribir(w, "TxtCod", "LS-010");
    EXPECT_TRUE(kit.hecho());
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      lineas.push_back({g.textMatrix(r, 1), g.value(r, 5).toInt64()});
    data::Recordset rs(root_,
                       "SELECT COUNT(*) FROM tmp_detalle_lot l JOIN tmp_detalle_inv d ON "
                       "d.tmp_id_det = l.tmp_id_det JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id "
                       "WHERE c.tmp_modulo = 'rem'");
    lotes = rs.field(std::size_t{0}).int64();
    guardar(w, "remision_recorrido_4_lineas");

    pulsar(w, "CMDENTA");
    EXPECT_TRUE(entrega.hecho());

    // Ctrl+X in the comment box is Salir, as the menu gives it: the note
    // closes at once, its lines unsaved.
    QWidget* concepto = w->widgetOf("TxtConcepto");
    ASSERT_NE(concepto, nullptr);
    QTest::mouseClick(concepto, Qt::LeftButton);
    QTest::qWait(50);
    QTest::keyClick(concepto, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !formaAbierta("FRMREMISION"); }, 2000));
  });
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(remision.hecho());
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  EXPECT_EQ(lineas, (std::vector<Linea>{{"LS-001", 2}, {"LS-002", 1}}));
  EXPECT_EQ(lotes, 2) << "each component with the lot the kit holds";
  EXPECT_EQ(lkEntregarA().direccion.trimmed(), "CARRERA 68 No. 13-40 BODEGA 3");
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "JULIÁN MORA");
  data::Recordset rs(root_, "SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
  EXPECT_EQ(rs.field(std::size_t{0}).int64(), 0) << "the capture went with the form";
  ven->close();
  menu->close();
}

}  // namespace
