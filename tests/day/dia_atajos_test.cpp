// The keys a form's menu gives its items, pressed in a box with the focus, as
// a person works the day's forms from the menus: the item runs (the delivery
// note's copies and its exit, the browsers' exit and void), as it does with
// the focus anywhere else on the form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaAtajosTest : public DiaTest {};

// A key pressed in a box, and what its item left on the form.
struct Tecla {
  const char* caja;
  int tecla;
  std::function<void(Form&)> luego;
};

void pulsar(Form& f, const std::vector<Tecla>& teclas) {
  for (const Tecla& t : teclas) {
    SCOPED_TRACE(f.name() + " " + t.caja + " Ctrl+" + static_cast<char>(t.tecla));
    ASSERT_TRUE(f.isOpen());
    hl::focus(f, t.caja);
    hl::press(f, t.tecla, shift::kCtrl);
    t.luego(f);
  }
}

const auto cerrada = [](Form& f) { EXPECT_FALSE(f.isOpen()); };

TEST_F(DiaAtajosTest, MenuKeysRunTheirItemsFromABox) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  // The delivery note: on the customer, Ctrl+Z copies the header's customer
  // into the line and Ctrl+V the kept value (none: 0); Ctrl+X in the concept
  // leaves the note.
  bool remision = false;
  h.script("FRMREMISION", [&](Form& f) {
    remision = true;
    const auto& cbo = f.combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind("RM", 0) == 0) hl::chooseIndex(f, "CboCom", i);
    if (f.text("TxtNum").enabled()) entrar(f, "TxtNum", "R-0001");
    entrar(f, "TxtIDCliente", "900321457");
    pulsar(f, {{"TxtIDCliente", 'Z',
                [](Form& f) { EXPECT_EQ(f.text("TxtTipo").value(), Decimal(900321457)); }},
               {"TxtIDCliente", 'V',
                [](Form& f) { EXPECT_EQ(f.text("TxtTipo").value(), Decimal(0)); }},
               {"TxtConcepto", 'X', cerrada}});
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(remision) << mensajes();
  // The sales browser's Salir is Ctrl+X.
  pulsar(*ven, {{"TXTNIT", 'X', cerrada}});

  // The treasury browser voids on Ctrl+A: with no voucher chosen it says so.
  auto tes = escritorioEn(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBRDC");
  ASSERT_TRUE(tes);
  h.messages.clear();
  pulsar(*tes, {{"TXTNIT", 'A',
                 [this](Form&) { EXPECT_EQ(mensajes(), "[Debe Seleccionar un Comprobante] "); }},
                {"TXTNIT", 'X', cerrada}});
}

}  // namespace
}  // namespace teskal::dia
