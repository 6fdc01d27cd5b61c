// The condominium units wizard on a fresh database, driven headless: the
// block it suggests, its storing in one unit of work and its refusals.
#include "masters/sectores/frmmaeinmwz.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/fields.h"
#include "tests/support/session_test.h"

namespace teskal::masters {

using common::parteItem;
namespace {

namespace hl = forms::headless;
using forms::mb::kCritical;
using forms::mb::kInformation;

// Direct SQL through root() prepares and checks the tables, while the wizard is driven through its
// controls, so a check sees what was really stored and not what the form believes.
class FrmmaeinmwzTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Dropped before as well as after each test: a run cut short would leave the trigger behind,
    // and it refuses unit T1302, which the example block contains.
    sinFallas();
    for (const char* t : {"proph_mae_inm", "proph_mae_coef", "mae_zonas"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ADMIN";
    // T2 goes in before T1 and X belongs to company 2, so two items with T1 at the head show a
    // list filtered by company and not left in insertion order.
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'T2', 'TORRE 2'), "
        "(1, 'T1', 'TORRE 1'), (2, 'X', 'OTRA')");
    root().execute(
        "INSERT INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor) "
        "VALUES (1, 'A', 'APTO A', '01', 72.5, 1.25, 350000)");
  }
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  // The wizard with both towers marked, the model chosen and the example's
  // range: 101 to 104 on floors 1 to 3, 100 a floor.
  std::shared_ptr<FRMMAEINMWZ> ejemplo() {
    // Two towers by three floors by four numbers make 24 units. The block is left generated but
    // unsaved, so that each test decides what stands in its way.
    auto f = h.open<FRMMAEINMWZ>();
    for (int z = 0; z < 2; ++z) hl::mark(*f, "CBO-ZONA", z, true);
    hl::chooseIndex(*f, "CBO-MODELO", 0);
    hl::type(*f, "TxtIni", "101");
    hl::type(*f, "TxtFin", "104");
    hl::type(*f, "TxtPINI", "1");
    hl::type(*f, "TxtPFIN", "3");
    hl::type(*f, "TxtPINC", "100");
    hl::click(*f, "CMD-GEN");
    return f;
  }
  // Gives the first column of the first row, so checks on several columns pack them with
  // CONCAT_WS. That function skips NULLs, hence a null column shortens the text and the comparison
  // fails.
  std::string fila(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // Joins zone and number of rows desde to hasta, both included: "T1" and "101" give "T1101 ". Row
  // 0 is the header, so units start at 1.
  static std::string numeros(const forms::Grid& g, int desde, int hasta) {
    std::string s;
    for (int i = desde; i <= hasta; ++i) s += g.textMatrix(i, 1) + g.textMatrix(i, 3) + " ";
    return s;
  }
};

TEST_F(FrmmaeinmwzTest, TheExampleBlockIsSuggestedAndStoredWithItsCodes) {
  auto f = h.open<FRMMAEINMWZ>();
  EXPECT_EQ(f->caption(), "Asistente creación inmuebles");
  const auto& zonas = f->get<forms::ListBox>("CBO-ZONA");
  ASSERT_EQ(zonas.listCount(), 2);
  // Positions in parteItem count from 1. The code fills five places, blanks included.
  EXPECT_EQ(parteItem(zonas.list(0), 81, 5), "T1   ");  // by name
  // Kept as a copy because f is given another form below, and this text is then compared with the
  // model column of the grid.
  const std::string item = f->combo("CBO-MODELO").list(0);
  EXPECT_EQ(parteItem(item, 1, 8), "A     - ");
  EXPECT_EQ(parteItem(item, 9, 10), "Apartament");
  EXPECT_EQ(records::Text<10>(parteItem(item, 60, 10)).trimmed(), "1.250");
  EXPECT_EQ(f->text("TxtFin").text(), "9999");

  f = ejemplo();
  const auto& tab = f->grid("TABMOV");
  ASSERT_EQ(tab.rows(), 25);
  // The number runs fastest, then the floor, then the zone: floor 2 adds 100 to 101 and gives 201,
  // and row 13 is the first of the second tower.
  EXPECT_EQ(numeros(tab, 1, 12),
            "T1101 T1102 T1103 T1104 T1201 T1202 T1203 T1204 T1301 T1302 T1303 T1304 ");
  EXPECT_EQ(numeros(tab, 13, 13), "T2101 ");
  EXPECT_EQ(tab.textMatrix(24, 2), item);
  // Column 0 stays empty until the block is stored; the save fills it with the codes.
  EXPECT_EQ(tab.textMatrix(1, 0), "");
  // Generating again replaces the rows.
  hl::click(*f, "CMD-GEN");
  EXPECT_EQ(tab.rows(), 25);

  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se han generado los inmuebles correctamente");
  EXPECT_EQ(h.messages[0].style, kInformation);
  EXPECT_FALSE(f->isOpen());
  // The form is closed by now, but f still holds it, so the grid reference remains valid.
  EXPECT_EQ(tab.textMatrix(1, 0), "T1101");
  EXPECT_EQ(tab.textMatrix(24, 0), "T2304");
  // The model is stored by its code "A", not by the whole text of the list item shown in the grid.
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', COUNT(*), MIN(cod), MAX(cod), MIN(modelo), "
                 "MIN(cobrar_a)) FROM proph_mae_inm WHERE empresa = 1"),
            "24|T1101|T2304|A|P");
}

TEST_F(FrmmaeinmwzTest, AStoredUnitOrAFailureHalfWayStoresNothingAndARetryStoresOnce) {
  // T2203 is row 19 of the grid, so 18 acceptable units come before the clash and would show up in
  // the count if the block were stored in part.
  root().execute(
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero) VALUES (1, 'T2203', 'T2', '203')");
  auto f = ejemplo();
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("zona T2 con el número 203"), std::string::npos)
      << h.messages[0].text;
  // Cleared so that the next size check counts the messages of the next save alone.
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "");
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "1");

  // With the clashing unit gone, the trigger is what can stop the second save. It fires on T1302,
  // the tenth unit of the block.
  root().execute("DELETE FROM proph_mae_inm");
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON proph_mae_inm FOR EACH ROW "
      "IF NEW.cod = 'T1302' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; "
      "END IF");
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  h.messages.clear();
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "0");

  // The same grid is saved a third time: 24 rows and no refusal show that the two failed saves
  // left nothing behind.
  sinFallas();
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "24");
}

// Nothing is checked before generating: every range gives its rows. A
// number the unit's five digits cannot hold is refused by the server when
// the rows are stored, and nothing is stored.
TEST_F(FrmmaeinmwzTest, EveryRangeIsSuggestedAndAnEmptyGridReportsSuccess) {
  struct Caso {
    const char *ini, *fin, *pfin, *inc;
    int filas;  // suggested rows for the two towers
  };
  // The counts follow |final - initial + 1| numbers a floor: 10 to 5 gives |-4| = 4, by two towers
  // 8 rows; 5 to 4 gives 0. In the third case floor 2 starts at 90001 + 10000 = 100001, six
  // digits, and is still suggested.
  const Caso casos[] = {
      {"99998", "99999", "1", "0", 4},  // the widest numbers that fit
      {"99999", "100000", "1", "0", 4}, {"90001", "90002", "2", "10000", 8},
      {"10", "5", "1", "", 8},  // a final number below: four upwards
      {"5", "4", "1", "", 0},   // one below: none
      {"7", "7", "3", "0", 6},  // no step: every floor repeats its numbers
  };
  auto f = h.open<FRMMAEINMWZ>();
  for (int z = 0; z < 2; ++z) hl::mark(*f, "CBO-ZONA", z, true);
  // One form serves all the cases, so each generation must replace the rows of the one before. No
  // model is chosen, and the rows come out all the same.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ini) + "-" + c.fin);
    hl::type(*f, "TxtIni", c.ini);
    hl::type(*f, "TxtFin", c.fin);
    hl::type(*f, "TxtPFIN", c.pfin);
    hl::type(*f, "TxtPINC", c.inc);
    hl::click(*f, "CMD-GEN");
    // The text after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(f->grid("TABMOV").rows(), 1 + c.filas);
  }
  EXPECT_EQ(numeros(f->grid("TABMOV"), 1, 3), "T17 T17 T17 ");

  // The first unit, 99999, fits and the second does not, so the empty table at the end also shows
  // that the good unit was not kept.
  hl::type(*f, "TxtIni", "99999");
  hl::type(*f, "TxtFin", "100000");
  hl::type(*f, "TxtPFIN", "1");
  hl::click(*f, "CMD-GEN");
  EXPECT_EQ(numeros(f->grid("TABMOV"), 1, 2), "T199999 T1100000 ");
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].style, kCritical);
  // rfind from position 0 compared with 0 tests how the message starts; the server's own text
  // after it is left open.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método sp_graba_inm", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "");
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "0");

  hl::mark(*f, "CBO-ZONA", 0, false);
  hl::mark(*f, "CBO-ZONA", 1, false);
  hl::click(*f, "CMD-GEN");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se han generado los inmuebles correctamente");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "0");
}

// The block's refusals name the first unit to blame, as storing the units one
// by one would, and store nothing; called from an ordinary user's session, by
// block and through sp_graba_inm1 for one unit.
TEST_F(FrmmaeinmwzTest, TheBlockNamesTheFirstUnitItRefusesAndStoresNothing) {
  // OTRO clashes by zone and number under a code that is not T25, while T35 clashes by code under
  // another zone and number. Each rule is thus met on its own.
  root().execute(
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero) VALUES (1, 'OTRO', 'T2', '5'), "
      "(1, 'T35', 'X', '9')");
  signIn(uniqueId("blq"), "U");
  grant(uniqueId("blq"), "op", "A", "");  // the property right
  data::Connection sesion(conexionAdo().texto.trimmed());
  struct Caso {
    const char* inmuebles;
    const char* mensaje;
  };
  // In the first case "t2" and "5 " match the stored T2 and 5 and are quoted as sent; T3 with 5
  // would clash too, but comes later. In the third, T10 with 1 gives T101, the code of T1 with 01,
  // before the third unit repeats the first.
  const Caso casos[] = {
      {R"([["T1",1],["t2","5 "],["T3",5]])",
       "Ya existe un inmueble en la zona t2 con el número 5 "},
      {R"([["T1",1],["T1",7],["T1",7]])", "Ya existe un inmueble en la zona T1 con el número 7"},
      {R"([["T1","01"],["T10","1"],["T1","01"]])", "Ya existe el inmueble T101"},
      {R"([["T1",2],["T3","5"]])", "Ya existe el inmueble T35"},
      {R"({"T1":1})", "Los inmuebles no llegaron en el formato esperado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inmuebles);
    try {
      sesion.execute("CALL sp_graba_inm_bloque(1, ?, 'U')", {c.inmuebles});
      // Reached when the call does not throw, which means the block was accepted.
      ADD_FAILURE() << "stored";
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(records::Text<60>(c.mensaje).trimmed()),
                std::string::npos)
          << e.what();
    }
    // The two units inserted above, and none from the block.
    EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "2");
  }
  EXPECT_THROW(sesion.execute(
                   "CALL sp_graba_inm1(1, '', 'T2', '5', '', '', '', '', '', '', '', '', '', 'U')"),
               data::DbError);
  // The zone is sent with a leading blank and stored without it, so T4 and 12 give T412. The empty
  // tenant becomes 0 and the empty cobrar_a becomes P.
  data::Recordset rs(sesion,
                     "CALL sp_graba_inm1(1, '', ' T4', '12', 'A', 'M', 'C', '800', '', '1', '2', "
                     "'', 'e', 'U')");
  EXPECT_EQ(rs["nuevo_id"].str(), "T412");
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', zona, numero, modelo, matricula, chip, propietario, "
                 "arrendatario, telefono, celular, cobrar_a, email) FROM proph_mae_inm WHERE cod "
                 "= 'T412'"),
            "T4|12|A|M|C|800|0|1|2|P|e");
}

// From an ordinary user's own session account the wizard stores its block
// with the property right; without it the user is told so.
TEST_F(FrmmaeinmwzTest, AnOrdinarySessionStoresTheBlock) {
  signIn(uniqueId("inm"), "U");
  auto f = ejemplo();
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  // The server's refusal is told as any failure of the save.
  EXPECT_TRUE(h.messages[0].text.starts_with("Se generó error en el Método "))
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  h.messages.clear();
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "0");
  // The form is not reopened: the right granted now counts for the next save of the same grid.
  grant(uniqueId("inm"), "op", "A", "");
  hl::menu(*f, "MnuSalvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se han generado los inmuebles correctamente");
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_inm"), "24");
}

}  // namespace
}  // namespace teskal::masters
