// The voucher's lines on the capture form, headless on the real database:
// added, taken back, changed and removed, the work rows agreeing with the
// grid also when the database refuses a step, and the Edit menu.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "ledger/frmmovcap_lineas_fixture.h"
#include "lookups/contract/seekform_llamada.h"

namespace teskal::ledger::testing {
namespace {

using namespace forms;

// Shared by the checks of a blank field, on adding and on changing a line, so the box that gets
// the focus is what tells one case from another.
constexpr const char* kFaltan = "Faltan datos para completar la operación";
constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros Contables";
// The boxes an account may open: third party, branch, centre, project, then the control document,
// the base with its percentage and the bank data. A box missing from a case's own list is expected
// to be closed, so a new optional box has to be added here to be covered.
const std::vector<std::string> kOpcionales = {"TxtTer",   "TxtSuc",    "TxtCen",    "TxtProy",
                                              "TxtDCCom", "TxtDCNum",  "TxtDCFec",  "TxtBPBase",
                                              "TxtBPPor", "TxtBanCom", "TxtBanNum", "TxtBanFec"};

using LineasTest = CapturaTest;

// Compares addresses, so the control must be the very one the form holds as focused, not one with
// an equal name.
bool enfocado(const Form& f, const char* control) { return f.focused() == &f.control(control); }

// The work header keeps the number as typed, all 20 characters the box takes.
TEST_F(LineasTest, TheCaptureKeepsTheWholeNumberTyped) {
  auto f = abrir();
  elegirTipo(*f, "NC");
  hl::type(*f, "TxtNum", "12345678901234567890");
  lineaSimple(*f, "110505", "1500", true, "Apertura");
  const auto id = static_cast<const FRMMOVCAP&>(*f).capturaId();
  ASSERT_NE(id, 0);
  // Compared as text because the number does not fit numero(): 12345678901234567890 is above the
  // largest 64-bit signed integer, about 9.22 * 10^18.
  EXPECT_EQ(texto("SELECT tmp_numero FROM tmp_cabeza WHERE tmp_id = ?", {id}),
            "12345678901234567890");
}

// The header is created by the first add and its id is kept in the form; the second add finds that
// id and writes just a detail row. Type and number are locked from then on, as the header already
// carries them.
TEST_F(LineasTest, TheFirstLineCreatesTheCaptureAndTheNextOnesJoinIt) {
  auto f = nuevo();
  const auto& cap = static_cast<const FRMMOVCAP&>(*f);
  lineaSimple(*f, "110505", "1500", true, "Apertura");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto id = cap.capturaId();
  ASSERT_NE(id, 0);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  // CONCAT_WS leaves out NULL arguments together with their separator, so the exact number of bars
  // also proves that none of these columns is NULL. The last two zeros are the stored voucher's id
  // and year, which a new capture does not have.
  EXPECT_EQ(
      texto("SELECT CONCAT_WS('|', tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, "
            "tmp_numero, tmp_fecha, tmp_mov_id, tmp_mov_ano) FROM tmp_cabeza WHERE tmp_id = ?",
            {id}),
      "1|conta|ana|NC|55|2024-03-27|0|0");

  // Three decimals on purpose: 10.555 must end as 10.55, where rounding would give 10.56. The
  // concept is left out and so typed as empty.
  lineaSimple(*f, "110505", "10.555", false);
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza"), 1) << "the second line joins the first";
  const Grid& g = f->grid("TABMOVCTB");
  ASSERT_EQ(g.rows(), 3);
  const auto uno = fila(*f, 1);
  EXPECT_EQ(uno[0], "1");
  EXPECT_EQ(uno[1], "110505") << "the account as typed";
  EXPECT_EQ(uno[2], "") << "an account without third party shows none";
  EXPECT_EQ(uno[8], "2024/03/27") << "no due date: the voucher's";
  EXPECT_EQ(recortado(uno[9]), "$1,500.00");
  EXPECT_EQ(recortado(uno[10]), "$0.00");
  EXPECT_EQ(uno[11], "Apertura");
  EXPECT_EQ(uno[13], "  0.000");
  EXPECT_EQ(uno[16], "2024/03/27");
  // The flags of the document, base and bank groups, joined as text. Caja opens none of the three,
  // so each is "0".
  EXPECT_EQ(uno[18] + uno[19] + uno[20], "000");
  EXPECT_EQ(uno[21], "") << "a line of this capture stands for no stored line";
  EXPECT_EQ(fila(*f, 2)[0], "2");
  EXPECT_EQ(recortado(fila(*f, 2)[10]), "$10.55") << "further decimals are dropped";
  concuerdan(*f);
  // Read by the id in column 17 of the second row. The empty place between the two dates and the
  // zeros is the beneficiary, stored as an empty string: a NULL there would shorten the result by
  // one bar.
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_debito, tmp_credito, tmp_doc_fec, tmp_bco_fec, "
                  "tmp_bco_beneficiario, tmp_id_ldet, tmp_si_ldoc) FROM tmp_detalle "
                  "WHERE tmp_id_det = ?",
                  {g.value(2, 17).toInt64()}),
            "0.00|10.55|2024-03-27|2024-03-27||0|0");
  EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "1,500.00");
  EXPECT_EQ(recortado(f->label("LblTCre").caption()), "10.55");
  // Debits less credits: 1500.00 - 10.55 = 1489.45. The stored 10.55 enters the sum, not the
  // 10.555 that was typed.
  EXPECT_EQ(recortado(f->label("LblDifCre").caption()), "1,489.45");
  for (const char* n : {"TxtCta", "TxtConc", "TxtValor"}) EXPECT_EQ(f->text(n).text(), "") << n;
  EXPECT_TRUE(enfocado(*f, "TxtCta"));
}

// Typed step by step, because lineaSimple() clicks one of the two sides and would hide the case.
TEST_F(LineasTest, ALineTypedWithNoSideChosenIsACredit) {
  auto f = nuevo();
  EXPECT_FALSE(f->option("OptDeb").value()) << "the form opens with no side chosen";
  EXPECT_FALSE(f->option("OptCre").value());
  cuenta(*f, "110505");
  hl::type(*f, "TxtValor", "250");
  hl::click(*f, "CMDADD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const Grid& g = f->grid("TABMOVCTB");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(recortado(fila(*f, 1)[9]), "$0.00");
  EXPECT_EQ(recortado(fila(*f, 1)[10]), "$250.00");
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_debito, tmp_credito) FROM tmp_detalle "
                  "WHERE tmp_id_det = ?",
                  {g.value(1, 17).toInt64()}),
            "0.00|250.00");
}

// Enter on a third party or a cost centre only checks the code: the focus
// stays in the box, accepted or not, and a code refused leaves the name of
// the one before it.
TEST_F(LineasTest, EnterChecksAMasterCodeAndKeepsTheFocus) {
  // Each case gives a code that exists and then one that does not. The name expected after the
  // refusal is again that of the good code, which shows that the label is written just when a code
  // is found.
  const struct {
    const char* cuenta;
    const char* campo;
    const char* nombre;
    const char* bueno;
    const char* conNombre;
    const char* malo;
    const char* mensaje;
  } casos[] = {{kClientes, "TxtTer", "LblNomTer", "900123", "Cliente Uno", "123454321",
                "** No Existe el Tercero **"},
               {kGastos, "TxtCen", "LblNomCen", "ADM", "Administración", "ZZZ",
                "** No Existe el Centro de Costos **"}};
  for (const auto& k : casos) {
    auto f = nuevo();
    cuenta(*f, k.cuenta);
    // Emptied after the account is confirmed, so the counts below belong to the master code alone.
    h.messages.clear();
    // The focus is placed by hand, since Enter acts on the focused box and the account's check may
    // have left it in another one.
    hl::focus(*f, k.campo);
    hl::type(*f, k.campo, k.bueno);
    hl::press(*f, vk::kReturn);
    EXPECT_TRUE(h.messages.empty()) << k.campo;
    EXPECT_EQ(f->label(k.nombre).caption(), k.conNombre);
    EXPECT_TRUE(enfocado(*f, k.campo)) << k.campo << " is not left on Enter";

    hl::type(*f, k.campo, k.malo);
    hl::press(*f, vk::kReturn);
    ASSERT_EQ(h.messages.size(), 1u) << k.campo;
    EXPECT_EQ(h.messages[0].text, k.mensaje);
    EXPECT_EQ(f->label(k.nombre).caption(), k.conNombre) << k.campo;
    EXPECT_TRUE(enfocado(*f, k.campo));
    // Closed before the next round, which opens a form of its own for the other account.
    f->close();
  }
}

// A month changed with lines captured asks nothing; the day, when left, takes
// the voucher to the new period with its lines. Escape has no course here:
// the capture stays with its lines; Archivo, Salir leaves it, discarding them
// without asking.
TEST_F(LineasTest, TheMonthChangesWithLinesCapturedAndEscapeKeepsThem) {
  auto lista = std::make_shared<Form>("FRMLISTA");  // the list the capture opens from
  h.show(lista);
  auto f = nuevo();
  const auto& cap = static_cast<const FRMMOVCAP&>(*f);
  lineaSimple(*f, "110505", "1500", true, "Apertura");
  h.messages.clear();
  hl::focus(*f, "TXTMES");
  hl::type(*f, "TXTMES", "2");
  // Moving from the month to the day changes no date yet; it is leaving the day, on the next line,
  // that makes the form take the new period. Both moves are needed, in this order.
  hl::focus(*f, "TXTDIA");
  hl::focus(*f, "TxtCta");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  // The month alone was typed, so 2024-03-27 becomes 2024-02-27 with the same year and day.
  EXPECT_EQ(cap.fecha(), "20240227");

  const auto id = cap.capturaId();
  // The id is read before Escape so that the work rows can still be looked up once the form is
  // closed.
  hl::press(*f, vk::kEscape);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ?", {id}), 1);
  hl::menu(*f, "MNU-SALIR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  // Salir has to remove the header as well, or a discarded capture would stay behind in the work
  // tables.
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {id}), 0);
}

// One form takes the four accounts in turn, so each round also shows that the parts opened by the
// account before it are closed again. Every case is followed from the boxes it opens, through the
// cells of its grid row, to the columns of its work row.
TEST_F(LineasTest, EachAccountOpensThePartsItAsksForAndTheLineCarriesThem) {
  const struct {
    const char* cuenta;
    std::vector<std::string> abiertos;
    std::function<void(Form&)> llenar;
    std::vector<std::pair<int, std::string>> celdas;
    const char*
        trabajo;  // tmp_nit|suc|cen|proy|doc tipo|num|fec|si|base|por|si|bco tipo|num|fec|si
  } casos[] = {
      {"130505",
       {"TxtTer", "TxtDCCom", "TxtDCNum", "TxtDCFec"},
       [](Form& f) {
         hl::type(f, "TxtTer", "900123");
         hl::type(f, "TxtDCNum", "F-77");
         hl::type(f, "TxtDCFec", "20240415");
         hl::type(f, "TxtValor", "800");
       },
       {{2, "900,123"}, {6, "NC"}, {7, "F-77"}, {8, "2024/04/15"}, {18, "1"}},
       "900123||||NC|F-77|2024-04-15|1|0.00|0.000|0|||2024-03-27|0"},
      {"2365 40",
       {"TxtTer", "TxtBPBase", "TxtBPPor"},
       [](Form& f) {
         hl::type(f, "TxtTer", "800555");
         hl::type(f, "TxtBPBase", "200000");
         hl::press(f, vk::kReturn);
         hl::click(f, "OptCre");
       },
       {{1, "2365 40"}, {10, "$5,000.00"}, {12, "$200,000.00"}, {13, "2.500"}, {19, "1"}},
       "800555||||||2024-03-27|0|200000.00|2.500|1|||2024-03-27|0"},
      {"111005",
       {"TxtBanCom", "TxtBanNum", "TxtBanFec"},
       [](Form& f) {
         hl::type(f, "TxtBanNum", "CH-9");
         hl::type(f, "TxtValor", "50");
       },
       {{14, "NC"}, {15, "CH-9"}, {16, "2024/03/27"}, {20, "1"}},
       "0||||||2024-03-27|0|0.00|0.000|0|NC|CH-9|2024-03-27|1"},
      {"510505",
       {"TxtSuc", "TxtCen", "TxtProy"},
       [](Form& f) {
         hl::type(f, "TxtSuc", "01");
         hl::type(f, "TxtCen", "ADM");
         hl::type(f, "TxtProy", "P1");
         hl::type(f, "TxtValor", "70");
         EXPECT_EQ(f.label("LblNomSuc").caption(), "Centro");
         EXPECT_EQ(f.label("LblNomCen").caption(), "Administración");
       },
       {{3, "01"}, {4, "ADM"}, {5, "P1"}},
       "0|01|ADM|P1|||2024-03-27|0|0.00|0.000|0|||2024-03-27|0"},
  };
  auto f = nuevo();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cuenta);
    h.messages.clear();
    // The side stays as the previous round left it, and the withholding case ends on credit, so it
    // is set again before each account. A case that wants the credit clicks it in its own filling
    // step.
    hl::click(*f, "OptDeb");
    cuenta(*f, k.cuenta);
    for (const std::string& n : kOpcionales) {
      const bool abierto = std::find(k.abiertos.begin(), k.abiertos.end(), n) != k.abiertos.end();
      // Runs over the full list rather than the case's own, so a box opened by mistake fails as
      // much as one left closed.
      EXPECT_EQ(f->text(n).enabled(), abierto) << n;
      // An open group's fields are opaque, a closed one's transparent.
      EXPECT_EQ(f->text(n).transparent(), !abierto) << n;
    }
    // In the withholding case no value is typed: Enter in the base works it out, 200000 * 2.5 /
    // 100 = 5000. The document and bank cases leave their type box alone, and it comes filled with
    // the voucher's own type, NC.
    k.llenar(*f);
    hl::click(*f, "CMDADD");
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    const Grid& g = f->grid("TABMOVCTB");
    // The add appends, so the new line is the last row; its work id is taken from the same row
    // below.
    const int r = g.rows() - 1;
    for (const auto& [col, valor] : k.celdas)
      EXPECT_EQ(recortado(g.textMatrix(r, col)), valor) << col;
    // Closed groups still store something: both dates hold the voucher's date, amounts are zero
    // and a missing third party is 0. What tells an open group apart is its flag, the fourth,
    // seventh and last of the values after the project, counting from the document type.
    EXPECT_EQ(
        texto("SELECT CONCAT_WS('|', tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_doc_tipdoc, "
              "tmp_doc_num, tmp_doc_fec, tmp_si_ldoc, tmp_bas_base, tmp_bas_por, tmp_si_lbas, "
              "tmp_bco_tipo, tmp_bco_num, tmp_bco_fec, tmp_si_lbco) FROM tmp_detalle "
              "WHERE tmp_id_det = ?",
              {g.value(r, 17).toInt64()}),
        k.trabajo);
    for (const std::string& n : kOpcionales)
      EXPECT_FALSE(f->text(n).enabled()) << n << " closes again after the add";
  }
  // Runs after the four adds, so it also proves that a later line did not disturb the rows of the
  // earlier ones.
  concuerdan(*f);
}

// The account's base and percentage come back whenever its account is
// checked again, by Enter or by leaving the box, also over a typed base.
TEST_F(LineasTest, CheckingTheSameAccountAgainResetsTheBaseAndPercentage) {
  // Two ways of ending the same visit to the account box, which must have the same effect on the
  // base and the percentage.
  const struct {
    const char* como;
    std::function<void(Form&)> salir;
  } casos[] = {
      {"Enter", [](Form& f) { hl::press(f, vk::kReturn); }},
      {"leaving the box", [](Form& f) { hl::focus(f, "TxtTer"); }},
  };
  // Inside this loop the name c is the case and hides the fixture's member of that name.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    auto f = nuevo();
    cuenta(*f, "236540");
    hl::type(*f, "TxtTer", "800555");
    hl::type(*f, "TxtBPBase", "200000");
    hl::type(*f, "TxtBPPor", "3");
    // The account's text is not changed, the box is just entered again: it is the check that
    // resets the values, not a different code.
    hl::focus(*f, "TxtCta");
    c.salir(*f);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(f->text("TxtBPBase").value(), Decimal());
    // 2500 with three decimals is 2.500, the chart's percentage, in place of the 3 typed above.
    EXPECT_EQ(f->text("TxtBPPor").value(), Decimal::fromScaled(2500, 3));
  }
}

// Each case leaves a single required piece out, so the box that receives the focus names the check
// that stopped the add. The checks come before any write: neither a grid row nor a work header may
// be left.
TEST_F(LineasTest, MissingDataStopsTheAddOnTheFieldAndStoresNothing) {
  const struct {
    const char* caso;
    std::function<void(Form&)> llenar;
    const char* campo;
    const char* mensaje;
  } casos[] = {
      {"blank number",
       [](Form& f) {
         hl::type(f, "TxtNum", "");
         cuenta(f, "110505");
       },
       "TxtNum", kFaltan},
      {"blank account", [](Form&) {}, "TxtCta", kFaltan},
      {"third party asked for", [](Form& f) { cuenta(f, "130505"); }, "TxtTer", kFaltan},
      {"branch asked for",
       [](Form& f) {
         cuenta(f, "510505");
         hl::type(f, "TxtCen", "ADM");
         hl::type(f, "TxtProy", "P1");
       },
       "TxtSuc", kFaltan},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto f = nuevo();
    k.llenar(*f);
    // Typed in every case, so that the value is not what is missing.
    hl::type(*f, "TxtValor", "5");
    // Whatever the filling step made the form say is dropped; what counts is the message of the
    // add.
    h.messages.clear();
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, k.mensaje);
    EXPECT_EQ(h.messages.back().title, kTituloCaptura);
    EXPECT_TRUE(enfocado(*f, k.campo));
    EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    // A stopped add must not clear the boxes, or the user would have to type the line again to
    // supply one field.
    EXPECT_EQ(f->text("TxtValor").text(), "5") << "the fields keep what was typed";
    hl::closeBox(*f);
  }
}

// A due date is taken as typed: one that is no day of the calendar is
// refused by the date column of the line's work row, told as that store's
// failure, and no line is kept.
TEST_F(LineasTest, ADueDateThatIsNoDayIsRefusedByTheWorkRowAndKeepsNoLine) {
  auto f = nuevo();
  cuenta(*f, "130505");
  hl::type(*f, "TxtTer", "900123");
  // 2023 is not a leap year, so 29 February has the shape of a date but is no day.
  hl::type(*f, "TxtDCFec", "20230229");
  hl::type(*f, "TxtValor", "5");
  h.messages.clear();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  // rfind with position 0 tests the start of the text alone. The rest of the message is left open.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ", 0), 0u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // Looks at the detail rows alone and says nothing about the header.
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle"), 0);
}

TEST_F(LineasTest, AStoppedAddLeavesTheGridShowingItsRows) {
  auto f = nuevo();
  lineaSimple(*f, "110505", "100", true);
  // The first add has emptied the account box, so this second line has a value and no account and
  // is stopped with one message.
  hl::type(*f, "TxtValor", "5");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  // Choosing a row after the stopped add must still show its position and its account's name,
  // which proves the grid kept its data and its response to clicks.
  hl::clickCell(*f, "TABMOVCTB", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblNomCta1").caption(), "Caja");
}

// The grid offers only the line type, from its list; every other cell is
// the line procedures'.
TEST_F(LineasTest, TheGridOffersOnlyTheLineTypeFromItsList) {
  auto f = nuevo();
  lineaSimple(*f, "110505", "1500", true, "uno");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  // editCell() answers false when the list refuses the text, and throws for a cell that cannot be
  // edited at all, as the loop below expects for the account, the debit and the concept.
  EXPECT_FALSE(hl::editCell(*f, "TABMOVCTB", 1, 22, "XX")) << "not in the list";
  EXPECT_TRUE(hl::editCell(*f, "TABMOVCTB", 1, 22, "IV"));
  EXPECT_EQ(f->grid("TABMOVCTB").textMatrix(1, 22), "IV");
  for (const int col : {1, 9, 11})
    EXPECT_ANY_THROW(hl::editCell(*f, "TABMOVCTB", 1, col, "1")) << col;
}

// A line whose work table is missing is not added, and nothing is said.
TEST_F(LineasTest, AMissingWorkTableEndsTheAddWithoutAWord) {
  auto f = nuevo();
  c.execute("RENAME TABLE tmp_detalle TO tmp_detalle_fuera");
  lineaSimple(*f, "110505", "1500", true, "uno");
  // Put back before the check, because the tests that follow use the same table.
  c.execute("RENAME TABLE tmp_detalle_fuera TO tmp_detalle");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// A server warning (short code 1) while the work line is written shows
// nothing: the add goes on, the grid row without its work id.
TEST_F(LineasTest, AWarningWhileTheWorkLineIsWrittenLetsTheAddGoOn) {
  auto f = nuevo();
  // The error number 1 is what sets this refusal apart from those of tr_falla, which are told to
  // the user. The server still rejects the insert, so the grid gets a row that has no work row
  // behind it, and concuerdan() would fail here.
  c.execute(
      "CREATE TRIGGER prueba_aviso BEFORE INSERT ON tmp_detalle FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  lineaSimple(*f, "110505", "1500", true, "uno");
  // Has to be dropped here: SetUp() and TearDown() remove tr_falla and know nothing of this name,
  // and it would refuse detail rows in later tests.
  c.execute("DROP TRIGGER prueba_aviso");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  auto& g = f->grid("TABMOVCTB");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 1), "110505");
  EXPECT_EQ(f->text("TxtCta").text(), "");
}

// The control document's fields that hold only blanks count as blank: the
// account fills them again; one that holds text keeps it.
TEST_F(LineasTest, AControlDocumentFieldOfBlanksIsFilledAgain) {
  auto f = nuevo();
  cuenta(*f, "130505");
  ASSERT_EQ(f->text("TxtDCCom").text(), "NC");
  hl::type(*f, "TxtDCCom", "   ");
  hl::type(*f, "TxtDCFec", "20240415");
  // The second check of the same account meets one box of blanks and one with text. The first
  // becomes NC again, while the due date typed as 20240415 is not replaced by the voucher's
  // 20240327.
  cuenta(*f, "130505");
  EXPECT_EQ(f->text("TxtDCCom").text(), "NC");
  EXPECT_EQ(f->text("TxtDCFec").text(), "20240415");
}

// Follows one line through the whole change: the double click copies the row into the boxes and
// turns the form to changing, CMDMOD writes grid and work row and turns it back to adding. The
// row's work id must be the same before and after.
TEST_F(LineasTest, ALineTakenBackIsChangedInTheGridAndItsWorkRow) {
  auto f = nuevo();
  lineaSimple(*f, "110505", "1500", true, "uno");
  cuenta(*f, "130505");
  hl::type(*f, "TxtTer", "900123");
  hl::type(*f, "TxtDCNum", "F-1");
  hl::click(*f, "OptCre");
  hl::type(*f, "TxtValor", "1500");
  hl::click(*f, "CMDADD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const Grid& g = f->grid("TABMOVCTB");
  // Taken before the change, so that it can be compared with the id the row has afterwards.
  const auto idDet = g.value(2, 17);

  hl::dblClickCell(*f, "TABMOVCTB", 2, 1);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->text("TxtCta").text(), "130505");
  EXPECT_EQ(f->label("LblNomCta").caption(), "Clientes");
  EXPECT_TRUE(f->text("TxtTer").enabled()) << "the account opened its parts again";
  EXPECT_EQ(f->text("TxtTer").value(), Decimal(900123));
  EXPECT_EQ(f->label("LblNomTer").caption(), "Cliente Uno");
  EXPECT_EQ(f->text("TxtDCCom").text(), "NC");
  EXPECT_EQ(f->text("TxtDCNum").text(), "F-1");
  EXPECT_EQ(f->text("TxtDCFec").text(), "20240327");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1500));
  EXPECT_TRUE(f->option("OptCre").value());
  // Add and remove are shut and the grid is disabled while a line is being changed, so no other
  // row can be taken back or removed in between. LblRowEdit holds the row that CMDMOD will write.
  EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDRET").enabled());
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_FALSE(g.enabled());
  EXPECT_EQ(f->label("LblRowEdit").caption(), "2");
  EXPECT_EQ(f->label("LblIdDet").caption(), "0");

  // Side and amount both change, so the old credit has to be cleared as the new debit is written;
  // otherwise the line would carry both.
  hl::click(*f, "OptDeb");
  hl::type(*f, "TxtValor", "1200");
  hl::click(*f, "CMDMOD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.rows(), 3) << "a change adds no line";
  EXPECT_EQ(recortado(g.textMatrix(2, 9)), "$1,200.00");
  EXPECT_EQ(recortado(g.textMatrix(2, 10)), "$0.00");
  EXPECT_EQ(g.value(2, 17), idDet);
  concuerdan(*f);
  EXPECT_EQ(numero("SELECT tmp_id_ldet FROM tmp_detalle WHERE tmp_id_det = ?", {idDet.toInt64()}),
            0);
  // With the line moved to the debit side the sums are 1500 + 1200 against 0, a difference of
  // 2700.
  EXPECT_EQ(recortado(f->label("LblDifCre").caption()), "2,700.00");
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());
  EXPECT_TRUE(f->pictureButton("CMDRET").enabled());
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
  EXPECT_TRUE(g.enabled());
  EXPECT_EQ(f->label("LblRowEdit").caption(), "");
  EXPECT_EQ(f->text("TxtCta").text(), "");
  EXPECT_TRUE(enfocado(*f, "TxtCta"));
}

TEST_F(LineasTest, ARowTakenBackFillsTheGroupsItsFlagsOpen) {
  auto f = nuevo();
  // A value of zero leaves neither side with an amount, so the row itself does not tell on which
  // side it was typed.
  lineaSimple(*f, "110505", "0", true);
  cuenta(*f, "236540");
  hl::type(*f, "TxtTer", "800555");
  hl::type(*f, "TxtBPBase", "200000");
  hl::press(*f, vk::kReturn);
  // No side is clicked for this line: the debit chosen for the first one is still set after its
  // add, which is why the line comes back as a debit of 5000 at the end.
  hl::click(*f, "CMDADD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;

  hl::dblClickCell(*f, "TABMOVCTB", 0, 1);
  EXPECT_EQ(f->text("TxtCta").text(), "") << "the title row takes nothing back";
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());

  hl::dblClickCell(*f, "TABMOVCTB", 1, 1);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->option("OptCre").value()) << "nothing on either side comes back as a credit";
  EXPECT_EQ(f->text("TxtValor").value(), Decimal());
  EXPECT_EQ(f->text("TxtDCFec").text(), "20240327") << "the due date of every row";
  EXPECT_EQ(f->text("TxtDCCom").text(), "") << "a row without document fills no document";
  EXPECT_EQ(f->label("LblIdDet").caption(), "0");
  // Ends the first change, since the grid takes no second line back while it is disabled.
  hl::click(*f, "CMDMOD");

  hl::dblClickCell(*f, "TABMOVCTB", 2, 1);
  // Taking the row back checks its account too, and that check sets the base to zero. The row's
  // own values therefore have to be filled after the check, or 200000 would be lost.
  EXPECT_EQ(f->text("TxtBPBase").value(), Decimal(200000)) << "the row's base, not the account's";
  EXPECT_EQ(f->text("TxtBPPor").value(), Decimal::fromScaled(2500, 3));
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(5000));
  EXPECT_TRUE(f->option("OptDeb").value());
}

// Two failures at different depths. A blank account is caught before anything is written, and a
// lost work row is noticed when the grid already shows the new value.
TEST_F(LineasTest, ARefusedChangeKeepsTheLineToChangeAndALostWorkRowChangesNothing) {
  auto f = nuevo();
  lineaSimple(*f, "110505", "100", true);
  lineaSimple(*f, "110505", "100", false);
  const Grid& g = f->grid("TABMOVCTB");

  hl::dblClickCell(*f, "TABMOVCTB", 1, 1);
  hl::type(*f, "TxtCta", "");
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kFaltan);
  // After the refusal the grid is enabled again, but the form is still changing: CMDMOD stays open
  // and CMDADD shut, so the next click corrects the same line instead of adding one.
  EXPECT_TRUE(g.enabled());
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
  hl::type(*f, "TxtCta", "110505");
  hl::type(*f, "TxtValor", "250");
  hl::click(*f, "CMDMOD");
  // The messages are not cleared in this test, so a count still at 1 means that the corrected
  // change said nothing.
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(recortado(g.textMatrix(1, 9)), "$250.00") << "the same line, corrected";
  concuerdan(*f);

  hl::dblClickCell(*f, "TABMOVCTB", 2, 1);
  // Removes the work row behind the form's back while its line is in the boxes, so the id in
  // column 17 no longer finds anything.
  c.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ?", {g.value(2, 17).toInt64()});
  hl::type(*f, "TxtValor", "999");
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "El ID del registro se ha perdido");
  EXPECT_EQ(h.messages[1].title, kTituloCaptura);
  EXPECT_EQ(recortado(g.textMatrix(2, 10)), "$999.00")
      << "the grid is written before the work row is looked up";
  EXPECT_EQ(recortado(f->label("LblTCre").caption()), "100.00") << "the totals as last computed";
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle"), 1) << "no work row made for it";
  // The form stays in the change, with the row it was working on still noted.
  EXPECT_EQ(f->label("LblRowEdit").caption(), "2");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
}

// The position chosen in the grid is kept in LblRow and outlives a removal. That gives the cases
// here: a repeated click takes the line that moved up, a position beyond the last row is no
// choice, and the last remaining line cannot go.
TEST_F(LineasTest, RemovingTakesTheChosenLineOutOfTheGridAndTheWorkRows) {
  auto f = nuevo();
  for (const char* v : {"100", "200", "300", "400"}) lineaSimple(*f, "110505", v, true);
  const Grid& g = f->grid("TABMOVCTB");
  // Joins the number column from row 1 down, so "134" means three lines that carry the numbers 1,
  // 3 and 4.
  auto filas = [&] {
    std::string s;
    for (int r = 1; r < g.rows(); ++r) s += g.textMatrix(r, 0);
    return s;
  };
  auto retirar = [&] {
    // Cleared at each click, so the counts below belong to the latest removal.
    h.messages.clear();
    hl::click(*f, "CMDRET");
  };
  hl::clickCell(*f, "TABMOVCTB", 2, 1);
  retirar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(filas(), "134") << "the lines below move up, keeping their numbers";
  EXPECT_EQ(f->label("LblRow").caption(), "2");
  // 1000 in total less the 200 of the removed line.
  EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "800.00");
  concuerdan(*f);
  retirar();
  EXPECT_EQ(filas(), "14") << "a second click removes the line that moved up";
  EXPECT_EQ(f->list("LstBorrar").listCount(), 0) << "no stored line was removed";
  // The line numbered 4 now sits in row 2; changing it without touching a box rewrites its number
  // as 2.
  hl::dblClickCell(*f, "TABMOVCTB", 2, 1);
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(filas(), "12") << "a changed line takes its position as its number";

  // Moving the focus to a box outside the grid drops the choice, so the same click that worked
  // before now asks for a row.
  hl::focus(*f, "TxtConc");
  retirar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la lista");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Retiro de Registros");

  hl::clickCell(*f, "TABMOVCTB", 2, 1);
  retirar();
  EXPECT_EQ(filas(), "1");
  // Row 2 has just been removed from a grid of two lines and the position still says 2, while the
  // rows now end at 1.
  retirar();
  ASSERT_EQ(h.messages.size(), 1u) << "the position left beyond the grid is no choice";
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un registro de la lista");

  hl::clickCell(*f, "TABMOVCTB", 1, 1);
  retirar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Imposible Eliminar el registro. Debe permanencer almenos un registro en la grilla");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida eliminación de registros");
  EXPECT_EQ(filas(), "1");
  concuerdan(*f);
}

// What the line cannot hold never reaches the work row cut: a value wider
// than the value box is refused as the box is left, naming the largest it
// holds, and nothing is stored, however often "+" is clicked; a concept longer than its column is
// cut in the box itself, where the user sees it; bytes that are not text come in as the replacement
// character.
TEST_F(LineasTest, AValueTheLineCannotHoldIsRefusedOrCutWhereTheUserSeesIt) {
  // The limit is 14 digits before the point and two after it: 10^14 has 15 digits and is refused,
  // 99,999,999,999,999.99 just fits. The byte D1 followed by "A" is not valid UTF-8. That literal
  // is written in two pieces because the "A" would otherwise be read as part of the hexadecimal
  // escape.
  const struct {
    const char* caso;
    const char* valor;
    std::string concepto;
    bool rechazado;
    const char* guardado;
  } casos[] = {
      {"10^14", "100000000000000", "Caja", true, ""},
      {"10^20", "100000000000000000000", "Caja", true, ""},
      {"the largest", "99,999,999,999,999.99", "Caja", false, "99999999999999.99|Caja"},
      {"a concept of 10,000", "100", std::string(10000, 'x'), false, "100.00|100"},
      {"invalid UTF-8", "100",
       "AN\xD1"
       "A",
       false,
       "100.00|AN\xEF\xBF\xBD"
       "A"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto f = nuevo();
    h.messages.clear();
    if (k.rechazado) {
      // Clicking "+" has to move the focus off the value box first. The box does not let it go,
      // and the driver reports the click that could not happen as a logic_error.
      EXPECT_THROW(lineaSimple(*f, "110505", k.valor, true, k.concepto), std::logic_error)
          << "the focus stays in the value box";
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "El valor es mayor que el máximo permitido: 99,999,999,999,999.99");
      EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle"), 0);
      EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1);
      EXPECT_EQ(f->text("TxtValor").text(), k.valor) << "the value stays to be mended";
      // "+" again, after the warning: still refused, and not told twice.
      EXPECT_THROW(hl::click(*f, "CMDADD"), std::logic_error);
      EXPECT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle"), 0);
      EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1) << "no empty row";
      // An open type combo and a zero in TxtTmpId show that not even the work header was created.
      EXPECT_TRUE(f->combo("CboCom").enabled()) << "the voucher type stays open";
      EXPECT_EQ(f->text("TxtTmpId").value(), Decimal());
    } else {
      lineaSimple(*f, "110505", k.valor, true, k.concepto);
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      // A concept of exactly 100 characters is returned as the word 100, to keep the expected text
      // short. There is no WHERE because the capture of the round before has been discarded, which
      // leaves one row.
      EXPECT_EQ(texto("SELECT CONCAT_WS('|', tmp_debito, IF(CHAR_LENGTH(tmp_comenta) = 100, "
                      "'100', tmp_comenta)) FROM tmp_detalle"),
                k.guardado);
    }
    f->close();  // the lines go without the question of the close box
  }
}

// A refused add has grown the grid already: its empty last row stays, the
// typed line is kept and the totals are the stored lines'.
TEST_F(LineasTest, ARefusedWorkRowIsToldAndAnAddLeavesItsEmptyRow) {
  // The expected row count includes the title row: 3 is the two stored lines, 4 has the empty row
  // that a refused add leaves. The three cases differ in how far the grid had gone when the
  // database refused.
  const struct {
    const char* caso;
    const char* disparo;
    int filas;
    const char* primera;  // the first line's debit shown
    std::function<void(Form&)> accion;
  } casos[] = {
      {"add", "BEFORE INSERT ON tmp_detalle", 4, "$100.00",
       [](Form& f) { lineaSimple(f, "110505", "300", true); }},
      // The grid is written before the work row: it shows the new value, the
      // totals those of the work rows.
      {"change", "BEFORE UPDATE ON tmp_detalle", 3, "$999.00",
       [](Form& f) {
         hl::dblClickCell(f, "TABMOVCTB", 1, 1);
         hl::type(f, "TxtValor", "999");
         hl::click(f, "CMDMOD");
       }},
      {"remove", "BEFORE DELETE ON tmp_detalle", 3, "$100.00",
       [](Form& f) {
         hl::clickCell(f, "TABMOVCTB", 2, 1);
         hl::click(f, "CMDRET");
       }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto f = nuevo();
    lineaSimple(*f, "110505", "100", true);
    lineaSimple(*f, "110505", "100", false);
    // Created after the two lines are stored, as the insert case would otherwise refuse them as
    // well.
    c.execute(std::string("CREATE TRIGGER tr_falla ") + k.disparo +
              " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla provocada'");
    h.messages.clear();
    k.accion(*f);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(h.messages[0].text.find("falla provocada"), std::string::npos) << h.messages[0].text;
    const Grid& g = f->grid("TABMOVCTB");
    EXPECT_EQ(g.rows(), k.filas);
    EXPECT_EQ(recortado(g.textMatrix(1, 9)), k.primera);
    // concuerdan() does not serve for the add, where the grid has a row more than the work table,
    // nor for the change, where it shows 999 against a stored 100. Each is checked by its own
    // values; a refused removal leaves both sides equal.
    if (k.filas == 4) {
      for (int col = 0; col < g.cols(); ++col) EXPECT_EQ(g.textMatrix(3, col), "") << col;
      EXPECT_EQ(f->text("TxtValor").text(), "300");
      EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "100.00");
      EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ?",
                       {static_cast<FRMMOVCAP&>(*f).capturaId()}),
                2);
    } else if (std::string(k.caso) == "change") {
      EXPECT_EQ(recortado(f->label("LblTDeb").caption()), "100.00");
    } else {
      concuerdan(*f);
    }
    EXPECT_EQ(f->list("LstBorrar").listCount(), 0);
    // Every case creates its trigger under this same name, so it has to be gone before the next
    // round.
    c.execute("DROP TRIGGER tr_falla");
    f->close();  // the lines go without the question of the close box
  }
}

// Here the header is refused, before the grid has grown, so unlike a refused detail row it leaves
// no empty row. The capture id stays 0, and that makes the next add try the header again.
TEST_F(LineasTest, AFailedFirstLineLeavesNoCaptureAndTheNextOneMakesIt) {
  auto f = nuevo();
  c.execute(
      "CREATE TRIGGER tr_falla BEFORE INSERT ON tmp_cabeza FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla provocada'");
  lineaSimple(*f, "110505", "100", true);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).capturaId(), 0);
  EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1);
  EXPECT_TRUE(f->combo("CboCom").enabled());
  EXPECT_EQ(f->text("TxtValor").text(), "100");
  c.execute("DROP TRIGGER tr_falla");
  // The boxes still hold the line, so clicking again is enough to store it.
  hl::click(*f, "CMDADD");
  // Still the one message of the refusal: the second attempt added none.
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_NE(static_cast<FRMMOVCAP&>(*f).capturaId(), 0);
  concuerdan(*f);
}

// The Edit menu.

TEST_F(LineasTest, F7FindsTheMasterOfTheFieldAndASearchClosedWithoutAChoiceChangesNothing) {
  auto f = nuevo();
  hl::focus(*f, "TxtCta");
  // The script is registered before the menu opens the search, so that it is there to act as the
  // user when the form appears: search by name, then take the first row found.
  h.script("SEEKFORM", [](Form& s) {
    hl::type(s, "TxtCod", "Banc");
    hl::click(s, "rb-nom");
    hl::focus(s, "TxtCod");
    hl::keyUp(s, vk::kF6);
    hl::dblClickCell(s, "TABMOV", 1, 0);
  });
  hl::menu(*f, "MnuBuscar");
  ASSERT_EQ(h.count("SEEKFORM"), 1);
  // The focused box decides which master is searched, and the year goes along because the chart of
  // accounts is kept by year.
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "CTA");
  EXPECT_EQ(seekformEntrada().ano.value(), 2024u);
  // The first six characters are compared, as the chart keeps its codes padded with zeros.
  EXPECT_EQ(f->text("TxtCta").text().substr(0, 6), "111005");
  EXPECT_EQ(f->label("LblNomCta").caption(), "Bancos");
  EXPECT_TRUE(h.messages.empty()) << "nothing is checked until the field is left";

  hl::type(*f, "TxtCta", "110505");
  h.script("SEEKFORM", [](Form& s) { hl::press(s, vk::kEscape); });
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(h.count("SEEKFORM"), 2);
  EXPECT_EQ(f->text("TxtCta").text(), "110505");
  // Typing 110505 did not check it, and the cancelled search did not either, so the name is still
  // that of the account chosen before.
  EXPECT_EQ(f->label("LblNomCta").caption(), "Bancos");

  // The focus is not set again before the search: the Enter that confirms the account has moved it
  // on, and the search opens for the third party.
  cuenta(*f, "130505");
  h.script("SEEKFORM", [](Form& s) {
    hl::type(s, "TxtCod", "Cliente");
    hl::click(s, "rb-nom");
    hl::focus(s, "TxtCod");
    hl::keyUp(s, vk::kF6);
    hl::dblClickCell(s, "TABMOV", 1, 0);
  });
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "TER");
  EXPECT_EQ(f->text("TxtTer").value(), Decimal(900123));
  EXPECT_EQ(f->label("LblNomTer").caption(), "Cliente Uno");
}

// A stand-in of the open-documents search: it answers what the test gives it.
class SaldosPrueba : public Form, public lookups::Eleccion {
 public:
  // Does its work as soon as it is opened: writes the answer into the shared output record, if
  // there is one, and closes itself. Without a choice that record is left untouched.
  SaldosPrueba(bool elige, BALANCEPICK_LINKAGE_SALIDA_T salida)
      : Form("BALANCEPICK"), elige_(elige), salida_(salida) {
    on(Event::Opened, [this] {
      if (elige_) balancepickSalida() = salida_;
      close();
    });
  }
  // Lets the caller tell a choice from a plain close, which the output record alone cannot show,
  // since it may still hold an earlier answer.
  bool elegido() const override { return elige_; }

 private:
  bool elige_;
  BALANCEPICK_LINKAGE_SALIDA_T salida_;
};

// A document is cancelled on the side opposite to its balance. A debit balance of 1500 gives a
// credit of 1500; a debit balance of -200 is turned round and gives a debit of 200; a credit
// balance of 1500 gives a debit. The amount put in the box is without sign.
TEST_F(LineasTest, F7InAControlDocumentTakesTheChosenDocumentAndTheSideThatCancelsIt) {
  auto f = nuevo();
  cuenta(*f, "220505");
  hl::type(*f, "TxtTer", "800555");

  const struct {
    const char* naturaleza;
    long long saldo;
    const char* lado;
    long long valor;
  } casos[] = {
      {"D", 1500, "OptCre", 1500},
      {"D", -200, "OptDeb", 200},
      {"C", 1500, "OptDeb", 1500},
      {" ", 0, "OptDeb", 0},  // the advance row: no nature, no balance
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.naturaleza) + std::to_string(k.saldo));
    BALANCEPICK_LINKAGE_SALIDA_T s;
    s.naturaleza = k.naturaleza;
    s.tipo = "FV";
    s.numero = "123";
    s.saldo = Decimal(k.saldo);
    s.sucursal = "01";
    s.centro = "ADM";
    // Copies the answer into the factory, so it does not depend on this round's local variable.
    h.standIn("BALANCEPICK.DLL", "BALANCEPICK",
              [s] { return std::make_unique<SaldosPrueba>(true, s); });
    h.messages.clear();
    // Starts from the side that is not expected, so the check below passes just when the choice
    // itself has set it.
    hl::click(*f, k.lado == std::string("OptDeb") ? "OptCre" : "OptDeb");
    hl::focus(*f, "TxtDCNum");
    hl::menu(*f, "MnuBuscar");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_TRUE(f->option(k.lado).value());
    EXPECT_EQ(f->text("TxtValor").value(), Decimal(k.valor));
    EXPECT_EQ(f->text("TxtDCCom").text(), "FV");
    EXPECT_EQ(f->text("TxtDCNum").text(), "123");
    EXPECT_EQ(f->text("TxtDCFec").text(), "20240327") << "the voucher's date";
    EXPECT_EQ(f->text("TxtSuc").text(), "01");
    // The account opens the branch but not the centre. Both codes come in the answer, yet a name
    // is looked up for the open box alone.
    EXPECT_EQ(f->label("LblNomSuc").caption(), "Centro") << "an open branch is checked";
    EXPECT_EQ(f->label("LblNomCen").caption(), "") << "a closed centre is not";
    EXPECT_TRUE(enfocado(*f, "TxtDCCom"));
  }
  // What the form handed to the search: the account and third party of the line being typed and
  // the voucher's date.
  EXPECT_EQ(balancepickEntrada().cuenta.trimmed(), "220505");
  EXPECT_EQ(balancepickEntrada().tercero.value(), 800555u);
  EXPECT_EQ(balancepickEntrada().fecha.str(), "20240327");

  h.standIn("BALANCEPICK.DLL", "BALANCEPICK",
            [] { return std::make_unique<SaldosPrueba>(false, BALANCEPICK_LINKAGE_SALIDA_T{}); });
  // A number other than the "123" of the last answer, so that anything copied after a close
  // without a choice would show.
  hl::type(*f, "TxtDCNum", "9");
  hl::focus(*f, "TxtDCNum");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtDCNum").text(), "9") << "closed without a choice";
  EXPECT_EQ(f->text("TxtDCCom").text(), "FV");
}

// The line added first is the source for every copy. The menu works on the field that last had the
// focus, which is why the order of focus, side click and key matters throughout.
TEST_F(LineasTest, TheEditMenuCopiesThePreviousLineAndTakesTheDifference) {
  auto f = nuevo();
  cuenta(*f, "510505");
  hl::type(*f, "TxtSuc", "01");
  hl::type(*f, "TxtCen", "ADM");
  hl::type(*f, "TxtProy", "P1");
  hl::type(*f, "TxtConc", "Papelería");
  hl::click(*f, "OptDeb");
  hl::type(*f, "TxtValor", "1000");
  hl::click(*f, "CMDADD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;

  // Confirmed again because the add closed the branch, centre and project, and they have to be
  // open to take the focus.
  cuenta(*f, "510505");
  const struct {
    const char* campo;
    const char* copiado;
  } casos[] = {{"TxtCta", "510505"}, {"TxtSuc", "01"},         {"TxtCen", "ADM"},
               {"TxtProy", "P1"},    {"TxtConc", "Papelería"}, {"TxtValor", "1000"}};
  // Ctrl+V, as the menu shows it, copies in the box itself: there it does
  // not paste.
  for (const auto& k : casos) {
    hl::focus(*f, k.campo);
    // Emptied first, so the text found afterwards can come from the copy alone.
    hl::type(*f, k.campo, "");
    hl::press(*f, 'V', forms::shift::kCtrl);
    EXPECT_EQ(f->text(k.campo).text(), k.copiado) << k.campo;
  }
  // The key is the menu's wherever the focus is: after the side is clicked
  // it still copies into the field that last got the focus.
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", "");
  hl::click(*f, "OptDeb");
  hl::press(*f, 'V', forms::shift::kCtrl);
  EXPECT_EQ(f->text("TxtConc").text(), "Papelería");
  // In a box of its own, the year's, it copies there too and pastes nothing.
  hl::type(*f, "TxtConc", "");
  hl::focus(*f, "TXTANO");
  // Kept to show that the key left the year as it was, while the concept received the copy.
  const std::string ano = f->text("TXTANO").text();
  hl::press(*f, 'V', forms::shift::kCtrl);
  EXPECT_EQ(f->text("TxtConc").text(), "Papelería");
  EXPECT_EQ(f->text("TXTANO").text(), ano);

  hl::focus(*f, "TXTDIA");  // a field of the header: the menu has nothing for it
  const std::string cuentaAntes = f->text("TxtCta").text();
  // Each of the three entries must do nothing from the header: the account and the value stay, and
  // no search is opened.
  for (const char* m : {"MnuCV", "MnuBuscar", "mnudiferencia"}) hl::menu(*f, m);
  EXPECT_EQ(f->text("TxtCta").text(), cuentaAntes);
  EXPECT_EQ(f->text("TxtValor").text(), "1000");
  EXPECT_EQ(h.count("SEEKFORM"), 0);

  // Leaves the capture unbalanced: 1000 of debits against 400 of credits, a difference of 600.
  lineaSimple(*f, "110505", "400", false);
  hl::focus(*f, "TxtValor");
  hl::click(*f, "OptCre");  // the side keeps the code of the field before it
  hl::menu(*f, "mnudiferencia");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(600));
  EXPECT_TRUE(f->option("OptCre").value()) << "the user chooses the side";
  // The line before this one is worth 400, so getting 600 shows that taking the difference
  // replaced the value to be copied.
  hl::type(*f, "TxtValor", "");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(600)) << "the difference taken last";
}

}  // namespace
}  // namespace teskal::ledger::testing
