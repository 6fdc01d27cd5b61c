// The plain masters' searches against a real database: what each mode lists
// for F6 and F7 by code and by name, and what a pick writes back.
#include "lookups/contract/seekform_llamada.h"
#include "lookups/seekform_fixture.h"

namespace teskal::lookups::testing {
namespace {

using namespace forms;

// Drives the search form through its plain modes and checks the rows listed and the values a pick
// leaves behind. SetUp runs the base fixture's setup, then seeds the masters; a test opens a mode
// with abrir, types a text and releases F6 or F7 through buscar, and compares the grid through
// filas, order included. The answer is read from seekformSalida, one record shared by the form and
// its callers, so some tests fill it beforehand to show which fields a pick leaves alone.
class SeekformMasters : public SeekformTest {
 protected:
  // Expectations below are often full lists or counts, so a row added here can break them: one
  // more third party in use would turn the 5 of a blank search into 6.
  void SetUp() override {
    SeekformTest::SetUp();
    // Five are in use. 12345 is discontinued yet begins with ANA GOMEZ, so it would turn up in the
    // ANA searches if the filter on ter_descontinuado were lost. The last tax id has 14 digits,
    // the full width a pick writes.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
        "(900123456, 'ANA MARIA GOMEZ', 0), (800197268, 'ANA GOMEZ LTDA', 0), "
        "(900555, 'ANA PEREZ DE GOMEZ', 0), (12345, 'ANA GOMEZ RETIRADA', 1), "
        "(43000111, 'O''BRIEN Y CIA', 0), (99999999999999, 'ZETA SAS', 0)");
    // Kind 5 is what the VEN mode lists. 12345 has the link too, so that being discontinued is the
    // one thing that keeps it out.
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900555, 5), "
        "(800197268, 5), (12345, 5)");
    // Engineers are found by the kind's name, whatever its id.
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 900123456, vinc_id "
        "FROM ref_tervinculos WHERE vinc_nombre = 'Ingeniero'");
    // Company 2 repeats code 01, so the company column alone separates its branch from Principal.
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Principal'), "
        "(1, '02', 'Norte'), (2, '01', 'Otra empresa')");
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'Administración'), "
        "(1, 'VEN', 'Ventas')");
    // P3, P4 and P5 carry %, _, ! and backslashes for the pattern cases. Four backslashes here are
    // two in the SQL text and one in the stored name, which is Ruta C:\obras\.
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Edificio Sur'), "
        "(1, 'P2', 'Puente Norte'), (1, 'P3', 'Obra 100% lista'), (1, 'P4', 'Lote_7 ¡ya!'), "
        "(1, 'P5', 'Ruta C:\\\\obras\\\\')");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'N', 'Norte'), "
        "(1, 'S', 'Sur'), (2, 'N', 'Norte de otra')");
    // Codes 7 and 12 tell numeric order from text order, where 12 would come first.
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'Almacén Central'), "
        "(1, 12, 'Bodega Norte'), (2, 3, 'Ajena')");
    root().execute(
        "INSERT INTO ref_av_aeropuertos (IATA, nombre, ciu_esp, pais_esp) VALUES "
        "('BOG', 'El Dorado', 'Bogotá', 'Colombia'), ('MDE', 'José María Córdova', 'Rionegro', "
        "'Colombia'), ('EOH', 'Olaya Herrera', 'Medellín', 'Colombia')");
  }
};

TEST_F(SeekformMasters, ThirdPartiesInUseByNameAndTaxId) {
  auto f = abrir("TER");
  buscar(*f, "ANA", false, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"ANA GOMEZ LTDA", "800197268"},
                              {"ANA MARIA GOMEZ", "900123456"},
                              {"ANA PEREZ DE GOMEZ", "900555"}}));
  // Contents: the words in their order, anything between them.
  buscar(*f, "ana gomez", false, vk::kF7);
  // The three ANA rows in use, found from lower case: ANA GOMEZ LTDA has just a blank between the
  // words, the other two have MARIA and PEREZ DE.
  EXPECT_EQ(filas(*f).size(), 3u);
  buscar(*f, "gomez ana", false, vk::kF7);
  EXPECT_TRUE(filas(*f).empty());
  // Initial style keeps the blank.
  buscar(*f, "ANA GOMEZ", false, vk::kF6);
  // ANA MARIA GOMEZ drops out because the text must now follow letter by letter from the start of
  // the name.
  EXPECT_EQ(filas(*f), (Filas{{"ANA GOMEZ LTDA", "800197268"}}));
  // By tax id, matched as text from its start.
  buscar(*f, "900", true, vk::kF6);
  // As numbers 900555 would precede 900123456; the order of the ids as text and the order of the
  // names both give this list.
  EXPECT_EQ(filas(*f), (Filas{{"ANA MARIA GOMEZ", "900123456"}, {"ANA PEREZ DE GOMEZ", "900555"}}));
  // An apostrophe is an ordinary character.
  buscar(*f, "O'BRIEN", false, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"O'BRIEN Y CIA", "43000111"}}));
  // Nothing typed: every third party in use, by name.
  buscar(*f, "", false, vk::kF7);
  // Six are seeded and 12345 is discontinued, which leaves five.
  EXPECT_EQ(filas(*f).size(), 5u);
  EXPECT_EQ(filas(*f).back(), (std::vector<std::string>{"ZETA SAS", "99999999999999"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformMasters, SellersAndEngineersKeepTheTypedBlanks) {
  auto ven = abrir("VEN");
  buscar(*ven, "", false, vk::kF6);
  EXPECT_EQ(filas(*ven),
            (Filas{{"ANA GOMEZ LTDA", "800197268"}, {"ANA PEREZ DE GOMEZ", "900555"}}));
  buscar(*ven, "ana gomez", false, vk::kF7);
  // The same text and key list three rows in TER. Here the blank stands for itself, so ANA PEREZ
  // DE GOMEZ, a seller too, does not match.
  EXPECT_EQ(filas(*ven), (Filas{{"ANA GOMEZ LTDA", "800197268"}}));
  headless::closeBox(*ven);

  auto ing = abrir("ING");
  buscar(*ing, "ANA", false, vk::kF6);
  // This relies on ref_tervinculos having a kind named Ingeniero: without it the INSERT ... SELECT
  // in SetUp adds no link and the list comes back empty.
  EXPECT_EQ(filas(*ing), (Filas{{"ANA MARIA GOMEZ", "900123456"}}));
}

TEST_F(SeekformMasters, APickOfAThirdPartyWritesItsTaxIdAndName) {
  for (const std::string modo : {"TER", "VEN", "TAL"}) {
    SCOPED_TRACE(modo);
    // Cleared on each pass, so a value written by the previous mode cannot satisfy the checks of
    // this one. The two fields set next are markers that the pick must not touch.
    seekformSalida().clear();
    seekformSalida().codigo = "DEL LLAMADOR";
    seekformSalida().bodega = 33;
    auto f = abrir(modo);
    buscar(*f, "ANA GOMEZ", false, vk::kF6);
    // Row 0 is the heading, so row 1 is the first match; ANA GOMEZ from the start of the name must
    // put 800197268 there in the three modes.
    headless::dblClickCell(*f, "TABMOV", 1, 0);
    EXPECT_FALSE(f->isOpen());
    const SEEKFORM_LINKAGE_SALIDA_T& s = seekformSalida();
    EXPECT_EQ(s.tipo, modo);
    // The nine digits of 800197268 are padded with five zeros to the field's 14.
    EXPECT_EQ(s.nit.str(), "00000800197268");
    EXPECT_EQ(s.nombre, "ANA GOMEZ LTDA");
    EXPECT_EQ(s.codigo, "DEL LLAMADOR");
    // 33 is the caller's own value, read back at the field's four digits; a third party has no
    // warehouse to write.
    EXPECT_EQ(s.bodega.str(), "0033");
  }
}

TEST_F(SeekformMasters, CompanyMastersOfTheSessionCompanyOnly) {
  struct Caso {
    std::string modo;
    std::string texto;
    bool porCodigo;
    int tecla;
    Filas esperado;
  };
  // Pairs of cases differ in one thing. A blank SUC search lists Norte first by name and Principal
  // (01) first by code, so the option picks the sort column too. "or" finds nothing with F6, which
  // matches from the start, and finds Norte with F7, which matches anywhere. "%r" with F6 reaches
  // Norte and Sur because the wildcard takes up the letters before the r, and "_" alone fits each
  // name of at least one character.
  const std::vector<Caso> casos = {
      {"SUC", "", false, vk::kF6, {{"Norte", "02"}, {"Principal", "01"}}},
      {"SUC", "", true, vk::kF6, {{"Principal", "01"}, {"Norte", "02"}}},
      {"SUC", "or", false, vk::kF6, {}},
      {"SUC", "or", false, vk::kF7, {{"Norte", "02"}}},
      {"CEN", "V", true, vk::kF6, {{"Ventas", "VEN"}}},
      {"CEN", "ción", false, vk::kF7, {{"Administración", "ADM"}}},
      {"PROY", "Puente", false, vk::kF6, {{"Puente Norte", "P2"}}},
      {"ZON", "", false, vk::kF7, {{"Norte", "N"}, {"Sur", "S"}}},
      {"BOD", "", true, vk::kF6, {{"Almacén Central", "7"}, {"Bodega Norte", "12"}}},
      {"BD1", "norte", false, vk::kF7, {{"Bodega Norte", "12"}}},
      // Leading blanks are part of the text; a "%" or "_" typed is a
      // wildcard, any other character ("!" too) itself.
      {"ZON", " Nor", false, vk::kF6, {}},
      {"ZON", "%r", false, vk::kF6, {{"Norte", "N"}, {"Sur", "S"}}},
      {"PROY", "100%", false, vk::kF7, {{"Obra 100% lista", "P3"}}},
      {"PROY",
       "_",
       false,
       vk::kF6,
       {{"Edificio Sur", "P1"},
        {"Lote_7 ¡ya!", "P4"},
        {"Obra 100% lista", "P3"},
        {"Puente Norte", "P2"},
        {"Ruta C:\\obras\\", "P5"}}},
      {"PROY", "e_7", false, vk::kF7, {{"Lote_7 ¡ya!", "P4"}}},
      {"PROY", "ya!", false, vk::kF7, {{"Lote_7 ¡ya!", "P4"}}},
      // A backslash is itself too, at the end of the text as well.
      {"PROY", "C:\\obras\\", false, vk::kF7, {{"Ruta C:\\obras\\", "P5"}}},
      {"PROY", "s\\", false, vk::kF7, {{"Ruta C:\\obras\\", "P5"}}},
      {"PROY",
       "P_",
       true,
       vk::kF6,
       {{"Edificio Sur", "P1"},
        {"Puente Norte", "P2"},
        {"Obra 100% lista", "P3"},
        {"Lote_7 ¡ya!", "P4"},
        {"Ruta C:\\obras\\", "P5"}}},
  };
  for (const Caso& c : casos) {
    // The cases share the same expectation line, so the trace is what tells which mode and text
    // failed.
    SCOPED_TRACE(c.modo + " '" + c.texto + "'");
    // A form of its own for each case, so that no rows or options carry over from the one before.
    auto f = abrir(c.modo);
    buscar(*f, c.texto, c.porCodigo, c.tecla);
    EXPECT_EQ(filas(*f), c.esperado);
    headless::closeBox(*f);
  }
  EXPECT_TRUE(h.messages.empty());
}

// Third parties' blanks match anything in the contents search, and so does a
// typed "%".
TEST_F(SeekformMasters, BlanksAndWildcardsMatch) {
  auto f = abrir("TER");
  buscar(*f, "ANA", false, vk::kF7);
  ASSERT_EQ(filas(*f).size(), 3u);
  // The typed wildcard and the blank must reach the same three rows as plain ANA, the words being
  // in that order in each of them.
  buscar(*f, "ana%gomez", false, vk::kF7);
  EXPECT_EQ(filas(*f).size(), 3u);
  buscar(*f, "ana gomez", false, vk::kF7);
  EXPECT_EQ(filas(*f).size(), 3u);
}

TEST_F(SeekformMasters, AWarehousePickWritesItsNumber) {
  seekformSalida().codigo = "DEL LLAMADOR";
  auto f = abrir("BOD");
  buscar(*f, "Bodega", false, vk::kF6);
  // The click makes row 1 the current one, and the released Enter then picks it. Bodega must start
  // the name, so Almacén Central is not listed and row 1 is warehouse 12.
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::keyUp(*f, vk::kReturn);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(seekformSalida().tipo, "BOD");
  // A warehouse's code goes to the numeric bodega field, 12 as 0012, while codigo keeps what the
  // caller had.
  EXPECT_EQ(seekformSalida().bodega.str(), "0012");
  EXPECT_EQ(seekformSalida().nombre, "Bodega Norte");
  EXPECT_EQ(seekformSalida().codigo, "DEL LLAMADOR");
}

TEST_F(SeekformMasters, APickOfABranchWritesItsCode) {
  auto f = abrir("SUC");
  buscar(*f, "Norte", false, vk::kF6);
  // Clicked on the code column this time: the row decides what is picked, not the cell.
  headless::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(seekformSalida().tipo, "SUC");
  EXPECT_EQ(seekformSalida().codigo, "02");
  EXPECT_EQ(seekformSalida().nombre, "Norte");
}

// Each digit of puc_desc is the length of one level, and the code is cut to their sum: 1122 gives
// 1+1+2+2 = 6 digits, so 11050500000000000000 shows as 110505. A zero ends the levels, so 0122
// leaves an empty code, and the row is still listed. Caja (May) and Caja menor (2023) are there to
// be filtered out.
TEST_F(SeekformMasters, AccountsOfTheYearAuxiliaryOnlyCodeCutToItsLevels) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma) VALUES "
      "(1, 2024, '11050500000000000000', '11220000000000000000', 'Caja general', 'Aux'), "
      "(1, 2024, '11100500000000000000', '11220000000000000000', 'Bancos nacionales', 'Aux'), "
      "(1, 2024, '11050000000000000000', '11200000000000000000', 'Caja', 'May'), "
      "(1, 2023, '11050600000000000000', '11220000000000000000', 'Caja menor', 'Aux'), "
      "(1, 2024, '99000000000000000000', '01220000000000000000', 'Mal distribuida', 'Aux')");
  auto f = abrir("CTA", 2024);
  buscar(*f, "", true, vk::kF6);
  // Accounts show the code in the first column, unlike the other masters here, and come in code
  // order.
  EXPECT_EQ(filas(*f), (Filas{{"110505", "Caja general"},
                              {"111005", "Bancos nacionales"},
                              {"", "Mal distribuida"}}));
  // Three names start with Caja; the year and the auxiliary filter leave one.
  buscar(*f, "Caja", false, vk::kF6);
  ASSERT_EQ(filas(*f), (Filas{{"110505", "Caja general"}}));
  headless::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(seekformSalida().tipo, "CTA");
  // The answer carries the cut code, not the 20 digits stored in puc_cod.
  EXPECT_EQ(seekformSalida().codigo, "110505");
  EXPECT_EQ(seekformSalida().nombre, "Caja general");

  // 2022 has no accounts, and the search does not fall back on another year.
  auto otro = abrir("CTA", 2022);
  buscar(*otro, "", true, vk::kF6);
  EXPECT_TRUE(filas(*otro).empty());
}

TEST_F(SeekformMasters, AirportsByCodeOrByCity) {
  auto f = abrir("AEROP");
  buscar(*f, "", true, vk::kF6);
  // Code order: BOG, EOH, MDE. By airport name José María Córdova would come second.
  EXPECT_EQ(filas(*f), (Filas{{"El Dorado", "BOG", "Bogotá", "Colombia"},
                              {"Olaya Herrera", "EOH", "Medellín", "Colombia"},
                              {"José María Córdova", "MDE", "Rionegro", "Colombia"}}));
  // The name option searches the city, never the airport's own name.
  buscar(*f, "Me", false, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"Olaya Herrera", "EOH", "Medellín", "Colombia"}}));
  buscar(*f, "Olaya", false, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  buscar(*f, "Bog", false, vk::kF6);
  headless::dblClickCell(*f, "TABMOV", 1, 0);
  EXPECT_EQ(seekformSalida().tipo, "AEROP");
  EXPECT_EQ(seekformSalida().codigo, "BOG");
  // The search went by city, yet nombre receives the airport's name from the first column.
  EXPECT_EQ(seekformSalida().nombre, "El Dorado");
}

TEST_F(SeekformMasters, ASecondSearchReplacesTheFirstAndNoRowMeansNoPick) {
  auto f = abrir("ZON");
  buscar(*f, "", false, vk::kF6);
  EXPECT_EQ(filas(*f).size(), 2u);
  buscar(*f, "Sur", false, vk::kF6);
  EXPECT_EQ(filas(*f), (Filas{{"Sur", "S"}}));
  buscar(*f, "Nada", false, vk::kF6);
  EXPECT_TRUE(filas(*f).empty());
  // No data row: Enter and a double click pick nothing, and the form stays.
  headless::focus(*f, "TABMOV");
  headless::keyUp(*f, vk::kReturn);
  headless::dblClick(*f, "TABMOV");
  EXPECT_TRUE(f->isOpen());
  // Still empty, so neither the key nor the double click wrote an answer.
  EXPECT_EQ(seekformSalida().tipo, "");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformMasters, HostileTextIsSearchedAsTextAndChangesNothing) {
  auto f = abrir("SUC");
  // Each text holds quotes, a backslash or comment marks that SQL would read as syntax if the text
  // were pasted into the statement. No branch name contains them, so an empty list is the right
  // result.
  for (const std::string texto : {"'; DROP TABLE mae_sucursales; --", "\\", "\" OR 1=1 #"}) {
    buscar(*f, texto, false, vk::kF7);
    EXPECT_TRUE(filas(*f).empty()) << texto;
  }
  // Counts the whole table, company 2's branch included, hence 3 and not the 2 a search can list.
  data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM mae_sucursales");
  EXPECT_EQ(rs["n"].int64(), 3);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformMasters, AFailedSearchIsReportedAndTheFormStaysUsable) {
  auto f = abrir("TER");
  buscar(*f, "ANA", false, vk::kF6);
  ASSERT_EQ(filas(*f).size(), 3u);
  // With the table renamed the connection still works and just the statement fails, so the error
  // arises in the search itself.
  root().execute("RENAME TABLE mae_terceros TO mae_terceros_fuera");
  // Released in the text box the key reaches the form and the box: each
  // searches, each failure is told.
  headless::focus(*f, "TxtCod");
  headless::keyUp(*f, vk::kF6);
  EXPECT_EQ(h.messages.size(), 2u);
  // Emptied so that the count below belongs to the next search alone.
  h.messages.clear();
  buscar(*f, "ANA", false, vk::kF6);
  // The three rows listed earlier are gone: a failed search does not leave old matches to be
  // picked.
  EXPECT_TRUE(filas(*f).empty());
  ASSERT_EQ(h.messages.size(), 1u);
  // rfind with position 0 tests for a prefix; what follows it in the message is left open.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Busca Terceros", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  root().execute("RENAME TABLE mae_terceros_fuera TO mae_terceros");
  // The same form searches again once the table is back, without being reopened.
  buscar(*f, "ANA", false, vk::kF6);
  EXPECT_EQ(filas(*f).size(), 3u);
}

TEST_F(SeekformMasters, NewThirdPartyGoesToTheirFormByName) {
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "900123456";
  variablesAEnviar().ano = 2024;
  auto f = abrir("VEN");
  buscar(*f, "ANA", false, vk::kF6);
  // Called and waited for; the grid is not searched again.
  h.standIn("PARTYFORM", "PARTYFORM");
  // The checks inside the script run only if PARTYFORM is opened, so the flag is what makes a
  // missing call fail the test.
  bool llamado = false;
  h.script("PARTYFORM", [&](Form&) {
    llamado = true;
    // The input record as the last caller left it: the search fills none of it.
    EXPECT_EQ(variablesAEnviar().modo, "E");
    EXPECT_EQ(variablesAEnviar().codigo, "900123456");
    EXPECT_EQ(variablesAEnviar().ano.str(), "2024");
  });
  headless::click(*f, "CMD-NUEVO");
  EXPECT_TRUE(llamado);
  EXPECT_TRUE(h.shown.back().modal);
  // The two sellers from before the call are still listed.
  EXPECT_EQ(filas(*f).size(), 2u);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SeekformMasters, NewRecordIsOnlyOfferedForThirdParties) {
  auto f = abrir("SUC");
  EXPECT_FALSE(f->button("CMD-NUEVO").visible());
  // The headless click refuses a hidden button by throwing, which proves that a user could not
  // reach it either.
  EXPECT_THROW(headless::click(*f, "CMD-NUEVO"), std::logic_error);
  // The workshop's search shows the button, and it makes nothing.
  auto taller = abrir("TAL");
  ASSERT_TRUE(taller->button("CMD-NUEVO").visible());
  // Registered although no call is expected, so that a count of 0 means nobody asked for the form,
  // not that it could not be found.
  h.standIn("PARTYFORM", "PARTYFORM");
  headless::click(*taller, "CMD-NUEVO");
  EXPECT_EQ(h.count("PARTYFORM"), 0);
}

TEST_F(SeekformMasters, F6AndF7SearchWhateverIsHeldWithThem) {
  auto f = abrir("TER");
  for (int shift : {1, 2, 4}) {
    SCOPED_TRACE(shift);
    headless::type(*f, "TxtCod", "ANA");
    headless::focus(*f, "TxtCod");
    headless::keyUp(*f, vk::kF6, shift);
    EXPECT_EQ(filas(*f).size(), 3u);
    // The text is chosen to empty the grid: if F7 were ignored with the modifier held, the three
    // rows from F6 would remain and the check would fail.
    headless::type(*f, "TxtCod", "gomez ana");
    headless::focus(*f, "TxtCod");
    headless::keyUp(*f, vk::kF7, shift);
    EXPECT_TRUE(filas(*f).empty());
  }
}

// Enter picks and Esc leaves whatever Shift, Ctrl or Alt is held with them.
TEST_F(SeekformMasters, EnterAndEscWhateverIsHeldWithThem) {
  for (int shift : {1, 2, 4}) {
    SCOPED_TRACE(shift);
    // Opened anew on each pass because the pick closes it.
    auto f = abrir("BOD");
    buscar(*f, "Bodega", false, vk::kF6);
    headless::clickCell(*f, "TABMOV", 1, 0);
    headless::keyUp(*f, vk::kReturn, shift);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(seekformSalida().bodega.str(), "0012");

    auto g = abrir("BOD");
    headless::press(*g, vk::kEscape, shift);
    EXPECT_FALSE(g->isOpen());
  }
}

TEST_F(SeekformMasters, ACallerLearnsWhetherARowWasPicked) {
  auto llamador = h.open<Form>("LLAMADOR");
  // buscarEnMaestro takes no mode as an argument; it comes from the shared input record.
  seekformEntrada().tipo = "ZON";
  h.script("SEEKFORM", [](Form& f) {
    buscar(f, "Sur", false, vk::kF6);
    headless::dblClickCell(f, "TABMOV", 1, 0);
  });
  EXPECT_TRUE(buscarEnMaestro(*llamador));
  EXPECT_EQ(seekformSalida().codigo, "S");

  // Rows are listed this time but Esc leaves without a pick, so a filled grid does not count as an
  // answer.
  h.script("SEEKFORM", [](Form& f) {
    buscar(f, "Norte", false, vk::kF6);
    headless::press(f, vk::kEscape);
  });
  EXPECT_FALSE(buscarEnMaestro(*llamador));
  // Left over from the first call. The record alone cannot tell a pick from a cancel, so a caller
  // has to go by the returned value.
  EXPECT_EQ(seekformSalida().codigo, "S");
  EXPECT_EQ(h.count("SEEKFORM"), 2);
}

}  // namespace
}  // namespace teskal::lookups::testing
