// The capture form opened as the voucher list opens it, on the real database:
// its voucher types, date, offer to resume, header checks and closing.
#include "ledger/frmmovcap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"
#include "tests/support/test_database.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Fixture that opens the capture form through the headless backend against the real test database.
// Each test starts from the same state: the working tables emptied, five voucher types stored, and
// the linkage globals set for company 1, user ana and a new voucher of 27 March 2024. A test
// changes rows or globals first and then calls abrir(), because the form takes them up as it
// opens. Answers and scripts for questions raised while opening must be queued before that call
// too.
class FrmmovcapTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    c.open(connectionText());
    for (const char* t : {"tmp_cabeza", "mae_comprobantes", "usu_permisos"})
      c.execute(std::string("DELETE FROM ") + t);
    // The 2024 tables an earlier test of the suite made: a fresh database has none.
    data::Recordset anio(c,
                         "SELECT GROUP_CONCAT(table_name) AS t FROM information_schema.tables "
                         "WHERE table_schema = DATABASE() AND table_name LIKE '%\\_2024'");
    // GROUP_CONCAT over no rows gives NULL, so a null here means there is nothing to drop and the
    // DROP, which would lack a table name, is passed over. The backslash in the pattern makes the
    // underscore literal; bare, it would match any character before 2024.
    if (!anio["t"].isNull()) {
      // The names come back in no order that respects references between the tables, so the key
      // checks are off while they are dropped together, then on again for the rest of the test on
      // this connection.
      c.execute("SET foreign_key_checks = 0");
      c.execute("DROP TABLE " + anio["t"].str());
      c.execute("SET foreign_key_checks = 1");
    }
    // Three of the five should reach the combo: NC, FV and EA carry one of the three module flags
    // each. OC has none of them and CE belongs to company 2. The last value, com_controla, is '0'
    // for NC, whose number is typed, and '1' for FV and EA, whose number is given at saving.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_fac, com_inv, "
        "com_controla) VALUES (1, 'NC', 'Nota contable', 1, 0, 0, '0'), "
        "(1, 'FV', 'Factura de venta', 0, 1, 0, '1'), (1, 'EA', 'Entrada de almacén', 0, 0, 1, "
        "'1'), "
        "(1, 'OC', 'Orden de compra', 0, 0, 0, '0'), (2, 'CE', 'De otra empresa', 1, 0, 0, '0')");
    // The form connects by this text and not through c, so a test can spoil the text and still use
    // c for its own queries.
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Ferretería Andina";
    linkageEmpresa().texto = "";
    linkageUsuario().usuario = "ana";
    // A user of type "A" gets the company's types without any row in usu_permisos, which was
    // emptied above; type "U" needs a grant for each.
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
    abrirPara("N", "20240327");
  }
  // Sets what the caller hands to the form: the mode, "N" for a new voucher or "M" for a change,
  // and a date as eight digits. A day of 00 stands for a whole month and leaves the day open to
  // typing. The id 77 is a leftover put there on purpose: the opening test expects to find it back
  // at 0.
  static void abrirPara(const char* modo, const char* fecha) {
    linkageFrmmovcap().modo = modo;
    linkageFrmmovcap().id = 77;
    linkageFrmmovcap().fecha = fecha;
  }
  // Opens the form by name, as a caller in the program would. The check is an EXPECT because
  // gtest's ASSERT cannot be used in a function that returns a value. The form comes back even
  // when it closed itself while opening, so a test can ask isOpen() of it.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMOVCAP", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Stores an unsaved capture of one line for the given user and returns its id as text, ready to
  // be a query parameter. The identity is read straight after the header goes in, before another
  // insert on this connection can replace it.
  std::string captura(const char* usuario) {
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha) VALUES (1, 'conta', ?, 'NC', '12', '2024-03-27')",
        {usuario});
    const std::string id = std::to_string(c.lastIdentity());
    c.execute("INSERT INTO tmp_detalle (tmp_id, tmp_cta) VALUES (?, '1105')", {id});
    return id;
  }
  // Reads the first column of the first row, so the query must give at least one; a COUNT(*) does
  // so even over an empty table.
  long long filas(const std::string& sql) {
    data::Recordset rs(c, sql);
    return rs[0].decimal().toInt64();
  }
  static std::vector<std::string> tipos(Form& f) { return f.combo("CboCom").items(); }

  // The test's own connection, for preparing rows and looking at what the form left behind.
  data::Connection c;
  // Records the messages, pointer changes and forms opened, and supplies the queued answers.
  // Messages pile up until a test clears them, so a count covers everything since the last clear.
  hl::Headless h;
};

TEST_F(FrmmovcapTest, OpensANewVoucherWithTheCompanysTypesOnTheDayListed) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  // The 73 is in bytes: the title has 72 characters and the accented i takes two bytes in UTF-8.
  EXPECT_EQ(f->caption().substr(0, 73),
            "Captura/Modifica Comprobantes de Movimiento Contable - Ferretería Andina");
  // The items come sorted by code: EA at index 0, FV at 1, NC at 2, and the other tests choose by
  // these indexes. In the first one the name has 18 characters, so 42 spaces fill its 60 and one
  // more separates it from the flag, the 43 below. The padding counts characters, not bytes, or
  // the accented letter would shift the flag.
  const auto items = tipos(*f);
  ASSERT_EQ(items.size(), 3u) << "accounting, invoicing and inventory types of the company";
  // Code at 1-5, "|" at 7, the name in 60 characters at 9-68, the numbering
  // flag at 70.
  EXPECT_EQ(items[0], "EA    | Entrada de almacén" + std::string(43, ' ') + "1");
  EXPECT_EQ(items[2].substr(0, 5), "NC   ");
  // Nothing is chosen at first, so the user has to pick a type.
  EXPECT_EQ(f->combo("CboCom").listIndex(), -1);
  EXPECT_EQ(f->text("TXTANO").value().toInt64(), 2024);
  EXPECT_EQ(f->text("TXTMES").value().toInt64(), 3);
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 27);
  EXPECT_TRUE(f->text("TXTDIA").readOnly()) << "the day listed stays";
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->grid("TABMOVCTB").rows(), 1);
  EXPECT_EQ(f->grid("TABMOVCTB").cols(), 23);
  EXPECT_TRUE(h.messages.empty()) << "no unsaved capture, no question";
  // The 77 left by abrirPara is gone: a new voucher does not carry over the id of an earlier one.
  EXPECT_EQ(linkageFrmmovcap().id.value(), 0u);
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).fecha(), "20240327");
  // With the server answering, a tick says nothing and leaves the form open.
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty() && f->isOpen());
  // The line's buttons are pictured: none shows its tool tip cut to its square.
  for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"})
    EXPECT_NE(f->pictureButton(b).normalPicture(), "") << b;
}

// The keep-alive passes short code 1 and a missing table over; any other
// failure the server reports is told and ends the capture.
TEST_F(FrmmovcapTest, AKeepAliveFailureTheServerReportsClosesTheCapture) {
  // Taken before the form opens, so that the connections ended later are those made since, the
  // form's among them, and c survives to go on with the test.
  const auto antes = teskal::testing::conexionesAbiertas(c);
  auto f = abrir();
  teskal::testing::KeepAliveQueFalla keepAlive{c};
  // Puts the failure in place and then fires one tick by hand, so each call meets exactly one
  // failure without waiting for the timer's interval.
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  // The text after << is evaluated when the check fails and not otherwise, so front() is not
  // called on an empty list. The same holds for the other checks here that print a message.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_TRUE(f->isOpen());
  // The server drops the connection: told as a failure before it answered,
  // the capture kept open; its next tick opens it again.
  teskal::testing::terminarConexionesNuevas(c, antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
  // error number that follows it free.
  EXPECT_EQ(h.messages.back().text.rfind(
                "Se generó error en el Método KeepAlive           -  Error No. ", 0),
            0u)
      << h.messages.back().text;
  ASSERT_TRUE(f->isOpen());
  h.messages.clear();
  // By this tick the connection is open again, so the failure comes from the server itself. Its
  // text is shown after "Error Id.", where the dropped connection gave "Error No.", and this time
  // the capture closes.
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
            "mantenimiento");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmmovcapTest, WithoutTheServerItSaysSoAndCloses) {
  std::string mala = connectionText();
  // Lengthens the database name in the text, so that DATABASE=x becomes DATABASE=no_existe_x, and
  // leaves the rest alone. If the text had no "DATABASE=" the replace would throw
  // std::out_of_range and the test would fail there.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  conexionAdo().texto = mala;
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmmovcapTest, AnOrdinaryUserSeesOnlyTheTypesGrantedToHim) {
  linkageUsuario().tipo = "U";
  // The form is a temporary that lasts until the end of this statement; tipos returns its own copy
  // of the list, so the items can be kept after the form is gone.
  EXPECT_TRUE(tipos(*abrir()).empty()) << "no grant, no type";
  // One grant of the three counts. The second is for NC but of kind 'mnu', and the third is of
  // kind 'com' but for company 2, so FV alone is left.
  c.execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES "
      "(1, 'ana', 'com', 'FV'), (1, 'ana', 'mnu', 'NC'), (2, 'ana', 'com', 'NC')");
  const auto items = tipos(*abrir());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 2), "FV");
}

TEST_F(FrmmovcapTest, AWholeMonthLetsTheUserTypeTheDayFromOne) {
  // Day 00 asks for the whole month: the day box opens for typing and starts at 1, and that 1 is
  // what fecha() gives at the end.
  abrirPara("N", "20240200");
  auto f = abrir();
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").tabStop());
  EXPECT_FALSE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 1);
  // The year and month stay transparent; the closed line fields are too.
  for (const char* n : {"TXTANO", "TXTMES", "TxtTer", "TxtSuc", "TxtDCCom", "TxtBanNum"})
    EXPECT_TRUE(f->text(n).transparent()) << n;
  // The grid's stored formats.
  const Grid& g = f->grid("TABMOVCTB");
  const std::pair<int, const char*> formatos[] = {
      {0, "0"},          {9, "#,###.##"},    {10, "#,###.##"},   {12, "#,###.##"},
      {13, "#,###.###"}, {18, "True/False"}, {19, "True/False"}, {20, "True/False"}};
  for (const auto& [col, formato] : formatos) EXPECT_EQ(g.colFormat(col), formato) << col;
  // The top strip and every group have their frame shape.
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(f->has("CmShape" + std::to_string(k))) << k;
  // Titles centred, those of columns 14 and 15 as a text's general alignment.
  for (int c = 0; c < g.cols(); ++c)
    EXPECT_EQ(g.cellAlignment(0, c), c == 14 || c == 15 ? Align::Left : Align::Center) << c;
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).fecha(), "20240201");
}

TEST_F(FrmmovcapTest, OffersTheUsersUnsavedCapturesAndCallsTheChooserOnYes) {
  // Two captures for ana and one for luis: the offer must count 2, not 3.
  captura("ana");
  captura("ana");
  captura("luis");
  // Queued before the form opens, since the question is asked during the opening.
  h.answers.push_back(mb::kNo);
  // Forgets earlier pointer changes, so the comparison below sees those of this opening alone.
  h.pointers.clear();
  auto f = abrir();
  // The count is read under the hourglass.
  EXPECT_EQ(h.pointers, (std::vector<int>{pointer::kHourglass, pointer::kDefault}));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Hay 00000000000002 comprobantes por recuperar. Desea hacerlo en este momento ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Temporales de Intercambio");
  EXPECT_EQ(h.count("FRMVERTMP"), 0);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_cabeza"), 3) << "declining keeps them";

  // The chooser has no script here, so it closes with nothing chosen. The form must then go on as
  // a new voucher, with no capture id. Messages are not cleared, so this question is the second in
  // the list.
  h.answers.push_back(mb::kYes);
  auto g = abrir();
  EXPECT_EQ(h.count("FRMVERTMP"), 1);
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 0u) << "closed without a choice";
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*g).capturaId(), 0);

  // SetUp dropped the 2024 tables, so a test that needs them makes them itself. Two captures of
  // ana are still stored, yet opening for a change must leave the message count at 2.
  c.execute("CALL sp_crear_tablas_anio(2024)");
  abrirPara("M", "20240327");
  abrir();
  EXPECT_EQ(h.messages.size(), 2u) << "a change never asks";
}

TEST_F(FrmmovcapTest, ResumesTheChosenCaptureWithItsLinesAndTotals) {
  c.execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
  // Clientes asks for a third party but not for a document, and its last two flags are 3 and 2, so
  // neither equals 1. Proveedores asks for both a third party and a document. The account 999999
  // used below is left out on purpose.
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ter, puc_doc, puc_bp, "
      "puc_tipo_banco) VALUES "
      "(1, 2024, '13050500000000000000', 'Clientes', 1, 0, 3, 2), "
      "(1, 2024, '22050500000000000000', 'Proveedores', 1, 1, 0, 0)");
  // 800555 is removed and not put back, so the third line names a third party that does not exist.
  c.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900123, 800555)");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123, 'Cliente Uno')");
  // Stored before ana's own, so taking row 1 of the chooser also shows that another user's capture
  // does not come first.
  captura("luis");
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha) VALUES (1, 'conta', 'ana', 'NC', '88', '2024-03-27')");
  const std::string id = std::to_string(c.lastIdentity());
  // The debits are 100 + 50 and the credit is 150, so both totals read 150.00 and both differences
  // 0.00. The line without an account in the chart still counts in the totals.
  c.execute(
      "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_debito, tmp_credito, "
      "tmp_comenta) VALUES (?, '13050500000000000000', 900123, 100, 0, 'uno'), "
      "(?, '99999900000000000000', 0, 50, 0, 'sin cuenta'), "
      "(?, '22050500000000000000', 800555, 0, 150, 'tres')",
      {id, id, id});
  // A date order other than the fixture's; the dates checked below must still come out year first.
  linkageFormatoFec().orden = "DMA";
  h.answers.push_back(mb::kYes);
  // The script runs when the chooser opens, inside abrir(), so it has to be in place beforehand.
  // It picks the first capture under the title row and accepts it.
  h.script("FRMVERTMP", [](Form& v) {
    hl::clickCell(v, "TABMOV", 1, 0);
    hl::click(v, "CMD-ACEPTAR");
  });
  auto f = abrir();
  auto& cap = static_cast<FRMMOVCAP&>(*f);
  EXPECT_EQ(std::to_string(cap.capturaId()), id);
  EXPECT_EQ(f->combo("CboCom").text().substr(0, 5), "NC   ");
  // Type and number are fixed once a capture is resumed: its stored lines already belong to them.
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_EQ(f->text("TxtNum").text(), "88");
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->label("LBL-NUM").enabled()) << "as the choice of a type numbered by hand left it";
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_EQ(cap.fecha(), "20240327");
  const Grid& g = f->grid("TABMOVCTB");
  // The title row and the three lines, in the order they were stored; the checks below index the
  // rows by it.
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 0), "1");
  EXPECT_EQ(g.textMatrix(1, 2), "           900,123") << "its account asks for a third party";
  EXPECT_EQ(g.textMatrix(2, 2), "") << "an account missing from the chart opens nothing";
  EXPECT_EQ(g.textMatrix(3, 8), "2024/03/27") << "no due date: the capture's, year first";
  // Column 18 repeats the account's puc_doc: 1 for Proveedores in row 3, 0 for Clientes in row 1.
  EXPECT_EQ(g.textMatrix(3, 18), "1");
  EXPECT_EQ(g.textMatrix(1, 18), "0");
  // The flags as the chart holds them; only a 1 fills the base and bank cells.
  EXPECT_EQ(g.textMatrix(1, 19), "3");
  EXPECT_EQ(g.textMatrix(1, 20), "2");
  for (int col : {12, 13, 14, 15, 16}) EXPECT_EQ(g.textMatrix(1, col), "") << col;
  EXPECT_EQ(g.textMatrix(3, 10), "              $150.00") << "edited through its picture";
  EXPECT_FALSE(g.textMatrix(3, 17).empty());
  EXPECT_EQ(f->label("LblTDeb").caption(), "               150.00");
  EXPECT_EQ(f->label("LblTCre").caption(), "               150.00");
  EXPECT_EQ(f->label("LblDifDeb").caption(), "                 0.00");
  EXPECT_EQ(f->label("LblDifCre").caption(), "                 0.00");

  // Clicking a row shows the names for that line under the grid. Rows 1 to 3 cover a name found,
  // an account not found and a third party not found.
  hl::clickCell(*f, "TABMOVCTB", 1, 3);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblNomCta1").caption(), "Clientes");
  EXPECT_EQ(f->label("LblNomTer1").caption(), "Cliente Uno");
  EXPECT_EQ(f->label("LblNomSuc1").caption(), "") << "a blank branch looks nothing up";
  hl::clickCell(*f, "TABMOVCTB", 2, 3);
  EXPECT_EQ(f->label("LblNomCta1").caption(), "** No Existe Cuenta **");
  EXPECT_EQ(f->label("LblNomTer1").caption(), "");
  hl::clickCell(*f, "TABMOVCTB", 3, 3);
  EXPECT_EQ(f->label("LblNomTer1").caption(), "** No Existe Tercero **");
  hl::clickCell(*f, "TABMOVCTB", 0, 3);
  EXPECT_EQ(f->label("LblRow").caption(), "3") << "the title row changes nothing";

  // The edit menu copies the last line resumed, as it copies the last one typed.
  for (const char* campo : {"TxtConc", "TxtValor", "TxtCta"}) {
    // The menu copies into the field that has the focus, so each one is focused and emptied first.
    // The values expected are those of row 3, the last line loaded, not of the row last clicked.
    hl::focus(*f, campo);
    hl::type(*f, campo, "");
    hl::menu(*f, "MnuCV");
  }
  EXPECT_EQ(f->text("TxtCta").text(), "22050500000000000000");
  EXPECT_EQ(f->text("TxtConc").text(), "tres");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(150)) << "its credit, its debit being 0";
}

// With debits of 1000 and credits of 400 the credit side lacks 600, so LblDifCre shows 600.00 and
// LblDifDeb 0.00. The second case is its mirror image.
TEST_F(FrmmovcapTest, TheDifferenceShowsUnderTheSideThatFallsShort) {
  const struct {
    int debito, credito;
    const char *difDeb, *difCre;
  } casos[] = {{1000, 400, "0.00", "600.00"}, {400, 1000, "600.00", "0.00"}};
  for (const auto& k : casos) {
    // Clears the previous round's capture, so that row 1 of the chooser is the one made in this
    // round.
    c.execute("DELETE FROM tmp_cabeza");
    const std::string id = captura("ana");
    // The line made by captura becomes the debit; the line inserted next carries the credit.
    c.execute("UPDATE tmp_detalle SET tmp_debito = ? WHERE tmp_id = ?", {k.debito, id});
    c.execute("INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_credito) VALUES (?, '2205', ?)",
              {id, k.credito});
    h.answers.push_back(mb::kYes);
    h.script("FRMVERTMP", [](Form& v) {
      hl::clickCell(v, "TABMOV", 1, 0);
      hl::click(v, "CMD-ACEPTAR");
    });
    auto f = abrir();
    // The captions are padded on the left to a fixed width; the padding is cut so the amounts can
    // be compared alone.
    auto recortado = [&](const char* l) {
      const std::string t = f->label(l).caption();
      return t.substr(t.find_first_not_of(' '));
    };
    EXPECT_EQ(recortado("LblDifDeb"), k.difDeb);
    EXPECT_EQ(recortado("LblDifCre"), k.difCre);
    EXPECT_EQ(recortado("LblTDeb"), k.debito == 1000 ? "1,000.00" : "400.00");
    f->close();  // the lines go without the question of the close box
  }
}

TEST_F(FrmmovcapTest, ANumberAlreadyStoredInTheYearIsQuestioned) {
  c.execute("CALL sp_crear_tablas_anio(2024)");
  c.execute("DELETE FROM movctb_cab_2024 WHERE empresa = 1");
  // One number for each company: 55 is a repeat for company 1, while 56 is taken only in company 2
  // and must pass.
  c.execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) VALUES "
      "(1, 'NC', '55', '2024-03-05'), (2, 'NC', '56', '2024-03-05')");
  linkageFormatoFec().orden = "DMA";
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 2);
  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "56");
  // The number is checked as the focus leaves its box, so a click on another field sets the check
  // off.
  hl::click(*f, "TxtCta");
  EXPECT_TRUE(h.messages.empty()) << "another company's number is no repeat";

  hl::focus(*f, "TxtNum");
  hl::type(*f, "TxtNum", "55");
  // Answering No keeps the text in the box; it refuses the number without erasing it.
  h.answers.push_back(mb::kNo);
  hl::click(*f, "TxtCta");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2024/03/05. "
            "Desea Continuar ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante");
  EXPECT_EQ(f->text("TxtNum").text(), "55") << "the number stays as typed";

  hl::type(*f, "TxtNum", "");
  hl::click(*f, "TxtCta");
  // The question about the repeat is still in the list, so the refusal of the blank number is read
  // from the end.
  EXPECT_EQ(h.messages.back().text, "** Debe dar un número de comprobante **");
}

// Adds a voucher ready for its first line: the form open, type NC chosen and number 55 typed. The
// three accounts cover the cases of a line: Retención asks for a third party, a document and a
// base with its percentage, Caja asks for nothing more, and Disponible is a major account that
// takes no entries.
class FrmmovcapLineaTest : public FrmmovcapTest {
 protected:
  void SetUp() override {
    // Runs first, as it connects and stores the voucher types. The accounts are then written
    // before the form opens, and index 2 is NC in the sorted combo.
    FrmmovcapTest::SetUp();
    c.execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_ter, puc_doc, "
        "puc_bp, puc_por) VALUES "
        "(1, 2024, '23654000000000000000', 'Retención', 'Aux', 1, 1, 1, 2.5), "
        "(1, 2024, '11050500000000000000', 'Caja', 'Aux', 0, 0, 0, 0), "
        "(1, 2024, '11000000000000000000', 'Disponible', 'M', 0, 0, 0, 0)");
    f = abrir();
    hl::chooseIndex(*f, "CboCom", 2);
    hl::type(*f, "TxtNum", "55");
  }
  // Enters an account as the user would, with Return to have it looked up. It takes the focus back
  // first, so a test can call it again after the form has moved on to another field.
  void cuenta(const std::string& codigo) {
    hl::focus(*f, "TxtCta");
    hl::type(*f, "TxtCta", codigo);
    hl::press(*f, vk::kReturn);
  }
  // Declared in the derived class, so it is released before the backend and the connection of the
  // base class.
  std::shared_ptr<Form> f;
};

TEST_F(FrmmovcapLineaTest, AnAccountOpensThePartsOfTheLineItAsksFor) {
  // The space is ignored and the code is filled with zeros on the right, so "2365 40" finds the
  // stored 23654000000000000000.
  cuenta("2365 40");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->text("TxtCta").text(), "2365 40") << "the field keeps what was typed";
  EXPECT_EQ(f->label("LblNomCta").caption(), "Retención");
  EXPECT_TRUE(f->text("TxtTer").enabled());
  EXPECT_FALSE(f->text("TxtSuc").enabled());
  // The account asks for a document, so the line's document starts as the voucher itself: its
  // type, its number and its date.
  EXPECT_EQ(f->text("TxtDCCom").text(), "NC");
  EXPECT_EQ(f->text("TxtDCNum").text(), "55");
  EXPECT_EQ(f->text("TxtDCFec").text(), "20240327");
  // The date boxes show their digits through the mask "9999/99/99".
  EXPECT_EQ(f->text("TxtDCFec").displayText(), "2024/03/27");
  EXPECT_EQ(f->text("TxtBanFec").picture(), "9999/99/99");
  EXPECT_EQ(f->text("TxtDCFec").alignment(), Align::Center);
  EXPECT_EQ(f->check("chksidc").value(), 1);
  // 2500 with three decimals is 2.500, the percentage stored with the account.
  EXPECT_EQ(f->text("TxtBPPor").value(), Decimal::fromScaled(2500, 3));
  EXPECT_EQ(f->check("ChkSiBP").value(), 1);

  // A second account must undo what the first one opened: fields are closed again and the proposed
  // document and percentage are wiped, so nothing of Retención stays in a line for Caja.
  cuenta("110505");
  EXPECT_EQ(f->label("LblNomCta").caption(), "Caja");
  EXPECT_FALSE(f->text("TxtTer").enabled());
  EXPECT_EQ(f->text("TxtDCCom").text(), "");
  EXPECT_EQ(f->check("chksidc").value(), 0);
  EXPECT_EQ(f->text("TxtBPPor").text(), "");
}

TEST_F(FrmmovcapLineaTest, UnknownAndMajorAccountsAndThirdPartiesAreRefused) {
  // The first code is not in the chart; the second fills up to 11000000000000000000, which exists
  // but is marked 'M'. No account has been accepted yet, so the name label is still blank after
  // both.
  const struct {
    const char* codigo;
    const char* mensaje;
  } casos[] = {{"999999", "** No Existe Cuenta **"},
               {"11", "** Cuenta Mayor NO acepta movimientos **"}};
  for (const auto& k : casos) {
    h.messages.clear();
    cuenta(k.codigo);
    ASSERT_EQ(h.messages.size(), 1u) << k.codigo;
    EXPECT_EQ(h.messages[0].text, k.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
    EXPECT_EQ(f->label("LblNomCta").caption(), "") << "the name stays as it was";
  }
  h.messages.clear();
  cuenta("236540");
  // Makes sure this number is unknown, whatever other tests have stored in the shared table.
  c.execute("DELETE FROM mae_terceros WHERE TER_NIT = 4455667");
  hl::type(*f, "TxtTer", "4455667");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero **");
}

TEST_F(FrmmovcapLineaTest, TheValueIsTheBaseTimesThePercentageInWholePesos) {
  cuenta("236540");
  // 1049.50 at 1 percent is 10.495 and 11 is expected: the fraction goes up, even below a half.
  // 200000 at 2.5 percent is exactly 5000, and with both signs negative the product is the same
  // positive 5000.
  const struct {
    const char *base, *por;
    long long valor;
  } casos[] = {{"1049.50", "1", 11}, {"200000", "2.5", 5000}, {"-200000", "-2.5", 5000}};
  for (const auto& k : casos) {
    hl::focus(*f, "TxtBPBase");
    hl::type(*f, "TxtBPBase", k.base);
    hl::type(*f, "TxtBPPor", k.por);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValor").value().toInt64(), k.valor) << k.base << " x " << k.por;
  }
}

TEST_F(FrmmovcapTest, ChoosingATypeSwitchesTheNumberBetweenTypedAndGiven) {
  auto f = abrir();
  // A box that takes the number is opaque, one the save numbers transparent.
  hl::chooseIndex(*f, "CboCom", 2);  // NC: typed
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());
  hl::type(*f, "TxtNum", "55");
  // FV is numbered at saving, so the 55 typed for NC must go: left there, it would look like the
  // number of the new voucher.
  hl::chooseIndex(*f, "CboCom", 1);  // FV: numbered at saving
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->text("TxtNum").text(), "");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  hl::chooseIndex(*f, "CboCom", 2);
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
}

// The day's check meets a month outside the twelve too: leaving the year or
// the month checks nothing.
TEST_F(FrmmovcapTest, TheDayIsCheckedAgainstTheMonth) {
  const char* dia = "Día fuera del rango permitido";
  const struct {
    int ano, mes, dia;
    const char* mensaje;  // null: taken
  } casos[] = {{2024, 2, 29, nullptr}, {2023, 2, 29, dia}, {2100, 2, 29, nullptr},
               {2000, 2, 29, nullptr}, {2024, 4, 31, dia}, {2024, 12, 31, nullptr},
               {2024, 13, 1, dia},     {2024, 0, 1, dia},  {2024, 3, 0, dia}};
  // Day 00 leaves the day box open, which the cases need in order to type their own day.
  abrirPara("N", "20240300");
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.ano) + "-" + std::to_string(k.mes) + "-" + std::to_string(k.dia));
    auto f = abrir();
    hl::chooseIndex(*f, "CboCom", 2);
    h.messages.clear();
    hl::type(*f, "TXTDIA", "1");  // a day of every month while the year and month change
    hl::type(*f, "TXTANO", std::to_string(k.ano));
    hl::type(*f, "TXTMES", std::to_string(k.mes));
    hl::type(*f, "TXTDIA", std::to_string(k.dia));
    // Leaving the day is what starts the check, so the click goes to a field outside the date.
    hl::click(*f, "TxtCta");
    if (!k.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_FALSE(h.messages.empty());
      EXPECT_EQ(h.messages[0].text, k.mensaje);
    }
    hl::closeBox(*f);
  }
}

// A change of month or year alone checks nothing; the day, once left again,
// is checked against the new month, the focus back on the day.
TEST_F(FrmmovcapTest, TheDayIsCheckedAgainWhenLeftAfterTheMonthOrYearChanges) {
  // The first four fields give the box to change and its new value. From 2026-1-29, month 2 is
  // refused because that February has 28 days; from 2028-1-29 it is taken because that one has 29.
  // The last case shows a month of 13 refused through the day, even for a 15.
  const struct {
    const char *ano, *mes, *dia;  // as typed first
    const char *caja, *nuevo;     // then changed
    bool tomado;
  } casos[] = {
      {"2026", "1", "29", "TXTMES", "2", false},   {"2028", "1", "29", "TXTMES", "2", true},
      {"2026", "3", "31", "TXTMES", "4", false},   {"2028", "2", "29", "TXTANO", "2026", false},
      {"2026", "2", "28", "TXTANO", "2028", true}, {"2026", "3", "15", "TXTMES", "13", false}};
  abrirPara("N", "20260100");
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.ano) + "-" + k.mes + "-" + k.dia + ", " + k.caja + " " + k.nuevo);
    auto f = abrir();
    hl::chooseIndex(*f, "CboCom", 2);
    hl::type(*f, "TXTANO", k.ano);
    hl::type(*f, "TXTMES", k.mes);
    hl::type(*f, "TXTDIA", k.dia);
    // The date as first typed must pass, so that a message later on can come from the change
    // alone.
    hl::click(*f, "TxtCta");
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    hl::type(*f, k.caja, k.nuevo);
    hl::click(*f, "TxtCta");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    // Going into the day and out again, without typing, is enough to have it checked against the
    // new month or year.
    hl::focus(*f, "TXTDIA");
    hl::click(*f, "TxtCta");
    if (k.tomado) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
    // The next round asserts an empty list after its first date, so the refusal must not be left
    // in it.
    h.messages.clear();
    hl::closeBox(*f);
  }
}

// The day listed stays: it cannot be typed and is no tab stop. Left in a
// month too short for it, the refusal sends the focus to the month, which
// can be mended.
TEST_F(FrmmovcapTest, TheDayListedStaysAndAMonthTooShortForItIsMendedThroughTheMonth) {
  abrirPara("N", "20240331");
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 2);
  const auto& dia = f->text("TXTDIA");
  EXPECT_TRUE(dia.readOnly());
  EXPECT_FALSE(dia.tabStop());
  EXPECT_EQ(dia.foreColor(), f->text("TXTANO").foreColor());
  // The headless typing throws on a read-only box instead of passing over it, and the day keeps
  // its 31.
  EXPECT_THROW(hl::type(*f, "TXTDIA", "15"), std::logic_error);
  EXPECT_EQ(dia.value().toInt64(), 31);

  h.messages.clear();
  // April has 30 days, so the fixed 31 no longer fits; May, typed further down, has 31 and is
  // accepted.
  hl::type(*f, "TXTMES", "4");
  hl::focus(*f, "TXTDIA");
  hl::click(*f, "TxtCta");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
  EXPECT_EQ(f->focused(), &f->control("TXTMES")) << "not back in a box that cannot be typed";

  h.messages.clear();
  hl::type(*f, "TXTMES", "5");
  hl::focus(*f, "TXTDIA");
  hl::click(*f, "TxtCta");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(static_cast<FRMMOVCAP&>(*f).fecha(), "20240531");
}

TEST_F(FrmmovcapTest, ABlankTypeIsRefusedAsTheUserLeavesIt) {
  auto f = abrir();
  // The combo still has no choice, index -1, and leaving it that way brings the refusal.
  hl::focus(*f, "CboCom");
  hl::click(*f, "TxtCta");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un Comprobante de la lista");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo");
}

TEST_F(FrmmovcapTest, ClosingDeletesTheCaptureAndItsLines) {
  const std::string mia = captura("ana");
  captura("luis");
  // Declines the offer to resume ana's capture, so the form opens with no capture of its own and
  // closing it must leave both stored ones alone.
  h.answers.push_back(mb::kNo);
  auto f = abrir();
  hl::closeBox(*f);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_cabeza"), 2) << "no line added, nothing deleted";

  // Ana's capture is still there, so the second opening asks again and needs its own answer.
  h.answers.push_back(mb::kNo);
  auto g = abrir();
  // The capture the form would have started with its first line.
  hl::setup::value(g->text("TxtTmpId"), Decimal(static_cast<std::int64_t>(std::stoll(mia))));
  // With an id in TxtTmpId, closing deletes that header and its lines; the final count of 1 is the
  // capture of luis, untouched.
  hl::closeBox(*g);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = " + mia), 0);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = " + mia), 0);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_cabeza"), 1);
}

TEST_F(FrmmovcapTest, TheVoucherListsNewOpensANewVoucherOnTheDayListed) {
  // An empty script stands in for the user's work in the capture form, so the click on the list's
  // button can come back and the values handed over can be looked at.
  h.script("FRMMOVCAP", [](Form&) {});
  auto r = h.open("FRMMOVCTB", "LEDGERDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  hl::click(*r.form, "CMD-NUEVO");
  EXPECT_EQ(h.count("FRMMOVCAP"), 1);
  EXPECT_EQ(linkageFrmmovcap().modo.str(), "N");
  EXPECT_EQ(linkageFrmmovcap().id.value(), 0u);
  // Characters 7 and 8 of the date are the day: the list hands over a definite day, not the 00 of
  // a whole month.
  EXPECT_NE(linkageFrmmovcap().fecha.str().substr(6, 2), "00");
  EXPECT_TRUE(r.form->isOpen());
}

}  // namespace
}  // namespace teskal::ledger
