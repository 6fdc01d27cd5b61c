// The payments of a sale: the cash, card and voucher dialogs, the buttons
// that add their rows to the payment grid, the paid total, and the voucher
// check against the vouchers already redeemed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/records/pos_records.h"
#include "common/validacion/posvalbono.h"
#include "common/validacion/validacion.h"
#include "platform/forms/headless/setup.h"
#include "pos/frmbono.h"
#include "pos/frmefectivo.h"
#include "pos/frmtcred.h"
#include "pos/pos_venta_test_support.h"
#include "tests/support/titulos_visibles.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::editCell;
using forms::headless::keyUp;
using forms::headless::type;
namespace setup = forms::headless::setup;

namespace {

// The card dialog on its own, on the record as a card button fills it.
class CardDialogTest : public ::testing::Test {
 protected:
  std::shared_ptr<pos::FRMTCRED> abrir(const char* total, const char* pagado) {
    auto& t = lkTarjeta();
    t.total = Decimal::fromString(total);
    t.pagado = Decimal::fromString(pagado);
    auto f = std::make_shared<pos::FRMTCRED>();
    h.show(f);
    return f;
  }
  forms::headless::Headless h;
};

TEST_F(CardDialogTest, AnAmountAboveTheBalanceDueIsRefusedSigned) {
  struct Caso {
    const char* nombre;
    const char* total;
    const char* pagado;
    const char* tecleado;
    bool aceptado;
    const char* guardado;  // LK-TARJETA's amount after the End key
  };
  const Caso casos[] = {
      {"equal to the balance", "47000", "7000", "40000", true, "40000.00"},
      {"one cent more", "47000", "7000", "40000.01", false, "40000.01"},
      {"paid in full: any amount", "47000", "47000", "0.01", false, "0.01"},
      {"paid beyond the total: any amount", "47000", "50000", "1", false, "1.00"},
      {"paid in full: zero", "47000", "47000", "0", true, "0.00"},
      // Signed, as the check is written: zero is above a negative balance.
      {"paid beyond the total: zero", "47000", "50000", "0", false, "0.00"},
      {"more than two decimals are cut", "47000", "0", "10.005", true, "10.00"},
      {"a negative amount is below the balance", "47000", "7000", "-5", true, "-5.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir(c.total, c.pagado);
    type(*f, "TxtConcepto", "APROB 1");
    type(*f, "TxtValor", c.tecleado);
    keyUp(*f, forms::vk::kF2);
    EXPECT_TRUE(f->isOpen()) << "only End accepts";
    keyUp(*f, forms::vk::kEnd);
    EXPECT_EQ(lkTarjeta().valor.value().toString(2), c.guardado);
    EXPECT_EQ(lkTarjeta().texto.trimmed(), "APROB 1");
    if (c.aceptado) {
      EXPECT_FALSE(f->isOpen());
      EXPECT_TRUE(h.messages.empty());
    } else {
      EXPECT_TRUE(f->isOpen());
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "El valor a pagar no puede ser mayor al saldo por pagar");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Pago");
      EXPECT_EQ(h.messages[0].style, 16);
      f->close();
    }
  }
}

TEST_F(CardDialogTest, ClosedWithoutAcceptingItAddsNothingAndTheNextOneOpensBlank) {
  lkTarjeta().valor = Decimal(15);
  lkTarjeta().texto = "ANTERIOR";
  auto f = abrir("100", "0");
  EXPECT_EQ(f->text("TxtValor").text(), "15.00");
  EXPECT_EQ(f->text("TxtConcepto").text(), "ANTERIOR") << "the last payment's text";
  EXPECT_TRUE(f->text("TxtValor").hasFocus());
  type(*f, "TxtValor", "500");
  keyUp(*f, forms::vk::kEnd);  // refused: above the balance
  f->close();
  EXPECT_TRUE(lkTarjeta().valor.value().isZero());
  EXPECT_EQ(lkTarjeta().texto.trimmed(), "");
  auto g = abrir("100", "0");
  EXPECT_EQ(g->text("TxtValor").text(), "0.00");
  EXPECT_EQ(g->text("TxtConcepto").text(), "");
  // An accepted blank concept is kept blank.
  type(*g, "TxtValor", "100");
  keyUp(*g, forms::vk::kEnd);
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(lkTarjeta().valor.value(), Decimal(100));
}

TEST_F(CardDialogTest, TheCashDialogTakesItsAmountOnlyWithTheEndKey) {
  lkEfectivo().valor = 0;
  auto f = std::make_shared<pos::FRMEFECTIVO>();
  h.show(f);
  EXPECT_EQ(f->caption(), "Recibo pagos en efectivo");
  type(*f, "TxtValor", "30000.129");
  keyUp(*f, forms::vk::kEnd);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(lkEfectivo().valor.str(), "000000000003000012");
  // Closed any other way, it leaves nothing to add.
  auto g = std::make_shared<pos::FRMEFECTIVO>();
  h.show(g);
  EXPECT_EQ(g->text("TxtValor").text(), "30000.12");
  type(*g, "TxtValor", "999");
  g->close();
  EXPECT_EQ(lkEfectivo().valor.value(), 0u);
}

// Each amount dialog opens with its amount selected, so the cashier's keys
// replace it ("0.00" and 15000 is 15000, not 0.0015000); a text that is no
// number is read at End as zero, untold.
TEST_F(CardDialogTest, TheAmountShownIsTypedOverAndATextThatIsNoNumberIsZero) {
  using forms::headless::typeKeys;
  struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<forms::Form>()> abrir;
    std::function<Decimal()> valor;  // the dialog's record after End
  };
  const Caso casos[] = {
      {"cash",
       [this] {
         lkEfectivo().valor = 0;
         auto f = std::make_shared<pos::FRMEFECTIVO>();
         h.show(f);
         return f;
       },
       [] { return common::impliedValue(lkEfectivo().valor, 2); }},
      {"card",
       [this] {
         lkTarjeta().valor = 0;
         return abrir("47000", "0");
       },
       [] { return lkTarjeta().valor.value(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = c.abrir();
    EXPECT_EQ(f->text("TxtValor").text(), "0.00");
    typeKeys(*f, "15,000.5");
    keyUp(*f, forms::vk::kEnd);
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
    EXPECT_EQ(c.valor(), Decimal::fromString("15000.50"));
    auto g = c.abrir();
    typeKeys(*g, "15.000,50");
    keyUp(*g, forms::vk::kEnd);
    EXPECT_FALSE(g->isOpen());
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_TRUE(c.valor().isZero());
  }
}

// The buttons of a started sale screen and what they add to the grid.
class PagosTest : public pos::testing::VentaPosTest {
 protected:
  std::vector<std::string> pagos() {
    std::vector<std::string> out;
    auto& g = f->grid("VSFPago");
    for (int r = 1; r < g.rows(); ++r) {
      std::string fila;
      for (int c = 0; c < 7; ++c) fila += (c ? "|" : "") + g.textMatrix(r, c);
      out.push_back(fila);
    }
    return out;
  }
};

TEST_F(PagosTest, EachButtonAddsItsRowOnTheRegistersAccountAndTheTotalFollows) {
  capturar("147600");
  efectivo("30000");
  efectivo("20000");
  efectivo("0");  // adds nothing
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal(50000));
  // The card buttons hand the dialog the sale's total and what was paid.
  lkTarjeta().total = 0;
  h.script("FRMTCRED", [](forms::Form& d) {
    EXPECT_EQ(lkTarjeta().total.value(), Decimal(147600));
    EXPECT_EQ(lkTarjeta().pagado.value(), Decimal(50000));
    type(d, "TxtConcepto", "APROB 9");
    type(d, "TxtValor", "40000");
    keyUp(d, forms::vk::kEnd);
  });
  click(*f, "CMD-TARDEB");
  tarjeta("CMD-TARCRE", "FRMTCRED", "30000", "");
  // A voucher worth more than the balance due is taken.
  tarjeta("CMD-SODEXO", "FRMBONO", "90000", "V-1");
  // A dialog closed without accepting adds nothing.
  h.script("FRMTCRED", [](forms::Form& d) { d.close(); });
  click(*f, "CMD-TARDEB");
  EXPECT_EQ(pagos(), (std::vector<std::string>{
                         "Contado|110505|Efectivo|30000||0|1",
                         "Contado|110505|Efectivo|20000||0|1",
                         "Contado|111005|T. Débito|40000|APROB 9|0|1",
                         "Contado|111010|T. Crédito|30000||0|1",
                         "Contado|110510|Bono Reg|90000|V-1|0|1",
                     }));
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal(210000));
  EXPECT_TRUE(f->text("TxtProducto").hasFocus());

  // The cashier types over a payment: a row whose amount is cleared does not
  // count, one with more than two decimals counts to two, once the total is
  // worked out again; a payment taken on credit is picked from the list.
  EXPECT_TRUE(editCell(*f, "VSFPago", 1, 3, ""));
  EXPECT_TRUE(editCell(*f, "VSFPago", 2, 3, "10.005"));
  EXPECT_TRUE(editCell(*f, "VSFPago", 4, 0, "Crédito"));
  EXPECT_EQ(f->grid("VSFPago").textMatrix(4, 0), "Crédito");
  f->TOTALIZAR_PAGOS();
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal::fromString("160010.00"));
  auto& g = f->grid("VSFPago");
  // A row without its form, as only a stored state can leave it.
  setup::cell(g, 4, 0, "");
  f->TOTALIZAR_PAGOS();
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal::fromString("130010.00"));
  // Each line counts with its sign, and so does the total shown.
  setup::cell(g, 3, 3, "-200000");
  f->TOTALIZAR_PAGOS();
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal::fromString("-109990.00"));
}

// The cashier sees each grid's titled columns only: the line's record and
// the payment's document and bank flags are for the recording.
TEST_F(PagosTest, TheGridsShowTheCashierOnlyTheirTitledColumns) {
  capturar("147600");
  efectivo("30000");
  const struct {
    const char* rejilla;
    std::vector<std::string> titulos;
  } casos[] = {
      {"TABMOV", {"Código Producto", "Cantidad", "Total Artículo", "% Dsc", "Vlr Dsc"}},
      {"VSFPago",
       {"Forma de Pago", "Cuenta Recaudo", "Tip Pag/Dias Cdto", "Valor Recibido",
        "No. Doc/F Venc"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rejilla);
    ASSERT_EQ(f->grid(c.rejilla).rows(), 2);
    EXPECT_EQ(teskal::testing::titulosVisibles(f->grid(c.rejilla)), c.titulos);
  }
  EXPECT_EQ(pagos(), (std::vector<std::string>{"Contado|110505|Efectivo|30000||0|1"}))
      << "the hidden flags are still written";
  // The accounting lines keep their layout, out of the cashier's sight.
  const auto& ctb = f->grid("VsFlexContab");
  EXPECT_EQ(ctb.cols(), 9);
  std::string disposicion;
  for (int c = 0; c < 6; ++c)
    disposicion +=
        ctb.textMatrix(0, c) + " " + std::to_string(ctb.colWidth(c)) + " " + ctb.colFormat(c) + "|";
  EXPECT_EQ(disposicion,
            "cuenta 960 |tipo 390 |base 1395 Currency|tope 1200 Currency|porc 960 "
            "#,##0.0000|valor 1395 Currency|");
}

TEST_F(PagosTest, ARegisterWithoutAnAccountCollectsOnTheDefaultOne) {
  root().execute(
      "UPDATE mae_cajapos SET caja_cta_efectivo = '', caja_cta_tdeb = '', caja_cta_tcre = '', "
      "caja_cta_bonos = '' WHERE id = 'CAJA01'");
  // The register's accounts are read when the screen starts.
  f->close();
  f.reset();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM sys_bloqueos WHERE bloqueo = 'pos|CAJA01'"), 0)
      << "the closed screen gave its register back";
  h.script("FRMBASEDIA", [](forms::Form&) {});
  login(usuario);
  f = std::make_shared<pos::MNUPOS>();
  h.show(f);
  ASSERT_TRUE(f->isOpen());
  capturar();
  efectivo("100");
  tarjeta("CMD-TARDEB", "FRMTCRED", "1", "");
  tarjeta("CMD-TARCRE", "FRMTCRED", "1", "");
  tarjeta("CMD-SODEXO", "FRMBONO", "1", "Z-1");
  auto& g = f->grid("VSFPago");
  ASSERT_EQ(g.rows(), 5);
  for (int r = 1; r < 5; ++r) EXPECT_EQ(g.textMatrix(r, 1), "110505201") << r;
}

TEST_F(PagosTest, TheVoucherDialogRefusesABlankAndARedeemedNumber) {
  root().execute(
      "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, bono_ffac) "
      "VALUES (7, 'CAJA02', 'P-0024', 'FP', '512', '2025-11-30')");
  struct Caso {
    const char* nombre;
    const char* numero;
    std::string mensaje;  // empty: accepted
  };
  const Caso casos[] = {
      {"blanks only", "   ", "El número de Bono debe ser diferente de espacios"},
      {"redeemed", "P-0024",
       "El Bono de Pago YA FUE UTILIZADO: \r\nCaja - CAJA02" + std::string(14, ' ') +
           "\r\nTipo Fac - FP   \r\nNum Fac - 512" + std::string(17, ' ') +
           "\r\nFec Fac - 2025/11/30\r\n"},
      {"leading blanks are part of the number", "  P-0024", ""},
      {"another number", "P-0025", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto d = std::make_shared<pos::FRMBONO>();
    h.show(d);
    EXPECT_EQ(d->caption(), "Recibo pagos con Bonos de Regalo");
    type(*d, "TxtValor", "5000");
    type(*d, "TxtConcepto", c.numero);
    keyUp(*d, forms::vk::kEnd);
    if (c.mensaje.empty()) {
      EXPECT_FALSE(d->isOpen());
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      continue;
    }
    EXPECT_TRUE(d->isOpen());
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Forma de Pago");
    d->close();
    EXPECT_TRUE(lkTarjeta().valor.value().isZero()) << "a refused voucher is never added";
  }
}

// The voucher check itself, from the cashier's own session.
TEST_F(PagosTest, TheVoucherCheckFindsOnlyThisCompanysNumberWithoutTrailingBlanks) {
  root().execute(
      "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, bono_ffac) "
      "VALUES (7, 'CAJA-DE-VEINTE-LETRA', 'A-1', 'FVPOS', '123456789012345678', "
      "'2026-01-15'), (8, 'OTRA', 'B-2', 'FP', '1', '2026-01-16')");
  struct Caso {
    const char* numero;
    bool hallado;
  };
  const Caso casos[] = {{"A-1", true}, {"A-1      ", true}, {" A-1", false}, {"B-2", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    LK_VALBONO_T b;
    b.numero = c.numero;
    b.caja = "previo";
    b.fecha = "0000/00/00";
    b.hallado = 0;
    const LK_VALBONO_T antes = b;
    common::POSVALBONO(conexionAdo().texto, linkageEmpresa().codigo, b);
    if (!c.hallado) {
      EXPECT_EQ(b.str(), antes.str()) << "untouched";
      continue;
    }
    EXPECT_EQ(b.hallado.value(), 1u);
    EXPECT_EQ(b.caja.str(), "CAJA-DE-VEINTE-LETRA");
    EXPECT_EQ(b.tipo.str(), "FVPOS");
    EXPECT_EQ(b.factura.str(), "123456789012345678  ");
    EXPECT_EQ(b.fecha.str(), "2026/01/15");
    EXPECT_EQ(b.numero.str(), antes.numero.str());
  }
}

}  // namespace
