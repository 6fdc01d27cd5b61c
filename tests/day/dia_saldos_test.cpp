// The open documents of a demo customer picked from the captures, as a person
// does on the demo company: a cash receipt marks two invoices in the
// several-documents finder and is saved, then a voucher's finder lists what
// is left and takes the part-paid invoice into its line.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kPorvenirSaldos = 900321457;

// The rows of a finder's grid with a type: type and number, then the
// balance's column. (The demo's receipts without a document may add a row
// without one, depending on the day.)
std::vector<std::string> documentos(const Form& f, int colSaldo) {
  const Grid& g = f.grid("TABDOC");
  std::vector<std::string> r;
  for (int i = 1; i < g.rows(); ++i)
    if (!g.textMatrix(i, 0).empty())
      r.push_back(g.textMatrix(i, 0) + " " + g.textMatrix(i, 1) + " " + g.textMatrix(i, colSaldo));
  return r;
}

int filaDe(const Form& f, const std::string& numero) {
  const Grid& g = f.grid("TABDOC");
  for (int i = 1; i < g.rows(); ++i)
    if (g.textMatrix(i, 1) == numero) return i;
  ADD_FAILURE() << numero << " no está en la lista";
  return 0;
}

// A suite of its own: the demo company is written once per database.
class DiaSaldosTest : public DiaTest {};

TEST_F(DiaSaldosTest, TheCustomersOpenDocumentsArePickedFromAReceiptAndAVoucher) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  // The receipt: F7 on the control document, two invoices marked, Ctrl+X.
  h.script("BALANCEPICK", [](Form& b) {
    EXPECT_EQ(documentos(b, 8),
              (std::vector<std::string>{"ANTIC ANTICIPO ", "FV 1201 1500000", "FV 1202 500000",
                                        "FV 1203 2340500", "FV 990000000 72233"}));
    for (const char* n : {"1201", "1203"}) {
      hl::clickCell(b, "TABDOC", filaDe(b, n), 0);
      hl::keyUp(b, vk::kReturn);
    }
    EXPECT_EQ(b.text("TxtTotal").text(), "3840500.00");
    hl::type(b, "TxtComenta", "PAGO FACTURAS 1201 Y 1203");
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', shift::kCtrl);
  });
  h.script("FRMRDC", [this](Form& f) {
    elegir(f, "CboCom", "RC ");
    hl::type(f, "TxtRecDe", std::to_string(kPorvenirSaldos));
    hl::type(f, "TxtConcepto", "PAGO FACTURAS");
    entrar(f, "TxtCta", "130505");
    hl::focus(f, "TxtTer");  // takes the payer
    hl::focus(f, "TxtDocCtr");
    hl::menu(f, "MnuBuscar");
    ASSERT_EQ(mensajes(), "");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3) << "a line for each invoice marked";
    cobrarEnCajaYGrabar(f, "3840500");
  });
  auto tes = escritorioEn(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBRDC");
  ASSERT_TRUE(tes);
  hl::click(*tes, "CMD-NUEVO");
  tes->close();
  const std::string y = anio();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', o.ldoc_tipdoc, o.ldoc_num, d.lmov_credito, "
                  "d.lmov_concepto) FROM movctb_cab_" +
                  y + " c JOIN movctb_det_" + y + " d ON d.mov_id = c.id JOIN movctb_doc_" + y +
                  " o ON o.lmov_id = d.lmov_id WHERE c.mov_tipo = 'RC' AND "
                  "c.crea_usuario = 'admin' AND d.lmov_cta = '130505' ORDER BY o.ldoc_num"),
            (std::vector<std::string>{"FV|1201|1500000.00|PAGO FACTURAS 1201 Y 1203",
                                      "FV|1203|2340500.00|PAGO FACTURAS 1201 Y 1203"}));

  // The voucher: F7 on the document number; the paid invoices are gone, the
  // part-paid one goes into the line on the side that settles it.
  h.script("BALANCEPICK", [](Form& b) {
    EXPECT_EQ(documentos(b, 7), (std::vector<std::string>{"ANTIC ANTICIPO ", "FV 1202 500000",
                                                          "FV 990000000 72233"}));
    hl::clickCell(b, "TABDOC", filaDe(b, "1202"), 0);
    hl::keyUp(b, vk::kReturn);
  });
  h.script("FRMMOVCAP", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "CG ");
    entrar(f, "TxtCta", "130505");
    hl::type(f, "TxtTer", std::to_string(kPorvenirSaldos));
    hl::focus(f, "TxtDCNum");
    hl::menu(f, "MnuBuscar");
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_TRUE(f.option("OptCre").value());
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(500000));
    EXPECT_EQ(f.text("TxtDCCom").text(), "FV");
    EXPECT_EQ(f.text("TxtDCNum").text(), "1202");
  });
  auto lista = escritorioEn(*menu, "MNU-MOVCTB", "FRMMOVCTB", "CMD-NUEVO");
  ASSERT_TRUE(lista);
  lista->close();
  EXPECT_EQ(h.count("BALANCEPICK"), 2);
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
