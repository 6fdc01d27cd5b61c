// The cash receipt form opened as the browser calls it, driven headless on
// the small treasury company: opening, payments and detail lines in step
// with their work rows and the totals, each grid's own selection, bank data
// from the line's own account, and the Edit menu.
#include "treasury/frmrdc.h"

#include <gtest/gtest.h>

#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/connection_text.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/routines.h"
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
  EXPECT_EQ(common::posiciones(medios.list(6), 21, 12), "|00000000007");
  EXPECT_EQ(rdc(f).cuentaInteres(), "421005") << "the major account is not taken";
  EXPECT_EQ(rdc(f).cuentaMora(), "421010");
  EXPECT_EQ(rdc(f).cuentaDiferido(), "270505");
  EXPECT_EQ(f->label("txtctaint").caption(), "270505");
  EXPECT_EQ(f->text("TxtCCodSuc").text(), "01");
  EXPECT_TRUE(f->text("TxtNum").text().empty());
  EXPECT_FALSE(f->text("TxtNum").enabled()) << "RA numbers itself";
  // The panels in their frames; the line's fields without labels of their
  // own; the line and payment buttons images.
  for (const char* marco : {"CmShape1", "CmShape2", "CmShape3", "CmShape4", "CmShape5", "CmShape6"})
    EXPECT_NO_THROW(f->shape(marco)) << marco;
  for (const char* e : {"LBL-CTA1", "LBL-TER", "LBL-SUC", "LBL-CEN", "LBL-PROY", "LBL-DOC",
                        "LBL-BPBASE", "LBL-BPPOR", "LBL-VALOR", "LBL-CONC"})
    EXPECT_FALSE(f->has(e)) << e;
  for (const char* b : {"CMDADD", "CMDMOD", "CMDRET", "CmdCajAdd", "CmdCajMod", "CmdCajRet"}) {
    EXPECT_NO_THROW(f->pictureButton(b)) << b;
    EXPECT_EQ(f->button(b).caption(), "") << b;
  }
  hl::closeBox(*f);

  f = abrir("N", 0, 15);
  EXPECT_EQ(f->text("TXTDIA").text(), "15");
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  hl::closeBox(*f);
  EXPECT_TRUE(h.messages.empty());
}

// A failing interest-account look-up is told under the name the step before
// it gives its failures and ends the look-ups there; a server warning of
// short code 1 leaves that account blank and the others are looked up.
TEST_F(FrmRdcTest, AFailedInterestLookupEndsTheLookupsAndAWarningPassesOver) {
  struct Caso {
    const char* senal;
    bool dicho;
    const char *interes, *mora, *diferido, *etiqueta;
  } casos[] = {
      {"SET MESSAGE_TEXT = 'falla de prueba'", true, "", "", "", ""},
      {"SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", false, "", "421010", "270505", "270505"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.senal);
    root().execute(
        "CREATE OR REPLACE FUNCTION teskalmskcod2(p_cod VARCHAR(20), p_desc VARCHAR(20)) RETURNS "
        "VARCHAR(20) DETERMINISTIC SQL SECURITY INVOKER BEGIN IF p_cod LIKE '421005%' THEN "
        "SIGNAL SQLSTATE '45000' " +
        std::string(c.senal) + "; END IF; RETURN LEFT(REPLACE(teskalmskcod(p_cod, p_desc), ' ', " +
        "''), 20); END");
    h.messages.clear();
    auto f = abrir();
    teskal::testing::restoreRoutines(root(), {"teskalmskcod2"});
    ASSERT_TRUE(f && f->isOpen());
    if (c.dicho) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método CARGAR-CBOCTADET    -  "
                                         "Error Id. falla de prueba",
                                         0),
                0u)
          << h.messages[0].text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(rdc(f).cuentaInteres(), c.interes);
    EXPECT_EQ(rdc(f).cuentaMora(), c.mora);
    EXPECT_EQ(rdc(f).cuentaDiferido(), c.diferido);
    EXPECT_EQ(f->label("txtctaint").caption(), c.etiqueta);
    hl::closeBox(*f);
  }
}

TEST_F(FrmRdcTest, PaymentsAreAddedAndChangedWithTheirWorkRowsAndTotals) {
  auto f = abrir("N", 0, 0);  // the day typed: day 1 at first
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
                   {id2, dia(1)}),
            1);

  // Changed: its amount out while open, the new one in after; the row's date
  // text stays the one composed when a row was added, the day moved since.
  hl::type(*f, "TXTDIA", "12");
  hl::focus(*f, "TxtPValor");
  hl::clickCell(*f, "TABPAGO", 2, 2);
  hl::dblClickCell(*f, "TABPAGO", 2, 2);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(60000));
  EXPECT_EQ(f->label("LblRowEdit").caption(), "2");
  EXPECT_EQ(f->label("LblIdDet").caption(), std::to_string(id2));
  hl::dblClickCell(*f, "TABPAGO", 2, 2);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(60000)) << "a second double click is ignored";
  EXPECT_FALSE(f->button("CmdCajAdd").enabled());
  hl::type(*f, "TxtPValor", "30000");
  hl::click(*f, "CmdCajMod");
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(90000));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(10000));
  EXPECT_TRUE(f->button("CmdCajAdd").enabled());
  // The changed row's bank document type is the voucher type's code.
  EXPECT_EQ(
      trabajo("tmp_id_det = " + std::to_string(id2) + " AND tmp_debito = 30000 AND " +
              "tmp_bco_tipo = '" +
              common::sinBlancosFinales(f->combo("CboCom").selectedCode().substr(0, 5)) + "'"),
      1);
  EXPECT_EQ(trabajo("tmp_id_det = " + std::to_string(id2) + " AND tmp_bco_tipo = 'Chequ'"), 0);
  EXPECT_EQ(trabajo("tmp_id_det = " + std::to_string(id2) + " AND tmp_bco_fec = '" + dia(1) + "'"),
            1);
  // A double click on the heading row names row 0 for the change, and says so.
  h.messages.clear();
  hl::dblClickCell(*f, "TABPAGO", 0, 0);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista de pagos");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "0");

  // A zero payment is accepted and changes nothing.
  pago(*f, "Caja general", "Efectivo", "0");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(90000));

  // The remove button does nothing, with or without a row picked: a payment
  // is corrected by changing it.
  h.messages.clear();
  hl::click(*f, "CmdCajRet");
  hl::clickCell(*f, "TABPAGO", 1, 0);
  hl::click(*f, "CmdCajRet");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(valorDe(*f, "TxtTotPag"), Decimal(90000));
  EXPECT_EQ(trabajo("tmp_tip_reg = 'pag'"), 3);
}

// The lists' codes stand at their places counted in letters: an accented
// name must not shift the bar, nor cost the account code its first digit
// or the bank document type a letter.
TEST_F(FrmRdcTest, AnAccentedNameKeepsTheCodesAtTheirPlaces) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
      "puc_tipo_caja) VALUES (1, ?, RPAD('110510', 20, '0'), 'Depósitos de caja menor', '1122', "
      "'aux', 1)",
      {static_cast<long long>(anio_)});
  auto f = abrir("N", 0, 0);
  const auto& cta = f->combo("CboCta");
  for (int i = 0; i < cta.listCount(); ++i)
    EXPECT_EQ(common::posiciones(cta.list(i), 61, 1), "|") << cta.list(i);
  const auto& medios = f->combo("CboFPago");
  for (int i = 0; i < medios.listCount(); ++i)
    EXPECT_EQ(common::posiciones(medios.list(i), 21, 1), "|") << medios.list(i);
  EXPECT_EQ(
      common::posiciones(rdc::itemCuentaDetalle("Depósitos de caja menor", "110510"), 101, 20),
      "110510              ");
  cabecera(*f);
  linea(*f, "413505", "100000", "VENTA");
  pago(*f, "Depósitos", "Crédito ACH", "100000", "77");
  EXPECT_EQ(trabajo("tmp_tip_reg = 'pag' AND tmp_cta = '110510' AND tmp_nit = 2 AND "
                    "tmp_bco_tipo = 'Crédi' AND tmp_debito = 100000"),
            1);
  hl::closeBox(*f);
}

// A payment row's failed write is told as a payment's: "pago " before the
// step, the standard title; nothing of the row stays.
TEST_F(FrmRdcTest, AFailedPaymentWriteIsToldAsAPayments) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100000", "VENTA");
  root().execute(
      "CREATE TRIGGER tg_falla_pago BEFORE INSERT ON tmp_detalle FOR EACH ROW BEGIN IF "
      "NEW.tmp_tip_reg = 'pag' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla "
      "inyectada'; END IF; END");
  h.messages.clear();
  pago(*f, "Caja general", "Efectivo", "60000");
  root().execute("DROP TRIGGER tg_falla_pago");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método pago ADICIONAR-A-DETTEMPO-  Error Id. falla inyectada");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->grid("TABPAGO").rows(), 1);
  EXPECT_EQ(trabajo("tmp_tip_reg = 'pag'"), 0);
}

// A payment row's change names no step of its own: its failure is told
// under the step the form last began, here the keep-alive's.
TEST_F(FrmRdcTest, AFailedPaymentChangeIsToldUnderTheLastStepBegun) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100000", "VENTA");
  pago(*f, "Caja general", "Efectivo", "60000");
  hl::tick(*f, "KeepAlive");
  root().execute(
      "CREATE TRIGGER tg_falla_cambio BEFORE UPDATE ON tmp_detalle FOR EACH ROW SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'falla inyectada'");
  hl::clickCell(*f, "TABPAGO", 1, 2);
  hl::dblClickCell(*f, "TABPAGO", 1, 2);
  hl::type(*f, "TxtPValor", "50000");
  h.messages.clear();
  hl::click(*f, "CmdCajMod");
  root().execute("DROP TRIGGER tg_falla_cambio");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método pago KeepAlive           -  Error Id. falla inyectada");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos Pago");
}

TEST_F(FrmRdcTest, APaymentNeedsThePayerAnAccountAndAMeans) {
  const struct {
    const char *pagador, *cuenta, *medio, *foco;
  } casos[] = {{"0", "Caja general", "Efectivo", "TxtRecDe"},
               {"800100200", nullptr, "Efectivo", "CboCta"},
               {"800100200", "Caja general", nullptr, "CboFPago"}};
  std::shared_ptr<Form> f;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.foco);
    if (f) hl::closeBox(*f);
    f = abrir();  // neither account nor means chosen yet
    h.messages.clear();
    hl::type(*f, "TxtRecDe", k.pagador);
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

// A line stopped for its number keeps nothing for "Copiar Dato Anterior";
// one stopped for a later item keeps its account.
TEST_F(FrmRdcTest, ALineStoppedForItsNumberKeepsNoAccountToCopy) {
  auto f = abrir();
  elegir(*f, "CboCom", "RC");  // numbered by hand
  hl::type(*f, "TxtRecDe", "800100200");
  const struct { const char *numero, *copiada; } casos[] = {{"", ""}, {"77", "130505"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.numero);
    hl::type(*f, "TxtCta", "130505");  // asks for a third party, left at zero
    hl::press(*f, vk::kReturn);
    hl::type(*f, "TxtTer", "0");
    hl::type(*f, "TxtNum", k.numero);
    h.messages.clear();
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    hl::type(*f, "TxtCta", "");
    hl::menu(*f, "MnuCV");
    EXPECT_EQ(common::sinBlancosFinales(f->text("TxtCta").text()), k.copiada);
  }
  EXPECT_EQ(trabajo(), 0);
}

// The number check takes the year box's year into the voucher's date; its
// month and day stay.
TEST_F(FrmRdcTest, TheNumberCheckTakesTheYearBoxsYearIntoTheDate) {
  auto f = abrir();
  elegir(*f, "CboCom", "RC");  // numbered by hand
  const int antes = rdc(f).fecha();
  hl::type(*f, "TXTANO", std::to_string(anio_ + 1));
  hl::type(*f, "TxtNum", "77");
  hl::focus(*f, "TxtRecDe");
  EXPECT_EQ(rdc(f).fecha(), (anio_ + 1) * 10000 + antes % 10000);
}

// The grid shows the control document as its box held it; the work row
// keeps its type and number.
TEST_F(FrmRdcTest, TheGridShowsTheControlDocumentAsTyped) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "130505", "100", "anticipo", "ANTICIPO");
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(g.textMatrix(1, 6), "ANTICIPO" + std::string(18, ' '));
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
    hl::type(*f, "TxtCta", k.cuenta);
    hl::press(*f, vk::kReturn);
    if (f->text("TxtTer").enabled()) hl::type(*f, "TxtTer", k.tercero);
    // The number last: a blank one is told as it is left, and the line still refused.
    hl::type(*f, "TxtNum", k.numero);
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros Tesorería");
    EXPECT_EQ(f->focused(), &f->control(k.foco));
  }
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);

  hl::type(*f, "TxtTer", "");  // a zero third party is not let go by its check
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

  // Payment row 2 picked, named in LblRow: the detail removal has no line picked.
  hl::clickCell(*f, "TABPAGO", 2, 0);
  EXPECT_EQ(f->label("LblRow").caption(), "2");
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
  EXPECT_EQ(f->label("LblRowEdit").caption(), "2") << "the row changed stays named";
  // A double click on the heading row (the grid's own word first) names none.
  h.messages.clear();
  hl::dblClickCell(*f, "TABMOV", 0, 0);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "0");

  // Removed.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(rdc::montoDe(g.textMatrix(1, 9)), Decimal(250));
  EXPECT_EQ(g.textMatrix(1, 0), "2") << "the row that moved up keeps its number";
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(250));
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det'"), 1);
  // Copiar Dato Anterior gives the line last changed, not the one removed.
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(250));
  hl::type(*f, "TxtValor", "");
  // The last line stays.
  hl::clickCell(*f, "TABMOV", 1, 0);
  h.messages.clear();
  hl::click(*f, "CMDRET");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida eliminación de registros");
  EXPECT_EQ(g.rows(), 2);
}

// A detail line's bank flag is not its account's: a new line carries none.
// Its bank document type is the means of the last payment added before it,
// blank before any; a changed line keeps the one it has.
TEST_F(FrmRdcTest, BankDataOfALineAreTheFormsAndTheLastPaymentsMeans) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "antes del pago");
  pago(*f, "Banco de la Sabana", "Cheque", "500", "99");
  linea(*f, "413505", "300", "ingreso");
  linea(*f, "111005", "200", "consignado");
  EXPECT_EQ(trabajo("tmp_cta = '413505' AND tmp_si_lbco = 0 AND tmp_bco_tipo = ''"), 1);
  EXPECT_EQ(trabajo("tmp_cta = '413505' AND tmp_si_lbco = 0 AND tmp_bco_tipo = 'Chequ'"), 1);
  EXPECT_EQ(trabajo("tmp_cta = '111005' AND tmp_tip_reg = 'det' AND tmp_si_lbco = 0 AND "
                    "tmp_bco_tipo = 'Chequ' AND tmp_bco_num = ''"),
            1);
  EXPECT_EQ(f->grid("TABMOV").value(2, 14), Decimal(0));
  EXPECT_EQ(f->grid("TABMOV").value(3, 14), Decimal(0));
  // A line changed keeps its own bank data, not those the form holds from
  // the payment and the lines added since.
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtValor", "150");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(trabajo("tmp_comenta = 'antes del pago' AND tmp_credito = 150 AND "
                    "tmp_bco_tipo = '' AND tmp_bco_num = ''"),
            1);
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

TEST_F(FrmRdcTest, ALineRefusedForItsBranchKeepsItsThirdPartyForTheCopy) {
  root().execute("UPDATE mae_puc SET puc_suc = 1 WHERE puc_cod LIKE '130505%'");
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "130505");
  hl::press(*f, vk::kReturn);  // the third party takes the payer
  hl::type(*f, "TxtSuc", "");
  hl::type(*f, "TxtValor", "100");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  hl::focus(*f, "TxtTer");
  hl::type(*f, "TxtTer", "0");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtTer").value(), Decimal(800100200));
}

// The number looked up in a year without tables: the database's failure,
// told by the standard report under the check's step.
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
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método VERIFICAR-EXISTE-NUM", 0),
            0u)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f.isOpen());
  // The failure is only told: the focus goes where the user sent it.
  EXPECT_EQ(f.focused(), &f.control("TxtRecDe"));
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
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(trabajo(), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// Salir and the close box leave a receipt with lines asking nothing: its
// work rows go with it.
TEST_F(FrmRdcTest, LeavingWithLinesAsksNothing) {
  for (bool cajaDeCierre : {false, true}) {
    auto f = abrir();
    cabecera(*f);
    linea(*f, "413505", "100", "uno");
    const auto antes = h.messages.size();
    if (cajaDeCierre)
      hl::closeBox(*f);
    else
      hl::menu(*f, "MNU-SALIR");
    EXPECT_FALSE(f->isOpen()) << cajaDeCierre;
    EXPECT_EQ(h.messages.size(), antes);
    EXPECT_EQ(trabajo(), 0);
  }
}

TEST_F(FrmRdcTest, TheOpeningFollowsTheDayTheCompanyKindAndTheUser) {
  const struct {
    int dia;
    const char *tipo, *sucursal, *columna5;
  } casos[] = {{0, "", "01", "Proy."},
               {15, "PropiedadH", "", "Inm"},
               {15, "PropiedadH   ", "01", "Inm"},
               {15, "PropiedadHX", "01", "Proy."}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    linkageEmpresa().tipo = k.tipo;
    linkageDefaultInv().sucursal = k.sucursal;
    linkageFrmmovtes().id = 777;
    h.messages.clear();
    auto f = abrir("N", 777, k.dia);
    const auto& dia = f->text("TXTDIA");
    EXPECT_EQ(dia.text(), k.dia == 0 ? "1" : "15");
    EXPECT_EQ(dia.readOnly(), k.dia != 0);
    EXPECT_EQ(dia.tabStop(), k.dia == 0);
    if (k.dia != 0) {
      EXPECT_EQ(dia.foreColor(), f->text("TXTANO").foreColor());
      EXPECT_EQ(dia.backColor(), f->backColor()) << "drawn like the form, as a label";
    }
    EXPECT_EQ(rdc(f).fecha(), anio_ * 10000 + mes_ * 100 + (k.dia == 0 ? 1 : k.dia));
    const auto& g = f->grid("TABMOV");
    EXPECT_EQ(g.textMatrix(0, 5), k.columna5);
    EXPECT_EQ(g.cellAlignment(0, 1), Align::Center);
    EXPECT_EQ(g.cellAlignment(0, 10), Align::LeftTop);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(f->grid("TABPAGO").rows(), 1);
    EXPECT_EQ(f->text("TxtCCodSuc").text(), k.sucursal);
    EXPECT_EQ(f->label("LblCNomSuc").caption(), "");
    EXPECT_EQ(linkageFrmmovtes().id.value(), 0u) << "a new receipt has no id";
    EXPECT_EQ(f->text("TxtTmpId").text(), "00000000000000");
    EXPECT_EQ(f->focused(), &f->control("CboCom"));
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    hl::closeBox(*f);
  }
  linkageEmpresa().tipo = "";
}

TEST_F(FrmRdcTest, ADateOfAnotherYearLoadsThatYearsAccounts) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
      "puc_tipo_caja) VALUES (1, 2025, RPAD('110510', 20, '0'), 'Caja menor', '1122', 'aux', 1)");
  linkageFrmmovtes().modo = "N";
  linkageFrmmovtes().fecha = 20251120;
  auto r = h.open("FRMRDC", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const auto& cta = r.form->combo("CboCta");
  ASSERT_EQ(cta.listCount(), 1);
  EXPECT_EQ(rdc::cuentaDeItem(cta.list(0)), "110510");
  EXPECT_EQ(r.form->text("TXTANO").text(), "2025");
}

TEST_F(FrmRdcTest, AConnectionThatCannotOpenIsToldAndTheFormCloses) {
  auto texto = data::parseConnectionText(connectionText());
  texto.database = "no_existe_esta_base";
  conexionAdo().texto = data::formatConnectionText(texto);
  auto f = abrir();
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

// A list that cannot be read is told; the form stays with the others.
TEST_F(FrmRdcTest, AListThatFailsToLoadIsToldAndTheFormStaysOpen) {
  root().execute("RENAME TABLE ref_tipo_pago TO ref_tipo_pago_fuera");
  auto f = abrir();
  root().execute("RENAME TABLE ref_tipo_pago_fuera TO ref_tipo_pago");
  EXPECT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("CARGAR-MEDIOS-PAGO"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->combo("CboFPago").listCount(), 0);
  EXPECT_EQ(f->combo("CboCta").listCount(), 2);
  EXPECT_GT(f->combo("CboCom").listCount(), 0);
}

TEST_F(FrmRdcTest, TheDayAndMonthAreCheckedAsTheyAreLeft) {
  // The boxes become the receipt's date before the check, refused or not.
  const struct {
    const char *mes, *dia, *foco;  // foco: refused, the focus sent there
    int fecha;
  } casos[] = {{"3", "32", "TXTDIA", 20260332}, {"13", "", "TXTDIA", 20261301},
               {"0", "", "TXTDIA", 20260001},   {"2", "29", "TXTDIA", 20260229},
               {"2", "28", nullptr, 20260228},  {"4", "30", nullptr, 20260430}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.mes) + "/" + k.dia);
    auto f = abrir("N", 0, 0);
    h.messages.clear();
    hl::type(*f, "TXTDIA", "1");  // a day of every month while the month changes
    hl::type(*f, "TXTMES", k.mes);
    // A month of none is met by the day's check; the focus goes to the day.
    hl::focus(*f, "TXTDIA");
    hl::type(*f, "TXTDIA", *k.dia ? k.dia : "1");
    hl::click(*f, "TxtRecDe");  // a refusal takes the focus back
    EXPECT_EQ(rdc(f).fecha(), k.fecha);
    if (!k.foco) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      f->close();
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campos Registro");
    EXPECT_EQ(f->focused(), &f->control(k.foco));
    f->close();
  }
}

TEST_F(FrmRdcTest, OnlyTheDayChecksTheDateAfterTheMonthOrYearChanges) {
  teskal::testing::revisarPeriodoSoloConElDia(
      h,
      [this] {
        auto f = abrir("N", 0, 0);
        hl::focus(*f, "TxtRecDe");  // a known payer, left without a refusal of its own
        hl::type(*f, "TxtRecDe", "800100200");
        return f;
      },
      "TxtRecDe");
}

// Base and percentage to the line's value: cents rounded half away from
// zero, the sign of a tax advance, then whole pesos.
TEST_F(FrmRdcTest, TheValueIsComputedFromTheBaseAndThePercentage) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_bp, "
      "puc_por, puc_tipo_impuesto, puc_tipoimp) VALUES "
      "(1, ?, RPAD('135515', 20, '0'), 'Retención en la fuente', '1122', 'aux', 1, 2.5, 0, ''),"
      "(1, ?, RPAD('135518', 20, '0'), 'Anticipo de ICA', '1122', 'aux', 1, 1, 1, '06'),"
      "(1, ?, RPAD('135519', 20, '0'), 'Anticipo de IVA', '1122', 'aux', 1, 1, 1, "
      "'Anticipo IVA'),"
      "(1, ?, RPAD('135520', 20, '0'), 'Retenido de IVA', '1122', 'aux', 1, 1, 1, "
      "'Retención IVA')",
      {static_cast<long long>(anio_), static_cast<long long>(anio_), static_cast<long long>(anio_),
       static_cast<long long>(anio_)});
  // An account still holding the kind's text changes the sign for the
  // receipt's texts of a tax advance only.
  const struct {
    const char *cuenta, *base, *por, *valor;
  } casos[] = {{"135515", "1049.50", "1", "11"},   {"135515", "333", "1.5", "5"},
               {"135518", "333", "1.5", "-5"},     {"135519", "333", "1.5", "-5"},
               {"135520", "333", "1.5", "5"},      {"135515", "-200", "2.25", "-5"},
               {"135515", "1234.56", "10", "123"}, {"135515", "1000", "2.5559", "26"},
               {"135515", "0", "19", "0"},         {"135515", "199.96", "0.25", "1"}};
  auto f = abrir();
  cabecera(*f);
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.cuenta) + " " + k.base + " " + k.por);
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", k.cuenta);
    hl::press(*f, vk::kReturn);
    ASSERT_TRUE(f->text("TxtBPBase").enabled());
    EXPECT_EQ(f->text("TxtBPBase").value(), Decimal(0));
    hl::focus(*f, "TxtBPBase");
    hl::type(*f, "TxtBPBase", k.base);
    hl::focus(*f, "TxtBPPor");
    hl::type(*f, "TxtBPPor", k.por);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValor").text(), k.valor);
    EXPECT_EQ(f->text("TxtBPBase").text(), k.base) << "the base itself is kept";
    hl::focus(*f, "TxtCta");  // another account between, so the next is checked again
    hl::type(*f, "TxtCta", "413505");
    hl::press(*f, vk::kReturn);
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// Leaving the base or the percentage computes nothing; Enter in either does.
TEST_F(FrmRdcTest, OnlyEnterInTheBaseOrThePercentageComputesTheValue) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_bp, "
      "puc_por, puc_tipo_impuesto, puc_tipoimp) VALUES "
      "(1, ?, RPAD('135515', 20, '0'), 'Retención en la fuente', '1122', 'aux', 1, 2.5, 0, '')",
      {static_cast<long long>(anio_)});
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "135515");
  hl::press(*f, vk::kReturn);
  hl::focus(*f, "TxtBPBase");
  hl::type(*f, "TxtBPBase", "333");
  const std::string antes = f->text("TxtValor").text();
  hl::focus(*f, "TxtBPPor");
  EXPECT_EQ(f->text("TxtValor").text(), antes) << "the base left";
  hl::type(*f, "TxtBPPor", "1.5");
  hl::focus(*f, "TxtValor");
  EXPECT_EQ(f->text("TxtValor").text(), antes) << "the percentage left";
  hl::focus(*f, "TxtBPPor");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtValor").text(), "5") << "Enter: 333 x 1.5 %";
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// The row number stays after a removal: the row that moved up is the next
// one taken, and a number past the last row is no selection. The totals go
// by the work row, or by the grid row's value when the work row is gone.
TEST_F(FrmRdcTest, ARemovalTakesThePickedRowAndItsOwnValue) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  linea(*f, "413505", "200", "dos");
  linea(*f, "413505", "-50", "tres");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(250));
  const auto retirar = [&](int fila) {
    h.messages.clear();
    if (fila > 0) hl::clickCell(*f, "TABMOV", fila, 0);
    hl::click(*f, "CMDRET");
  };
  const auto refusado = [&](const char* texto) {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, texto);
    EXPECT_EQ(f->focused(), &f->control("TABMOV"));
  };

  // The heading row picked is no line: told, nothing shown.
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 0, 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La tabla debe contener al menos un registro");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
  EXPECT_EQ(f->label("LblNomCta").caption(), "");

  retirar(3);  // the negative line: the total goes up by its 50
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(300));
  EXPECT_EQ(f->label("LblRow").caption(), "3");
  retirar(0);  // row 3 is gone: nothing picked
  refusado("Debe seleccionar un registro de la cuadrícula");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(300));

  // The work row deleted behind the form: the grid row still goes.
  root().execute("DELETE FROM tmp_detalle WHERE tmp_comenta = 'dos'");
  retirar(2);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(100));
  EXPECT_EQ(valorDe(*f, "TxtDif"), Decimal(100));

  retirar(1);
  refusado("Imposible Eliminar el registro. Debe permanencer almenos un registro en la cuadrícula");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida eliminación de registros");
  hl::focus(*f, "TxtConcepto");
  retirar(0);
  refusado("Debe seleccionar un registro de la cuadrícula");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det'"), 1);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(100));
}

// A blank number open to typing is told on a change, which goes on with the
// line; any other missing field refuses the change.
TEST_F(FrmRdcTest, ABlankNumberIsToldOnAChangeThatGoesOn) {
  auto f = abrir();
  elegir(*f, "CboCom", "RC");  // numbered by hand
  hl::type(*f, "TxtRecDe", "800100200");
  hl::type(*f, "TxtNum", "77");
  linea(*f, "413505", "100", "uno");
  // A number box left open and blank, as a capture could be given one.
  hl::setup::enabled(f->text("TxtNum"), true);
  hl::setup::text(f->text("TxtNum"), "");
  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtValor", "250");
  h.messages.clear();
  hl::click(*f, "CMDMOD");
  // The number's own message follows as the focus leaves its box.
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Registros");
  EXPECT_EQ(trabajo("tmp_credito = 250 AND tmp_comenta = 'uno'"), 1);

  hl::clickCell(*f, "TABMOV", 1, 0);
  hl::dblClickCell(*f, "TABMOV", 1, 0);
  hl::type(*f, "TxtCta", "");
  hl::type(*f, "TxtValor", "300");
  h.messages.clear();
  hl::click(*f, "CMDMOD");
  EXPECT_FALSE(h.messages.empty());
  EXPECT_EQ(trabajo("tmp_credito = 300"), 0);
  EXPECT_EQ(trabajo("tmp_credito = 250"), 1);
}

TEST_F(FrmRdcTest, AChangeWhoseWorkRowIsLostRewritesOnlyItsGridRow) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "413505", "100", "uno");
  linea(*f, "413505", "200", "dos");
  hl::clickCell(*f, "TABMOV", 2, 0);
  hl::dblClickCell(*f, "TABMOV", 2, 0);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(100));
  root().execute("DELETE FROM tmp_detalle WHERE tmp_comenta = 'dos'");
  hl::type(*f, "TxtValor", "999");
  hl::type(*f, "TxtConc", "tres");
  h.messages.clear();
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El ID del registro se ha perdido");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Registros");
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(rdc::montoDe(g.textMatrix(2, 9)), Decimal(999)) << "the grid row rewritten first";
  EXPECT_EQ(g.textMatrix(2, 10), "tres");
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(100));
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(999)) << "the panel kept";
  EXPECT_TRUE(f->button("CMDMOD").enabled());
  EXPECT_EQ(trabajo("tmp_credito = 999"), 0);
  // The checks had passed: the copy offers what the change read.
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", "");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtConc").text(), "tres");
}

// Each master of a line checked on Enter: refused with its message and the
// focus kept, or named in its label.
TEST_F(FrmRdcTest, TheLinesMastersAreCheckedAndNamedAsTheyAreEntered) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_ter, "
      "puc_suc, puc_cen, puc_proy) VALUES (1, ?, RPAD('130510', 20, '0'), 'Deudores varios', "
      "'1122', 'aux', 1, 1, 1, 1)",
      {static_cast<long long>(anio_)});
  root().execute(
      "INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Principal')");
  root().execute(
      "INSERT IGNORE INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'Administración')");
  root().execute(
      "INSERT IGNORE INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Bodega norte')");
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "130510");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomCta").caption(), "Deudores varios");
  const struct {
    const char *caja, *valor, *mensaje, *etiqueta, *nombre;
  } casos[] = {
      {"TxtTer", "123", "** No Existe el Tercero **", "LblNomTer", nullptr},
      {"TxtTer", "800100200", nullptr, "LblNomTer", "Distribuidora del Valle Sociedad Anónima"},
      {"TxtSuc", "99", "** No Existe la Sucursal **", "LblNomSuc", nullptr},
      {"TxtSuc", "01", nullptr, "LblNomSuc", "Principal"},
      {"TxtCen", "ZZ", "** No Existe el Centro de Costos **", "LblNomCen", nullptr},
      {"TxtCen", "ADM", nullptr, "LblNomCen", "Administración"},
      {"TxtProy", "NADA", "** No Existe el Proyecto **", "LblNomProy", nullptr},
      {"TxtProy", "P1", nullptr, "LblNomProy", "Bodega norte"},
      {"TxtProy", "P1   OBRA1", nullptr, "LblNomProy", "Bodega norte"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.caja) + " " + k.valor);
    h.messages.clear();
    f->label(k.etiqueta).setCaption({});
    hl::focus(*f, k.caja);
    hl::type(*f, k.caja, k.valor);
    hl::press(*f, vk::kReturn);
    if (k.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, k.mensaje);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
      EXPECT_EQ(f->focused(), &f->control(k.caja));
      EXPECT_EQ(f->label(k.etiqueta).caption(), "");
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_EQ(f->label(k.etiqueta).caption(), k.nombre);
    }
  }
  // The box takes a project of ten characters; its check reads the five of
  // the master's code.
  EXPECT_EQ(f->text("TxtProy").text(), "P1   OBRA1");
  // An account that is not in the chart.
  h.messages.clear();
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "999999");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe la Cuenta **");
  EXPECT_EQ(f->focused(), &f->control("TxtCta"));
}

}  // namespace
}  // namespace teskal::treasury
