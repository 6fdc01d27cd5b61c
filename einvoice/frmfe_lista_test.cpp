// The desk's document list over documents of every kind, with each filter,
// state letter and the external list; its failures; the two grid layouts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "einvoice/fe_fixture.h"
#include "einvoice/frmfe.h"
#include "einvoice/texto.h"
#include "platform/forms/headless/setup.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;

// The list's cells cut their texts by characters: plain text by its bytes,
// other well-formed text where its character starts, and a text decoding
// would change as decoding leaves it.
TEST(CorteDeTexto, CutsByCharactersAndDropsTrailingBlanks) {
  // The width counts characters, not bytes, and blanks are dropped after the cut: at 8 "Cliente de
  // prueba" gives "Cliente " and so "Cliente". The two bytes of \xc3\xa1 count as one, so "Bogotá"
  // fits in 6, and a four-byte character fits in 1. A byte that is not UTF-8 becomes U+FFFD and
  // takes one place when it falls inside the cut; past the cut, as in "abc\xff" at 3, it leaves no
  // trace.
  const struct {
    std::string texto;
    std::size_t ancho;
    std::string esperado;
  } casos[] = {
      {"Cliente", 20, "Cliente"},
      {"Cliente de prueba", 7, "Cliente"},
      {"Cliente de prueba", 8, "Cliente"},
      {"", 5, ""},
      {"   ", 5, ""},
      {"Bogot\xc3\xa1 D.C.", 6, "Bogot\xc3\xa1"},
      {"Bogot\xc3\xa1 D.C.", 5, "Bogot"},
      {"\xc3\x91"
       "and\xc3\xba  ",
       10,
       "\xc3\x91"
       "and\xc3\xba"},
      {"\xf0\x9f\x98\x80x", 1, "\xf0\x9f\x98\x80"},
      {"abc\xff", 3, "abc"},
      {"ab\xff"
       "cd",
       4,
       "ab\xef\xbf\xbd"
       "c"},
      {"\xc3\xa1"
       "b\xc3",
       2,
       "\xc3\xa1"
       "b"},
  };
  for (const auto& c : casos) EXPECT_EQ(corte(c.texto, c.ancho), c.esperado) << c.texto;
}
using Numeros = std::vector<std::string>;

class FeDeskList : public FeTest {
 protected:
  void TearDown() override {
    // Tests here replace these two procedures in the database itself, so they are put back after
    // each test, one stopped by a fatal assertion included. A test that replaces another procedure
    // must add its name here, or later tests would list through the replacement.
    restoreRoutines({"sp_fe_listafe", "sp_fe_listadsop"});
    FeTest::TearDown();
  }
  // The numbers listed after the filters are typed and confirmed.
  Numeros tras(Form& f, const char* caja, const std::string& valor) {
    // Return is what confirms the box and lists again. The value stays typed, so each call narrows
    // or widens what the earlier ones left; a test puts a filter back before it goes on to
    // something else.
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    hl::press(f, vk::kReturn);
    return columna(f.grid("TABMOV"), col::kNumero);
  }
};

TEST_F(FeDeskList, AnIssuedRowCarriesTheRecordAsTheStepsReadIt) {
  // The listing cuts the name at 100 characters, so a name of exactly 100 shows that the last one
  // is kept.
  root().execute("UPDATE mae_terceros SET TER_NOMBRE = ? WHERE TER_NIT = 900111222",
                 {std::string(100, 'N')});  // the name's whole width
  // The first six flags come back in columns 9 to 14, here three ones and three zeros, and the
  // closing "true" as the "1" of column 18.
  const long long id =
      documento(2030, "FV", "51", "2030-05-03", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  data::Recordset m(root(),
                    "SELECT mun_nombre FROM ref_municipios WHERE mun_departamento = '05' "
                    "AND mun_codigo = '001'");
  data::Recordset c(root(), "SELECT cab_id FROM movinv_cab_fe WHERE id = ?", {id});
  const std::string cab = std::to_string(c[0].int64());
  auto f = abrir();
  elegir(*f, "FV");
  const auto& g = f->grid("TABMOV");
  // Row 0 holds the captions, so one document makes two rows. The check is fatal because the cells
  // below are read from row 1.
  ASSERT_EQ(g.rows(), 2);
  // Some cells are not the stored text: the date comes with slashes, 8 is the image name up to its
  // first dot, and 7 is the mark, written as "0" for every new row. The record's id stands in 15
  // and 24 and cab_id in 20 and 25. The listing writes nothing to column 26.
  const std::map<int, std::string> esperado = {{0, "1"},
                                               {1, "FV"},
                                               {2, "51"},
                                               {3, "2030/05/03"},
                                               {4, "900111222"},
                                               {5, std::string(100, 'N')},
                                               {6, m[0].str().substr(0, 20)},
                                               {7, "0"},
                                               {8, "fv51"},
                                               {9, "1"},
                                               {10, "1"},
                                               {11, "1"},
                                               {12, "0"},
                                               {13, "0"},
                                               {14, "0"},
                                               {15, std::to_string(id)},
                                               {16, "trk"},
                                               {17, "<consulta/>"},
                                               {18, "1"},
                                               {19, "<envio/>"},
                                               {20, cab},
                                               {21, "2030"},
                                               {22, "ana"},
                                               {23, "compras@constructor.co"},
                                               {24, std::to_string(id)},
                                               {25, cab},
                                               {26, ""},
                                               {27, ""},
                                               {28, "0"},
                                               {29, "0"}};
  for (const auto& [col, texto] : esperado) EXPECT_EQ(g.textMatrix(1, col), texto) << col;
}

TEST_F(FeDeskList, EachFilterStateAndTheExternalListSelectTheInvoices) {
  // Each document is there to be told apart by one check: 9 falls in the year before, 2 has
  // another customer, 2, 3 and 4 differ in their flags and closing text, and 6 is of another type.
  // Number 5 has the type and a date within the period but a different last argument, and it must
  // appear in no list below.
  documento(2030, "FV", "1", "2030-05-02", 900111222);
  documento(2030, "FV", "2", "2030-05-10", 800555666, {1, 1, 1, 0, 0, 0, "true"});
  documento(2030, "FV", "3", "2030-05-15", 900111222, {1, 1, 1, 1, 0, 1, "true  "});
  documento(2030, "FV", "4", "2030-05-18", 900111222, {1, 1, 1, 1, 1, 1, "TRUE"});
  documento(2029, "FV", "9", "2029-12-30", 900111222);
  documento(2030, "FV", "5", "2030-05-03", 900111222, {}, 2);
  documento(2030, "DS", "6", "2030-05-05", 900111222);
  auto f = abrir();
  elegir(*f, "FV");
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"1", "2", "3", "4"}));
  // The row number is the grid's own count, taken before the row is added: with only the caption
  // row present, the first record gets 1.
  EXPECT_EQ(columna(g, col::kFila), (Numeros{"1", "2", "3", "4"}));
  // "true", trailing blanks or not; capitals are not.
  EXPECT_EQ(columna(g, col::kFin), (Numeros{"0", "1", "1", "0"}));

  // The earlier start stays for the rest of the test, which is why 9, the oldest, heads the later
  // lists.
  EXPECT_EQ(tras(*f, "TxtDesde", "20291201"), (Numeros{"9", "1", "2", "3", "4"}));
  EXPECT_EQ(columna(g, col::kAno), (Numeros{"2029", "2030", "2030", "2030", "2030"}));
  EXPECT_EQ(tras(*f, "TxtHasta", "20300512"), (Numeros{"9", "1", "2"}));
  EXPECT_EQ(tras(*f, "txtNit", "800555666"), (Numeros{"2"}));
  // A nit of 0 means no filter, so the three documents of the period return.
  EXPECT_EQ(tras(*f, "txtNit", "0"), (Numeros{"9", "1", "2"}));
  EXPECT_EQ(tras(*f, "txtNum", "1"), (Numeros{"1"}));
  // The results are not looked at: these two calls clear the number and move the end to 20 May, so
  // that the states below work on the whole set, 9 included.
  tras(*f, "txtNum", "");
  tras(*f, "TxtHasta", "20300520");

  // What each state picks among the first documents, by their six flags: optDian those created
  // with the default flags, optQRPDF 2 and 3, whose fourth or fifth flag is 0, and optMail 2,
  // whose sixth is 0 while 3 and 4 have it at 1.
  const struct {
    const char* opcion;
    Numeros numeros;
  } estados[] = {{"optDian", {"9", "1"}},
                 {"optMail", {"2"}},
                 {"optQRPDF", {"2", "3"}},
                 {"optTodos", {"9", "1", "2", "3", "4"}}};
  // With its fourth and fifth flags at 1 and the sixth at 0, number 7 must show under optMail and
  // not under optQRPDF. Document 2 appears in both and could not tell them apart. Its date, the
  // latest, puts it last in the lists.
  documento(2030, "FV", "7", "2030-05-19", 900111222, {1, 1, 1, 1, 1, 0, "true"});
  for (const auto& e : estados) {
    // The click alone lists again; no reload is asked.
    hl::click(*f, e.opcion);
    Numeros n = e.numeros;
    if (std::string(e.opcion) == "optMail" || std::string(e.opcion) == "optTodos") n.push_back("7");
    EXPECT_EQ(columna(g, col::kNumero), n) << e.opcion;
  }
  // The state stays across other refreshes.
  hl::click(*f, "optDian");
  hl::menu(*f, "mnuRecargar");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"9", "1"}));
  // Back to every state before the external list is used: under optDian, 2 and 4 would be left out
  // whatever the list says.
  hl::click(*f, "optTodos");

  // The external list: numbers separated by commas, taken up to its first blank.
  hl::click(*f, "optLista");
  // The steps for FRMLISTA are handed over before the click that opens it. The text "2,4,9 1" is
  // cut at its blank to "2,4,9", so 1 is not listed.
  h.script("FRMLISTA", [](Form& l) {
    hl::type(l, "TXTLISTA", "2,4,9 1");
    hl::click(l, "CMD-cargar");
  });
  hl::click(*f, "CMD-LISTA");
  // The rows keep the listing's order, by date, and not the order in which the numbers were typed.
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"9", "2", "4"}));
  EXPECT_EQ(columna(g, col::kMarcar), (Numeros{"0", "0", "0"}));
  // Other kinds never pass it.
  elegir(*f, "DS");
  // The list still holds 2,4,9, yet 6 appears: the call for this kind has no argument for it.
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"6"}));
  elegir(*f, "FV");
  h.script("FRMLISTA", [](Form& l) {
    // Cut at its first blank, this reaches the listing as "2,4');DROP", which is not a list of
    // numbers.
    hl::type(l, "TXTLISTA", "2,4');DROP TABLE x;--");
    hl::click(l, "CMD-cargar");
  });
  // A list that is not numbers is refused by the listing: nothing listed,
  // and, like any failure the database reports, nothing said.
  h.messages.clear();
  hl::click(*f, "CMD-LISTA");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list of messages.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // Both forms of the call fail here: the listing refuses the text, and the form with seven
  // arguments does not fit a procedure that takes eight. The rows had been cut to the captions
  // before the first call.
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(f->isOpen());
}

TEST_F(FeDeskList, SupportPayrollAndReceivedDocumentsListWithTheirOwnSelection) {
  documento(2030, "DS", "61", "2030-05-04", 800555666);
  documento(2030, "DS", "62", "2030-05-06", 900111222, {1, 1, 1, 1, 1, 0, "true"});
  grant(usuario_, "op", "7", "");  // the payroll's documents need the payroll's right
  nomina("2030-05-15", {1020304, 900111222});
  // The second settlement numbers its documents from the start again, so its one document is also
  // NE101. Two rows with the same number are expected below, told apart by their nit.
  nomina("2030-05-15", {800555666}, "Mensual");
  const long long prv = recibido("PRV-9", "2030-05-07", 800555666);
  // The XML and this event are what turn columns 9 and 10 to "1" for PRV-9; column 11 stays "0".
  root().execute("UPDATE movinv_cab_fe_prv SET fep_xml = '<Invoice/>', fep_030 = 1 WHERE id = ?",
                 {prv});
  // Dated in April, it stays out of the list until the start date is moved back at the end of the
  // test.
  recibido("PRV-8", "2030-04-07", 800555666);
  // Flags stored ticked on a document with no XML and no event: none shown.
  const long long sinXml = recibido("PRV-10", "2030-05-08", 800555666);
  root().execute("UPDATE movinv_cab_fe_prv SET si_rbs = 1 WHERE id = ?", {sinXml});
  auto f = abrir();
  const auto& g = f->grid("TABMOV");
  elegir(*f, "DS");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"61", "62"}));
  EXPECT_EQ(columna(g, col::kNit), (Numeros{"800555666", "900111222"}));
  hl::click(*f, "optMail");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"62"}));
  // The state letter goes with the payroll's call too, so it is put back before that type is
  // chosen.
  hl::click(*f, "optTodos");

  // The documents of a month's electronic payroll and of a monthly settlement,
  // numbered as the authority knows them: the type's prefix and the stored
  // consecutive, found by the consecutive.
  root().execute(
      "UPDATE mae_comprobantes SET com_fac_pref = 'NE' WHERE empresa = 1 AND "
      "com_cod = 'NE'");
  elegir(*f, "NE");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"NE101", "NE101", "NE102"}));
  EXPECT_EQ(tras(*f, "txtNum", "102"), (Numeros{"NE102"}));
  tras(*f, "txtNum", "");
  EXPECT_EQ(columna(g, col::kNit), (Numeros{"1020304", "800555666", "900111222"}));
  EXPECT_EQ(columna(g, col::kNombre), (Numeros{"MARÍA PÉREZ", "DISTRIBUIDORA ANDINA LTDA",
                                               "FERRETERÍA EL CONSTRUCTOR S.A.S."}));
  EXPECT_EQ(columna(g, col::kTipo), (Numeros{"NE", "NE", "NE"}));
  EXPECT_EQ(tras(*f, "txtNit", "1020304"), (Numeros{"NE101"}));
  // The nit typed is also passed to the received documents' call; left at 1020304 it would empty
  // the next list.
  tras(*f, "txtNit", "0");

  elegir(*f, "Proveedores");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 2), "PRV-10");
  // Row 2 is PRV-10. Its stored si_rbs is 1, yet column 11 must read "0": the listing works the
  // flag out and does not copy the stored one.
  for (int c : {9, 10, 11}) EXPECT_EQ(g.textMatrix(2, c), "0") << c;
  EXPECT_EQ(g.textMatrix(1, 11), "0");
  EXPECT_EQ(g.textMatrix(1, 2), "PRV-9");
  EXPECT_EQ(g.textMatrix(1, 3), "2030/05/07");
  EXPECT_EQ(g.textMatrix(1, 4), "800555666");
  EXPECT_EQ(g.textMatrix(1, 5), "PROVEEDOR S.A.");
  EXPECT_EQ(g.textMatrix(1, 9), "1");
  EXPECT_EQ(g.textMatrix(1, 10), "1");
  EXPECT_EQ(g.textMatrix(1, 16), "Contado");
  EXPECT_EQ(g.textMatrix(1, 19), "nota");
  EXPECT_EQ(g.textMatrix(1, 24), std::to_string(prv));
  // Columns that a received document does not fill. The same grid held payroll rows a moment
  // before, so this also shows that cutting it to one row leaves no old text behind.
  for (int c : {1, 8, 14, 17, 18, 21, 23, 27, 28, 29}) EXPECT_EQ(g.textMatrix(1, c), "") << c;
  EXPECT_EQ(tras(*f, "TxtDesde", "20300401"), (Numeros{"PRV-8", "PRV-9", "PRV-10"}));
  EXPECT_TRUE(h.messages.empty());
}

// The payroll's electronic documents are the payroll users': without that
// right the server refuses the listing, which the desk tells no one, and the
// list stays empty; the rest of the desk stays.
TEST_F(FeDeskList, PayrollDocumentsNeedThePayrollRight) {
  // This document is the control: it must still list after the payroll's refusal.
  documento(2030, "DS", "61", "2030-05-04", 800555666);
  nomina("2030-05-15", {1020304});
  auto f = abrir();
  const auto& g = f->grid("TABMOV");
  h.messages.clear();
  elegir(*f, "NE");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  elegir(*f, "DS");
  EXPECT_EQ(columna(g, col::kNumero), (Numeros{"61"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FeDeskList, AnOlderDatabasesSevenArgumentListingIsTakenWithoutAWord) {
  documento(2030, "FV", "1", "2030-05-02", 900111222);
  documento(2030, "FV", "2", "2030-05-10", 800555666);
  // With this in place the call with eight arguments fails, listar returns false, and
  // MOSTRAR_REGISTROS asks again with seven. The external list is then passed on as empty.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_listafe(IN p_empresa BIGINT, IN p_desde VARCHAR(10), "
      "IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5), IN p_num VARCHAR(18), IN p_nit BIGINT "
      "UNSIGNED, IN p_estado VARCHAR(1)) SQL SECURITY INVOKER "
      "CALL sp_fe_lista_cab(p_empresa, p_desde, p_hasta, p_tipo, p_num, p_nit, p_estado, '')");
  // Each replacement of a listing in these tests is followed by this call before the desk uses the
  // procedure; keep the two together.
  root().execute("CALL SP_DERECHOS_SESION()");
  auto f = abrir();
  elegir(*f, "FV");
  EXPECT_EQ(columna(f->grid("TABMOV"), col::kNumero), (Numeros{"1", "2"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FeDeskList, NoFailureTheDatabaseReportsIsToldAndAnEmptyListIsNone) {
  auto f = abrir();
  elegir(*f, "FV");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
  // No entry chosen: the grid empties and nothing is asked.
  documento(2030, "FV", "1", "2030-05-02", 900111222);
  hl::menu(*f, "mnuRecargar");
  // A row must be there first, or the empty grid checked next would prove nothing.
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  // No person leaves the list unchosen (the fill chooses its first entry).
  hl::setup::listIndex(f->combo("cboCom"), -1);
  // With no entry there is no character at position 100, so the kind becomes a blank and no call
  // is made; the grid was already cut to its captions.
  hl::menu(*f, "mnuRecargar");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  // Neither the listing's refusal of what it was asked (dates it cannot
  // read) nor any other failure of the database is told: the list is empty.
  for (const char* cuerpo : {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'",
                             "SELECT * FROM tabla_que_no_existe"}) {
    SCOPED_TRACE(cuerpo);
    // The body that reads a missing table can still be created, since the server looks the table
    // up when the procedure runs. Both bodies therefore fail at the call, the moment under test.
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_fe_listadsop(IN p_empresa BIGINT, "
                               "IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10), IN p_tipo "
                               "VARCHAR(5), IN p_num VARCHAR(18), IN p_nit BIGINT UNSIGNED, IN "
                               "p_estado VARCHAR(1)) SQL SECURITY INVOKER ") +
                   cuerpo);
    root().execute("CALL SP_DERECHOS_SESION()");
    // Choosing FV first makes DS a real change on the second turn too, and leaves a row in the
    // grid that the failed listing has to clear.
    elegir(*f, "FV");
    h.messages.clear();
    elegir(*f, "DS");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_TRUE(f->isOpen());
  }
  // Nor an invoice listing's, whose seven-argument form is then asked.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_listafe(IN p_empresa BIGINT, IN p_desde VARCHAR(10), "
      "IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5), IN p_num VARCHAR(18), IN p_nit BIGINT "
      "UNSIGNED, IN p_estado VARCHAR(1), IN p_lista TEXT) SQL SECURITY INVOKER "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  root().execute("CALL SP_DERECHOS_SESION()");
  h.messages.clear();
  elegir(*f, "FV");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(FeDeskList, TheListIsAskedOnceAtTheOpeningAndOncePerChoiceAfterIt) {
  root().execute("CREATE OR REPLACE TABLE prueba_llamadas (n INT AUTO_INCREMENT PRIMARY KEY)");
  // Each call leaves a row in the counting table and then lists as usual, so counting the rows
  // counts the calls.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_listadsop(IN p_empresa BIGINT, IN p_desde VARCHAR(10), "
      "IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5), IN p_num VARCHAR(18), IN p_nit BIGINT "
      "UNSIGNED, IN p_estado VARCHAR(1)) SQL SECURITY INVOKER BEGIN "
      "INSERT INTO prueba_llamadas VALUES (NULL); "
      "CALL sp_fe_lista_cab(p_empresa, p_desde, p_hasta, p_tipo, p_num, p_nit, p_estado, ''); END");
  root().execute("CALL SP_DERECHOS_SESION()");
  auto llamadas = [this] {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM prueba_llamadas");
    return rs[0].int64();
  };
  auto f = abrirSinFechas();
  // The counter sees only this kind's listing, so 1 also means that the list opened on an entry of
  // this kind.
  EXPECT_EQ(llamadas(), 1);  // the fill's own change listed nothing
  // FV lists through another procedure and adds nothing to the count; it is chosen so that DS is a
  // change again.
  elegir(*f, "FV");
  elegir(*f, "DS");
  EXPECT_EQ(llamadas(), 2);
  root().execute("DROP TABLE prueba_llamadas");
}

// What the two layouts set: captions, hidden columns, the controls and the
// tools menu's items shown.
struct Vista {
  std::vector<std::string> titulos;
  std::vector<bool> ocultas;
  std::map<std::string, bool> visibles;
  std::string etiqueta;
  // Being defaulted, the comparison takes in every field: a setting added to the struct enters the
  // layout checks by itself.
  bool operator==(const Vista&) const = default;
};
Vista vista(const Form& f) {
  Vista v;
  const auto& g = f.grid("TABMOV");
  for (int c = 0; c < col::kTotal; ++c) {
    v.titulos.push_back(g.textMatrix(0, c));
    v.ocultas.push_back(g.colHidden(c));
  }
  // Only the direct items of this menu are compared; a layout that changes an item elsewhere needs
  // it added here.
  for (const auto* m : f.menu("mnuAV").children()) v.visibles[m->name()] = m->visible();
  for (const char* c : {"CmShape6", "lblTipoCom2", "optTodos", "optDian", "optQRPDF", "optMail",
                        "CmShape7", "lblProg", "optPrograma", "optMarca", "optLista", "CMD-LISTA"})
    v.visibles[c] = f.control(c).visible();
  v.etiqueta = f.label("lblTipoCom3").caption();
  return v;
}

TEST_F(FeDeskList, TheLayoutsUndoEachOtherAndTwiceIsOnce) {
  for (const char* tipo : {"", "zaraveva"}) {
    SCOPED_TRACE(tipo);
    // Set before the form opens, because the opening already applies the issued layout, which
    // reads the company's type to decide on the import's items.
    linkageEmpresa().tipo = tipo;
    auto r = h.open("FRMFE", "EINVDESK.DLL");
    auto& f = dynamic_cast<FRMFE&>(*r.form);
    // Taken before either layout is called by the test: applying the issued one to a fresh form
    // must change nothing.
    const Vista emitidos = vista(f);
    f.HABILITAR_FORMATO_FE();
    EXPECT_EQ(vista(f), emitidos);
    f.HABILITAR_FORMATO_PRV();
    const Vista recibidos = vista(f);
    f.HABILITAR_FORMATO_PRV();
    EXPECT_EQ(vista(f), recibidos);
    // The way back works only while each thing one layout hides, shows or renames is also set by
    // the other. A column added to just one of the two lists would fail here.
    f.HABILITAR_FORMATO_FE();
    EXPECT_EQ(vista(f), emitidos);
    f.HABILITAR_FORMATO_PRV();
    EXPECT_EQ(vista(f), recibidos);

    int ancho = 0, vistas = 0;
    for (int c = 0; c < col::kTotal; ++c)
      if (!emitidos.ocultas[c]) ancho += f.grid("TABMOV").colWidth(c), ++vistas;
    // Five columns are out of sight: 15, 17, 21 and 26, which neither layout touches, and 16,
    // which the issued one hides.
    EXPECT_EQ(vistas, 25);
    EXPECT_EQ(ancho, 30180);
    std::vector<int> ocultas;
    for (int c = 0; c < col::kTotal; ++c)
      if (recibidos.ocultas[c]) ocultas.push_back(c);
    EXPECT_EQ(ocultas, (std::vector<int>{1, 6, 8, 15, 17, 18, 21, 23, 26, 27, 28, 29}));
    EXPECT_EQ(recibidos.titulos[14], "Teskal");
    EXPECT_EQ(recibidos.titulos[16], "F. Pago");
    EXPECT_EQ(recibidos.etiqueta, "Nit del Proveedor");
    EXPECT_EQ(emitidos.etiqueta, "Nit del Cliente");
    std::vector<std::string> menuRecibidos, menuEmitidos;
    for (const auto& [k, on] : recibidos.visibles)
      if (on) menuRecibidos.push_back(k);
    // The names come in the map's order, capitals first. Menu3 is there because neither layout
    // changes it; every control of the issued layout is gone.
    EXPECT_EQ(menuRecibidos,
              (std::vector<std::string>{"Menu3", "mnu030Lot", "mnu032Lot", "mnu033Lot"}));
    // The issuing layout shows the import's items to a travel agency only.
    EXPECT_EQ(emitidos.visibles.at("mnuConexSql"), *tipo != '\0');
    EXPECT_EQ(emitidos.visibles.at("mnuImporta"), *tipo != '\0');
    EXPECT_FALSE(emitidos.visibles.at("mnu030Lot"));
    EXPECT_TRUE(emitidos.visibles.at("Menu3"));
    // The button follows optLista, which is not chosen when the form opens.
    EXPECT_FALSE(emitidos.visibles.at("CMD-LISTA"));
    // The tools in the order they are shown: the received layout's three
    // batch items after the first separator.
    std::vector<std::string> orden;
    for (const auto* m : f.menu("mnuAV").children()) orden.push_back(m->name());
    EXPECT_EQ(orden,
              (std::vector<std::string>{"mnuConexSql", "Menu4", "mnuLotes", "mnuentregalotes",
                                        "mnu030Lot", "mnu032Lot", "mnu033Lot", "Menu2",
                                        "mnuFimaLot", "mnusolopdf", "mnusolomail", "mnuremaill",
                                        "Menu1", "mnuImporta", "Menu3", "mnuexportapdf"}));
    // The processing choice survives the received layout.
    f.HABILITAR_FORMATO_FE();
    hl::click(f, "optLista");
    // This layout hides the button and the option but leaves the option's value alone. The issued
    // layout reads that value to decide whether the button shows again.
    f.HABILITAR_FORMATO_PRV();
    f.HABILITAR_FORMATO_FE();
    EXPECT_TRUE(f.button("CMD-LISTA").visible());
    EXPECT_TRUE(f.option("optLista").value());
    f.close();
  }
}

}  // namespace
}  // namespace teskal::einvoice::testing
