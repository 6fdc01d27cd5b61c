// The day of a clerk who takes goods back from a customer: from Ventas,
// "Devoluciones de Clientes", a new credit note for DISTRIBUIDORA EL
// PORVENIR on its electronic invoice; the invoice's lines come with what its
// earlier note did not return, the PA-001 left is marked
// returned, and the preview and the totals follow. Leaving the capture
// stores nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaDevolucionVentaTest : public DiaTest {};

TEST_F(DiaDevolucionVentaTest, ACreditNoteOnTheDemoInvoice) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string notas = valor("SELECT COUNT(*) FROM movinv_cab_" + anio());
  bool visto = false;
  h.script("FRMDEVVEN", [&](Form& f) {
    visto = true;
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.caption(), "Nota Débito/Crédito");
    elegir(f, "CboCom", "NC ");
    EXPECT_EQ(f.combo("CboMotivo").listCount(), 5);
    entrar(f, "TxtIDCliente", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    elegir(f, "CboFac", "990000000");
    ASSERT_EQ(mensajes(antes), "");
    // PA-001 sold twice, returned once by the demo's note; AS-001 whole.
    const Grid& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 1) + " " + g.value(1, 5).toString(3) + " " +
                  g.value(1, 11).toString(2) + " " + g.textMatrix(1, 25),
              "PA-001 1.000 23900.00 417505");
    EXPECT_EQ(g.textMatrix(2, 1) + " " + g.value(2, 5).toString(3), "AS-001 1.000");
    EXPECT_EQ(f.text("TxtSuc").text(), "BOGOT");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    EXPECT_EQ(mensajes(antes), "");
    const Grid& v = f.grid("VsFlexContab");
    ASSERT_GT(v.rows(), 1);
    EXPECT_EQ(v.textMatrix(1, 0) + " " + v.textMatrix(1, 1) + " " + v.value(1, 5).toString(2),
              "417505 ST 23900.00");
    EXPECT_EQ(f.text("TXTSUBTOT").value().toString(2), "23900.00");
    EXPECT_EQ(f.text("TXTTOTIVA").value().toString(2), "4541.00");
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "28441.00");
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "NACIONALES");
    hl::menu(f, "MNU-SALIR");
    EXPECT_FALSE(f.isOpen());
  });
  hl::menu(*menu, "MNU-MOVFAC");
  auto ven = abierto("FRMVEN");
  ASSERT_TRUE(ven);
  hl::click(*ven, "AMCBDEV");
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(h.pendingScripts(), 0);
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + anio()), notas);
}

}  // namespace
}  // namespace teskal::dia
