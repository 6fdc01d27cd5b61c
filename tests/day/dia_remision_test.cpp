// The day of a clerk who sends goods ahead of the invoice: from Ventas, a
// delivery note for the demo customer with a ream line and its delivery
// data; the note's totals follow its line, and leaving the capture leaves
// no work rows behind.
#include <gtest/gtest.h>

#include <string>

#include "common/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaRemisionTest : public DiaTest {};

TEST_F(DiaRemisionTest, ADeliveryNoteWithALineAndItsDeliveryData) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);

  h.script("FRMENTREGA", [](Form& f) {
    hl::type(f, "TxtEntDir", "CARRERA 68 No. 13-40 BODEGA 3");
    hl::type(f, "TxtEntNom", "JULIÁN MORA");
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMREMISION", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    const auto& cbo = f.combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind("RM", 0) == 0) hl::chooseIndex(f, "CboCom", i);
    if (f.text("TxtNum").enabled()) entrar(f, "TxtNum", "R-0001");
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    if (f.text("txtSuc").text().empty()) entrar(f, "txtSuc", "NORTE");
    entrar(f, "TxtCod", "PA-001");
    if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
    entrar(f, "TxtCantidad", "2");
    hl::click(f, "CMDADD");
    ASSERT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_FALSE(f.text("TxtTOTAL").value().isZero());
    EXPECT_EQ(valor("SELECT tmp_suc FROM tmp_cabeza WHERE tmp_modulo = 'rem'"), "BOGOT");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = "
                    "d.tmp_id WHERE c.tmp_modulo = 'rem'"),
              "1");
    hl::click(f, "CMDENTA");
    EXPECT_EQ(lkEntregarA().direccion.trimmed(), "CARRERA 68 No. 13-40 BODEGA 3");
    hl::menu(f, "MNU-SALIR");
    EXPECT_FALSE(f.isOpen());
  });
  hl::menu(*menu, "MNU-MOVFAC");
  auto ven = abierto("FRMVEN");
  ASSERT_TRUE(ven);
  hl::click(*ven, "AMCBREM");
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMREMISION"), 1) << mensajes();
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'rem'"), "0");
}

}  // namespace
}  // namespace teskal::dia
