// The day of a salesperson who quotes before selling: from Ventas, a
// quotation for the demo customer with two lines and its terms, saved with
// the type's own number and printed; then the same quotation opened again
// from the browser, a line taken out and another added, and saved in place.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/grid.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaCotizacionTest : public DiaTest {
 protected:
  // The browser's row of a header id, after listing the quotations again.
  int filaDe(Form& ven, const std::string& id) {
    hl::click(ven, "AMCBCOT");
    const auto& g = ven.grid("tabven");
    for (int r = 1; r < g.rows(); ++r)
      if (std::to_string(g.value(r, 10).toInt64()) == id) return r;
    return 0;
  }
  static void linea(Form& f, const char* codigo, const char* cantidad) {
    entrar(f, "TxtCod", codigo);
    entrar(f, "TxtCantidad", cantidad);
    hl::click(f, "CMDADD");
  }
};

TEST_F(DiaCotizacionTest, AQuotationSavedFromTheBrowserAndChangedAgain) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  crearProducto(*menu);

  h.script("FRMCOTIZA", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "CT ");
    EXPECT_FALSE(f.text("TxtNum").enabled()) << "the type numbers its quotations";
    entrar(f, "TxtIDProvee", std::to_string(kCliente));
    EXPECT_EQ(f.text("txtSuc").text(), "BOGOT");
    entrar(f, "txtSuc", "BOGOT");
    entrar(f, "txtVen", "80234561");
    // The project is asked on every quotation.
    entrar(f, "txtProy", "P001");
    EXPECT_EQ(f.label("LblNomProy").caption(), "APERTURA SEDE NORTE");
    entrar(f, "TxtConcepto", "DOTACIÓN SEDE NORTE");
    linea(f, "PA-001", "10");
    linea(f, "SV-001", "1");
    ASSERT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    const auto& t = f.grid("VSFlexTotal");
    EXPECT_EQ(t.textMatrix(t.rows() - 1, 0), "TOTAL DOCUMENTO");
    EXPECT_FALSE(t.value(t.rows() - 1, 5).isZero());
    ASSERT_TRUE(hl::editCell(f, "VSFlexCcm", 10, 1, "30 DÍAS"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBCOT");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMCOTIZA"), 1) << mensajes();
  const std::string cab =
      valor("SELECT cab_id FROM movinv_cab_" + anio() + " WHERE empresa = 1 AND cab_tip = 'CT'");
  ASSERT_NE(cab, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_det_" + anio() + " WHERE cab_id = ?", {cab}), "2");
  EXPECT_EQ(valor("SELECT ccm_validez FROM movinv_ccm_" + anio() + " WHERE cab_id = ?", {cab}),
            "30 DÍAS");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'cot'"), "0");

  // Opened again: the service goes, a second ream line comes.
  h.script("FRMCOTIZA", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    EXPECT_FALSE(f.combo("CboCom").enabled());
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes(antes);
    EXPECT_EQ(f.grid("VSFlexCcm").textMatrix(10, 1), "30 DÍAS");
    hl::clickCell(f, "TABMOV", 2, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    // The stored project is the capture's; the box asks for it again.
    EXPECT_EQ(f.text("txtProy").text(), "");
    entrar(f, "txtProy", "P001");
    linea(f, "PA-001", "5");
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes + 1), "");
    EXPECT_FALSE(f.isOpen());
  });
  const int fila = filaDe(*ven, cab);
  ASSERT_GT(fila, 0);
  hl::dblClickCell(*ven, "tabven", fila, 1);
  ASSERT_EQ(h.count("FRMCOTIZA"), 2) << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cod, ':', ROUND(det_cantidad)) ORDER BY det_id) "
                  "FROM movinv_det_" +
                      anio() + " WHERE cab_id = ?",
                  {cab}),
            "PA-001:10,PA-001:5");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + anio() + " WHERE cab_tip = 'CT'"), "1");
  ven->close();
}

}  // namespace
}  // namespace teskal::dia
