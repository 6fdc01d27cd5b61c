// The day of a clerk who takes goods back from a customer: from Ventas,
// "Devoluciones de Clientes", a new credit note for DISTRIBUIDORA EL
// PORVENIR on its electronic invoice; the invoice's lines come with what its
// earlier note did not return, the PA-001 left is marked
// returned, and the preview and the totals follow. Leaving the capture
// stores nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    h.answers.push_back(mb::kYes);  // the note's lines are discarded
    hl::menu(f, "MNU-SALIR");
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(h.pendingScripts(), 0);
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + anio()), notas);
}

// The same return saved: the note numbered by its type, the product back in
// stock, its voucher (receivable, sale, VAT, stock and cost) balanced with
// the receivable credited; the demo's note type is electronic, so the note
// has its electronic record (its journey to the authority is
// dia_nota_credito_fe_test's); the browser goes on once the form closes.
TEST_F(DiaDevolucionVentaTest, TheCreditNoteIsSavedWithItsVoucher) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string antes = valor("SELECT IFNULL(MAX(cab_id), 0) FROM movinv_cab_" + y);
  const std::string prox =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'");
  bool visto = false;
  h.script("FRMDEVVEN", [&](Form& f) {
    visto = true;
    devolucionDeUnaUnidad(f);
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBDEV");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  ven->close();
  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'NC' AND cab_id > ?",
            {std::stoll(antes)});
  ASSERT_NE(cab, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_num, cab_ctrl_num) FROM movinv_cab_" + y +
                      " WHERE cab_id = ?",
                  {cab}),
            prox + "|990000000");
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', det_cod, det_cantidad) FROM movinv_det_" + y +
                      " WHERE cab_id = ?",
                  {cab}),
            (std::vector<std::string>{"PA-001 1.0000"}));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', COUNT(*), SUM(d.lmov_debito) = SUM(d.lmov_credito), "
                  "SUM(d.lmov_tiplin = 'CXC' AND d.lmov_credito = 28441)) FROM movctb_det_" +
                      y + " d JOIN movctb_cab_" + y +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'dvc' AND c.mov_origen_id = ?",
                  {cab}),
            "5|1|1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_fe WHERE empresa = 1 AND cab_id = ? AND "
                  "cab_ano = ?",
                  {cab, std::stoi(y)}),
            "1");
}

}  // namespace
}  // namespace teskal::dia
