// The cash receipt form opened as the browser calls it, driven headless on
// the small treasury company: opening, payments and detail lines in step
// with their work rows and the totals, each grid's own selection, bank data
// from the line's own account, and the Edit menu.
#include "treasury/frmrdc.h"

#include <gtest/gtest.h>

#include "treasury/frmrdc_fixture.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {
namespace {

class FrmRdcTest : public ReciboTest {};

TEST_F(FrmRdcTest, OpensOnTheBrowsersDateWithItsListsAndInterestAccounts) {
  auto f = abrir("N", 0, 0);  // a whole month listed: day 1, editable
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->text("TXTDIA").text(), "1");
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_EQ(rdc(f).fecha(), anio_ * 10000 + mes_ * 100 + 1);
  EXPECT_EQ(f->grid("TABMOV").cols(), 16);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(0, 5), "Proy.");
  EXPECT_EQ(f->grid("TABPAGO").cols(), 7);
  // Cash and the receiving bank only; the bank without collection is left out.
  const auto& cta = f->combo("CboCta");
  ASSERT_EQ(cta.listCount(), 2);
  EXPECT_EQ(cta.list(0).size(), 82u);
  EXPECT_EQ(cta.list(0).substr(60, 7), "|110505");
  EXPECT_EQ(rdc::cuentaDeItem(cta.list(1)), "111005");
  const auto& medios = f->combo("CboFPago");
  ASSERT_GT(medios.listCount(), 10);
  EXPECT_EQ(medios.list(6).substr(20), "|00000000007");
  EXPECT_EQ(rdc(f).cuentaInteres(), "421005") << "the major account is not taken";
  EXPECT_EQ(rdc(f).cuentaMora(), "421010");
  EXPECT_EQ(rdc(f).cuentaDiferido(), "270505");
  EXPECT_EQ(f->label("txtctaint").caption(), "270505");
  EXPECT_EQ(f->text("TxtCCodSuc").text(), "01");
  EXPECT_TRUE(f->text("TxtNum").text().empty());
  EXPECT_FALSE(f->text("TxtNum").enabled()) << "RA numbers itself";
  hl::closeBox(*f);

  f = abrir("N", 0, 15);
  EXPECT_EQ(f->text("TXTDIA").text(), "15");
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  hl::closeBox(*f);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmRdcTest, PaymentsAreAddedChangedAndRemovedWithTheirWorkRowsAndTotals) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100000", "VENTA");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  pago(*f, "Caja general", "Efectivo", "60000");
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(60000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(40000));
  pago(*f, "Banco de la Sabana", "Cheque", "40000", "4455");
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(0));
  const auto& g = f->grid("TABPAGO");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(rdc::montoDe(g.textMatrix(2, 2)), Decimal(40000));
  const long long id2 = g.value(2, 5).toInt64();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_tip_reg = "
                   "'pag' AND tmp_cta = '111005' AND tmp_nit = 20 AND tmp_debito = 40000 AND "
                   "tmp_credito = 0 AND tmp_bco_tipo = 'Chequ' AND tmp_bco_num = '4455' AND "
                   "tmp_suc = '01' AND tmp_bco_fec = ?",
                   {id2, dia(10)}),
            1);

  // Changed: its amount out while open, the new one in after.
  hl::clickCell(*f, "TABPAGO", 2, 2);
  hl::dblClickCell(*f, "TABPAGO", 2, 2);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(60000));
  hl::dblClickCell(*f, "TABPAGO", 2, 2);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(60000)) << "a second double click is ignored";
  EXPECT_FALSE(f->button("CmdCajAdd").enabled());
  hl::type(*f, "TxtPValor", "30000");
  hl::click(*f, "CmdCajMod");
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(90000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(10000));
  EXPECT_TRUE(f->button("CmdCajAdd").enabled());
  EXPECT_EQ(trabajo("tmp_id_det = " + std::to_string(id2) + " AND tmp_debito = 30000"), 1);

  // A zero payment is accepted and changes nothing.
  pago(*f, "Caja general", "Efectivo", "0");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(90000));

  // Removed: no row picked, then the picked one.
  h.messages.clear();
  hl::click(*f, "CmdCajRet");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la lista de pagos");
  hl::clickCell(*f, "TABPAGO", 1, 0);
  hl::click(*f, "CmdCajRet");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(30000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(70000));
  EXPECT_EQ(trabajo("tmp_tip_reg = 'pag'"), 2);
  EXPECT_EQ(contar("SELECT IFNULL(SUM(tmp_debito), 0) FROM tmp_detalle WHERE tmp_tip_reg = 'pag'"),
            30000);
}

TEST_F(FrmRdcTest, APaymentNeedsThePayerAnAccountAndAMeans) {
  auto f = abrir();
  const struct {
    const char *pagador, *cuenta, *medio, *foco;
  } casos[] = {{"0", "Caja general", "Efectivo", "TxtRecDe"},
               {"800100200", nullptr, "Efectivo", "CboCta"},
               {"800100200", "Caja general", nullptr, "CboFPago"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.foco);
    h.messages.clear();
    f->text("TxtRecDe").setText(k.pagador);
    f->combo("CboCta").setListIndex(-1);
    f->combo("CboFPago").setListIndex(-1);
    if (k.cuenta) elegir(*f, "CboCta", k.cuenta);
    if (k.medio) elegir(*f, "CboFPago", k.medio);
    hl::click(*f, "CmdCajAdd");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros Pago");
    EXPECT_EQ(f->focused(), &f->control(k.foco));
  }
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(rdc(f).temporal(), 0);
}

TEST_F(FrmRdcTest, DetailLinesAreCheckedInOrderAndStoredWithOneHeader) {
  auto f = abrir();
  elegir(*f, "CboCom", "RC");  // numbered by hand
  EXPECT_TRUE(f->text("TxtNum").enabled());
  hl::type(*f, "TxtRecDe", "800100200");
  struct Caso {
    const char *numero, *cuenta, *tercero, *foco;
  };
  for (const Caso& k : {Caso{"", "413505", "", "TxtNum"}, Caso{"77", "", "", "TxtCta"},
                        Caso{"77", "130505", "0", "TxtTer"}}) {
    SCOPED_TRACE(k.foco);
    h.messages.clear();
    f->text("TxtNum").setText(k.numero);
    hl::type(*f, "TxtCta", k.cuenta);
    hl::press(*f, vk::kReturn);
    if (f->text("TxtTer").enabled()) f->text("TxtTer").setText(k.tercero);
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros Tesorería");
    EXPECT_EQ(f->focused(), &f->control(k.foco));
  }
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);

  f->text("TxtTer").setText({});  // a zero third party is not let go by its check
  h.messages.clear();
  linea(*f, "130505", "-15000", "NOTA", "");  // Enter in the empty document: ANTICIPO
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  linea(*f, "413505", "50000", "VENTA");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'rdc' AND tmp_comp = 'RC' "
                   "AND tmp_numero = '77' AND tmp_nit = 800100200"),
            1);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_tip_reg = 'det' AND "
                   "tmp_cta = '130505' AND tmp_nit = 800100200 AND tmp_debito = -15000 AND "
                   "tmp_credito = 0 AND tmp_si_ldoc = 1 AND tmp_doc_tipdoc = 'ANTIC' AND "
                   "tmp_doc_num = 'PO' AND tmp_doc_fec = ?",
                   {dia(10)}),
            1);
  EXPECT_EQ(trabajo("tmp_cta = '413505' AND tmp_credito = 50000 AND tmp_nit = 0"), 1);
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 2), "       800,100,200");
  EXPECT_EQ(g.textMatrix(1, 9), "           -15,000.00");
  EXPECT_EQ(g.textMatrix(2, 2), "") << "the account asks for no third party";
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(35000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(35000));
  EXPECT_TRUE(f->text("TxtCta").text().empty());
  EXPECT_FALSE(f->text("TxtTer").enabled());
}

TEST_F(FrmRdcTest, EachGridKeepsItsOwnSelectionAndLinesAreChangedAndRemoved) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  linea(*f, "413505", "200", "dos");
  pago(*f, "Caja general", "Efectivo", "100");
  pago(*f, "Caja general", "Efectivo", "200");
  auto& g = f->grid("TABMOV");

  // Payment row 2 picked: the detail removal has no line picked.
  hl::clickCell(*f, "TABPAGO", 2, 0);
  h.messages.clear();
  hl::click(*f, "CMDRET");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la cuadrícula");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det'"), 2);

  // Picked, then a field entered: the selection is gone.
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::focus(*f, "TxtConc");
  hl::click(*f, "CMDRET");
  EXPECT_EQ(g.rows(), 3);

  // Changed.
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(100));
  EXPECT_EQ(f->text("TxtCta").text(), "413505");
  EXPECT_FALSE(f->button("CMDADD").enabled());
  hl::type(*f, "TxtValor", "250");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(350));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(50));
  EXPECT_EQ(trabajo("tmp_credito = 250 AND tmp_comenta = 'dos'"), 1);
  EXPECT_TRUE(f->button("CMDADD").enabled());

  // Removed.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(250));
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(250));
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det'"), 1);
  // The last line stays.
  hl::clickCell(*f, "TABMOV", 1, 0);
  h.messages.clear();
  hl::click(*f, "CMDRET");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida eliminación de registros");
  EXPECT_EQ(g.rows(), 2);
}

TEST_F(FrmRdcTest, BankDataComeFromTheLinesOwnAccount) {
  auto f = abrir();
  cabecera(*f);
  pago(*f, "Banco de la Sabana", "Cheque", "500", "99");
  linea(*f, "413505", "300", "ingreso");
  linea(*f, "111005", "200", "consignado");
  EXPECT_EQ(trabajo("tmp_cta = '413505' AND tmp_si_lbco = 0 AND tmp_bco_tipo = ''"), 1)
      << "the last payment's means do not reach an income line";
  EXPECT_EQ(trabajo("tmp_cta = '111005' AND tmp_tip_reg = 'det' AND tmp_si_lbco = 1 AND "
                    "tmp_bco_tipo = 'RA' AND tmp_bco_num = ''"),
            1);
  EXPECT_EQ(f->grid("TABMOV").value(1, 14), Decimal(0));
  EXPECT_EQ(f->grid("TABMOV").value(2, 14), Decimal(1));
}

TEST_F(FrmRdcTest, TheEditMenuSearchesAndCopiesIntoTheFieldLastEntered) {
  auto f = abrir();
  cabecera(*f);
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<Eleccion>("SEEKFORM", true); });
  h.script("SEEKFORM", [](Form&) {
    seekformSalida().codigo = "413505";
    seekformSalida().nombre = "Ventas";
  });
  hl::focus(*f, "TxtCta");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "CTA");
  EXPECT_EQ(seekformEntrada().ano.value(), static_cast<unsigned>(anio_));
  EXPECT_EQ(f->text("TxtCta").text(), "413505");
  EXPECT_EQ(f->label("LblNomCta").caption(), "Ventas");
  // F7 in the value field: nothing.
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(h.count("SEEKFORM"), 1);

  hl::type(*f, "TxtValor", "1200");
  hl::type(*f, "TxtConc", "PRIMERA");
  hl::click(*f, "CMDADD");
  hl::focus(*f, "TxtCta");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtCta").text(), "413505");
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1200));
  hl::focus(*f, "TxtConc");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtConc").text(), "PRIMERA");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtConc").text(), "PAGO FACTURAS");
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1200)) << "Ctrl+Z in the value: nothing";
}

TEST_F(FrmRdcTest, AYearWithoutTablesIsToldAndTheFormStaysOpen) {
  linkageFrmmovtes().modo = "N";
  linkageFrmmovtes().fecha = 19900310;
  auto r = h.open("FRMRDC", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  elegir(f, "CboCom", "RC");
  hl::type(f, "TxtNum", "5");
  hl::type(f, "TxtRecDe", "800100200");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Año Sin Tablas de Movimiento");
  EXPECT_TRUE(f.isOpen());
  EXPECT_EQ(f.focused(), &f.control("TxtNum"));
}

TEST_F(FrmRdcTest, ClosingDeletesTheCapturesWorkRows) {
  auto f = abrir();
  hl::closeBox(*f);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  pago(*f, "Caja general", "Efectivo", "100");
  EXPECT_EQ(trabajo(), 2);
  h.answers.push_back(forms::mb::kYes);
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// As the invoice does: lines are not thrown away without asking.
TEST_F(FrmRdcTest, LeavingWithLinesAsksFirst) {
  const char* pregunta = "El recibo tiene registros sin grabar. ¿Desea salir y descartarlos?";
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  for (bool cajaDeCierre : {false, true}) {
    const auto antes = h.messages.size();
    h.answers.push_back(forms::mb::kNo);
    if (cajaDeCierre)
      hl::closeBox(*f);
    else
      hl::menu(*f, "MNU-SALIR");
    ASSERT_EQ(h.messages.size(), antes + 1) << cajaDeCierre;
    EXPECT_EQ(h.messages.back().text, pregunta);
    EXPECT_EQ(h.messages.back().style, forms::mb::kYesNo | forms::mb::kQuestion);
    EXPECT_TRUE(f->isOpen()) << "No keeps the receipt and its lines";
    EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  }
  // Closed by code (the save, a lost connection) nothing is asked.
  const auto antes = h.messages.size();
  f->close();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(trabajo(), 0);
}

}  // namespace
}  // namespace teskal::treasury
