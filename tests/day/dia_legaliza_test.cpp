// The day of a clerk whose goods came back from a customer: from Ventas, a
// delivery note of two reams for the demo customer; from the browser's return
// command, one ream back into the warehouse under the store entry. The note
// turns 'Retorno' pointing at the entry, which holds the returned ream.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaLegalizaTest : public DiaTest {};

TEST_F(DiaLegalizaTest, UnusedGoodsOfADeliveryNoteComeBack) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);

  std::string ano = "<ninguno>";
  h.script("FRMENTREGA", [](Form& f) { hl::click(f, "CMD-SALVAR"); });
  h.script("FRMREMISION", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    remisionDeDosResmas(f, "R-0002");
    ASSERT_EQ(mensajes(antes), "");
    ano = valor("SELECT YEAR(tmp_fecha) FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    h.answers.push_back(mb::kNo);  // no printout of the note
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMRETORNAREM", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    hl::chooseIndex(f, "CboCom", 0);
    ASSERT_GE(f.combo("Cbonum").listCount(), 1) << mensajes(antes);
    hl::chooseIndex(f, "Cbonum", f.combo("Cbonum").listCount() - 1);
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 5, "1"));
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    hl::chooseIndex(f, "CboComRet", 0);
    h.answers.push_back(mb::kNo);  // no printout of the entry
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_NE(ano, "<ninguno>") << mensajes();
  hl::click(*ven, "CMD-LEGREM");
  ASSERT_EQ(h.count("FRMRETORNAREM"), 1) << mensajes();
  ven->close();

  const std::string nota =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE cab_tip = 'RM' AND cab_nit = ?",
            {kCliente});
  EXPECT_EQ(valor("SELECT CONCAT(cab_estado, '|', cab_leg_tip) FROM movinv_cab_" + ano +
                      " WHERE cab_id = ?",
                  {nota}),
            "Retorno|EA");
  EXPECT_EQ(valor("SELECT CONCAT(d.det_cod, '|', d.det_cantidad) FROM movinv_det_" + ano +
                      " d JOIN movinv_cab_" + ano +
                      " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EA' AND c.cab_leg_num = "
                      "(SELECT cab_num FROM movinv_cab_" +
                      ano + " WHERE cab_id = ?)",
                  {nota}),
            "PA-001|1.0000");
}

}  // namespace
}  // namespace teskal::dia
