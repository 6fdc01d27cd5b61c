// A day at the travel agency of the demo (company 11): the administrator
// opens the sales browser from the menu and a new invoice, which for a
// travel agency is the travel invoice; "Legalizar" takes the demo's delivery
// note (two tickets sold for the airline, two hotel nights) and "Actualizar
// Tablas" saves it: the invoice with the airline on its ticket line, the
// note invoiced, the voucher posted from the accounting preview and
// balanced, the printout handed to the report program. SQL only reads the
// results.
#include "common/records/document_records.h"
#include "platform/forms/grid.h"
#include "sales/factura/frmfactura.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaFacturaViajesGrabarTest : public DiaTest {};

TEST_F(DiaFacturaViajesGrabarTest, ALegalisedTravelInvoiceIsSavedPostedAndPrinted) {
  h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
  h.script("FRMLEMP", [](Form& f) {
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "11") hl::clickCell(f, "TABMOV", i, 1);
    hl::click(f, "CMD-MANTENER");
  });
  auto menu = std::make_shared<MNUCTB>();
  h.show(menu);
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  ASSERT_EQ(linkageEmpresa().codigo.value(), 11u);
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "RV"}, {"Cbonum", "1 "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control << mensajes();
      hl::chooseIndex(d, control, i);
    }
    hl::click(d, "CMD-SALVAR");
  });
  std::vector<std::string> progreso;
  h.script("FRMFACTURAAV", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "FV ");
    hl::click(f, "CMDLEGALIZA");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes(antes);
    // The accounting preview the line capture keeps for the legalised lines.
    auto& previa = f.grid("VsFlexContab");
    ASSERT_GT(previa.rows(), 1);
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "1804400.00") << mensajes(antes);
    EXPECT_FALSE(f.grid("VSFPago").textMatrix(1, 0).empty());
    // The customer has two branches: the invoice names one.
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "[Faltan datos para completar la grabación] ");
    EXPECT_EQ(f.focused()->name(), "CboSucCli");
    hl::chooseIndex(f, "CboSucCli", 0);
    const std::size_t luego = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(luego), "");
    EXPECT_FALSE(f.isOpen());
    progreso = static_cast<sales::FRMFACTURA&>(f).st.progreso;
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMFACTURAAV"), 1) << mensajes();

  const std::string ano = valor("SELECT YEAR(CURDATE())");
  const std::string factura =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE empresa = 11 AND cab_tip = 'FV'");
  ASSERT_NE(factura, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT cab_num FROM movinv_cab_" + ano + " WHERE cab_id = ?", {factura}),
            "5003");
  // The ticket sold for the airline keeps its principal.
  EXPECT_EQ(filas("SELECT CONCAT(det_cod, '|', det_cantidad, '|', det_mandante) FROM movinv_det_" +
                      ano + " WHERE cab_id = ? ORDER BY det_id",
                  {factura}),
            (std::vector<std::string>{"TK-NAL|-2.0000|900444111", "HT-CTG|-2.0000|0"}));
  // The note is invoiced, pointing at the invoice.
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_" + ano + " WHERE cab_id = 9721"), "Factura");
  // Posted: the receivable or cash against the income and the VAT, balanced.
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), '|', SUM(d.lmov_debito), '|', SUM(d.lmov_credito)) "
                  "FROM movctb_det_" +
                      ano + " d JOIN movctb_cab_" + ano +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND c.mov_origen_id = ?",
                  {factura}),
            "3|1804400.00|1804400.00");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 11"), "0");
  ASSERT_FALSE(progreso.empty());
  EXPECT_EQ(progreso.back(), "Imprimiendo factura");
}

}  // namespace
}  // namespace teskal::dia
