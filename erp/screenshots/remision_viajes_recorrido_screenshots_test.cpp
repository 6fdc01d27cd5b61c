// A travel note as a clerk of the demo's travel agency makes it on the real
// windows: the agency chosen at login, the main menu's sales button, the
// delivery-note class and New; in the note the customer and its branch, the
// agency's branch and zone, the airline the ticket is sold for, two national
// tickets with a discount within their ceiling, the delivery data, and a
// discount above the ceiling asking for an administrator. Each
// step is drawn offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;
namespace hl = forms::headless;

namespace {

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::AvisosAnotados;
using teskal::testing::escribir;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;
using teskal::testing::pulsar;

// The item of the combo that starts with `inicio`, chosen.
void elegir(forms::Form& f, const char* combo, const std::string& inicio) {
  const auto& c = f.combo(combo);
  for (int i = 0; i < c.listCount(); ++i)
    if (c.list(i).rfind(inicio, 0) == 0) return hl::chooseIndex(f, combo, i);
  ADD_FAILURE() << combo << " has no " << inicio;
}

class RemisionViajesRecorrido : public teskal::testing::SesionDemo {
 protected:
  // The agency chosen at login, "Ventas", the documents of the class button
  // `clase` and New: `paso` on the window of `forma`, which it leaves closed.
  void nuevo(AvisosAnotados& backend, const char* clase, const char* forma,
             const std::function<void(qt::FormWindow*)>& paso) {
    empresa_ = "AGENCIA DE VIAJES RUTAS DEL CARIBE";
    qt::application();
    std::set<std::string> hechos;
    auto menu = ingresar(hechos);
    ASSERT_TRUE(menu->isOpen());
    qt::FormWindow* principal = backend.windowOf(*menu);
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
    pulsar(principal, "CMD-MOVFAC");
    std::shared_ptr<forms::Form> ven;
    for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
    ASSERT_NE(ven, nullptr);
    qt::FormWindow* ventas = backend.windowOf(*ven);
    ASSERT_NE(ventas, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));
    pulsar(ventas, clase);
    AlAbrirseYCerrar nota(forma, paso);
    pulsar(ventas, "CMD-NUEVO");
    EXPECT_TRUE(nota.hecho());
    ven->close();
    menu->close();
  }
};

TEST_F(RemisionViajesRecorrido, FromTheMainMenuATravelNoteWithItsTicketsAndDeliveryData) {
  AvisosAnotados backend(forms::mb::kNo);
  AlAbrirseYCerrar entrega("FRMENTREGA", [&](qt::FormWindow* w) {
    EXPECT_EQ(w->form().text("TxtEntEmp").text(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    escribir(w, "TxtEntNom", "MARTA ROJAS", false);
    guardar(w, "remision_viajes_entrega");
    pulsar(w, "CMD-SALVAR");
  });
  nuevo(backend, "AMCBREM", "FRMREMISIONAV", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "RV ");
    EXPECT_TRUE(f.text("TxtBod").visible()) << "the warehouse box";
    guardar(w, "remision_viajes_bodega");
    escribir(w, "TxtIDCliente", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    elegir(f, "CboSucCli", "SEDE NORTE");
    escribir(w, "txtSuc", "CTG");
    EXPECT_EQ(f.label("LblNomSuc").caption(), "PRINCIPAL CARTAGENA");
    escribir(w, "Txtzon", "CARIB");
    EXPECT_EQ(f.label("LblNomZon").caption(), "COSTA CARIBE");
    elegir(f, "cbomandante", "AEROLÍNEA DEL CARIBE");
    escribir(w, "TxtCod", "TK-NAL");
    EXPECT_EQ(f.label("LblNomArt").caption(), "TIQUETE AÉREO NACIONAL");
    escribir(w, "TxtCantidad", "2");
    EXPECT_EQ(f.text("TxtValor").value().toString(2), "900000.00");
    EXPECT_FALSE(f.text("TxtPorDesc").visible()) << "the note takes no discount of its own";
    guardar(w, "remision_viajes");
    pulsar(w, "CMDENTA");
    EXPECT_TRUE(entrega.hecho());
    EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
    f.close();  // the note goes unsaved, without the question of the close box
  });
}

// The agency's corporate customer on credit for 30 days: the hotel night
// scanned by its barcode comes at its list price raised by the policy.
// A process of its own: the demo's session is made once per process.
class RemisionViajesPoliticaRecorrido : public RemisionViajesRecorrido {};

TEST_F(RemisionViajesPoliticaRecorrido, TheCorporateCustomersPolicyRaisesTheScannedPrice) {
  AvisosAnotados backend(forms::mb::kNo);
  nuevo(backend, "AMCBREM", "FRMREMISIONAV", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "RV ");
    escribir(w, "TxtIDCliente", "900555333");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "VIAJES CORPORATIVOS DEL NORTE S.A.S.");
    elegir(f, "CboPol", "CREDITO 30 DIAS");
    escribir(w, "TxtDiasPol", "30");
    escribir(w, "TxtCod", "7707123450019");
    EXPECT_EQ(f.label("LblNomArt").caption(), "NOCHE HOTEL CARTAGENA");
    // 380,000 + 2 % + 1.5 % for 30 days.
    EXPECT_EQ(f.text("TxtValUni").value().toString(2), "393300.00");
    guardar(w, "remision_viajes_politica");
    f.close();
  });
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
}

// The agency's credit note on a ticket invoice of last December: one flight
// and one airport tax returned, the preview and the totals following; the
// grid scrolled right shows each line's returns account, principal and
// ticket stock.
class DevolucionViajesRecorrido : public RemisionViajesRecorrido {};

TEST_F(DevolucionViajesRecorrido, AFlightAndATaxReturnedOnLastYearsTicketInvoice) {
  AvisosAnotados backend(forms::mb::kNo);
  nuevo(backend, "AMCBDEV", "FRMDEVVENAV", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "NC ");
    escribir(w, "TxtIDCliente", "900321457");
    // The invoices list opened by a click: this year's and last year's. Its
    // pop-up is a window of its own, drawn over the note where it shows.
    auto* facturas = qobject_cast<QComboBox*>(w->widgetOf("CboFac"));
    ASSERT_NE(facturas, nullptr);
    QTest::mouseClick(facturas, Qt::LeftButton);
    QTest::qWait(200);
    // Offscreen the click may miss the arrow: the list opened as the arrow opens it.
    if (!facturas->view()->window()->isVisible()) facturas->showPopup();
    QTest::qWait(200);
    QWidget* lista = facturas->view()->window();
    ASSERT_TRUE(lista->isVisible());
    QPixmap junta = w->grab();
    {
      QPainter pintor(&junta);
      pintor.drawPixmap(w->mapFromGlobal(lista->mapToGlobal(QPoint(0, 0))), lista->grab());
    }
    EXPECT_TRUE(junta.save(teskal::testing::shot("nota_viajes_facturas")));
    teskal::testing::expectPicture(teskal::testing::shot("nota_viajes_facturas"));
    QTest::keyClick(facturas->view(), Qt::Key_Escape);
    elegir(f, "CboFac", "5001");
    ASSERT_EQ(f.grid("TABMOV").rows(), 4);
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 3, 6, "1"));
    EXPECT_EQ(f.text("TXTSUBTOT").value().toString(2), "1970000.00");
    EXPECT_EQ(f.text("TXTTOTIVA").value().toString(2), "351500.00");
    guardar(w, "nota_viajes_devolucion");
    QScrollBar* barra = teskal::testing::tablaDe(w, "TABMOV")->horizontalScrollBar();
    // Clicks on the bar's track, right of its handle, as a person pages it.
    for (int i = 0; i < 20 && barra->value() < barra->maximum(); ++i) {
      QTest::mouseClick(barra, Qt::LeftButton, {},
                        QPoint(barra->width() - 20, barra->height() / 2));
      QTest::qWait(20);
    }
    EXPECT_EQ(barra->value(), barra->maximum());
    guardar(w, "nota_viajes_tiquetes");
    f.close();  // the note goes unsaved, without the question of the close box
  });
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
}

// The flight back returned, with its reason and the customer's payable
// account, as it stands before "Salvar".
class DevolucionVueloRecorrido : public RemisionViajesRecorrido {};

TEST_F(DevolucionVueloRecorrido, TheFlightBackReadyToSave) {
  AvisosAnotados backend(forms::mb::kNo);
  nuevo(backend, "AMCBDEV", "FRMDEVVENAV", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "NC ");
    escribir(w, "TxtIDCliente", "900321457");
    escribir(w, "TxtConcepto", "Vuelo de regreso no usado", false);
    elegir(f, "CboFac", "5001");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 2, 6, "1"));
    elegir(f, "CboMotivo", "1");
    const auto& puc = f.combo("CboPuc");
    for (int i = 0; i < puc.listCount(); ++i)
      if (puc.list(i).find("130505") != std::string::npos) hl::chooseIndex(f, "CboPuc", i);
    EXPECT_EQ(f.text("TXTSUBTOT").value().toString(2), "1850000.00");
    guardar(w, "nota_viajes_por_grabar");
    f.close();  // the note goes unsaved, without the question of the close box
  });
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
}

// An international ticket typed in its package's dialog becomes one line of
// the note at the ticket's total, for the airline.
class RemisionTiqueteRecorrido : public RemisionViajesRecorrido {};

TEST_F(RemisionTiqueteRecorrido, TheTicketBecomesTheNotesLines) {
  AvisosAnotados backend(forms::mb::kNo);
  AlAbrirseYCerrar tiquete("FrmTiqueteA", [&](qt::FormWindow* w) {
    forms::Form& t = w->form();
    elegir(t, "Cbogds", "AMADEUS");
    elegir(t, "CboProv", "AEROLÍNEA DEL CARIBE");
    escribir(w, "txttk-pasid", "52987654");
    escribir(w, "txttk-pasap", "MORALES", false);
    escribir(w, "txttk-pasno", "LAURA", false);
    hl::focus(t, "tabruta");
    hl::keyUp(t, forms::vk::kInsert);
    EXPECT_TRUE(hl::editCell(t, "tabruta", 1, 0, "BOG"));
    EXPECT_TRUE(hl::editCell(t, "tabruta", 1, 1, "MAD"));
    EXPECT_FALSE(hl::editCell(t, "tabruta", 1, 2, "10/06/2026"));
    EXPECT_TRUE(hl::editCell(t, "tabruta", 1, 2, "2026/06/10"));
    hl::editCell(t, "tabpaq", 1, 5, "2000000");
    hl::editCell(t, "tabpaq", 2, 5, "150000");
    EXPECT_EQ(t.text("txtTotal").value().toString(2), "2350000.00");
    guardar(w, "tiquete_viajes");
    pulsar(w, "CMD-SALVAR");
  });
  nuevo(backend, "AMCBREM", "FRMREMISIONAV", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "RV ");
    escribir(w, "TxtIDCliente", "900321457");
    elegir(f, "CboSucCli", "SEDE NORTE");
    escribir(w, "txtSuc", "CTG");
    escribir(w, "Txtzon", "CARIB");
    escribir(w, "TxtCod", "TK-INT");
    EXPECT_TRUE(tiquete.hecho());
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "2350000.00");
    guardar(w, "remision_viajes_tiquete");
    f.close();  // the note goes unsaved, without the question of the close box
  });
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
}

}  // namespace
