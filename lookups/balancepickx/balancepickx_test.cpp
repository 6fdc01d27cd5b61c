// BALANCEPICK of BALANCEPICKX.DLL on an ordinary user's session: balances
// signed by module and nature, marks and values to apply, the list dialog,
// and the work rows the treasury capture reads back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/forms/frmlista.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/saldos_fixture.h"

namespace teskal::saldos::testing {
namespace {

namespace hl = forms::headless;
using forms::vk::kReturn;
using forms::vk::kSpace;

// Drives the multiple-choice balance form headless: it marks rows, edits values to apply, loads
// lists through the dialog, and reads back what closing wrote. The numbers below are grid columns
// and must keep the order of the form's own column table; the issue and due dates, 2 and 3, are
// not used. A test stores vouchers, opens the form with abrir(), finds a row with fila() and marks
// it with marcar(). Only closing the form writes the work rows, so trabajo() is compared after
// that. The linkage records outlive each form, and a later opening in the same test sees what the
// earlier one left.
enum Col {
  kTipo = 0,
  kNumero = 1,
  kDias = 4,
  kSuc = 5,
  kCen = 6,
  kProy = 7,
  kSaldo = 8,
  kValor = 9,
  kSel = 10
};

// One work row as text. The defaulted comparison lets a test check the whole table, order
// included, in one go.
struct Trabajo {
  std::string tipo, numero, valor, modulo, comentario;
  bool operator==(const Trabajo&) const = default;
};

// Adds to the shared fixture the second input record this form needs, and the reading of its work
// table.
class BalancepickxTest : public SaldosTest {
 protected:
  void SetUp() override {
    SaldosTest::SetUp();
    // The form lists by balancepickEntrada() but deletes and inserts work rows by the account and
    // third party of this record. A test that changes the account has to set both.
    duesviewEntrada().cuenta = "130505";
    duesviewEntrada().tercero = kCliente;
    duesviewEntrada().fecha = kCorte;
    duesviewEntrada().modulo = "rdc";
    // The form never writes "N", only "S" after a successful write with marked rows. An "N" still
    // here after closing therefore means there was no such write.
    duesviewSalida().aceptado = "N";
    linkageListaSelb().clear();
  }
  void TearDown() override {
    // Only one test creates the trigger, hence IF EXISTS. Left in place, it would go on refusing
    // document 101.
    root().execute("DROP TRIGGER IF EXISTS tg_falla_rdc");
    SaldosTest::TearDown();
  }

  std::shared_ptr<forms::Form> abrir() {
    // Not fatal, as the function returns a value; the message tells why the form did not open.
    auto r = h.open("BALANCEPICK", "BALANCEPICKX.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // Type and number of each document row (the advance row left out).
  static std::vector<std::string> documentosDe(const forms::Form& f) {
    const forms::Grid& g = f.grid("TABDOC");
    std::vector<std::string> out;
    // Row 0 is the header and row 1 the advance, so documents start at 2.
    for (int r = 2; r < g.rows(); ++r)
      out.push_back(g.textMatrix(r, kTipo) + " " + g.textMatrix(r, kNumero));
    return out;
  }
  // Returns 0, the header row, when nothing matches, after recording a failure. Marking that row
  // does nothing, so the test can run on to its end.
  static int fila(const forms::Form& f, const std::string& tipo, const std::string& numero) {
    const forms::Grid& g = f.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, kTipo) == tipo && g.textMatrix(r, kNumero) == numero) return r;
    ADD_FAILURE() << tipo << " " << numero << " not listed";
    return 0;
  }
  // The form marks the current row of the grid when the key is released, so the click must set row
  // and focus first. Enter and Space do the same.
  static void marcar(forms::Form& f, int r, int tecla = kReturn) {
    hl::clickCell(f, "TABDOC", r, 0);
    hl::keyUp(f, tecla);
  }

  std::vector<Trabajo> trabajo() {
    // Read as root and without a filter, so rows of other users and modules show up too. The order
    // by id is the order of insertion.
    data::Recordset rs(root(),
                       "SELECT tmp_tdoc, tmp_ndoc, tmp_cuota_val, tmp_modulo, tmp_comenta "
                       "FROM tmp_rdc_creditos ORDER BY tmp_rdc_id");
    std::vector<Trabajo> out;
    for (; !rs.eof(); rs.moveNext())
      out.push_back({rs[0].str(), rs[1].str(), rs[2].str(), rs[3].str(), rs[4].str()});
    return out;
  }
};

TEST_F(BalancepickxTest, TheBalanceIsSignedAsTheModuleSettlesIt) {
  // Lines posted with no control document are listed too, under a blank
  // type and number.
  comprobante("2025-02-01", {{"130505", "600", "0", "FV", "100", "2025-02-01", "2025-03-01"},
                             {"220505", "0", "800", "FC", "55", "2025-02-01", "2025-03-01"},
                             {"130505", "70", "0", "", ""},
                             {"220505", "0", "90", "", ""}});
  // The sign flips when the module settles the opposite nature: a receipt (rdc) turns a credit
  // balance of 800 into -800, a disbursement (cde) turns a debit balance of 600 into -600. The
  // other two pairs keep theirs.
  const struct {
    const char* modulo;
    const char* cuenta;
    const char* documento;
    const char* saldo;
  } casos[] = {
      {"rdc", "130505", "100", "600"},
      {"rdc", "220505", "55", "-800"},
      {"cde", "130505", "100", "-600"},
      {"cde", "220505", "55", "800"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.modulo) + " " + k.cuenta);
    duesviewEntrada().modulo = k.modulo;
    duesviewEntrada().cuenta = k.cuenta;
    balancepickEntrada().cuenta = k.cuenta;
    auto f = abrir();
    const forms::Grid& g = f->grid("TABDOC");
    // Header, advance, the lines without a document, and the one real document.
    ASSERT_EQ(g.rows(), 4);
    // The advance row: "ANTIC", "ANTICIPO", the project 0, nothing else.
    for (int c = 0; c < g.cols(); ++c)
      EXPECT_EQ(g.textMatrix(1, c), c == kTipo     ? "ANTIC"
                                    : c == kNumero ? "ANTICIPO"
                                    : c == kProy   ? "0"
                                                   : "")
          << c;
    // The account is compared as a std::string; two const char pointers would compare addresses,
    // not text.
    const int r = fila(*f, k.cuenta == std::string("130505") ? "FV" : "FC", k.documento);
    EXPECT_EQ(g.textMatrix(r, kSaldo), k.saldo);
    EXPECT_EQ(g.textMatrix(r, kValor), k.saldo) << "the value to apply starts at the balance";
    for (int c : {kSaldo, kValor}) {
      EXPECT_EQ(g.colFormat(c), "#,##9.99") << c;
      // The cell holds "600" and shows "600.00": the format changes only the display.
      EXPECT_EQ(g.displayText(r, c), std::string(k.saldo) + ".00") << c;
    }
    EXPECT_EQ(g.textMatrix(r, kDias), "30");
    // Above 1 means found below the advance row; a miss would give 0.
    EXPECT_GT(fila(*f, "", ""), 1);
    // The label takes the field with its padding: three letters and two blanks.
    EXPECT_EQ(f->label("lblModulo").caption(), std::string(k.modulo) + "  ");
    for (int c : {kNumero, kSuc, kCen, kProy}) EXPECT_EQ(g.colFormat(c), "#,###") << c;
    hl::closeBox(*f);
  }
  // The procedure gets the whole account, an inner blank too: no such
  // account, only the advance row.
  duesviewEntrada().modulo = "rdc";
  duesviewEntrada().cuenta = "130505 9";
  balancepickEntrada().cuenta = "130505 9";
  auto f = abrir();
  EXPECT_EQ(f->grid("TABDOC").rows(), 2);
}

// The value and the balance compared with their signs: on a balance below
// zero only a value at or below it passes.
TEST_F(BalancepickxTest, TheValueToApplyIsNeverGreaterThanTheSignedBalanceAndANonNumberIsZero) {
  comprobante("2025-02-01", {{"130505", "600", "0", "FV", "100", "2025-02-01", "2025-03-01"},
                             {"130505", "0", "250", "NC", "9", "2025-02-01", "2025-03-01"}});
  // Text is parsed, cut to two decimals and then compared, so 600.009 passes as 600.00. "mil"
  // becomes 0, which passes under 600 but fails over -250. An accepted edit leaves two decimals in
  // the cell; a refused one puts the bare balance back, hence "600" and not "600.00".
  const struct {
    const char* documento;
    const char* tecleado;
    bool aceptado;
    const char* queda;
  } casos[] = {
      {"100", "600", true, "600.00"},  {"100", "250.5", true, "250.50"},
      {"100", "600.01", false, "600"}, {"100", "-10", true, "-10.00"},
      {"100", "0", true, "0.00"},      {"9", "-250", true, "-250.00"},
      {"9", "-100", false, "-250"},    {"9", "-250.01", true, "-250.01"},
      {"9", "100", false, "-250"},     {"100", "mil", true, "0.00"},
      {"9", "mil", false, "-250"},     {"100", "600.009", true, "600.00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.documento) + " " + k.tecleado);
    h.messages.clear();
    auto f = abrir();
    const int r = fila(*f, k.documento == std::string("9") ? "NC" : "FV", k.documento);
    // Marked before the edit, because the total counts marked rows only.
    marcar(*f, r);
    EXPECT_EQ(hl::editCell(*f, "TABDOC", r, kValor, k.tecleado), k.aceptado);
    EXPECT_EQ(f->grid("TABDOC").textMatrix(r, kValor), k.queda);
    if (k.aceptado) {
      EXPECT_TRUE(h.messages.empty());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "El valor a afectar no puede ser mayor al saldo del documento");
      EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida Valor");
    }
    // Compared as numbers, since after a refusal the total reads 600.00 and the cell 600. The
    // total has to be right after a refusal as well as after an accepted edit.
    EXPECT_EQ(Decimal::parse(f->text("TxtTotal").text()),
              Decimal::parse(f->grid("TABDOC").textMatrix(r, kValor)))
        << "the marked row's value is the total";
    hl::closeBox(*f);
  }

  h.messages.clear();
  auto f = abrir();
  EXPECT_THROW(hl::editCell(*f, "TABDOC", 2, kSaldo, "1"), std::logic_error)
      << "only the value to apply and the mark are edited";
}

TEST_F(BalancepickxTest, ClosingReplacesTheWorkRowsWithTheMarkedDocuments) {
  documentos();
  auto f = abrir();
  // The lines without a control document are listed too, under a blank type
  // and number.
  EXPECT_EQ(documentosDe(*f), (std::vector<std::string>{" ", "FV 100", "FV 101", "FV 103", "FV 105",
                                                        "FV 106", "NC 201"}));
  hl::dblClickCell(*f, "TABDOC", fila(*f, "FV", "100"), 0);
  EXPECT_EQ(f->grid("TABDOC").textMatrix(fila(*f, "FV", "100"), kSel), "0")
      << "a double click marks nothing";
  // The key on the header still recalculates the total, but there is no row to mark and nothing is
  // chosen.
  marcar(*f, 0);
  EXPECT_EQ(f->text("TxtTotal").text(), "0.00") << "the header row marks nothing";
  marcar(*f, fila(*f, "FV", "100"));
  marcar(*f, fila(*f, "FV", "101"), kSpace);
  EXPECT_TRUE(dynamic_cast<const lookups::Eleccion&>(*f).elegido());
  EXPECT_EQ(balancepickSalida().tipo.trimmed(), "FV");
  // The output record holds one document, so the second confirmation has replaced FV 100. The
  // number is padded to 20.
  EXPECT_EQ(balancepickSalida().numero.str(), "101                 ");
  EXPECT_EQ(balancepickSalida().saldo.str(), "000000000012345F");
  EXPECT_EQ(balancepickSalida().dias.str(), "00001E");
  EXPECT_EQ(f->text("TxtTotal").text(), "1834.56");
  hl::editCell(*f, "TABDOC", fila(*f, "FV", "100"), kValor, "100");
  // 100 + 1234.56: editing the value of a marked row changes the total at once.
  EXPECT_EQ(f->text("TxtTotal").text(), "1334.56");
  // The mark is a number cell: 1 typed in it marks the row.
  EXPECT_THROW(hl::toggleCell(*f, "TABDOC", fila(*f, "NC", "201"), kSel), std::logic_error);
  EXPECT_TRUE(hl::editCell(*f, "TABDOC", fila(*f, "NC", "201"), kSel, "1"));
  // 100 + 1234.56 - 1234.56: the credit note cancels FV 101.
  EXPECT_EQ(f->text("TxtTotal").text(), "100.00") << "a mark set in the cell counts too";
  EXPECT_EQ(balancepickSalida().numero.trimmed(), "101") << "but does not choose";
  // The total box takes what is typed; the next total replaces it.
  hl::type(*f, "TxtTotal", "7.00");
  // The box is display only as far as saving goes: the work rows take their amounts from the
  // marked cells.
  EXPECT_EQ(f->text("TxtTotal").text(), "7.00");
  // The comment box holds all that is typed; the rows get its first 1500.
  hl::type(*f, "TxtComenta", std::string(1600, 'c'));
  EXPECT_EQ(f->text("TxtComenta").text().size(), 1600u);
  // Ctrl+X is handled separately in the comment box and in the grid. This closing uses the first,
  // the next one the second.
  hl::focus(*f, "TxtComenta");
  hl::keyUp(*f, 'X', forms::shift::kCtrl);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(duesviewSalida().aceptado.str(), "S");
  const std::string c(1500, 'c');
  // Rows are written in grid order, each with its value to apply, so FV 100 goes in with the
  // edited 100.00 and not its balance of 600.
  EXPECT_EQ(trabajo(), (std::vector<Trabajo>{{"FV", "100", "100.00", "rdc", c},
                                             {"FV", "101", "1234.56", "rdc", c},
                                             {"NC", "201", "-1234.56", "rdc", c}}));

  // Another user's rows, and this user's of another module, are not touched.
  root().execute(
      "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_usuario, tmp_modulo, tmp_tdoc) "
      "VALUES ('130505', 'otro', 'rdc', 'X'), ('130505', ?, 'cde', 'Y')",
      {linkageUsuario().usuario.trimmed()});
  duesviewSalida().aceptado = "N";
  // A new opening starts with no marks: nothing is read back from the work rows, so FV 100, FV 101
  // and NC 201 are not carried over.
  f = abrir();
  marcar(*f, fila(*f, "FV", "105"));
  hl::focus(*f, "TABDOC");
  hl::keyUp(*f, 'X', forms::shift::kCtrl);
  // The two foreign rows have lower ids and come first. The three rows of the earlier closing are
  // gone, replaced by FV 105.
  EXPECT_EQ(trabajo(), (std::vector<Trabajo>{{"X", "", "0.00", "rdc", ""},
                                             {"Y", "", "0.00", "cde", ""},
                                             {"FV", "105", "250.00", "rdc", ""}}));

  duesviewSalida().aceptado = "N";
  f = abrir();
  // Closing with no marks still deletes this user's rows for the account and module; it just
  // inserts none, so the answer stays "N".
  hl::closeBox(*f);
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N") << "nothing marked";
  EXPECT_EQ(trabajo().size(), 2u) << "this user's rows of the module are gone";
}

TEST_F(BalancepickxTest, AFailedWriteKeepsTheEarlierRowsAndTheCallersAnswer) {
  documentos();
  auto f = abrir();
  marcar(*f, fila(*f, "FV", "100"));
  hl::closeBox(*f);
  // The failed closing below has to bring this row back, so the test is pointless without it.
  ASSERT_EQ(trabajo().size(), 1u);
  // Refuses document 101 alone, and so strikes after the form has already deleted the earlier rows
  // in the same transaction.
  root().execute(
      "CREATE TRIGGER tg_falla_rdc BEFORE INSERT ON tmp_rdc_creditos FOR EACH ROW "
      "BEGIN IF NEW.tmp_ndoc = '101' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
      "END IF; END");
  duesviewSalida().aceptado = "N";
  f = abrir();
  marcar(*f, fila(*f, "FV", "103"));
  marcar(*f, fila(*f, "FV", "101"));
  hl::closeBox(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N");
  // FV 100 survives only because the delete is rolled back together with the inserts.
  ASSERT_EQ(trabajo().size(), 1u) << "the earlier pick stays whole";
  EXPECT_EQ(trabajo()[0].numero, "100");
}

TEST_F(BalancepickxTest, AListMarksTheDocumentsItNames) {
  documentos();
  const struct {
    const char* lista;
    std::vector<std::string> documentos;
    // In the first list letter case, the separator between type and number, and a missing type
    // make no difference, and 999 matches nothing. Its total is 600 + 1234.56 + 250 - 1234.56 =
    // 850.00. The last list has only separators: it is not blank, so it applies and names no
    // document.
    const char* total;
  } casos[] = {
      {"FV 100\nfv-101; 105\r\nNC 201, 999", {"FV 100", "FV 101", "FV 105", "NC 201"}, "850.00"},
      {"106", {"FV 106"}, "150.00"},
      {";;,\n", {}, "0.00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.lista);
    auto f = abrir();
    // The script must be in place before the click, because the dialog opens and is answered
    // inside it.
    h.script("FRMLISTA", [&k](forms::Form& l) {
      hl::type(l, "TXTLISTA", k.lista);
      hl::click(l, "CMD-cargar");
    });
    hl::click(*f, "CMD-LISTA");
    EXPECT_EQ(documentosDe(*f), k.documentos);
    const forms::Grid& g = f->grid("TABDOC");
    for (int r = 2; r < g.rows(); ++r) EXPECT_EQ(g.textMatrix(r, kSel), "1");
    EXPECT_EQ(g.textMatrix(1, kSel), "") << "the advance row is never in a list";
    EXPECT_EQ(f->text("TxtTotal").text(), k.total);
    hl::closeBox(*f);
  }

  // Leaving the dialog without loading keeps the list in force; a blank one
  // lists every document unmarked. Each opening starts without a list.
  auto f = abrir();
  // All seven again, although the list record still holds the last list: the form drops its own
  // copy on opening.
  EXPECT_EQ(documentosDe(*f).size(), 7u);
  h.script("FRMLISTA", [](forms::Form& l) {
    EXPECT_EQ(l.text("TXTLISTA").text(), ";;,\n") << "the last list stored";
    hl::type(l, "TXTLISTA", "106");
    hl::click(l, "CMD-LIMPIAR");
    EXPECT_EQ(l.text("TXTLISTA").text(), "");
    hl::click(l, "CMD-SALIR");
  });
  hl::click(*f, "CMD-LISTA");
  // Clearing the box stored nothing, since the dialog was left without loading. The record still
  // held ";;,\n", and that list now replaces the seven rows with none.
  EXPECT_TRUE(documentosDe(*f).empty());
  h.script("FRMLISTA", [](forms::Form& l) {
    hl::click(l, "CMD-LIMPIAR");
    hl::click(l, "CMD-cargar");
  });
  hl::click(*f, "CMD-LISTA");
  // Loading the cleared box stores a blank list, which stands for no list at all: every document,
  // none marked.
  EXPECT_EQ(documentosDe(*f).size(), 7u);
  EXPECT_EQ(f->text("TxtTotal").text(), "0.00");
}

TEST_F(BalancepickxTest, TheListDialogStoresTheFirst8192CharactersAndBlanksTheTail) {
  // Old text in the tail, to show that loading blanks it and does not just leave it alone.
  linkageListaSelb().resto = "viejo";
  h.script("FRMLISTA", [](forms::Form& l) {
    hl::type(l, "TXTLISTA", std::string(9000, '7'));
    EXPECT_EQ(l.text("TXTLISTA").text().size(), 9000u) << "the box takes the longer text";
    hl::click(l, "CMD-cargar");
  });
  auto f = abrir();
  hl::click(*f, "CMD-LISTA");
  // Of the 9000 characters the last 808 are dropped; they do not run over into the tail.
  EXPECT_EQ(linkageListaSelb().lista.str(), std::string(8192, '7'));
  EXPECT_TRUE(linkageListaSelb().resto.isBlank());
}

// The electronic-documents desk's build of the dialog: the box's 8192
// characters, no tail.
TEST_F(BalancepickxTest, TheDocumentsDesksListHoldsTheBoxAlone) {
  linkageListaSel().lista = "FE 1";
  // Opened by type with its variant given, without the finder around it.
  auto f = h.open<common::FRMLISTA>(common::FRMLISTA::Lista::Documentos);
  EXPECT_EQ(f->text("TXTLISTA").text(), "FE 1");
  hl::type(*f, "TXTLISTA", std::string(8200, 'x'));
  hl::click(*f, "CMD-cargar");
  // The whole record is compared, so its length of 8192 also shows that there is no tail. The
  // typed text has replaced "FE 1".
  EXPECT_EQ(linkageListaSel().str(), std::string(8192, 'x'));
  // SetUp cleared this record, so blank means the dialog did not write to it.
  EXPECT_TRUE(linkageListaSelb().lista.isBlank()) << "the finder's list is not touched";
}

}  // namespace
}  // namespace teskal::saldos::testing
