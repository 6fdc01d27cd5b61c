// The budget forms opened by name, driven headless by an ordinary user with
// the budgets' right on the small budgets company: the capture's spread and
// roll-up, the save in one unit, the list, the account pick and the changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "budget/budget_records.h"
#include "budget/frmpresupbas.h"
#include "budget/frmpuc.h"
#include "budget/presupuestos_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/cp1252.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"
#include "tests/support/report_program_test.h"

namespace teskal::budget {
namespace {

using namespace forms;
namespace hl = forms::headless;
using B = FRMPRESUPBAS;

class BudgetTest : public PresupuestosTest {
 protected:
  std::shared_ptr<Form> captura(const char* modo, int id, int ano) {
    auto& l = linkageFrmpresup();
    l.modo = modo;
    l.id = id;
    l.ano = ano;
    auto r = h.open("FRMPRESUPBAS", "BUDGETDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static std::string fila(const Form& f, int r) {
    const auto& g = f.grid("TABMOV");
    return g.textMatrix(r, B::kCodigo) + "|" + g.value(r, B::kAnual).toString() + "|" +
           g.value(r, B::kEnero).toString() + "|" + g.value(r, B::kDiciembre).toString();
  }
  // Lists 2024's budgets on `f` while reading a row's name raises `senal`
  // (a SIGNAL clause), then puts the table back.
  void listarConSenal(Form& f, const std::string& senal) {
    root().execute("RENAME TABLE presup_cab TO presup_cab_fuera");
    root().execute("CREATE OR REPLACE FUNCTION prueba_senal() RETURNS INT NO SQL BEGIN " + senal +
                   "; RETURN 0; END");
    root().execute(
        "CREATE VIEW presup_cab AS SELECT cab_id, empresa, presup_ano, "
        "IF(prueba_senal() = 0, presup_nom, presup_nom) AS presup_nom FROM presup_cab_fuera");
    h.messages.clear();
    hl::type(f, "TXT-ANO", "2024");
    hl::focus(f, "TXT-ANO");
    hl::press(f, vk::kReturn);
    root().execute("DROP VIEW presup_cab");
    root().execute("RENAME TABLE presup_cab_fuera TO presup_cab");
    root().execute("DROP FUNCTION prueba_senal");
  }
};

TEST_F(BudgetTest, TheYearSpreadsOverTheMonthsAndEveryChangeRollsUpIntoTheMajors) {
  auto f = captura("E", 11, 2024);
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->label("LblTitulo").caption(), "Identificación del Presupuesto 2024");
  EXPECT_EQ(f->text("TxtNum").text(), "GASTOS 2024");
  EXPECT_EQ(f->text("TxtFec").text(), "20240301");
  // The person in charge by name, the tax id out of sight.
  EXPECT_EQ(f->combo("CboNit").text(),
            "PÉREZ CASTRO JUAN" + std::string(33, ' ') + "-000000000080234561");
  EXPECT_EQ(f->combo("CboNit").selectedCode(), "80234561");
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  // Majors are never typed into, nor the code columns.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, B::kAnual, "5"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 3, B::kNombre, "x"));

  struct Caso {
    const char* anual;
    const char* mes;
    const char* padre;  // the majors' year after the edit
  };
  const Caso casos[] = {
      {"100", "8.3333", "100"}, {"1,000,000", "83333.3333", "1000000"}, {"0.01", "0.0008", "0.01"}};
  for (const auto& c : casos) {
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, B::kAnual, c.anual)) << c.anual;
    EXPECT_EQ(f->grid("TABMOV").value(3, B::kEnero).toString(), c.mes);
    EXPECT_EQ(f->grid("TABMOV").value(3, B::kDiciembre).toString(), c.mes);
    for (int padre : {1, 2})
      EXPECT_EQ(f->grid("TABMOV").value(padre, B::kAnual).toString(), c.padre);
  }
  // A month typed on the other line: its year is the months' sum, the
  // majors move by the difference.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, B::kEnero, "50"));
  EXPECT_EQ(fila(*f, 4), "5 1 05 27|50|50|0");
  EXPECT_EQ(fila(*f, 1), "5 1|50.01|50.0008|0.0008");

  // Deleting the first line: asked first, "No" changes nothing; a delete
  // that fails leaves the row; "Yes" deletes it at once and takes its share
  // out of the majors.
  hl::clickCell(*f, "TABMOV", 3, B::kCodigo);
  h.messages.clear();
  h.answers.push_back(mb::kNo);
  hl::keyUp(*f, 46);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de eliminar el registro?");
  EXPECT_EQ(h.messages[0].style, mb::kYesNo + mb::kQuestion);
  EXPECT_EQ(f->grid("TABMOV").rows(), 5);
  root().execute(
      "CREATE TRIGGER prueba_falla_borrado BEFORE DELETE ON presup_det FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, 46);
  root().execute("DROP TRIGGER prueba_falla_borrado");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_NE(h.messages[1].text.find("falla de prueba"), std::string::npos);
  EXPECT_EQ(f->grid("TABMOV").rows(), 5);
  EXPECT_EQ(fila(*f, 1), "5 1|50.01|50.0008|0.0008");
  // The delete takes the line only: its changes stay stored.
  root().execute(
      "INSERT INTO presup_mov (id_det, lpresup_motivo, lpresup_00) VALUES (103, 'Aumento', 5)");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, 46);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "El registro se ha eliminado con éxito");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_mov WHERE id_det = 103"), "1");
  EXPECT_EQ(h.messages[1].title, "TeskalERP - Valida Información");
  ASSERT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(fila(*f, 1), "5 1|50|50|0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_det WHERE id_det = 103"), "0");

  hl::menu(*f, "MnuSalvar");
  EXPECT_EQ(h.messages.back().text, "Se ha generado el presupuesto. ID No. 00000000011");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(lineas(11), "51:50.00/50.00/0.00 5105:50.00/50.00/0.00 510527:50.00/50.00/0.00");
}

TEST_F(BudgetTest, TheMonthsAreCutToCentsWhenSaved) {
  auto f = captura("E", 11, 2024);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, B::kAnual, "100"));
  hl::menu(*f, "MnuSalvar");
  EXPECT_EQ(
      lineas(11),
      "51:100.00/8.33/8.33 5105:100.00/8.33/8.33 510506:100.00/8.33/8.33 510527:0.00/0.00/0.00");
}

TEST_F(BudgetTest, ANewBudgetIsSavedOnceWithItsPickedAccountsAndAFailureLeavesNothing) {
  root().execute(
      "UPDATE mae_puc SET puc_nom = 'SUELDOS D''OBRA' WHERE empresa = 1 AND puc_ano = 2025 AND "
      "puc_cod = RPAD('510506', 20, '0')");
  h.script("FRMPUC", [](Form& p) {
    // The chart of the budget's year in code order, majors and posting accounts.
    const auto& l = p.list("LstPuc");
    ASSERT_EQ(l.listCount(), 8);
    EXPECT_EQ(l.list(3).substr(0, 20), "5 1 05 06           ");
    for (int i : {1, 2, 3, 4}) hl::mark(p, "LstPuc", i, true);
    hl::click(p, "CMD-CREAR");
  });
  auto f = captura("N", 0, 2025);
  // A new budget keeps the date box's design text; the form runs no timer.
  EXPECT_EQ(f->text("TxtFec").text(), "2024/03/01");
  EXPECT_FALSE(f->has("KeepAlive"));
  hl::menu(*f, "MnuPuc");
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  // The pick's rows stay until the next pick confirmed replaces them.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_presupuesto"), "4");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, B::kEd), "1");
  // The pick's texts come blank-filled to their widths.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, B::kNombre),
            records::Text<100>("SUELDOS D OBRA").str());
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, B::kEd), "");
  // The changes of a line not stored yet open the changes form as any other
  // (which refuses it when it saves).
  h.script("FRMPRESUPMV", [](Form& m) { hl::closeBox(m); });
  hl::clickCell(*f, "TABMOV", 3, B::kNombre);
  h.popupChoices.push_back("mnunove");
  const std::size_t avisos = h.messages.size();
  hl::mouseUp(*f, "TABMOV", forms::mouse::kRight);
  EXPECT_EQ(h.count("FRMPRESUPMV"), 1);
  EXPECT_EQ(h.messages.size(), avisos);

  hl::menu(*f, "MnuSalvar");
  EXPECT_EQ(h.messages.back().text, "Debe dar un nombre identificador del Presupuesto");
  hl::type(*f, "TxtNum", "NUEVO 2025   ");
  hl::menu(*f, "MnuSalvar");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un responsable del Presupuesto");
  hl::chooseIndex(*f, "CboNit", 0);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, B::kAnual, "1200"));

  const std::string antes = valor("SELECT COUNT(*) FROM presup_cab");
  for (const char* falla :
       {"BEFORE INSERT ON presup_det FOR EACH ROW", "AFTER INSERT ON presup_det FOR EACH ROW"}) {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    root().execute(std::string("CREATE TRIGGER prueba_falla ") + falla +
                   " BEGIN IF NEW.lpresup_cta LIKE '510506%' THEN SIGNAL SQLSTATE '45000' SET "
                   "MESSAGE_TEXT = 'falla de prueba'; END IF; END");
    hl::menu(*f, "MnuSalvar");
    EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_cab"), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_det WHERE cab_id NOT IN (11, 12)"), "0");
    EXPECT_EQ(f->grid("TABMOV").value(1, B::kId).toString(), "0");
  }
  root().execute("DROP TRIGGER prueba_falla");
  // The box's eight digits are stored as the text year/month/day they make,
  // checked for nothing: a day February does not have is kept as typed.
  hl::type(*f, "TxtFec", "20270230");
  hl::menu(*f, "MnuSalvar");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT presup_fec FROM presup_cab WHERE presup_nom = 'NUEVO 2025'"),
            "2027/02/30");
  const std::string id = valor("SELECT cab_id FROM presup_cab WHERE presup_nom = 'NUEVO 2025'");
  EXPECT_EQ(valor("SELECT CONCAT(presup_ano, ' ', presup_responsable, ' ', presup_usuario) FROM "
                  "presup_cab WHERE cab_id = " +
                  id),
            "2025 52413987 " + linkageUsuario().usuario.trimmed());
  EXPECT_EQ(lineas(std::stoi(id)),
            "51:1200.00/100.00/100.00 5105:1200.00/100.00/100.00 510506:1200.00/100.00/100.00 "
            "510527:0.00/0.00/0.00");
  EXPECT_EQ(valor("SELECT CONCAT('[', lpresup_mskcta, ']') FROM presup_det WHERE cab_id = " + id +
                  " AND lpresup_cta LIKE '510506%'"),
            "[5 1 05 06]")
      << "the code stored without its trailing blanks";
}

// A typed amount goes into its cell as it stands, with no message: a text
// that is no number counts 0. Picked accounts the grid lacks go after its
// rows, in the pick's order; one it holds adds nothing.
TEST_F(BudgetTest, ATypedTextIsTakenAsItStandsAndAPickAppendsAfterTheRows) {
  auto f = captura("E", 11, 2024);
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  const std::size_t avisos = h.messages.size();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, B::kEnero, "abc"));
  EXPECT_EQ(h.messages.size(), avisos);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, B::kEnero), "abc");
  EXPECT_EQ(fila(*f, 3), "5 1 05 06|1100|0|100");
  // The date box takes the text whole, with no length of its own.
  hl::type(*f, "TxtFec", "2024/03/01");
  EXPECT_EQ(f->text("TxtFec").text(), "2024/03/01");

  h.script("FRMPUC", [](Form& p) {
    for (int i : {0, 3, 5}) hl::mark(p, "LstPuc", i, true);  // 5, 5 1 05 06, 5 2
    hl::click(p, "CMD-CREAR");
  });
  hl::menu(*f, "MnuPuc");
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 7);
  std::string codigos;
  for (int r = 1; r < g.rows(); ++r)
    codigos += records::Text<20>(g.textMatrix(r, B::kCodigo)).trimmed() + ";";
  EXPECT_EQ(codigos, "5 1;5 1 05;5 1 05 06;5 1 05 27;5;5 2;");
  EXPECT_EQ(g.value(5, B::kId).toString(), "0");
}

// Loading a stored budget: a server warning (code 1) while its header is
// read is passed over and the lines are still shown; a table that does not
// exist ends the load without a word; any other failure is told under its
// step. The form stays open in every case.
TEST_F(BudgetTest, ALoadPassesAWarningOverAndEndsQuietlyOnAMissingTable) {
  const struct {
    const char* caso;
    const char* senal;  // raised as the header's name is read; empty: no header table
    int filas;
    const char* mensaje;
  } casos[] = {
      {"aviso", "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", 5, ""},
      {"sin tabla", "", 1, ""},
      {"falla", "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'", 1,
       "Se generó error en el Método MOSTRAR-CABEZA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    root().execute("RENAME TABLE presup_cab TO presup_cab_fuera");
    if (*c.senal) {
      root().execute(
          std::string("CREATE OR REPLACE FUNCTION prueba_senal() RETURNS INT NO SQL BEGIN ") +
          c.senal + "; RETURN 0; END");
      root().execute(
          "CREATE VIEW presup_cab AS SELECT cab_id, empresa, presup_ano, "
          "IF(prueba_senal() = 0, presup_nom, presup_nom) AS presup_nom, presup_fec, "
          "presup_responsable FROM presup_cab_fuera");
    }
    h.messages.clear();
    auto f = captura("E", 11, 2024);
    root().execute("DROP VIEW IF EXISTS presup_cab");
    root().execute("RENAME TABLE presup_cab_fuera TO presup_cab");
    root().execute("DROP FUNCTION IF EXISTS prueba_senal");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TxtNum").text(), "");
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filas);
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    }
    f->close();
  }
}

TEST_F(BudgetTest, AHeaderGoneSinceTheCaptureOpenedWritesNoLine) {
  auto f = captura("E", 11, 2024);
  root().execute("DELETE FROM presup_det WHERE cab_id = 11");
  root().execute("DELETE FROM presup_cab WHERE cab_id = 11");
  h.messages.clear();
  hl::menu(*f, "MnuSalvar");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_det"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_cab"), "1");

  // Opening one with no header shows no header and no word, and stays.
  h.messages.clear();
  auto otra = captura("E", 99, 2024);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(otra->isOpen());
  EXPECT_EQ(otra->text("TxtNum").text(), "");
  EXPECT_EQ(otra->combo("CboNit").listIndex(), -1);
  EXPECT_EQ(otra->grid("TABMOV").rows(), 1);
}

TEST_F(BudgetTest, TheListDeletesABudgetWholeAndTheCaptureTakesTheBudgetsOwnYear) {
  root().execute(
      "INSERT INTO presup_mov (id_det, lpresup_motivo, lpresup_00) VALUES (103, 'Aumento', 5)");
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  // The count along the bottom is left empty.
  EXPECT_EQ(f.label("LblRegistros").caption(), "Registros en la Lista");
  EXPECT_EQ(f.text("TxtRegistros").text(), "");
  // A name with accents takes more bytes than characters: its id still found.
  // The budgets come by id, whatever their names' order.
  root().execute(
      "INSERT INTO presup_cab (cab_id, empresa, presup_ano, presup_nom) VALUES (14, 1, 2023, "
      "'INVERSIÓN PÚBLICA'), (15, 1, 2023, 'ARRIENDOS')");
  hl::type(f, "TXT-ANO", "2023");
  hl::press(f, vk::kReturn);
  ASSERT_EQ(f.list("LST-MOVINV").listCount(), 2);
  EXPECT_EQ(f.list("LST-MOVINV").list(1),
            std::string("ARRIENDOS") + std::string(96, ' ') + "00000000015");
  hl::chooseIndex(f, "LST-MOVINV", 0);
  EXPECT_EQ(f.text("TxtId").text(), "14");
  root().execute("DELETE FROM presup_cab WHERE cab_id IN (14, 15)");
  hl::type(f, "TXT-ANO", "2024");
  hl::press(f, vk::kReturn);
  ASSERT_EQ(f.list("LST-MOVINV").listCount(), 1);
  EXPECT_EQ(f.list("LST-MOVINV").list(0),
            std::string("GASTOS 2024") + std::string(94, ' ') + "00000000011");

  hl::click(f, "CMD-BORRAR");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Registro");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Presupuestos");
  hl::chooseIndex(f, "LST-MOVINV", 0);
  EXPECT_EQ(f.text("TxtId").text(), "11");
  hl::menu(f, "MnuRefresh");  // a refill clears the choice
  EXPECT_EQ(f.text("TxtId").text(), "");
  hl::click(f, "CMD-EDITAR");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un registro para edición");

  // The year box changed after the list: the capture still shows 2024's.
  hl::chooseIndex(f, "LST-MOVINV", 0);
  hl::type(f, "TXT-ANO", "2031");
  std::string titulo;
  h.script("FRMPRESUPBAS", [&](Form& c) { titulo = c.label("LblTitulo").caption(); });
  hl::click(f, "CMD-EDITAR");
  EXPECT_EQ(titulo, "Identificación del Presupuesto 2024");

  hl::type(f, "TXT-ANO", "2024");
  hl::press(f, vk::kReturn);
  hl::chooseIndex(f, "LST-MOVINV", 0);
  const std::string traza = valor("SELECT IFNULL(MAX(id), 0) FROM aud_log");
  h.answers.push_back(mb::kYes);
  hl::click(f, "CMD-BORRAR");
  EXPECT_EQ(h.messages.back().style, mb::kYesNo + mb::kQuestion);  // Yes the default
  EXPECT_EQ(f.list("LST-MOVINV").listCount(), 0);
  // The form deletes the header; its four lines and their change go with
  // it in the database, each deletion audited under the user.
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM presup_cab), ' ', (SELECT COUNT(*) FROM "
                  "presup_det), ' ', (SELECT COUNT(*) FROM presup_mov))"),
            "1 1 0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE tabla IN ('presup_det', 'presup_mov') AND "
                  "id > " +
                  traza + " AND usuario = '" + usuario_ + "'"),
            "5");
}

// The year handed over names the form's title, the pick's chart and the
// save, whatever year the header holds; the lines are read with the
// header's year, whose chart names their accounts.
TEST_F(BudgetTest, TheYearHandedOverIsTheFormsAndTheHeadersNamesTheLines) {
  auto f = captura("E", 11, 2031);
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->label("LblTitulo").caption(), "Identificación del Presupuesto 2031");
  EXPECT_EQ(linkagePucAno().ano.value(), 2031);
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, B::kNombre), "SUELDOS");
  // The year in the title has its four digits.
  f->close();
  auto g = captura("N", 0, 25);
  ASSERT_TRUE(g && g->isOpen());
  EXPECT_EQ(g->label("LblTitulo").caption(), "Identificación del Presupuesto 0025");
}

// A line's parents are looked for down to the first row: a line of level 1
// reaches the nearest row of level 0 above it (an account whose level
// description begins with 0), and nothing above that.
TEST_F(BudgetTest, ALineOfLevelOneRollsUpIntoTheRowOfLevelZero) {
  root().execute(
      "INSERT INTO presup_cab (cab_id, empresa, presup_ano, presup_nom, presup_fec, "
      "presup_responsable) VALUES (13, 1, 2024, 'NIVELES', '2024/03/01', 80234561)");
  root().execute(
      "INSERT INTO presup_det (id_det, cab_id, lpresup_cta, lpresup_mskcta, lpresup_nivel, "
      "lpresup_ma) VALUES (301, 13, RPAD('0', 20, '0'), '', 0, 'May'), "
      "(302, 13, RPAD('0', 19, '0'), '', 0, 'May'), (303, 13, RPAD('1', 20, '0'), '1', 1, 'Aux')");
  auto f = captura("E", 13, 2024);
  ASSERT_EQ(f->grid("TABMOV").rows(), 4);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, B::kAnual, "120"));
  EXPECT_EQ(fila(*f, 3), "1|120|10|10");
  EXPECT_EQ(fila(*f, 2), "|120|10|10");
  EXPECT_EQ(fila(*f, 1), "|0|0|0");
}

// A new budget saved with the date box as it opened: its design text
// "2024/03/01" is the number 20240301, stored as that date.
TEST_F(BudgetTest, ANewBudgetSavedWithTheDateBoxsDesignTextKeepsThatDate) {
  auto f = captura("N", 0, 2025);
  hl::type(*f, "TxtNum", "CON FECHA DE DISEÑO");
  hl::chooseIndex(*f, "CboNit", 0);
  hl::menu(*f, "MnuSalvar");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT presup_fec FROM presup_cab WHERE presup_nom = 'CON FECHA DE DISEÑO'"),
            "2024/03/01");
}

// A stored date is shown as the number its ten characters make without
// the separators; a blank one is 0, and saved again it is "0000/00/00", not
// the box's design text.
TEST_F(BudgetTest, AStoredDateIsShownAsItsDigitsAndABlankOneAsZero) {
  struct Caso {
    const char* guardada;
    const char* caja;
    const char* regrabada;
  } casos[] = {{"2024-03-01", "20240301", "2024/03/01"},
               {"2024/11/30", "20241130", "2024/11/30"},
               {"", "0", "0000/00/00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guardada);
    root().execute("UPDATE presup_cab SET presup_fec = ? WHERE cab_id = 11", {c.guardada});
    auto f = captura("E", 11, 2024);
    ASSERT_TRUE(f && f->isOpen());
    EXPECT_EQ(f->text("TxtFec").text(), c.caja);
    hl::menu(*f, "MnuSalvar");
    EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
    EXPECT_EQ(valor("SELECT presup_fec FROM presup_cab WHERE cab_id = 11"), c.regrabada);
  }
}

TEST_F(BudgetTest, TwoPicksAtOnceKeepTheirOwnRows) {
  auto a = captura("E", 11, 2024);
  const std::string corridaA = linkagePucAno().corrida.trimmed();
  auto b = captura("E", 12, 2025);
  const std::string corridaB = linkagePucAno().corrida.trimmed();
  ASSERT_NE(corridaA, corridaB);
  root().execute(
      "INSERT INTO tmp_presupuesto (tmpp_corrida, tmpp_empresa, tmpp_ano, tmpp_mskcod, tmpp_nom, "
      "tmpp_cod, tmpp_ma, tmpp_nivel) VALUES (?, 1, 2024, '5 2 05 06', 'SUELDOS', "
      "RPAD('520506', 20, '0'), 'Aux', 4), (?, 1, 2025, '5 1 05 27', 'AUXILIO', "
      "RPAD('510527', 20, '0'), 'Aux', 4)",
      {corridaA, corridaB});
  static_cast<FRMPRESUPBAS&>(*a).cargarCuentas();
  ASSERT_EQ(a->grid("TABMOV").rows(), 6);
  EXPECT_EQ(a->grid("TABMOV").textMatrix(5, B::kCodigo), "5 2 05 06");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_presupuesto WHERE tmpp_corrida = '" + corridaB + "'"),
            "1");  // b's own
  static_cast<FRMPRESUPBAS&>(*b).cargarCuentas();
  ASSERT_EQ(b->grid("TABMOV").rows(), 3);
  EXPECT_EQ(b->grid("TABMOV").textMatrix(2, B::kCodigo), "5 1 05 27");
}

// The chart: its figures in a file of their own beside the data file, a
// new name each run, which the data file names; the template draws them.
TEST_F(BudgetTest, TheChartWritesItsFiguresUnderANameOfEachRun) {
  linkageEmpresa().nombre = "ANDINA DE PRUEBAS S.A.S.";
  teskal::testing::ImpresionesDePrueba impresiones;
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  auto& f = *r.form;
  // Offered beside the report, where the budget is run.
  EXPECT_TRUE(f.pictureButton("CMD-CHART").visible());
  hl::type(f, "TXT-ANO", "2024");
  hl::press(f, vk::kReturn);
  hl::chooseIndex(f, "LST-MOVINV", 0);
  auto leer = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) {
      l.erase(l.find_last_not_of(" \r") + 1);
      lineas.push_back(records::decode1252(l));
    }
    return lineas;
  };
  std::vector<std::filesystem::path> figuras;
  for (int corrida = 0; corrida < 2; ++corrida) {
    std::filesystem::remove(impresiones.carpeta() / "llamada");
    hl::click(f, "CMD-CHART");
    const std::filesystem::path datos = impresiones.llamada();
    ASSERT_FALSE(datos.empty());
    const auto lineas = leer(datos);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\PRESUPGRAPH.KWX");
    ASSERT_EQ(lineas[1].rfind("@datgraph=", 0), 0u);
    figuras.push_back(datos.parent_path() / lineas[1].substr(10));
    std::vector<std::string> esperadas = {"¬Mes¬Presupuesto¬Ejecutado¬"};
    for (const char* mes :
         {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"})
      esperadas.push_back(std::string("¬") + mes + "¬100¬0¬");
    EXPECT_EQ(leer(figuras.back()), esperadas);
  }
  EXPECT_NE(figuras[0], figuras[1]);
  EXPECT_TRUE(std::filesystem::exists(figuras[0]));
}

// A year with its ledger's monthly totals: the chart's figures carry what
// was executed, the twelve months' statement no longer too long to build.
TEST_F(BudgetTest, TheChartOfAYearWithItsLedgerCarriesTheExecutedAmounts) {
  root().execute("CALL sp_crear_tablas_anio(2024)");
  root().execute("DELETE FROM movctb_det_2024");
  root().execute("DELETE FROM movctb_cab_2024");
  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'NC'");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
      "(1, 'NC', 'NOTA CONTABLE', 'M')");
  root().execute(
      "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec, mov_estado) VALUES (501, 1, 'conta', 0, 'NC', '1', '2024-03-10', 'Activo'), "
      "(502, 1, 'conta', 0, 'NC', '2', '2024-07-20', 'Activo')");
  root().execute(
      "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
      "lmov_credito, lmov_orden) VALUES (1, 501, '510506', 0, 40, 0, 1), "
      "(2, 501, '110505', 0, 0, 40, 2), (3, 502, '510506', 0, 150, 0, 1), "
      "(4, 502, '510506', 0, 0, 10, 2), (5, 502, '110505', 0, 0, 140, 3)");
  teskal::testing::ImpresionesDePrueba impresiones;
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  auto& f = *r.form;
  hl::type(f, "TXT-ANO", "2024");
  hl::press(f, vk::kReturn);
  hl::chooseIndex(f, "LST-MOVINV", 0);
  hl::click(f, "CMD-CHART");
  const std::filesystem::path datos = impresiones.llamada();
  ASSERT_FALSE(datos.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  // Started through the form's hidden control, "KWX " and the data file.
  EXPECT_FALSE(f.control("CmDDE1").visible());
  EXPECT_EQ(impresiones.argumentos(), std::vector<std::string>{datos.string()});
  std::ifstream kwd(datos);
  std::string linea;
  for (int i = 0; i < 2; ++i) std::getline(kwd, linea);
  linea.erase(linea.find_last_not_of(" \r") + 1);
  std::ifstream cifras(datos.parent_path() / linea.substr(10));
  std::vector<std::string> meses;
  while (std::getline(cifras, linea)) {
    linea.erase(linea.find_last_not_of(" \r") + 1);
    meses.push_back(records::decode1252(linea));
  }
  ASSERT_EQ(meses.size(), 13u);
  EXPECT_EQ(meses[1], "¬Ene¬100¬0¬");
  EXPECT_EQ(meses[3], "¬Mar¬100¬40¬");
  EXPECT_EQ(meses[7], "¬Jul¬100¬140¬");
}

// The list's first refill failing is told and the form stays, its list
// empty, the year box set to today's year from its hidden date box.
TEST_F(BudgetTest, AFailedListAtOpeningIsToldAndTheFormStays) {
  root().execute("ALTER TABLE presup_cab RENAME COLUMN presup_nom TO presup_nom_fuera");
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  root().execute("ALTER TABLE presup_cab RENAME COLUMN presup_nom_fuera TO presup_nom");
  ASSERT_TRUE(r) << r.message;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RS", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(r.form->isOpen());
  EXPECT_EQ(r.form->list("LST-MOVINV").listCount(), 0);
  EXPECT_EQ(r.form->text("TXT-ANO").text(), r.form->text("TxtHoy").text().substr(0, 4));
  EXPECT_FALSE(r.form->text("TxtHoy").visible());
}

// A server warning (code 1) while the list is refilled is passed over: no
// message, the form open.
TEST_F(BudgetTest, AWarningWhileListingIsPassedOver) {
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  // The warning is raised as a listed row's name is read.
  listarConSenal(f, "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(f.isOpen());
}

// A failure while the list is refilled names the first 38 characters of its
// description.
TEST_F(BudgetTest, AFailureWhileListingShowsItsDescriptionCut) {
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  listarConSenal(f,
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                 "'Presupuesto en revision por el area contable central'");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& m = h.messages[0].text;
  EXPECT_EQ(m.substr(m.find("-  Error")), "-  Error Id. Presupuesto en revision por el area co")
      << m;
  EXPECT_TRUE(f.isOpen());
}

// Without a connection each form says so and closes.
TEST_F(BudgetTest, NoConnectionClosesTheForm) {
  const std::string bien = conexionAdo().texto.trimmed();
  conexionAdo().texto = userConnectionText(usuario_, "clave-equivocada");
  for (const char* forma : {"FRMPRESUP", "FRMPRESUPBAS", "FRMPUC", "FRMPRESUPMV"}) {
    h.messages.clear();
    auto r = h.open(forma, "BUDGETDESK.DLL");
    EXPECT_FALSE(r.form && r.form->isOpen()) << forma;
    ASSERT_FALSE(h.messages.empty()) << forma;
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos") << forma;
  }
  conexionAdo().texto = bien;
}

// Every budget form carries the budgets' icon; the pick's create button its
// tool tip alone.
TEST_F(BudgetTest, EveryBudgetFormCarriesTheBudgetsIconAndThePickNoCaption) {
  linkagePresupId().id_det = 103;
  for (const char* forma : {"FRMPRESUP", "FRMPUC", "FRMPRESUPBAS", "FRMPRESUPMV"}) {
    auto r = h.open(forma, "BUDGETDESK.DLL");
    ASSERT_TRUE(r.form) << forma;
    EXPECT_EQ(r.form->icon(), "ICO-PRESUP") << forma;
    if (std::string_view(forma) == "FRMPUC") {
      EXPECT_EQ(r.form->button("CMD-CREAR").caption(), "");
      EXPECT_EQ(r.form->button("CMD-CREAR").toolTip(), "Presione para crear las cuentas marcadas");
    }
    r.form->close();
  }
}

TEST(MascaraCuenta, CutsTheCodeByItsLevels) {
  EXPECT_EQ(mascaraCuenta("11050501000000000000", "12222000000000000000").mascara,
            "1 10 50 50 10 ");
  EXPECT_EQ(mascaraCuenta("11050501000000000000", "12222000000000000000").nivel, 5);
  EXPECT_EQ(mascaraCuenta("11050501", "0").mascara, "");
  EXPECT_EQ(mascaraCuenta("110505", "X").mascara, "110505");  // not digits: as it stands
  EXPECT_EQ(mascaraCuenta("11223344556677889900", "22222222220000000000").mascara.size(), 20u);
}

class ChangesTest : public BudgetTest {
 protected:
  std::shared_ptr<Form> novedad(int id) {
    linkagePresupId().id_det = id;
    auto r = h.open("FRMPRESUPMV", "BUDGETDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string movimientos() {
    data::Recordset rs(root(),
                       "SELECT id_det, lpresup_motivo, lpresup_00, lpresup_01, lpresup_12, "
                       "lpresup_destino, lpresup_par FROM presup_mov ORDER BY id_mov");
    std::string s;
    for (; !rs.eof(); rs.moveNext())
      s += (s.empty() ? "" : "; ") + rs[0].str() + " " + rs[1].str() + " " + rs[2].str() + " " +
           rs[3].str() + " " + rs[4].str() + " " + rs[5].str() + " " + rs[6].str();
    return s;
  }
};

TEST_F(ChangesTest, EachKindIsWrittenSpreadAndRefusalsWriteNothing) {
  auto f = novedad(103);
  EXPECT_EQ(f->label("lblcod").caption(), "510506");  // the levels packed together
  EXPECT_EQ(f->label("lblnom").caption(), "SUELDOS");
  hl::choose(*f, "CboTipoNov", "Aumento");
  EXPECT_EQ(f->label("lblval").caption(), records::formatMask(Decimal(1200), "$$$$,$$$,$$$,$$9"));
  hl::type(*f, "txtvalor", "1002.9");
  hl::focus(*f, "txtComenta");
  EXPECT_EQ(f->text("txtvalor").displayText(),
            records::formatMask(Decimal::fromString("1002.9"), "$$$$,$$$,$$$,$$9"));
  hl::menu(*f, "mnuSalvar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(movimientos(), "103 Aumento 1002.00 84.00 78.00  0");

  // No kind: an increase without motive; a value of zero or below is taken
  // as it is, split towards plus infinity.
  const struct {
    const char* valor;
    const char* fila;
  } sinTipo[] = {{"0", "103  0.00 0.00 0.00  0"}, {"-7", "103  -7.00 -1.00 4.00  0"}};
  for (const auto& c : sinTipo) {
    SCOPED_TRACE(c.valor);
    root().execute("DELETE FROM presup_mov");
    f = novedad(103);
    hl::type(*f, "txtvalor", c.valor);
    hl::menu(*f, "mnuSalvar");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(movimientos(), c.fila);
  }
  root().execute("DELETE FROM presup_mov");
  f = novedad(103);
  hl::choose(*f, "CboTipoNov", "Aumento");
  hl::type(*f, "txtvalor", "1002");
  hl::menu(*f, "mnuSalvar");

  // The current value is the line's year as the form opened it, whatever
  // changes came before: 1,200.
  f = novedad(103);
  hl::choose(*f, "CboTipoNov", "Disminución");
  hl::type(*f, "txtvalor", "1201");
  hl::focus(*f, "txtComenta");
  hl::menu(*f, "mnuSalvar");
  EXPECT_EQ(h.messages.back().text,
            "El valor a disminuir no puede ser mayor al saldo del presupuesto");
  EXPECT_EQ(h.messages.back().title, "TeskalERP - Valida información");
  // The refusal is its message only: the focus stays where it was.
  ASSERT_TRUE(f->focused());
  EXPECT_EQ(f->focused()->name(), "txtComenta");
  hl::type(*f, "txtvalor", "1200");
  hl::menu(*f, "mnuSalvar");
  EXPECT_FALSE(f->isOpen());

  f = novedad(104);
  hl::choose(*f, "CboTipoNov", "Traslado");
  ASSERT_EQ(f->combo("CboCta2").listCount(), 1);  // the other posting line only
  hl::type(*f, "txtvalor", "6");
  hl::menu(*f, "mnuSalvar");
  EXPECT_EQ(h.messages.back().text,
            "El valor a disminuir no puede ser mayor al saldo del presupuesto");
  f->close();
  root().execute("UPDATE presup_det SET lpresup_00 = 6 WHERE id_det = 104");
  f = novedad(104);
  hl::choose(*f, "CboTipoNov", "Traslado");
  hl::type(*f, "txtvalor", "6");
  hl::menu(*f, "mnuSalvar");
  EXPECT_EQ(h.messages.back().text,
            "Debe seleccionar una cuenta destino a la que traslada presupuesto");
  hl::chooseIndex(*f, "CboCta2", 0);
  hl::menu(*f, "mnuSalvar");
  EXPECT_FALSE(f->isOpen());

  // A receiving line chosen, then another kind: still its destination.
  f = novedad(104);
  hl::choose(*f, "CboTipoNov", "Traslado");
  hl::chooseIndex(*f, "CboCta2", 0);
  hl::choose(*f, "CboTipoNov", "Aumento");
  hl::type(*f, "txtvalor", "12");
  hl::menu(*f, "mnuSalvar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(movimientos(),
            "103 Aumento 1002.00 84.00 78.00  0; 103 Disminución -1200.00 -100.00 -100.00  0; "
            "104 Traslado -6.00 -1.00 5.00 510506 0; 103 Recibo 6.00 1.00 -5.00 510527 "
            "0; 104 Aumento 12.00 1.00 1.00 510506 0");
  EXPECT_EQ(valor("SELECT DISTINCT lpresup_user FROM presup_mov"), usuario_);

  // A line no longer stored takes no change.
  f = novedad(999);
  EXPECT_EQ(f->label("lblcod").caption(), "");
  hl::choose(*f, "CboTipoNov", "Aumento");
  hl::type(*f, "txtvalor", "10");
  hl::menu(*f, "mnuSalvar");
  EXPECT_EQ(h.messages.back().text, "No existe la cuenta del presupuesto");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM presup_mov WHERE id_det = 999"), "0");
}

// The receiving lines come in their ids' order; a line whose code comes
// back blank (an account code of zeros) names no destination.
TEST_F(ChangesTest, TheReceivingLinesComeByIdAndOneWithoutCodeIsNoDestination) {
  root().execute(
      "INSERT INTO presup_det (id_det, cab_id, lpresup_cta, lpresup_mskcta, lpresup_00, "
      "lpresup_nivel, lpresup_ma) VALUES (99, 11, RPAD('520506', 20, '0'), '5 2 05 06', 0, 4, "
      "'Aux'), (105, 11, RPAD('0', 20, '0'), '', 0, 0, 'Aux')");
  root().execute("UPDATE presup_det SET lpresup_00 = 60 WHERE id_det = 104");
  auto f = novedad(104);
  hl::choose(*f, "CboTipoNov", "Traslado");
  const auto& cbo = f->combo("CboCta2");
  ASSERT_EQ(cbo.listCount(), 3);
  std::string codigos;
  for (int i = 0; i < cbo.listCount(); ++i) codigos += "[" + cbo.list(i).substr(0, 20) + "]";
  EXPECT_EQ(codigos, "[" + records::Text<20>("520506").str() + "][" +
                         records::Text<20>("510506").str() + "][" + std::string(20, ' ') + "]");
  hl::type(*f, "txtvalor", "12");
  hl::chooseIndex(*f, "CboCta2", 2);
  hl::menu(*f, "mnuSalvar");
  EXPECT_EQ(h.messages.back().text,
            "Debe seleccionar una cuenta destino a la que traslada presupuesto");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(movimientos(), "");
  hl::chooseIndex(*f, "CboCta2", 0);
  hl::menu(*f, "mnuSalvar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(movimientos(),
            "104 Traslado -12.00 -1.00 -1.00 520506 0; 99 Recibo 12.00 1.00 1.00 510527 0");
}

// A chart name longer than the forms' fields: 120 characters in pieces of
// ten ("NÓMINA 001", ...).
std::string nombreLargo(int piezas) {
  std::string s;
  for (int i = 1; i <= piezas; ++i)
    s += "NÓMINA " + std::string(i < 10 ? "00" : "0") + std::to_string(i);
  return s;
}

// The boxes hold what is typed, whatever its length: the save takes the
// field's characters; a stored name is cut to the field each form reads it
// into (50 in the capture's header and grid, 100 in the changes form).
TEST_F(ChangesTest, TheBoxesTakeAnyLengthAndTheFieldsCutWhatTheyKeep) {
  root().execute(
      "UPDATE mae_puc SET puc_nom = ? WHERE empresa = 1 AND puc_cod = RPAD('510506', 20, '0')",
      {nombreLargo(12)});
  root().execute("UPDATE presup_cab SET presup_nom = ? WHERE cab_id = 11", {nombreLargo(8)});
  auto f = captura("E", 11, 2024);
  EXPECT_EQ(f->text("TxtNum").text(), nombreLargo(5));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, B::kNombre), nombreLargo(5));
  hl::type(*f, "TxtNum", nombreLargo(6));
  EXPECT_EQ(f->text("TxtNum").text(), nombreLargo(6));
  hl::menu(*f, "MnuSalvar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT presup_nom FROM presup_cab WHERE cab_id = 11"), nombreLargo(5));

  auto n = novedad(103);
  EXPECT_EQ(n->label("lblnom").caption(), nombreLargo(10));
  n->close();
  n = novedad(104);
  hl::choose(*n, "CboTipoNov", "Traslado");
  ASSERT_EQ(n->combo("CboCta2").listCount(), 1);
  EXPECT_EQ(n->combo("CboCta2").list(0), records::Text<20>("510506").str() + " " + nombreLargo(10));
  hl::choose(*n, "CboTipoNov", "Aumento");
  hl::type(*n, "txtvalor", "10");
  hl::type(*n, "txtComenta", nombreLargo(26));
  EXPECT_EQ(n->text("txtComenta").text(), nombreLargo(26));
  hl::menu(*n, "mnuSalvar");
  EXPECT_FALSE(n->isOpen());
  EXPECT_EQ(valor("SELECT lpresup_comenta FROM presup_mov WHERE id_det = 104"), nombreLargo(25));
}

// The budget report's data file, line by line, with the execution the
// year's ledger holds: 300 posted to 510506 in March, 50 in a closing
// voucher that does not count.
TEST_F(BudgetTest, TheReportWritesTheBudgetAgainstTheLedgerAndAnEmptyOneStartsNothing) {
  root().execute("CALL sp_crear_tablas_anio(2024)");
  root().execute("DELETE FROM movctb_det_2024");
  root().execute("DELETE FROM movctb_cab_2024");
  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod IN ('NC', 'CI')");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
      "(1, 'NC', 'NOTA CONTABLE', 'M'), (1, 'CI', 'CIERRE', 'C')");
  root().execute(
      "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec, mov_estado) VALUES (501, 1, 'conta', 0, 'NC', '1', '2024-03-10', 'Activo'), "
      "(502, 1, 'conta', 0, 'CI', '1', '2024-12-31', 'Activo')");
  root().execute(
      "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
      "lmov_credito, lmov_orden) VALUES (1, 501, '510506', 0, 300, 0, 1), "
      "(2, 501, '110505', 0, 0, 300, 2), (3, 502, '510506', 0, 50, 0, 1), "
      "(4, 502, '110505', 0, 0, 50, 2)");
  root().execute(
      "INSERT INTO presup_mov (id_det, lpresup_motivo, lpresup_00, lpresup_01, lpresup_12) "
      "VALUES (103, 'Aumento', 120, 10, 10)");
  linkageEmpresa().nombre = "ANDINA DE PRUEBAS S.A.S.";
  linkageOtrosEmpresa().nit = "901458732";
  linkageOtrosEmpresa().dv = 8;
  teskal::testing::ImpresionesDePrueba impresiones;
  auto r = h.open("FRMPRESUP", "BUDGETDESK.DLL");
  auto& f = *r.form;
  hl::type(f, "TXT-ANO", "2024");
  hl::press(f, vk::kReturn);
  // No budget chosen: the id 0 has no lines, no file is written and the
  // report program is started on the new name all the same.
  h.answers.push_back(mb::kNo);
  hl::click(f, "CMD-IMPRIMIR");
  const std::filesystem::path sinElegir = impresiones.llamada();
  ASSERT_FALSE(sinElegir.empty());
  EXPECT_FALSE(std::filesystem::exists(sinElegir));
  std::filesystem::remove(impresiones.carpeta() / "llamada");
  hl::chooseIndex(f, "LST-MOVINV", 0);
  h.answers.push_back(mb::kNo);
  hl::click(f, "CMD-IMPRIMIR");
  const std::filesystem::path datos = impresiones.llamada();
  ASSERT_FALSE(datos.empty());
  std::ifstream in(datos);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);) {
    l.erase(l.find_last_not_of(" \r") + 1);
    lineas.push_back(records::decode1252(l));
  }
  std::string meses103;
  for (int m = 1; m <= 12; ++m)
    meses103 += std::string(m == 1 || m == 12 ? "110.00" : "100.00") + "¬" +
                (m == 3 ? "300.00" : "0.00") + "¬";
  const std::string cero =
      "0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬"
      "0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬0.00¬";
  const std::vector<std::string> esperadas = {
      "TEMPLATE=REPORTES\\PRESUP01.KWX",
      "¬EMPRESA¬ANDINA DE PRUEBAS S.A.S.¬",
      "¬NITEMPRESA¬901458732           -8¬",
      "¬PRESUPUESTO¬11¬GASTOS 2024¬2024¬2024/03/01¬PÉREZ CASTRO JUAN¬",
      "¬LINEA¬5 1¬OPERACIONALES DE ADMINISTRACIÓN¬May¬1,200.00¬300.00¬900.00¬25.0¬" +
          std::string("100.00¬0.00¬100.00¬0.00¬100.00¬300.00¬") +
          "100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100."
          "00¬0.00¬100.00¬0.00¬",
      "¬LINEA¬5 1 05¬GASTOS DE PERSONAL¬May¬1,200.00¬300.00¬900.00¬25.0¬" +
          std::string("100.00¬0.00¬100.00¬0.00¬100.00¬300.00¬") +
          "100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100.00¬0.00¬100."
          "00¬0.00¬100.00¬0.00¬",
      "¬LINEA¬5 1 05 06¬SUELDOS¬Aux¬1,320.00¬300.00¬1,020.00¬22.7¬" + meses103,
      "¬LINEA¬5 1 05 27¬AUXILIO DE TRANSPORTE¬Aux¬0.00¬0.00¬0.00¬¬" + cero,
      "¬TOTAL¬1,320.00¬300.00¬1,020.00¬22.7¬",
  };
  EXPECT_EQ(lineas, esperadas);

  // The monthly breakdown: the same lines under the other template.
  std::filesystem::remove(impresiones.carpeta() / "llamada");
  h.answers.push_back(mb::kYes);
  hl::click(f, "CMD-IMPRIMIR");
  const std::filesystem::path mensual = impresiones.llamada();
  EXPECT_NE(mensual, datos);
  std::ifstream in2(mensual);
  std::string primera;
  std::getline(in2, primera);
  EXPECT_EQ(primera.substr(0, primera.find_last_not_of(" \r") + 1),
            "TEMPLATE=REPORTES\\PRESUP01M.KWX");

  // A budget without lines: no message, no file, the report program on the
  // new name.
  root().execute(
      "INSERT INTO presup_cab (cab_id, empresa, presup_ano, presup_nom) VALUES (13, 1, 2024, "
      "'VACÍO')");
  std::filesystem::remove(impresiones.carpeta() / "llamada");
  hl::menu(f, "MnuRefresh");
  ASSERT_EQ(f.list("LST-MOVINV").listCount(), 2);
  hl::chooseIndex(f, "LST-MOVINV", 1);
  h.answers.push_back(mb::kNo);
  const std::size_t dichos = h.messages.size();
  hl::click(f, "CMD-IMPRIMIR");
  EXPECT_EQ(h.messages.size(), dichos + 1);  // the question only
  const std::filesystem::path vacio = impresiones.llamada();
  ASSERT_FALSE(vacio.empty());
  EXPECT_NE(vacio, mensual);
  EXPECT_FALSE(std::filesystem::exists(vacio));
}

}  // namespace
}  // namespace teskal::budget
