// The release of an invoice number, opened by name from the sales library and
// driven headless on a fresh database: the company's invoice types offered,
// blank fields refused, the registry row of that type and number removed and
// nothing else, a number not registered closing without a word, failures
// reported.
#include "sales/navegador/frmliberafac.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmLiberaFacTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    anio_ = Date::today().year;
    tablasDelAnio(anio_);
    for (const char* t : {"mae_comprobantes", "movinv_rel_facturas"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM movinv_cab_" + std::to_string(anio_));
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem) VALUES "
        "(1, 'FV', 'Factura de venta', 1, 0), (1, 'FE', 'Factura electrónica', 1, 0), "
        "(1, 'RM', 'Remisión', 0, 1), (2, 'FX', 'Factura otra empresa', 1, 0)");
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES "
        "(1, ?, 1, 'FV', '100'), (1, ?, 2, 'FV', '101'), (2, ?, 3, 'FV', '100'), "
        "(1, ?, 4, 'FE', 'A''7')",
        {anio(), anio(), anio(), anio()});
    root().execute("INSERT INTO movinv_cab_" + std::to_string(anio_) +
                   " (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES (1, 1, 'FV', '100', "
                   "'2025-03-18')");
  }
  long long anio() const { return anio_; }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FrmLiberaFac", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The registry left, as "empresa tipo número".
  std::set<std::string> registro() {
    std::set<std::string> r;
    data::Recordset rs(root(), "SELECT empresa, tfac, nfac FROM movinv_rel_facturas");
    for (; !rs.eof(); rs.moveNext())
      r.insert(rs["empresa"].str() + " " + rs["tfac"].str() + " " + rs["nfac"].str());
    return r;
  }
  const std::set<std::string> todo_{"1 FV 100", "1 FV 101", "2 FV 100", "1 FE A'7"};
  int anio_ = 0;
};

std::string veinte(std::string s) {
  s.resize(20, ' ');
  return s;
}

// Both commands are pictures with neither caption nor tool tip.
TEST_F(FrmLiberaFacTest, TheCommandsArePicturesAlone) {
  auto f = abrir();
  for (const char* nombre : {"CMD-ACEPTAR", "CMD-SALIR"}) {
    SCOPED_TRACE(nombre);
    const auto& b = f->get<PictureButton>(nombre);
    EXPECT_EQ(b.caption(), "");
    EXPECT_EQ(b.toolTip(), "");
    EXPECT_FALSE(b.normalPicture().empty());
  }
}

TEST_F(FrmLiberaFacTest, OffersOnlyTheCompanysInvoiceTypesWithABlankNumber) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Liberar número de factura");
  const auto& tipos = f->combo("CBOCOM");
  // In the table's order.
  EXPECT_EQ(tipos.items(), (std::vector<std::string>{veinte("FE"), veinte("FV")}));
  EXPECT_EQ(tipos.listIndex(), -1);
  EXPECT_EQ(f->text("TxtNUM").text(), std::string(18, ' '));
  // The box takes any length, so a number can be typed after its blanks;
  // only the first 18 characters are the number.
  EXPECT_EQ(f->text("TxtNUM").maxLength(), 0);
}

// Each case on a fresh dialog and the full registry: what is typed, what is
// said, whether the dialog closes and which row goes.
TEST_F(FrmLiberaFacTest, ReleasesExactlyTheTypeAndNumberGiven) {
  const std::string verifique = "Verifique la información dada.";
  struct Caso {
    const char* tipo;  // nullptr: none chosen
    std::string numero;
    std::string mensaje;  // empty: none
    bool cierra;
    const char* liberado;  // nullptr: nothing
  };
  const Caso casos[] = {
      {nullptr, "100", verifique, false, nullptr},
      {"FV", "", verifique, false, nullptr},
      {"FV", "     ", verifique, false, nullptr},
      {"FV", "100   ", "", true, "1 FV 100"},  // trailing blanks dropped
      // Not registered: nothing released, nothing said, the dialog closes.
      {"FV", " 100", "", true, nullptr},
      {"FV", "0100", "", true, nullptr},
      {"FE", "A'7", "", true, "1 FE A'7"},  // a quote is a character like any other
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo ? c.tipo : "(ninguno)") + " [" + c.numero + "]");
    root().execute("DELETE FROM movinv_rel_facturas WHERE empresa = 99");
    h.messages.clear();
    auto f = abrir();
    if (c.tipo) hl::choose(*f, "CBOCOM", veinte(c.tipo));
    hl::type(*f, "TxtNUM", c.numero);
    hl::click(*f, "CMD-ACEPTAR");
    if (c.mensaje.empty()) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida Datos");
      EXPECT_EQ(h.messages[0].style, 16);
      EXPECT_EQ(f->text("TxtNUM").text(), c.numero) << "what was typed stays";
    }
    EXPECT_EQ(f->isOpen(), !c.cierra);
    auto esperado = todo_;
    if (c.liberado) esperado.erase(c.liberado);
    EXPECT_EQ(registro(), esperado);
    if (f->isOpen()) hl::closeBox(*f);
    // Put the released row back for the next case.
    root().execute("DELETE FROM movinv_rel_facturas");
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES "
        "(1, ?, 1, 'FV', '100'), (1, ?, 2, 'FV', '101'), (2, ?, 3, 'FV', '100'), "
        "(1, ?, 4, 'FE', 'A''7')",
        {anio(), anio(), anio(), anio()});
  }
  // The invoice itself stays.
  data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM movinv_cab_" + std::to_string(anio_));
  EXPECT_EQ(rs["n"].int64(), 1);
}

TEST_F(FrmLiberaFacTest, LeavingReleasesNothing) {
  for (bool boton : {true, false}) {
    auto f = abrir();
    hl::choose(*f, "CBOCOM", veinte("FV"));
    hl::type(*f, "TxtNUM", "100");
    if (boton)
      hl::click(*f, "CMD-SALIR");
    else
      hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(registro(), todo_);
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmLiberaFacTest, ACompanyWithoutInvoiceTypesHasNothingToChoose) {
  linkageEmpresa().codigo = 3;
  auto f = abrir();
  EXPECT_EQ(f->combo("CBOCOM").listCount(), 0);
  hl::type(*f, "TxtNUM", "100");
  hl::click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Verifique la información dada.");
}

TEST_F(FrmLiberaFacTest, FailuresAreReportedAndDeleteNothing) {
  auto f = abrir();
  hl::choose(*f, "CBOCOM", veinte("FV"));
  hl::type(*f, "TxtNUM", "100");
  root().execute("RENAME TABLE movinv_rel_facturas TO movinv_rel_facturas_fuera");
  hl::click(*f, "CMD-ACEPTAR");
  root().execute("RENAME TABLE movinv_rel_facturas_fuera TO movinv_rel_facturas");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Libera Factura", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(registro(), todo_);

  // No server to open the dialog's connection on: said, and the dialog closes.
  h.messages.clear();
  auto ajena = data::parseConnectionText(connectionText());
  ajena.user = "nadie";
  ajena.password = "Mala.2024";
  conexionAdo().texto = data::formatConnectionText(ajena);
  auto g = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(g->isOpen());
}

// A credit note registers itself and, under the invoice's type and number,
// the invoice it corrects (its electronic XML names that invoice from the
// row). Releasing the invoice's number takes the invoice's own row only; once
// that is gone, the note's link alone is not the number's registration.
// The number is released by the kernel's operation, which checks the
// session's own user: without the sales module in the company it is refused
// with its reason and the registry stays whole; with it, released.
TEST_F(FrmLiberaFacTest, OnlyAUserWithTheSalesModuleReleases) {
  const std::string id = uniqueId("libera");
  signIn(id, "U");
  for (const bool conModulo : {false, true}) {
    SCOPED_TRACE(conModulo);
    if (conModulo) grant(id, "op", "5", "");
    h.messages.clear();
    auto f = abrir();
    hl::choose(*f, "CBOCOM", veinte("FV"));
    hl::type(*f, "TxtNUM", "101");
    hl::click(*f, "CMD-ACEPTAR");
    if (conModulo) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_FALSE(f->isOpen());
      EXPECT_EQ(registro(), (std::set<std::string>{"1 FV 100", "2 FV 100", "1 FE A'7"}));
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(h.messages[0].text.find(
                    "Su usuario no tiene permiso para liberar facturas en la empresa"),
                std::string::npos)
          << h.messages[0].text;
      EXPECT_TRUE(f->isOpen());
      EXPECT_EQ(registro(), todo_);
      f->close();
    }
  }
}

TEST_F(FrmLiberaFacTest, ReleasingAnInvoiceKeepsTheLinkOfACreditNoteToIt) {
  root().execute(
      "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES "
      "(1, ?, 9, 'NC', '5'), (1, ?, 9, 'FV', '100')",
      {anio(), anio()});
  const auto liberar = [&] {
    h.messages.clear();
    auto f = abrir();
    hl::choose(*f, "CBOCOM", veinte("FV"));
    hl::type(*f, "TxtNUM", "100");
    hl::click(*f, "CMD-ACEPTAR");
    if (f->isOpen()) hl::closeBox(*f);
  };
  liberar();
  EXPECT_TRUE(h.messages.empty());
  const auto enlaces = [&] {
    std::set<std::string> r;
    data::Recordset rs(root(),
                       "SELECT cab_id, tfac, nfac FROM movinv_rel_facturas WHERE empresa = 1");
    for (; !rs.eof(); rs.moveNext())
      r.insert(rs["cab_id"].str() + " " + rs["tfac"].str() + " " + rs["nfac"].str());
    return r;
  };
  const std::set<std::string> quedan{"2 FV 101", "4 FE A'7", "9 NC 5", "9 FV 100"};
  EXPECT_EQ(enlaces(), quedan);
  // Released again: the link is no registration, so nothing goes and nothing is said.
  liberar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(enlaces(), quedan);
}

}  // namespace
}  // namespace teskal::sales
