// The invoice's payment panel and its financing, headless on the real
// database from an ordinary user's session: the lists loaded at opening, the
// self-withholding data, the account and type picks, the customer's advance
// documents over several rows, the financing dialog's worked cases and the
// payment rows it leaves; and the change, weight and discount dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/native_password.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfacfinanciado.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/pago_test_helper.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kAnio = "2025";

class PagosFacturaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    fixToday({2025, 3, 18});
    tablasDelAnio(2025);
    for (const char* t : {"tmp_cabeza", "mae_comprobantes", "mae_terceros", "mae_puc",
                          "movctb_cab_2025", "movctb_det_2025", "movctb_doc_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
        "(1, 'FV', 'Factura de venta', 1, 0)");
    // Cash and bank, a receivable and an advance account, all for payments;
    // an interest account.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_banco, puc_tipo_caja, puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago, "
        "puc_tipo_interes) VALUES "
        "(1, 2025, '11050500000000000000', '11220000000000000000', 'Caja general', 'aux', 'Deb', "
        "0, 1, 0, 0, 1, 0),"
        "(1, 2025, '11100500000000000000', '11220000000000000000', 'Bancos', 'aux', 'Deb', 1, 1, "
        "0, 0, 1, 0),"
        "(1, 2025, '13050500000000000000', '11220000000000000000', 'Clientes nacionales', 'aux', "
        "'Deb', 0, 0, 1, 0, 1, 0),"
        "(1, 2025, '28050500000000000000', '11220000000000000000', 'Anticipos de clientes', "
        "'aux', 'Cre', 0, 0, 0, 1, 1, 0),"
        "(1, 2025, '42100500000000000000', '11220000000000000000', 'Intereses', 'aux', 'Cre', 0, "
        "0, 0, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_DIAS_CREDITO, TER_LPRECIO) "
        "VALUES (800100200, 'Distribuidora del Valle', '', 0, 1)");
    // Advances of 800100200: RC 77 300 received, 100 taken (200 left);
    // RC 80 50 received.
    root().execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
        "(1, 1, 'RC', '77', '2025-03-01', 'Activo'), (2, 1, 'FV', '5', '2025-03-02', 'Activo'), "
        "(3, 1, 'RC', '80', '2025-03-03', 'Activo')");
    root().execute(
        "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
        "lmov_credito, lmov_suc, lmov_cen, lmov_proy) VALUES "
        "(1, 1, '280505', 800100200, 0, 300, '01', 'C01', 'P1'), "
        "(2, 2, '280505', 800100200, 100, 0, '01', 'C01', 'P1'), "
        "(3, 3, '280505', 800100200, 0, 50, '01', 'C01', '')");
    root().execute(
        "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES "
        "(1, 1, 'RC', '77'), (2, 2, 'RC', '77'), (3, 3, 'RC', '80')");
    // The company withholds on its own sales.
    root().execute(
        "INSERT INTO empresas (cod, rsocial, autoret) VALUES (1, 'Comercial Andina', 1) "
        "ON DUPLICATE KEY UPDATE autoret = 1");
    root().execute("DELETE FROM mae_autoret_especial WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_autoret_especial (empresa, are_por, are_puc_anticipo, are_puc_autoret) "
        "VALUES (1, 0.8, '135595', '236575')");
    const std::string id = uniqueId("cajera");
    signIn(id, "U");
    grant(id, "com", "", "", "FV");
    grant(id, "op", "54", "");
  }

  void TearDown() override {
    root().execute("DELETE FROM mae_autoret_especial WHERE empresa = 1");
    root().execute("UPDATE empresas SET autoret = 0 WHERE cod = 1");
    SessionTest::TearDown();
  }

  std::shared_ptr<FRMFACTURA> abrir(unsigned fecha = 20250318u) {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().id = 0;
    linkageFrmmovven().fecha = fecha;
    auto r = h.open(forma_, "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return std::static_pointer_cast<FRMFACTURA>(r.form);
  }
  std::string forma_ = "FRMFACTURA";
  static void cliente(Form& f, long long nit) {
    hl::focus(f, "TxtIDCliente");
    hl::type(f, "TxtIDCliente", std::to_string(nit));
    hl::press(f, vk::kReturn);
  }
  static std::string entrada(const char* nombre, const char* codigo) {
    std::string e(nombre);
    e.resize(60, ' ');
    return e + codigo;
  }
};

// The travel agency's invoice (FRMFACTURAAV) runs the invoice's payment
// panel, its loaders and its financing: those cases run under both forms.
class PagosAmbasFormasTest : public PagosFacturaTest,
                             public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PagosFacturaTest::SetUp();
    forma_ = GetParam();
    if (forma_ == "FRMFACTURAAV") linkageEmpresa().tipo = "zaraveva";
  }
  bool viajes() const { return forma_ == "FRMFACTURAAV"; }
};

INSTANTIATE_TEST_SUITE_P(Formas, PagosAmbasFormasTest,
                         ::testing::Values("FRMFACTURA", "FRMFACTURAAV"));

TEST_P(PagosAmbasFormasTest, TheOpeningLoadsTheListsTypesAndSelfWithholding) {
  auto f = abrir();
  const auto& st = f->st;
  EXPECT_EQ(st.cuentasCaja, (std::vector<std::string>{entrada("Caja general", "110505"),
                                                      entrada("Bancos", "111005"),
                                                      entrada("Clientes nacionales", "130505")}));
  EXPECT_EQ(st.cuentasCxc, (std::vector<std::string>{entrada("Clientes nacionales", "130505")}));
  EXPECT_EQ(st.cuentasAnticipo,
            (std::vector<std::string>{entrada("Anticipos de clientes", "280505")}));
  EXPECT_EQ(st.tipoContado, "(01) Efectivo");
  EXPECT_EQ(f->text("TxtCtaInt").text(), "421005");
  EXPECT_EQ(f->grid("VSFPago").colComboList(0), "Contado|Crédito|Anticipo");
  // Every payment type, none cut: "(" two digits ") " and the name in 20.
  data::Recordset rs(root(), "SELECT COUNT(*) FROM ref_tipo_pago");
  EXPECT_EQ(static_cast<long long>(st.tiposPago.size()), rs.field(0).int64());
  EXPECT_EQ(st.tiposPago.front(), "(01) Instrumento no defin");
  EXPECT_TRUE(std::is_sorted(st.tiposPago.begin(), st.tiposPago.end()));
  EXPECT_NE(std::find(st.tiposPago.begin(), st.tiposPago.end(), "(10) Efectivo            "),
            st.tiposPago.end());
  // The special self-withholding: the advance account with the rate, then
  // the liability account.
  EXPECT_EQ(st.cree.cuenta1, "135595");
  EXPECT_EQ(st.cree.tarifa, Decimal::fromString("0.8"));
  EXPECT_EQ(st.cree.cuenta2, "236575");
  EXPECT_TRUE(h.messages.empty());
  // The dialogs' records start from the document.
  EXPECT_EQ(lkEntregarA().fecha.str() + " " + lkEntregarA().hora.str(), "2025/03/18 08:00");
  EXPECT_EQ(lkQuorvantis().datos.sub(195, 8), "20250318");
  EXPECT_TRUE(lkQuorvantis().datos.sub(65, 130).find_first_not_of(' ') == std::string::npos);
}

// An account whose level digits add up to 0 has no significant code: it is
// listed by its name alone, and as the interest account the box stays blank.
TEST_P(PagosAmbasFormasTest, AnAccountWhoseLevelsAddUpToNothingHasNoCode) {
  root().execute(
      "UPDATE mae_puc SET puc_desc = '00000000000000000000' WHERE puc_cod IN "
      "('13050500000000000000', '42100500000000000000')");
  auto f = abrir();
  EXPECT_EQ(f->st.cuentasCxc, (std::vector<std::string>{entrada("Clientes nacionales", "")}));
  EXPECT_EQ(f->text("TxtCtaInt").text(), "");
}

// A bank that takes no cash is a cash row's account on the invoice, not on
// the travel invoice.
TEST_P(PagosAmbasFormasTest, ABankAloneIsACashAccountOnTheInvoiceOnly) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_tipo_banco, puc_tipo_caja, puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago, "
      "puc_tipo_interes) VALUES (1, 2025, '11200500000000000000', '11220000000000000000', "
      "'Cuenta de ahorros', 'aux', 'Deb', 1, 0, 0, 0, 1, 0)");
  auto f = abrir();
  const auto& caja = f->st.cuentasCaja;
  const bool listada =
      std::find(caja.begin(), caja.end(), entrada("Cuenta de ahorros", "112005")) != caja.end();
  EXPECT_EQ(listada, forma_ == "FRMFACTURA");
}

// The first cash account's stored code decides the default cash type, not
// the part of it shown: a receivable shown as "1" still gives "0".
TEST_P(PagosAmbasFormasTest, TheDefaultCashTypeGoesByTheFirstAccountsStoredCode) {
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_cod LIKE '11%'");
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_tipo_antc = 1");
  root().execute(
      "UPDATE mae_puc SET puc_desc = '10000000000000000000' WHERE empresa = 1 AND "
      "puc_cod = '13050500000000000000'");
  auto f = abrir();
  ASSERT_FALSE(f->st.cuentasCaja.empty());
  EXPECT_EQ(f->st.cuentasCaja.front(), entrada("Clientes nacionales", "1"));
  EXPECT_EQ(f->st.tipoContado, "0");
}

TEST_P(PagosAmbasFormasTest, ACompanyThatDoesNotWithholdAndAReceivableFirstInTheCashList) {
  root().execute("UPDATE empresas SET autoret = 0 WHERE cod = 1");
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_cod LIKE '11%'");
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_tipo_antc = 1");
  auto f = abrir();
  EXPECT_EQ(f->st.cree.cuenta1, "");
  EXPECT_EQ(f->st.cree.cuenta2, "");
  EXPECT_TRUE(f->st.cree.tarifa.isZero());
  // A receivable account decides: the default type is "0", and a cash row
  // holding "0" offers no type list.
  EXPECT_EQ(f->st.tipoContado, "0");
  EXPECT_EQ(f->grid("VSFPago").colComboList(0), "Contado|Crédito");
  auto& pago = f->grid("VSFPago");
  f->ASIGNAR_PAGO_DEFECTO();
  ASSERT_EQ(pago.textMatrix(1, 0), "Contado");
  ASSERT_EQ(pago.textMatrix(1, 2), "0");
  hl::setup::colList(pago, 2, "x");  // a list an earlier edit left
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "0"));
  EXPECT_EQ(pago.colComboList(2), "");
}

// A receivable first in the cash list is told by its code also when its name,
// cut to 60 characters, holds accents: the cash row then proposes no type.
TEST_P(PagosAmbasFormasTest, AReceivableFirstInTheCashListNamedWithAccents) {
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_cod LIKE '11%'");
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'CLIENTES NACIONALES DE LA REGIÓN ANDINA POR VENTAS DE "
      "CONTADO Y CRÉDITO' WHERE empresa = 1 AND puc_cod LIKE '1305%'");
  auto f = abrir();
  EXPECT_EQ(f->st.tipoContado, "0");
}

TEST_P(PagosAmbasFormasTest, AccountsShowTheirNamesAndTypesKeepTheirWholeEntry) {
  auto f = abrir();
  cliente(*f, 800100200);
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  // Picked from the list of column 0: the invoice's cash type comes with the
  // account; the travel invoice's fill after the edit leaves it blank. The
  // account cell holds and shows the whole entry, name and code.
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "110505");
  EXPECT_EQ(pago.displayText(1, 1), entrada("Caja general", "110505"));
  EXPECT_EQ(pago.textMatrix(1, 2), viajes() ? "" : "(01) Efectivo");
  hl::clickCell(*f, "VSFPago", 1, 1);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 1));
  EXPECT_EQ(pago.colComboList(1), entrada("Caja general", "110505") + "|" +
                                      entrada("Bancos", "111005") + "|" +
                                      entrada("Clientes nacionales", "130505"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "111005")));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "111005");
  EXPECT_EQ(pago.displayText(1, 1), entrada("Bancos", "111005"));
  // The account's list opens on its first entry: confirmed as it opens, the
  // row takes the first cash account back.
  ASSERT_TRUE(hl::confirmCell(*f, "VSFPago", 1, 1));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "110505");
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "111005")));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "(10) Efectivo            "));
  EXPECT_EQ(pago.textMatrix(1, 2), "(10) Efectivo            ");
  // A credit row's account list holds only the receivables.
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Crédito"));
  EXPECT_FALSE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "111005")));
  EXPECT_EQ(pago.colComboList(1), entrada("Clientes nacionales", "130505"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "130505")));
  EXPECT_EQ(pago.value(1, 4).toInt64(), 20250318);
  // Out of the edit every row shows its account's entry, whatever its form.
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Contado"));
  hl::clickCell(*f, "VSFPago", 2, 3);
  EXPECT_EQ(pago.displayText(1, 1), entrada("Clientes nacionales", "130505"));
  EXPECT_EQ(pago.displayText(2, 1), entrada("Caja general", "110505"));
}

// An accented account name, longer in bytes than in characters, is shown
// whole and its code still gives the customer's advances.
TEST_P(PagosAmbasFormasTest, AnAccentedAdvanceAccountStillFindsTheAdvances) {
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'Anticipos recibidos de compañías' WHERE puc_cod LIKE "
      "'280505%'");
  auto f = abrir();
  cliente(*f, 800100200);
  EXPECT_TRUE(f->label("LblCliAnt").visible());
  auto& pago = f->grid("VSFPago");
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Anticipo"));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "280505");
  EXPECT_EQ(pago.displayText(1, 1).rfind("Anticipos recibidos de compañías ", 0), 0u);
  hl::clickCell(*f, "VSFPago", 1, 2);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 2));
  EXPECT_EQ(f->st.documentosAnticipo.size(), 2u);
}

TEST_P(PagosAmbasFormasTest, AdvanceRowsAreHeldToTheirOwnDocumentsBalance) {
  auto f = abrir();
  cliente(*f, 800100200);
  ASSERT_TRUE(f->label("LblCliAnt").visible());
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  hl::focus(*f, "VSFPago");
  for (int i = 0; i < 2; ++i) hl::press(*f, vk::kInsert);  // two rows more
  ASSERT_EQ(pago.rows(), 4);
  for (int r = 1; r <= 3; ++r) {
    const Decimal antes = pago.value(r, 3);
    ASSERT_TRUE(hl::editCell(*f, "VSFPago", r, 0, "Anticipo"));
    EXPECT_EQ(testing::codigoDePago(pago.textMatrix(r, 1)), "280505");
    // The travel invoice leaves the amount as it stands.
    EXPECT_EQ(pago.value(r, 3), viajes() ? antes : Decimal());
  }
  // The type cell lists the customer's open documents on the row's account.
  hl::clickCell(*f, "VSFPago", 1, 2);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 2));
  // The balance in 13 characters: the travel invoice's as the database
  // gives it, the invoice's with two decimals to the right.
  const std::vector<std::string> documentos =
      viajes() ? std::vector<std::string>{"RC   77                  200.00       01   C01  P1   ",
                                          "RC   80                  50.00        01   C01       "}
               : std::vector<std::string>{"RC   77                         200.0001   C01  P1   ",
                                          "RC   80                          50.0001   C01       "};
  ASSERT_EQ(f->st.documentosAnticipo, documentos);
  EXPECT_EQ(pago.colComboList(2), documentos[0] + "|" + documentos[1]);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, documentos[0]));
  EXPECT_EQ(pago.textMatrix(1, 2), documentos[0]);
  EXPECT_EQ(pago.value(1, 3), Decimal(200));
  EXPECT_EQ(pago.value(1, 4).toInt64(), 20250318);

  struct Caso {
    int fila;
    int documento;
    const char* valor;
    const char* queda;  // the amount the row keeps
    bool aviso;
  } casos[] = {
      {1, 0, "120", "120", false},  // under the balance
      {2, 0, "100", "80", true},    // with row 1, over RC 77's 200
      {2, 0, "80", "80", false},    // exactly what is left
      {1, 0, "130", "120", true},   // row 2 now holds 80 of it
      {3, 1, "60", "50", true},     // RC 80 on its own
      {3, 1, "50", "50", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.fila) + " " + c.valor);
    const std::string& documento = documentos[static_cast<std::size_t>(c.documento)];
    if (pago.textMatrix(c.fila, 2) != documento) {
      ASSERT_TRUE(hl::editCell(*f, "VSFPago", c.fila, 2, documento));
    }
    const auto antes = h.messages.size();
    ASSERT_TRUE(hl::editCell(*f, "VSFPago", c.fila, 3, c.valor));
    // The travel invoice takes an advance at whatever amount is typed.
    const bool aviso = c.aviso && !viajes();
    EXPECT_EQ(pago.value(c.fila, 3), Decimal::fromString(viajes() ? c.valor : c.queda));
    EXPECT_EQ(h.messages.size(), antes + (aviso ? 1 : 0));
    if (aviso) {
      EXPECT_EQ(h.messages.back().text,
                "El valor del anticipo no puede ser mayor al saldo en el mismo");
      EXPECT_EQ(h.messages.back().title, "TeskalERP - Valida forma de Pago");
    }
  }
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal(viajes() ? 260 : 250));
}

// The travel invoice counts each payment without its sign; the invoice adds
// it as it stands.
TEST_P(PagosAmbasFormasTest, ThePaymentsTotalCountsANegativeValueAsTheFormSays) {
  auto f = abrir();
  cliente(*f, 800100200);
  auto& pago = f->grid("VSFPago");
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "-50"));
  EXPECT_EQ(pago.value(1, 3), Decimal(-50));
  EXPECT_EQ(f->text("TxtTOTALREC").value(), Decimal(viajes() ? 50 : -50));
}

// The code stands after the name's 60 characters: accents in a name take
// more bytes, not more places.
TEST_P(PagosAmbasFormasTest, AccountNamesWithAccentsStillGiveTheirCodes) {
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'Anticipos recibidos de clientes: facturación y envíos' "
      "WHERE empresa = 1 AND puc_tipo_antc = 1");
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'Créditos a clientes nacionales' WHERE empresa = 1 AND "
      "puc_cod LIKE '13%'");
  root().execute("UPDATE mae_puc SET puc_tipo_fpago = 0 WHERE empresa = 1 AND puc_cod LIKE '11%'");
  auto f = abrir();
  // A receivable first in the cash list: the default type is "0".
  EXPECT_EQ(f->st.tipoContado, "0");
  cliente(*f, 800100200);
  EXPECT_TRUE(f->label("LblCliAnt").visible());
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Anticipo"));
  hl::clickCell(*f, "VSFPago", 1, 2);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 2));
  EXPECT_EQ(pago.colComboList(2), viajes()
                                      ? "RC   77                  200.00       01   C01  P1   |"
                                        "RC   80                  50.00        01   C01       "
                                      : "RC   77                         200.0001   C01  P1   |"
                                        "RC   80                          50.0001   C01       ");
}

TEST_P(PagosAmbasFormasTest, ACustomerWithoutAdvancesGetsNoAdvanceAccount) {
  root().execute("DELETE FROM movctb_det_2025");
  auto f = abrir();
  cliente(*f, 800100200);
  EXPECT_FALSE(f->label("LblCliAnt").visible());
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "90"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Anticipo"));
  EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "");
  // The travel invoice leaves the amount as it stands.
  EXPECT_EQ(pago.value(1, 3), viajes() ? Decimal(90) : Decimal());
  // Its pick of an advance dates the row, though no advance account came.
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 4, "DOC-7"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Anticipo"));
  EXPECT_EQ(pago.textMatrix(1, 4), viajes() ? "20250318" : "DOC-7");
}

// The travel invoice's credit row is dated from the header as it stands,
// the other rows left as they are; a row without its kind gets no account
// list of its own (the column keeps the list it had).
TEST_P(PagosAmbasFormasTest, TheTravelCreditRowIsDatedAloneAndABlankKindPreparesNoList) {
  if (!viajes()) GTEST_SKIP() << "the travel invoice's";
  auto f = abrir();
  cliente(*f, 800100200);
  auto& pago = f->grid("VSFPago");
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Crédito"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "30"));
  EXPECT_EQ(pago.textMatrix(1, 4), "20250417");
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Crédito"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 2, "30"));
  EXPECT_EQ(pago.textMatrix(2, 4), "20250518");
  EXPECT_EQ(pago.textMatrix(1, 4), "20250417");
  hl::openCell(*f, "VSFPago", 2, 1);
  const std::string antes = pago.colComboList(1);
  ASSERT_FALSE(antes.empty());
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 4);
  hl::openCell(*f, "VSFPago", 3, 1);
  EXPECT_EQ(pago.colComboList(1), antes);
}

// The invoice's credit row is dated from the document date, which the day
// box gives when it is left; a row dated before keeps the date it shows.
TEST_P(PagosAmbasFormasTest, TheInvoicesCreditRowIsDatedFromTheDocumentDateAndTheOthersStay) {
  if (viajes()) GTEST_SKIP() << "the sales invoice's";
  auto f = abrir(20250300u);  // March's whole list: the first, and the day to type
  cliente(*f, 800100200);
  auto& pago = f->grid("VSFPago");
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Crédito"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "30"));
  EXPECT_EQ(pago.textMatrix(1, 4), "20250331");
  hl::type(*f, "TXTDIA", "20");
  hl::focus(*f, "VSFPago");
  ASSERT_EQ(f->st.fechaTrabajo, "20250320");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Crédito"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 2, "30"));
  EXPECT_EQ(pago.textMatrix(2, 4), "20250419");
  EXPECT_EQ(pago.textMatrix(1, 4), "20250331");
}

TEST_P(PagosAmbasFormasTest, ListsLongerThan2048CharactersArriveWhole) {
  // Forty more banks and forty more advance receipts of the customer: each
  // list well past 2,048 characters.
  for (int i = 0; i < 40; ++i) {
    const std::string cuenta = "1110" + std::to_string(10 + i) + std::string(14, '0');
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_banco, puc_tipo_caja, puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago, "
        "puc_tipo_interes) VALUES (1, 2025, ?, '11220000000000000000', ?, 'aux', 'Deb', 1, 1, 0, "
        "0, 1, 0)",
        {cuenta, "Banco " + std::to_string(i)});
    root().execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (?, 1, 'RC', ?, '2025-03-04', 'Activo')",
        {10 + i, std::to_string(100 + i)});
    root().execute(
        "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
        "lmov_credito, lmov_suc, lmov_cen, lmov_proy) VALUES (?, ?, '280505', 800100200, 0, 10, "
        "'01', 'C01', '')",
        {10 + i, 10 + i});
    root().execute(
        "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, "
        "'RC', ?)",
        {10 + i, 10 + i, std::to_string(100 + i)});
  }
  const auto unir = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (s.empty() ? "" : "|") + e;
    return s;
  };
  auto f = abrir();
  cliente(*f, 800100200);
  ASSERT_EQ(f->st.cuentasCaja.size(), 43u);
  EXPECT_EQ(f->st.cuentasCaja[41], entrada("Banco 39", "111049"));
  auto& pago = f->grid("VSFPago");
  ASSERT_EQ(pago.rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  hl::clickCell(*f, "VSFPago", 1, 1);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 1));
  EXPECT_GT(unir(f->st.cuentasCaja).size(), 2048u);
  const auto cuentas = pago.colListItems(1);
  ASSERT_EQ(cuentas.size(), 43u);
  EXPECT_EQ(cuentas[41].first, entrada("Banco 39", "111049"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Anticipo"));
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 1, 2));
  ASSERT_EQ(f->st.documentosAnticipo.size(), 42u);
  EXPECT_EQ(f->st.documentosAnticipo.back().substr(0, 8), "RC   139");
  EXPECT_GT(unir(f->st.documentosAnticipo).size(), 2048u);
  EXPECT_EQ(pago.colComboList(2), unir(f->st.documentosAnticipo));
}

// The financing dialog driven as a user does, and the payment rows it leaves.
class FinanciacionTest : public PagosAmbasFormasTest {
 protected:
  struct Terminos {
    const char* total;
    const char* inicial;
    const char* cuotas;
    const char* dias;
    const char* interes;
    bool calcular = true;
  };
  // The schedule as "cuota valor vence interes capital" rows.
  std::vector<std::string> financiar(FRMFACTURA& f, const Terminos& t,
                                     std::vector<std::string>& tabla) {
    hl::setup::value(f.text("TxtTOTAL"), Decimal::fromString(t.total));  // as the lines make it
    h.script("FRMFACFINANCIADO", [&](Form& d) {
      for (auto [caja, valor] : {std::pair{"TXT-VALORINI", t.inicial},
                                 {"TXT-CUOTAS", t.cuotas},
                                 {"TXT-DIASCUOTAS", t.dias},
                                 {"TXT-INT", t.interes}}) {
        hl::focus(d, caja);
        hl::type(d, caja, valor);
        hl::press(d, vk::kReturn);
      }
      if (t.calcular) hl::click(d, "BTN-CALCULAR");
      const auto& g = d.grid("TAB-DIFERIDA");
      for (int r = 1; r < g.rows(); ++r)
        tabla.push_back(g.value(r, 1).toString(0) + " " + g.textMatrix(r, 2) + " " +
                        g.value(r, 3).toString(0) + " " + g.value(r, 4).toString(0));
      tabla.push_back("total " + d.text("TXT-TOTINT").value().toString(0) + " " +
                      d.text("TXT-TOTCAP").value().toString(0));
      hl::click(d, "BTN-ACEPTAR");
    });
    hl::click(f, "CmdFinanciar");
    std::vector<std::string> pagos;
    const auto& p = f.grid("VSFPago");
    for (int r = 1; r < p.rows(); ++r)
      pagos.push_back(p.textMatrix(r, 0) + " " + testing::codigoDePago(p.textMatrix(r, 1)) + " " +
                      p.textMatrix(r, 2) + " " + p.value(r, 3).toString(0) + " " +
                      p.textMatrix(r, 4));
    return pagos;
  }
};

TEST_P(FinanciacionTest, WorkedCasesOfTheScheduleAndThePaymentRows) {
  struct Caso {
    const char* nombre;
    Terminos t;
    std::vector<std::string> tabla;
    std::vector<std::string> pagos;
    const char* interes;
  } casos[] = {
      {"three at 0 %: the last row takes the unit rounding left",
       {"1000000", "0", "3", "30", "0"},
       {"333333 2025/04/17 0 333333", "333333 2025/05/17 0 333333", "333334 2025/06/16 0 333334",
        "total 0 1000000"},
       {"Crédito 130505 30 333333 20250417", "Crédito 130505 60 333333 20250517",
        "Crédito 130505 90 333334 20250616"},
       "0"},
      {"a down payment and 24 %: 2 % a month, interest in whole units",
       {"1000000", "100000", "2", "30", "24"},
       {"463545 2025/04/17 18000 445545", "463544 2025/05/17 9089 454455", "total 27089 900000"},
       {"Contado 110505 (01) Efectivo 100000 ", "Crédito 130505 30 463545 20250417",
        "Crédito 130505 60 463544 20250517"},
       "27089"},
      {"15 days in the dialog, 30 in the invoice",
       {"600000", "0", "2", "15", "0"},
       {"300000 2025/04/02 0 300000", "300000 2025/04/17 0 300000", "total 0 600000"},
       {"Crédito 130505 30 300000 20250417", "Crédito 130505 60 300000 20250517"},
       "0"},
      {"1.2345 %: the monthly rate 0.00102875 for the interest, 1.23 for the instalment",
       {"1000000", "0", "1", "30", "1.2345"},
       {"1001029 2025/04/17 1029 1000000", "total 1029 1000000"},
       {"Crédito 130505 30 1001029 20250417"},
       "1029"},
      {"accepted without computing: nothing but the last row",
       {"500000", "0", "3", "30", "0", false},
       {"total 0 0"},
       {"Crédito 130505 30 0 20250417", "Crédito 130505 60 0 20250517",
        "Crédito 130505 90 500000 20250616"},
       "0"},
  };
  auto f = abrir();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> tabla;
    EXPECT_EQ(financiar(*f, c.t, tabla), c.pagos);
    EXPECT_EQ(tabla, c.tabla);
    EXPECT_EQ(f->text("TxtValint").value(), Decimal::fromString(c.interes));
    EXPECT_EQ(f->check("ChkFinancia").value(), 1);
    EXPECT_TRUE(f->st.financiado);
    EXPECT_EQ(datosFinanciado().financiado.value(), 1u);
  }
  // The last terms as the save stores them.
  EXPECT_EQ(datosFinanciado().str(), std::string("00000000000000") + "0003" + "20250318" +
                                         "00000000" + "00000000000000" + "00000000000000" + "1");
  EXPECT_TRUE(h.messages.empty());
}

TEST_P(FinanciacionTest, MissingTermsAreRefusedAndClosingClearsThePayments) {
  auto f = abrir();
  auto& pago = f->grid("VSFPago");
  hl::focus(*f, "VSFPago");
  hl::press(*f, vk::kInsert);
  ASSERT_EQ(pago.rows(), 3);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "10"));
  // What an earlier financing left: the box checked and its interest.
  hl::setup::value(f->check("ChkFinancia"), 1);
  hl::setup::value(f->text("TxtValint"), Decimal(7));
  h.script("FRMFACFINANCIADO", [&](Form& d) {
    EXPECT_EQ(d.text("TXT-FECHA1").text(), "2025/03/18");
    EXPECT_EQ(d.text("TXT-DIASCUOTAS").text(), "30");
    hl::click(d, "BTN-CALCULAR");  // no instalments
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan Datos para la Operación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Datos");
    EXPECT_EQ(d.focused(), &d.control("TXT-CUOTAS"));
    EXPECT_EQ(d.grid("TAB-DIFERIDA").rows(), 1);
  });
  hl::click(*f, "CmdFinanciar");
  EXPECT_EQ(pago.rows(), 1);
  EXPECT_EQ(f->check("ChkFinancia").value(), 0);
  EXPECT_EQ(f->text("TxtValint").value(), Decimal(7));
  EXPECT_FALSE(f->st.financiado);
  EXPECT_TRUE(f->text("TxtTOTALREC").value().isZero());
}

// The instalments fall from the base date the box holds when computing, an
// Enter or not.
TEST_P(FinanciacionTest, TheScheduleCountsFromTheBaseDateTheBoxHolds) {
  auto f = abrir();
  h.script("FRMFACFINANCIADO", [&](Form& d) {
    hl::focus(d, "TXT-CUOTAS");
    hl::type(d, "TXT-CUOTAS", "2");
    hl::press(d, vk::kReturn);
    hl::focus(d, "TXT-FECHA1");
    // The mask "9999/99/99": a day or month of one digit cannot be typed.
    EXPECT_THROW(hl::type(d, "TXT-FECHA1", "2025/4/1"), std::logic_error);
    hl::type(d, "TXT-FECHA1", "2025/04/01");
    hl::click(d, "BTN-CALCULAR");
    const auto& g = d.grid("TAB-DIFERIDA");
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 2), "2025/05/01");
    EXPECT_EQ(g.textMatrix(2, 2), "2025/05/31");
    // The instalment and the interest are taken as the boxes show them,
    // typed over included.
    hl::type(d, "TXT-CUOTA", "123.45");
    hl::type(d, "TXT-TOTINT", "7.5");
    hl::click(d, "BTN-ACEPTAR");
  });
  hl::click(*f, "CmdFinanciar");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(datosFinanciado().cuota.value(), 12345u);
  EXPECT_EQ(datosFinanciado().interes.value(), 750u);
}

INSTANTIATE_TEST_SUITE_P(Formas, FinanciacionTest, ::testing::Values("FRMFACTURA", "FRMFACTURAAV"));

// The cash calculator, the weight and the invoice discount, as called by name.
class DialogosCapturaTest : public PagosFacturaTest {
 protected:
  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }
  // An administrator as the user form makes him: his account's password is
  // derived from the typed one, so only the login's step opens it.
  void administrador(const std::string& id, const std::string& clave) {
    createUser(id, "Jefe", "A", 0, "", clave);
    root().execute("CALL SP_MANTENER_USUARIO('P', ?, ?, '', '')",
                   {id, common::accountPasswordHash(accountPassword(id, clave))});
  }
  // The pair typed in FrmAutoriza and accepted: whether it authorised, and
  // the message it showed when it did not.
  std::pair<bool, std::string> autoriza(const std::string& usuario, const std::string& clave) {
    datosAutorizaAdmin().respuesta = "N";
    auto r = h.open("FrmAutoriza", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (!r) return {false, ""};
    hl::type(*r.form, "TxtUser", usuario);
    hl::type(*r.form, "TxtClave", clave);
    const auto antes = h.messages.size();
    hl::click(*r.form, "CMD-ACEPTAR");
    const bool acepta = datosAutorizaAdmin().respuesta == "S";
    EXPECT_EQ(r.form->isOpen(), !acepta);
    EXPECT_EQ(h.messages.size(), acepta ? antes : antes + 1);
    if (r.form->isOpen()) hl::click(*r.form, "CMD-SALIR");
    return {acepta, h.messages.size() > antes ? h.messages.back().text : ""};
  }
};

TEST_F(DialogosCapturaTest, TheChangeFollowsThePartialAmounts) {
  lkEfectivo().valor = 4550000u;
  auto r = h.open("FRMCAMBIO", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& d = *r.form;
  EXPECT_EQ(d.label("efe21").caption(), "$45,500.00");
  EXPECT_EQ(d.label("efe22").caption(), "$0.00");
  const struct {
    const char* valor;  // typed and Enter; "-" is Delete on row 1
    const char* recibido;
    const char* cambio;
    int filas;
  } pasos[] = {{"20000", "$20,000.00", "$0.00", 2},
               {"0", "$20,000.00", "$0.00", 2},
               {"50000", "$70,000.00", "$24,500.00", 3},
               {"-", "$50,000.00", "$4,500.00", 2}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.valor);
    if (std::string(p.valor) == "-") {
      hl::clickCell(d, "tabef", 1, 0);
      hl::focus(d, "tabef");
      hl::press(d, vk::kDelete);
    } else {
      hl::focus(d, "txtvalor");
      hl::type(d, "txtvalor", p.valor);
      hl::press(d, vk::kReturn);
    }
    EXPECT_EQ(d.label("efe22").caption(), p.recibido);
    EXPECT_EQ(d.label("efe23").caption(), p.cambio);
    EXPECT_EQ(d.grid("tabef").rows(), p.filas);
  }
  EXPECT_EQ(lkEfectivo().valor.value(), 4550000u);
}

TEST_F(DialogosCapturaTest, TheWeightAndTheDiscountComeBackOnlyWhenAccepted) {
  lkPesoProducto().peso = Decimal(1);
  const struct {
    const char* tecleado;  // nullptr: nothing typed
    bool acepta;
    const char* peso;
  } pesos[] = {{nullptr, true, "1"}, {"12.3456", false, "1"}, {"12.3456", true, "12.3456"}};
  for (const auto& p : pesos) {
    auto r = h.open("FrmPidePeso", "SALESDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->text("TxtPeso").value(), lkPesoProducto().peso.value());
    if (p.tecleado) {
      hl::focus(*r.form, "TxtPeso");
      hl::type(*r.form, "TxtPeso", p.tecleado);
    }
    if (p.acepta)
      hl::click(*r.form, "CMD-ACEPTAR");
    else
      hl::closeBox(*r.form);
    EXPECT_FALSE(r.form->isOpen());
    EXPECT_EQ(lkPesoProducto().peso.value(), Decimal::fromString(p.peso));
  }

  lkDescuentoFactura().clear();
  auto r = h.open("FrmDescuentoFac", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  hl::focus(*r.form, "TxtPorDesc");
  hl::type(*r.form, "TxtPorDesc", "-7.5");
  hl::focus(*r.form, "TxtValDesc");
  hl::type(*r.form, "TxtValDesc", "-15000");
  hl::click(*r.form, "CMD-ACEPTAR");
  // The percentage and the value without their signs.
  EXPECT_EQ(lkDescuentoFactura().porcentaje.value(), 750u);
  EXPECT_EQ(lkDescuentoFactura().valor.value(), Decimal(15000));
  const std::string aceptado = lkDescuentoFactura().str();
  // Opened again it shows the last answer; its close box keeps it.
  r = h.open("FrmDescuentoFac", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->text("TxtPorDesc").value(), Decimal::fromString("7.5"));
  EXPECT_EQ(r.form->text("TxtValDesc").value(), Decimal(15000));
  hl::type(*r.form, "TxtPorDesc", "9");
  hl::closeBox(*r.form);
  EXPECT_EQ(lkDescuentoFactura().str(), aceptado);
}

TEST_F(DialogosCapturaTest, OnlyAnAdministratorsOwnPasswordAuthorises) {
  const std::string jefe = uniqueId("jefe");
  const std::string otro = uniqueId("vende");
  administrador(jefe, "Clave.Jefe1");
  createUser(otro, "Vendedor", "U", 0, "", "Clave.Otro1");
  loginAccountInSession();
  const struct {
    std::string usuario, clave;
    bool acepta;
  } casos[] = {
      {jefe, "Clave.Jefe1", true},
      {jefe + "   ", "Clave.Jefe1  ", true},                // trailing blanks do not count
      {jefe, "Clave.Jefe2", false},                         // wrong password
      {otro, "Clave.Otro1", false},                         // not an administrator
      {"nadie", "Clave.Jefe1", false},                      // unknown user
      {jefe + std::string(20, 'x'), "Clave.Jefe1", false},  // cut to 20: another user
      {"' OR '1'='1", "' OR '1'='1", false},
  };
  for (const char* forma : {"FrmAutoriza", "FrmVCostoVenta"}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(forma) + " " + c.usuario);
      datosAutorizaAdmin().respuesta = "N";
      datosValidaCostoVenta().respuesta = "N";
      auto r = h.open(forma, "SALESDESK.DLL");
      ASSERT_TRUE(r) << r.message;
      hl::type(*r.form, "TxtUser", c.usuario);
      hl::type(*r.form, "TxtClave", c.clave);
      const auto antes = h.messages.size();
      hl::click(*r.form, "CMD-ACEPTAR");
      const std::string respuesta = std::string(forma) == "FrmAutoriza"
                                        ? datosAutorizaAdmin().respuesta.str()
                                        : datosValidaCostoVenta().respuesta.str();
      EXPECT_EQ(respuesta, c.acepta ? "S" : "N");
      EXPECT_EQ(r.form->isOpen(), !c.acepta);
      if (!c.acepta) {
        ASSERT_EQ(h.messages.size(), antes + 1);
        EXPECT_EQ(h.messages.back().text,
                  "El usuario o la contraseña son incorrectos o el usuario no es administrador");
        hl::click(*r.form, "CMD-SALIR");
        EXPECT_FALSE(r.form->isOpen());
      }
    }
  }
  // The sale below cost shows both amounts.
  datosValidaCostoVenta().costo = 1250050u;
  datosValidaCostoVenta().precio = 1100000u;
  auto r = h.open("FrmVCostoVenta", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->text("TxtCostou").value(), Decimal::fromString("12500.50"));
  EXPECT_EQ(r.form->text("TxtValoru").value(), Decimal(11000));
  for (const char* caja : {"TxtCostou", "TxtValoru"})
    EXPECT_NO_THROW(hl::type(*r.form, caja, "1")) << caja << ": plain text boxes";
  hl::closeBox(*r.form);
  EXPECT_EQ(datosValidaCostoVenta().respuesta.str(), "N");
}

// The authorisation is a login of the administrator: a wrong password counts
// as a failed one, a good one clears the count, the fifth wrong in a row locks
// him, and a locked administrator is refused whatever he types, told of the
// lock only when he types his own password.
TEST_F(DialogosCapturaTest, AWrongAuthorisationCountsAsAFailedLogin) {
  const std::string jefa = uniqueId("jefa");
  administrador(jefa, "Clave.Jefa1");
  loginAccountInSession();
  const std::string rechazo =
      "El usuario o la contraseña son incorrectos o el usuario no es administrador";
  auto fallos = [&] { return contar("SELECT clave_fallos FROM usuarios WHERE id = ?", {jefa}); };

  EXPECT_EQ(autoriza(jefa, "Clave.Jefa2"), std::make_pair(false, rechazo));
  EXPECT_EQ(fallos(), 1);
  EXPECT_EQ(autoriza(jefa, "Clave.Jefa1"), std::make_pair(true, std::string()));
  EXPECT_EQ(fallos(), 0);

  root().execute("UPDATE usuarios SET clave_fallos = 4 WHERE id = ?", {jefa});
  const std::string bloqueo =
      "El usuario está bloqueado por 5 contraseñas inválidas seguidas. Intente de nuevo en 15 "
      "minutos o solicite al administrador del sistema que lo desbloquee";
  EXPECT_EQ(autoriza(jefa, "Clave.Jefa2"), std::make_pair(false, rechazo));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM usuarios WHERE id = ? AND clave_bloqueo > NOW()", {jefa}),
            1);
  EXPECT_EQ(autoriza(jefa, "Clave.Jefa2"), std::make_pair(false, rechazo));
  EXPECT_EQ(autoriza(jefa, "Clave.Jefa1"), std::make_pair(false, bloqueo));
  EXPECT_FALSE(canConnect(jefa, accountPassword(jefa, "Clave.Jefa1")));
  root().execute("CALL SP_DESBLOQUEAR_USUARIO(?)", {jefa});
  EXPECT_EQ(autoriza(jefa, "Clave.Jefa1"), std::make_pair(true, std::string()));
}

TEST_F(DialogosCapturaTest, DeliveryDataStartFromTheCustomerAndItsBranches) {
  root().execute(
      "UPDATE mae_terceros SET TER_DIR = 'Calle 5 # 10-20', TER_TEL = '6025551234' "
      "WHERE TER_NIT = 800100200");
  root().execute("DELETE FROM mae_terceros_suc");
  root().execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod, tsuc_nom, tsuc_contacto, tsuc_dir, "
      "tsuc_tel, tsuc_ciu) VALUES (800100200, 1, 'Bodega Yumbo', 'Luisa Rey', 'Km 3 vía Yumbo', "
      "'3001112233', 'Yumbo')");
  // From March's whole list: a day typed since does not move the delivery
  // date: the browser's date (the first) stands.
  auto f = abrir(20250300u);
  hl::type(*f, "TXTDIA", "20");
  hl::focus(*f, "TxtIDCliente");
  ASSERT_EQ(f->st.fechaTrabajo, "20250320");
  cliente(*f, 800100200);
  h.script("FRMENTREGA", [](Form& d) {
    EXPECT_EQ(d.text("TxtEntEmp").text(), "Distribuidora del Valle");
    EXPECT_EQ(d.text("TxtEntDir").text(), "Calle 5 # 10-20");
    EXPECT_EQ(d.text("TxtEntTel").text(), "6025551234");
    const auto& fecha = d.datePicker("DtpFecha");
    EXPECT_EQ(fecha.value(), "2025/03/01");
    EXPECT_EQ(fecha.hour() * 100 + fecha.minute(), 800);
    ASSERT_EQ(d.combo("CboSuc").listCount(), 1);
    hl::type(d, "TxtEntConduc", "Pedro Páez");
    // The box takes a longer plate; the record keeps its 20 characters.
    hl::type(d, "TxtEntPlaca", "ABC123-REMOLQUE-XY9-ZZ");
    EXPECT_EQ(d.text("TxtEntPlaca").text(), "ABC123-REMOLQUE-XY9-ZZ");
    hl::chooseIndex(d, "CboSuc", 0);
    EXPECT_EQ(d.text("TxtEntConduc").text(), "Pedro Páez");
    // One picker takes the date and the time.
    hl::pickDateTime(d, "DtpFecha", "2025/03/21 14:30");
    hl::click(d, "CMD-SALVAR");
  });
  hl::click(*f, "CMDENTA");
  const auto& e = lkEntregarA();
  EXPECT_EQ(e.cliente.value(), 800100200u);
  EXPECT_EQ(e.empresa.trimmed() + "|" + e.contacto.trimmed() + "|" + e.direccion.trimmed() + "|" +
                e.telefono.trimmed() + "|" + e.ciudad.trimmed() + "|" + e.fecha.str() + "|" +
                e.hora.str() + "|" + e.conductor.trimmed(),
            "Bodega Yumbo|Luisa Rey|Km 3 vía Yumbo|3001112233|Yumbo|2025/03/21|14:30|Pedro Páez");
  EXPECT_EQ(e.placa.str(), "ABC123-REMOLQUE-XY9-");
  // Closed with its close box, a second call keeps what was saved.
  h.script("FRMENTREGA", [](Form& d) {
    EXPECT_EQ(d.text("TxtEntEmp").text(), "Bodega Yumbo");
    hl::type(d, "TxtEntEmp", "Otra");
  });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(lkEntregarA().empresa.trimmed(), "Bodega Yumbo");
}

// A delivery date or time that holds only a zero takes the browser's date or
// 08:00; a blank one, or one that holds more, is handed over as it stands.
TEST_F(DialogosCapturaTest, OnlyAZeroDeliveryDateOrTimeTakesItsDefault) {
  const struct {
    const char *fecha, *hora, *fechaDada, *horaDada;
  } casos[] = {
      {"0", "0", "2025/03/18", "08:00"},
      {"", "", "          ", "     "},
      {"2025/04/02", "07:15", "2025/04/02", "07:15"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("[") + c.fecha + "] [" + c.hora + "]");
    auto f = abrir();
    cliente(*f, 800100200);
    auto& e = lkEntregarA();
    e.empresa = "Obra Norte";  // held since a load: step 2 leaves the date alone
    e.fecha = c.fecha;
    e.hora = c.hora;
    h.script("FRMENTREGA", [](Form& d) { hl::closeBox(d); });
    hl::click(*f, "CMDENTA");
    EXPECT_EQ(e.fecha.str(), c.fechaDada);
    EXPECT_EQ(e.hora.str(), c.horaDada);
    f->close();
  }
}

TEST_F(DialogosCapturaTest, TickedInstrumentsGoOutTogetherOrNotAtAll) {
  root().execute("DELETE FROM mae_instrumental_mov");
  root().execute("DELETE FROM mae_instrumental");
  root().execute(
      "INSERT INTO mae_instrumental (empresa, cod, nombre, estado) VALUES "
      "(1, 'I1', 'Pinza Kelly', 'Disponible'), (1, 'I2', 'Separador Farabeuf', 'Disponible'), "
      "(1, 'I3', 'Bisturí', 'Remisionado'), (2, 'I9', 'De otra empresa', 'Disponible')");
  auto& l = lkInstrumental();
  l.tipo = "RM";
  l.numero = "455";
  l.anio = 2025u;
  l.id = 88u;
  const auto estados = [&] {
    std::string e;
    data::Recordset rs(root(), "SELECT cod, estado, frecuencia FROM mae_instrumental ORDER BY cod");
    for (; !rs.eof(); rs.moveNext()) e += rs[0].str() + ":" + rs[1].str() + rs[2].str() + " ";
    return e;
  };
  auto r = h.open("FRMDESPAINSTRUM", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& d = *r.form;
  const auto& g = d.grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 0) + " " + g.textMatrix(2, 0), "I1 I2");
  EXPECT_EQ(d.text("TxtTMov").text() + " " + d.text("TxtNMov").text(), "RM 455");
  // Plain text boxes; the dispatch reads the note from the record, not from them.
  hl::type(d, "TxtTMov", "XX");
  hl::type(d, "TxtNMov", "999");
  EXPECT_FALSE(hl::editCell(d, "TABMOV", 1, 1, "otro"));
  // Both ticked, one taken meanwhile by another dispatch: neither goes.
  ASSERT_TRUE(hl::toggleCell(d, "TABMOV", 1, 2));
  ASSERT_TRUE(hl::toggleCell(d, "TABMOV", 2, 2));
  root().execute("UPDATE mae_instrumental SET estado = 'Remisionado' WHERE cod = 'I2'");
  hl::click(d, "CMD-SALVAR");
  EXPECT_TRUE(d.isOpen());
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(estados(), "I1:Disponible0 I2:Remisionado0 I3:Remisionado0 I9:Disponible0 ");
  // Given back, the two go out with the note; the grid is not read again.
  root().execute("UPDATE mae_instrumental SET estado = 'Disponible' WHERE cod = 'I2'");
  hl::menu(d, "MNU-SALVAR");
  EXPECT_TRUE(d.isOpen());
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.value(1, 2).toInt64() * 10 + g.value(2, 2).toInt64(), 11) << "the ticks stay";
  EXPECT_EQ(estados(), "I1:Remisionado1 I2:Remisionado1 I3:Remisionado0 I9:Disponible0 ");
  // Recorded again, the rows still ticked call the routine again, which
  // refuses an instrument already out: nothing goes twice.
  h.messages.clear();
  hl::menu(d, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("El instrumental no está disponible"), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(estados(), "I1:Remisionado1 I2:Remisionado1 I3:Remisionado0 I9:Disponible0 ");
  std::vector<std::string> movimientos;
  data::Recordset rs(root(),
                     "SELECT cod, mov_tipdoc, mov_numdoc, mov_ano, mov_cab_id, mov_estado, "
                     "mov_observa FROM mae_instrumental_mov ORDER BY cod");
  for (; !rs.eof(); rs.moveNext()) {
    std::string m;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i) m += rs.field(i).str() + "|";
    movimientos.push_back(m);
  }
  EXPECT_EQ(movimientos,
            (std::vector<std::string>{"I1|RM|455|2025|88|Remisionado|REMISIONADO A CIRUGIA|",
                                      "I2|RM|455|2025|88|Remisionado|REMISIONADO A CIRUGIA|"}));
  hl::menu(d, "MNU-SALIR");
  EXPECT_FALSE(d.isOpen());

  // The connection comes first: a failed one ends the opening, the boxes blank.
  const std::string texto = conexionAdo().texto.str();
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  h.messages.clear();
  auto fallida = h.open("FRMDESPAINSTRUM", "SALESDESK.DLL");
  conexionAdo().texto = texto;
  ASSERT_TRUE(fallida) << fallida.message;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(fallida.form->text("TxtTMov").text() + fallida.form->text("TxtNMov").text(), "");
  hl::closeBox(*fallida.form);
}

TEST_F(DialogosCapturaTest, ALineIsSpreadOverProjectsOnlyWhenEveryRowIsComplete) {
  root().execute("DELETE FROM mae_proyectos WHERE empresa = 1");
  root().execute(
      "INSERT INTO mae_proyectos (empresa, cod, nombre, placa, nit) VALUES "
      "(1, 'P1', 'Contrato Buses Norte', 'TKA-101', 900111222), "
      "(1, 'P2', 'Contrato Buses Sur', 'TKA-202', 900333444)");
  root().execute("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'M1'");
  root().execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ing_ter) VALUES (1, 'MT', 'MANDATOS', "
      "'281505') ON DUPLICATE KEY UPDATE puc_ing_ter = '281505'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_ing_ter) VALUES "
      "(1, 'M1', 'RECAUDO TERCEROS', 'MT', 1)");
  root().execute("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
  const long long tmp = static_cast<long long>(root().lastIdentity());
  root().execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad) VALUES (?, 'M1', 1)",
                 {tmp});
  const long long det = static_cast<long long>(root().lastIdentity());
  auto& m = lkMandato();
  m.tmpId = static_cast<unsigned long long>(tmp);
  m.idDet = static_cast<unsigned long long>(det);
  m.valor = 100000u;
  m.producto = "M1";
  h.standIn("", "SEEKFORM");
  for (const char* p : {"P1", "P2"})
    h.script("SEEKFORM", [p](Form&) {
      seekformSalida().tipo = "PROY";
      seekformSalida().codigo = p;
    });
  auto r = h.open("FRMSmandato1", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& d = *r.form;
  auto& g = d.grid("TABMOV");
  EXPECT_EQ(d.label("LblValor").caption(), "1,000.00");
  EXPECT_EQ(d.label("LblTotal").caption(), "0.00");
  hl::click(d, "CMD-SALVAR");  // untouched: nothing happens
  EXPECT_TRUE(d.isOpen());
  hl::focus(d, "TABMOV");
  hl::press(d, vk::kInsert);
  hl::press(d, vk::kInsert);
  ASSERT_EQ(g.rows(), 3);
  // The search's whole 20-character code in the column; its first 5 looked up.
  EXPECT_EQ(g.textMatrix(1, 2), records::Text<20>("P1").str());
  EXPECT_EQ(g.textMatrix(1, 1) + " " + g.textMatrix(1, 3) + " " + g.textMatrix(1, 5) + " " +
                g.textMatrix(1, 6),
            "281505 900111222 Contrato Buses Norte TKA-101");
  EXPECT_FALSE(hl::editCell(d, "TABMOV", 1, 2, "P9"));
  // Two rows without value: one message each, nothing stored.
  const auto antes = h.messages.size();
  hl::click(d, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), antes + 2);
  EXPECT_EQ(h.messages.back().text, "Imposible guardar, faltan datos en la fila 00000002");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_proy WHERE tmp_id_det = ?", {det}), 0);
  ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 4, "-600"));
  ASSERT_TRUE(hl::editCell(d, "TABMOV", 2, 4, "450.559"));
  EXPECT_EQ(d.label("LblTotal").caption(), "1,050.55");
  hl::click(d, "CMD-SALVAR");
  EXPECT_FALSE(d.isOpen());
  const auto filas = [&] {
    std::vector<std::string> f;
    data::Recordset rs(root(),
                       "SELECT tmp_cuenta, tmp_cod_proy, tmp_nit, tmp_valor FROM tmp_detalle_proy "
                       "WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_id_proy",
                       {tmp, det});
    for (; !rs.eof(); rs.moveNext())
      f.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str() + " " + rs[3].str());
    return f;
  };
  EXPECT_EQ(filas(),
            (std::vector<std::string>{"281505 P1 900111222 600.00", "281505 P2 900333444 450.55"}));
  // Opened again: the stored rows; Delete of a stored row is at once.
  r = h.open("FRMSmandato1", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& e = *r.form;
  ASSERT_EQ(e.grid("TABMOV").rows(), 3);
  // Each row's id, the one the database gave it.
  EXPECT_EQ(e.grid("TABMOV").textMatrix(1, 0),
            std::to_string(contar("SELECT MIN(tmp_id_proy) FROM tmp_detalle_proy WHERE "
                                  "tmp_id_det = ?",
                                  {det})));
  hl::clickCell(e, "TABMOV", 2, 1);
  hl::focus(e, "TABMOV");
  hl::press(e, vk::kDelete);
  hl::closeBox(e);
  EXPECT_EQ(filas(), (std::vector<std::string>{"281505 P1 900111222 600.00"}));
}

TEST_F(DialogosCapturaTest, SurgeryDataComeBackAsTheDialogShowsThem) {
  std::string nombre = "Ana María Pérez";
  const auto registro = [](long long eps, const std::string& paciente, const char* fecha) {
    char ids[80];
    std::snprintf(ids, sizeof ids, "%016lld%016d%016d%016d", eps, 0, 0, 0);
    return ids + records::Text<100>(paciente).str() + records::Text<30>("HC-77").str() + fecha;
  };
  lkQuorvantis().datos = records::Text<202>(registro(800100200, nombre, "20250320"));
  auto r = h.open("FRMQUORVANTIS", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& d = *r.form;
  EXPECT_EQ(d.text("TxtEpsNom").text(), "Distribuidora del Valle");
  EXPECT_EQ(d.text("TxtPacienteNom").text(), nombre);
  EXPECT_EQ(d.datePicker("DTCirujia").value(), "2025/03/20");
  // An unknown clinic is told and keeps the focus.
  hl::focus(d, "txtHospitalNit");
  hl::type(d, "txtHospitalNit", "123");
  const auto antes = h.messages.size();
  hl::press(d, vk::kReturn);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(d.focused(), &d.control("txtHospitalNit"));
  hl::type(d, "txtHospitalNit", "0");
  hl::click(d, "CMD-SALVAR");
  EXPECT_EQ(lkQuorvantis().datos.str(), registro(800100200, nombre, "20250320"));
  // Without a date the picker keeps its own, today's, and that is what is
  // saved; the hidden date box keeps its initial text.
  lkQuorvantis().datos = records::Text<202>(registro(0, "", "00000000"));
  r = h.open("FRMQUORVANTIS", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->text("DTFEC").text(), "2024/04/08");
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(lkQuorvantis().datos.sub(195, 8), "20250318");
}

TEST_F(DialogosCapturaTest, AKitUnitIsPickedByItsWarehouseAndNumber) {
  root().execute("DELETE FROM movinv_kit");
  root().execute(
      "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, cantidad) VALUES "
      "(1, 'kt-01', 'K-2', 2, 'A', 1), (1, 'kt-01', 'K-2', 2, 'B', 1), "
      "(1, 'kt-01', 'K-2', 1, 'A', 1), (1, 'kt-01', 'K-1', 1, 'A', 1), "
      "(2, 'kt-01', 'K-9', 1, 'A', 1)");
  // A kit without units loads with the normal pointer; one with units under the hourglass.
  linkageTrasladoKit().kit = "KT-VACIO";
  h.pointers.clear();
  auto vacio = h.open("FRMKITSEL", "SALESDESK.DLL");
  ASSERT_TRUE(vacio) << vacio.message;
  EXPECT_EQ(vacio.form->grid("TABKIT0").rows(), 1);
  EXPECT_TRUE(h.pointers.empty());
  hl::closeBox(*vacio.form);
  linkageTrasladoKit().kit = "KT-01";
  linkageTrasladoKit().numero = "ANTERIOR";
  auto r = h.open("FRMKITSEL", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(h.pointers, (std::vector<int>{pointer::kHourglass, pointer::kDefault}));
  Form& d = *r.form;
  const auto& g = d.grid("TABKIT0");
  std::vector<std::string> filas;
  for (int i = 1; i < g.rows(); ++i) filas.push_back(g.textMatrix(i, 0) + " " + g.textMatrix(i, 1));
  EXPECT_EQ(filas, (std::vector<std::string>{"1 K-1", "1 K-2", "2 K-2"}));
  EXPECT_TRUE(linkageTrasladoKit().numero.isBlank());
  hl::dblClickCell(d, "TABKIT0", 3, 1);
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(linkageTrasladoKit().numero.trimmed(), "K-2");
}

TEST_F(DialogosCapturaTest, ThePriceListHidesPricesFiveAndSixWithoutTheRight) {
  root().execute("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo = 'PL-1'");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_pre_vta1, art_pre_vta2, "
      "art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6) VALUES "
      "(1, 'PL-1', 'PRODUCTO', 100, 200, 300, 400, 500, 600)");
  struct Caso {
    const char* producto;
    const char* permisos;
    int fila;  // selected before closing; 0 none
    std::string respuesta;
  } casos[] = {
      {"PL-1", "SS", 0, "01" + std::string("0000000000010000")},
      {"PL-1", "SS", 6, "06" + std::string("0000000000060000")},
      {"PL-1", "NN", 5, "05" + std::string("0000000000000000")},
      {"PL-1", "SN", 5, "05" + std::string("0000000000050000")},
      {"NO-EXISTE", "SS", 0, "01" + std::string("0000000000000000")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.producto) + " " + c.permisos + " " + std::to_string(c.fila));
    lkListaPrecios().producto = c.producto;
    lkListaPrecios().lista = 3u;
    lkListaPrecios().precio = 99999u;
    lkPermisoPrecios().precio5 = std::string(1, c.permisos[0]);
    lkPermisoPrecios().precio6 = std::string(1, c.permisos[1]);
    auto r = h.open("frmlistaprecios", "SALESDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    std::string precios;
    for (int n = 1; n <= 6; ++n) precios += r.form->grid("VsFlexlp").textMatrix(n, 2) + ";";
    if (std::string_view(c.producto) == "NO-EXISTE") {
      EXPECT_EQ(precios, ";;;;;;") << "an unknown product leaves the column empty";
    }
    if (c.fila) hl::clickCell(*r.form, "VsFlexlp", c.fila, 1);
    hl::closeBox(*r.form);
    EXPECT_EQ(lkListaPrecios().str().substr(20), c.respuesta);
  }
}

}  // namespace
}  // namespace teskal::sales
