// The monthly readings of rental contracts, driven headless on a fresh
// database from an ordinary user's session: the opening, a contract's machines
// with the month's saved readings, readings saved and changed, bad cells and a
// month without choice refused, a billed month kept, and a failure half-way
// through the rows leaving nothing.
#include "sales/contratos/frmmaelumbnov.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;

class FrmMaeLumbNovTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    for (const char* t :
         {"mae_lumb_contratos", "mae_lumb_contratos_lineas", "mae_lumb_contratos_novedades"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111222, 900333444)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'ZÚÑIGA "
        "IMPRESORES'), (900333444, 'ÁLVAREZ COPIAS')");
    root().execute(
        "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_estado, cto_nit) VALUES "
        "(1, 'C-1', 'Activo', 900111222), (1, 'C-2', 'Activo', 900333444), "
        "(1, 'C-3', 'Retirado', 900333444), (2, 'C-9', 'Activo', 900111222)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'EQ-20', 'COPIADORA 20 PPM') ON DUPLICATE KEY UPDATE art_nombre = "
        "VALUES(art_nombre)");
    root().execute(
        "INSERT INTO mae_lumb_contratos_lineas (empresa, cto_num, lcto_equipo, "
        "lcto_num_servicio, lcto_serie, lcto_ultima_lectura) VALUES "
        "(1, 'C-1', 'EQ-20', '1', 'S-A', '1500'), (1, 'C-1', 'EQ-20', '2', 'S-B', '800'), "
        "(1, 'C-1', 'EQ-30', '3', 'S-C', '0')");
    linkageEmpresa().codigo = 1;
    variablesExternas().clear();
    forms::fixToday({2026, 3, 18});
    signIn("lector", "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "51", "");
  }
  void TearDown() override {
    forms::fixToday({});
    sinFallas();
    SessionTest::TearDown();
  }
  void sinFallas() {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    for (const auto& [tabla, columna] : renombradas_)
      root().execute("ALTER TABLE " + tabla + " RENAME COLUMN " + columna + "_fuera TO " + columna);
    renombradas_.clear();
  }
  // A column out of the way, so that the statements reading it fail.
  void renombrar(const std::string& tabla, const std::string& columna) {
    root().execute("ALTER TABLE " + tabla + " RENAME COLUMN " + columna + " TO " + columna +
                   "_fuera");
    renombradas_.emplace_back(tabla, columna);
  }
  std::vector<std::pair<std::string, std::string>> renombradas_;

  std::shared_ptr<FRMMAELUMBNOV> abrir() { return h.open<FRMMAELUMBNOV>(); }
  // Chooses the contract whose item carries the number.
  static void contrato(FRMMAELUMBNOV& f, const std::string& num) {
    auto& c = f.combo("Cbocontrato");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).find("(" + num + " ") != std::string::npos)
        return hl::chooseIndex(f, "Cbocontrato", i);
    ADD_FAILURE() << "sin contrato " << num;
  }
  static std::string celdas(FRMMAELUMBNOV& f) {
    const auto& g = f.grid("VSFLEXEQ");
    std::string s;
    for (int r = 1; r < g.rows(); ++r) {
      for (int c = 0; c < g.cols(); ++c) s += (c ? "|" : "") + g.textMatrix(r, c);
      s += "\n";
    }
    return s;
  }
  std::string novedades() {
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(CONCAT_WS(':', cto_num, nov_ano, nov_mes, nov_equipo, "
                       "nov_serie, TRUNCATE(nov_contador_ant, 0), TRUNCATE(nov_contador_act, 0), "
                       "TRUNCATE(nov_creditos, 0), "
                       "nov_estado) ORDER BY nov_serie) FROM mae_lumb_contratos_novedades");
    return rs[0].str();
  }
};

TEST_F(FrmMaeLumbNovTest, OpensOnTodaysMonthWithTheActiveContractsAndOnlyReadingsEditable) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->caption(), "Captura de novedades mensuales a contratos");
  auto& meses = f->combo("CboMes");
  ASSERT_EQ(meses.listCount(), 12);
  EXPECT_EQ(meses.list(0), "Enero");
  EXPECT_EQ(meses.list(11), "Diciembre");
  EXPECT_EQ(meses.text(), "Marzo");
  EXPECT_EQ(f->text("TXTANO").text(), "2026");
  // Active contracts of the company only, by customer name; the number sits
  // at characters 62 to 81 whatever the name's accents.
  auto& c = f->combo("Cbocontrato");
  ASSERT_EQ(c.listCount(), 2);
  EXPECT_EQ(c.list(0).substr(0, 15), "ÁLVAREZ COPIAS");
  EXPECT_NE(c.list(0).find("(C-2                  )"), std::string::npos);
  EXPECT_EQ(c.listIndex(), -1);
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 1);
  // The items are composed in the shared record, which keeps the last one
  // until a contract is shown: then it holds the chosen one.
  EXPECT_EQ(variablesExternas().str(), c.list(1));

  contrato(*f, "C-1");
  EXPECT_EQ(variablesExternas().str(), c.list(c.listIndex()));
  EXPECT_EQ(variablesExternas().sub(62, 20), "C-1                 ");
  EXPECT_EQ(celdas(*f),
            "EQ-20|COPIADORA 20 PPM|1|S-A|1500|0|0\n"
            "EQ-20|COPIADORA 20 PPM|2|S-B|800|0|0\n"
            "EQ-30||3|S-C|0|0|0\n");
  auto& g = f->grid("VSFLEXEQ");
  // A person types only the reading and the credits.
  const auto teclea = [&](int fila, int col, const char* texto) {
    try {
      return hl::editCell(*f, "VSFLEXEQ", fila, col, texto);
    } catch (const std::logic_error&) {
      return false;
    }
  };
  for (int col = 0; col <= 4; ++col) EXPECT_FALSE(teclea(1, col, "9")) << col;
  EXPECT_EQ(g.textMatrix(1, 4), "1500");
  EXPECT_TRUE(teclea(1, 5, "1750"));
  EXPECT_TRUE(teclea(1, 6, "20"));
}

TEST_F(FrmMaeLumbNovTest, ReadingsAreSavedThenChangedAndShownForTheirMonthOnly) {
  auto f = abrir();
  contrato(*f, "C-1");
  auto& g = f->grid("VSFLEXEQ");
  hl::editCell(*f, "VSFLEXEQ", 1, 5, "1,750");
  hl::editCell(*f, "VSFLEXEQ", 1, 6, "20");
  hl::editCell(*f, "VSFLEXEQ", 2, 5, "650");  // a replaced meter: below the previous reading, kept
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(f->combo("Cbocontrato").listIndex(), -1);
  EXPECT_EQ(f->combo("CboMes").text(), "Marzo");
  EXPECT_EQ(novedades(),
            "C-1:2026:3:EQ-20:S-A:1500:1750:20:0,C-1:2026:3:EQ-20:S-B:800:650:0:0,"
            "C-1:2026:3:EQ-30:S-C:0:0:0:0");

  // Shown again: the saved readings; another month shows none.
  contrato(*f, "C-1");
  EXPECT_EQ(g.textMatrix(1, 5), "1750");
  EXPECT_EQ(g.textMatrix(1, 6), "20");
  hl::chooseIndex(*f, "CboMes", 3);
  EXPECT_EQ(g.textMatrix(1, 5), "0");
  hl::chooseIndex(*f, "CboMes", 2);
  hl::editCell(*f, "VSFLEXEQ", 3, 5, "120");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(novedades(),
            "C-1:2026:3:EQ-20:S-A:1500:1750:20:0,C-1:2026:3:EQ-20:S-B:800:650:0:0,"
            "C-1:2026:3:EQ-30:S-C:0:120:0:0");

  // The year is read on Enter.
  contrato(*f, "C-1");
  hl::type(*f, "TXTANO", "2025");
  EXPECT_EQ(g.textMatrix(3, 5), "120");
  hl::focus(*f, "TXTANO");
  hl::press(*f, forms::vk::kReturn);
  EXPECT_EQ(g.textMatrix(3, 5), "0");
}

// The save checks nothing: a reading that is no number goes to the server
// as its cell's text, and the server's refusal is the message, naming the
// grid's column by its caption, nothing written; the rest as the boxes hold
// them: a negative reading, month 0 with none chosen.
TEST_F(FrmMaeLumbNovTest, ReadingsGoAsTypedTheServerRefusesNonNumbers) {
  struct Caso {
    int fila, col;
    const char* texto;
    const char* campo;
  };
  const Caso casos[] = {{2, 5, "abc", "Lectura Actual"},
                        {1, 5, "3a00", "Lectura Actual"},
                        {3, 6, "1.500,5", "Créditos"},
                        {1, 5, "", "Lectura Actual"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    h.messages.clear();
    auto f = abrir();
    contrato(*f, "C-1");
    auto& g = f->grid("VSFLEXEQ");
    hl::editCell(*f, "VSFLEXEQ", 1, 6, "5");
    hl::editCell(*f, "VSFLEXEQ", c.fila, c.col, c.texto);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método nov_estado          -  "
                                       "Error Id. El valor del campo \"" +
                                           std::string(c.campo) + "\" ",
                                       0),
              0u)
        << h.messages[0].text;
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(c.fila, c.col), c.texto);
    EXPECT_EQ(novedades(), "");
    f->close();
  }
  h.messages.clear();
  auto f = abrir();
  contrato(*f, "C-1");
  hl::editCell(*f, "VSFLEXEQ", 1, 5, "-10");
  hl::click(*f, "MNU-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(novedades(),
            "C-1:2026:3:EQ-20:S-A:1500:-10:0:0,C-1:2026:3:EQ-20:S-B:800:0:0:0,"
            "C-1:2026:3:EQ-30:S-C:0:0:0:0");
  // Without a month the machines show with no reading of their own and the
  // save writes them under month 0.
  root().execute("DELETE FROM mae_lumb_contratos_novedades");
  contrato(*f, "C-1");
  hl::setup::listIndex(f->combo("CboMes"), -1);
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 4);
  hl::click(*f, "MNU-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(novedades(),
            "C-1:2026:0:EQ-20:S-A:1500:0:0:0,C-1:2026:0:EQ-20:S-B:800:0:0:0,"
            "C-1:2026:0:EQ-30:S-C:0:0:0:0");
}

TEST_F(FrmMaeLumbNovTest, ABilledMonthIsNeverSetBackAndAFailureLeavesNothing) {
  root().execute(
      "INSERT INTO mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, nov_equipo, "
      "nov_serie, nov_contador_ant, nov_contador_act, nov_creditos, nov_estado) VALUES "
      "(1, 'C-1', 2026, 3, 'EQ-20', 'S-A', 1500, 1700, 0, 1)");
  auto f = abrir();
  contrato(*f, "C-1");
  auto& g = f->grid("VSFLEXEQ");
  EXPECT_EQ(g.textMatrix(1, 5), "1700");
  hl::editCell(*f, "VSFLEXEQ", 1, 5, "1800");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Las lecturas de este mes ya fueron facturadas");
  EXPECT_EQ(g.textMatrix(1, 5), "1800");
  EXPECT_EQ(novedades(), "C-1:2026:3:EQ-20:S-A:1500:1700:0:1");

  // Another month; the second row's insert fails: the first is undone too.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_lumb_contratos_novedades FOR EACH ROW "
      "IF NEW.nov_serie = 'S-B' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'Falla de prueba'; END IF");
  h.messages.clear();
  hl::chooseIndex(*f, "CboMes", 3);
  hl::editCell(*f, "VSFLEXEQ", 1, 5, "1900");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 5), "1900");
  EXPECT_EQ(novedades(), "C-1:2026:3:EQ-20:S-A:1500:1700:0:1");
}

// A failed step is told under the name the form set last: none while the
// contract list loads at the opening, the open of the machines' query, the
// save's read of the month's rows, and the write of a row.
TEST_F(FrmMaeLumbNovTest, AFailureIsNamedByTheStepSetLast) {
  const struct {
    const char* caso;
    const char* tabla;
    const char* columna;
    bool falla_al_grabar;
    const char* metodo;
  } casos[] = {
      {"la lista de contratos", "mae_lumb_contratos", "cto_estado", false, ""},
      {"los equipos del contrato", "mae_lumb_contratos_lineas", "lcto_serie", false,
       "ABRE RECORDSET"},
      {"las lecturas del mes", "mae_lumb_contratos_novedades", "nov_estado", true,
       "ABRE RECORDSET"},
      {"la escritura de una fila", nullptr, nullptr, true, "nov_estado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    h.messages.clear();
    const bool alAbrir = std::string(c.tabla ? c.tabla : "") == "mae_lumb_contratos";
    if (alAbrir) renombrar(c.tabla, c.columna);
    auto f = abrir();
    if (alAbrir) {
      EXPECT_EQ(f->combo("Cbocontrato").listCount(), 0);
    } else {
      contrato(*f, "C-1");
      ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
      if (c.tabla) {
        renombrar(c.tabla, c.columna);
      } else {
        root().execute(
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_lumb_contratos_novedades FOR EACH "
            "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
      }
      if (c.falla_al_grabar) {
        hl::editCell(*f, "VSFLEXEQ", 1, 5, "1900");
        hl::click(*f, "CMD-SALVAR");
        EXPECT_EQ(f->grid("VSFLEXEQ").textMatrix(1, 5), "1900") << "the grid keeps what was typed";
      } else {
        hl::chooseIndex(*f, "CboMes", 3);
      }
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    const std::string prefijo =
        "Se generó error en el Método " + data::fitText(c.metodo, 20) + "-  Error";
    EXPECT_EQ(h.messages[0].text.substr(0, prefijo.size()), prefijo) << h.messages[0].text;
    f->close();
    sinFallas();
  }
  EXPECT_EQ(novedades(), "");
}

// A table that is not there ends the list or the save without a word,
// nothing written; a warning that undid the save is still told.
TEST_F(FrmMaeLumbNovTest, AMissingTableEndsUnsaidAndAWarningAtTheSaveIsTold) {
  auto f = abrir();
  contrato(*f, "C-1");
  auto& g = f->grid("VSFLEXEQ");
  ASSERT_GT(g.rows(), 1);
  root().execute("RENAME TABLE mae_lumb_contratos_lineas TO mae_lumb_contratos_lineas_fuera");
  hl::chooseIndex(*f, "CboMes", 3);
  root().execute("RENAME TABLE mae_lumb_contratos_lineas_fuera TO mae_lumb_contratos_lineas");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.rows(), 1);

  hl::chooseIndex(*f, "CboMes", 2);
  hl::editCell(*f, "VSFLEXEQ", 1, 5, "1900");
  root().execute("RENAME TABLE mae_lumb_contratos_novedades TO mae_lumb_contratos_novedades_fuera");
  hl::click(*f, "CMD-SALVAR");
  root().execute("RENAME TABLE mae_lumb_contratos_novedades_fuera TO mae_lumb_contratos_novedades");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.textMatrix(1, 5), "1900");

  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_lumb_contratos_novedades FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(g.textMatrix(1, 5), "1900");
  EXPECT_EQ(novedades(), "");
}

}  // namespace
}  // namespace teskal::sales
