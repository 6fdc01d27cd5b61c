// The rental contracts on a fresh database, driven headless: a contract with
// its lines saved and shown, one without lines, a stored type missing from
// its list, a reading advanced by billing while the form is open, and a
// failure half-way through the lines.
#include "masters/sectores/frmmaelumb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
namespace vk = forms::vk;

class FrmmaelumbTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    for (const char* t : {"mae_lumb_contratos", "mae_lumb_contratos_lineas"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    variablesAEnviar().clear();
    variablesExternas().clear();
    forms::fixToday({2026, 3, 18});
  }
  void TearDown() override {
    forms::fixToday({});
    sinFallas();
    SessionTest::TearDown();
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  std::shared_ptr<FRMMAELUMB> abrir(const std::string& modo = "N", const std::string& num = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = num;
    return h.open<FRMMAELUMB>();
  }
  std::string fila(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  static void linea(FRMMAELUMB& f, int r, std::initializer_list<const char*> celdas) {
    int c = 0;
    for (const char* v : celdas) EXPECT_TRUE(hl::editCell(f, "VSFLEXEQ", r, c++, v)) << v;
  }
  static void tecla(FRMMAELUMB& f, int fila, int col, int k) {
    hl::clickCell(f, "VSFLEXEQ", fila, col);
    hl::focus(f, "VSFLEXEQ");
    hl::keyUp(f, k);
  }
  // A contract with two machines, typed on a new form and saved.
  void contrato() {
    auto f = abrir();
    hl::type(*f, "TXT-COD", "C-100");
    hl::chooseIndex(*f, "CboTipo", 0);
    hl::chooseIndex(*f, "CboFrec", 0);
    hl::chooseIndex(*f, "CboEstado", 0);
    hl::type(*f, "TXT-NIT", "900123456");
    hl::click(*f, "ChkGlobal");
    hl::type(*f, "TXT-VALORGLOB", "450000");
    hl::type(*f, "TXT-COPIC", "5000");
    hl::type(*f, "TXT-VALORCOP1", "35.50");
    for (int i = 0; i < 3; ++i) tecla(*f, 0, 0, vk::kInsert);
    linea(*f, 1, {"MP-2014", "1", "SER-A", "120000", "2000", "30", "1500", "ANA", "", "PISO 2"});
    linea(*f, 2, {"MP-3055", "2", "SER-B", "150000", "3000", "28", "800"});
    // The third row stays blank: it is stored as a line with empty values.
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_FALSE(f->isOpen());
  }
};

TEST_F(FrmmaelumbTest, AContractIsSavedWithItsLinesShownAndChanged) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Maestro de Contratos Lumbrasca");
  EXPECT_EQ(f->combo("CboEstado").listCount(), 2);
  EXPECT_GE(f->combo("CboTipo").listCount(), 1);
  EXPECT_EQ(f->combo("CboTipo").listIndex(), -1);
  EXPECT_EQ(f->get<forms::DatePicker>("DTPFini").value(), "2026/03/18");
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 1);
  f->close();

  contrato();
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cto_tipo <> '', cto_estado, cto_nit, cto_fini, "
                 "cto_global, cto_basa_copiado, cto_valor_global, cto_cop_incluidas, "
                 "cto_rango1_valuni) FROM mae_lumb_contratos WHERE empresa = 1 AND cto_num = "
                 "'C-100'"),
            "1|Activo|900123456|2026/03/18|1|0|450000.00|5000|35.50");
  EXPECT_EQ(fila("SELECT GROUP_CONCAT(CONCAT_WS(':', lcto_equipo, lcto_serie, "
                 "lcto_ultima_lectura, lcto_ubicacion) ORDER BY lcto_id) FROM "
                 "mae_lumb_contratos_lineas WHERE cto_num = 'C-100'"),
            "MP-2014:SER-A:1500:PISO 2,MP-3055:SER-B:800:,:::");
  // The number goes to every statement with its 20 characters, trailing
  // blanks included: header and lines store it so.
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', CHAR_LENGTH(cto_num), (SELECT GROUP_CONCAT(DISTINCT "
                 "CHAR_LENGTH(cto_num)) FROM mae_lumb_contratos_lineas)) FROM mae_lumb_contratos"),
            "20|20");

  // Shown: the number locked, the lines in order; one deleted, a state changed.
  f = abrir("E", "C-100");
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->combo("CboEstado").text(), "Activo");
  EXPECT_EQ(f->get<forms::CheckBox>("ChkGlobal").value(), 1);
  EXPECT_EQ(f->text("TXT-VALORGLOB").value(), Decimal::fromString("450000"));
  ASSERT_EQ(f->grid("VSFLEXEQ").rows(), 4);
  EXPECT_EQ(f->grid("VSFLEXEQ").textMatrix(2, 2), "SER-B");
  tecla(*f, 1, 3, vk::kDelete);
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 3);
  tecla(*f, 0, 0, vk::kDelete);  // the header row stays
  EXPECT_EQ(f->grid("VSFLEXEQ").rows(), 3);
  hl::chooseIndex(*f, "CboEstado", 1);
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cto_estado, (SELECT GROUP_CONCAT(lcto_serie ORDER BY "
                 "lcto_id) FROM mae_lumb_contratos_lineas WHERE cto_num = 'C-100')) FROM "
                 "mae_lumb_contratos"),
            "Retirado|SER-B,");

  // F2 proposes the highest numeric contract number plus one, a number
  // stored with its trailing blanks counted too.
  root().execute(
      "INSERT INTO mae_lumb_contratos (empresa, cto_num) VALUES (1, RPAD('41', 20, ' ')), "
      "(1, '9'), "
      "(2, '900')");
  f = abrir();
  hl::focus(*f, "TXT-COD");
  hl::keyUp(*f, vk::kF2);
  EXPECT_EQ(f->text("TXT-COD").text(), "42");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

// A header without lines shows nothing, as a new contract; a type missing
// from its list leaves the combo without a choice and the stored type kept;
// a value stored with trailing blanks still selects its item.
TEST_F(FrmmaelumbTest, AHeaderWithoutLinesShowsNothingAndATypeMissingFromItsListIsKept) {
  root().execute(
      "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_frecuencia, cto_estado, "
      "cto_fini, cto_ffin, cto_valor_global) VALUES (1, 'SOLO', 'TIPO VIEJO', 'Mensual   ', "
      "'Activo', '2025/01/01', '2025/12/31', 99000), (1, 'VACIO', 'TIPO VIEJO', 'Mensual', "
      "'Activo', '2025/01/01', '2025/12/31', 5000)");
  root().execute(
      "INSERT INTO mae_lumb_contratos_lineas (empresa, cto_num, lcto_equipo, lcto_serie) VALUES "
      "(1, 'SOLO', 'MP-2014', 'SER-S')");
  auto f = abrir("E", "VACIO");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  EXPECT_EQ(f->combo("CboFrec").listIndex(), -1);
  EXPECT_TRUE(h.messages.empty());
  f->close();

  f = abrir("E", "SOLO");
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->combo("CboTipo").listIndex(), -1);
  EXPECT_EQ(f->combo("CboFrec").text(), "Mensual");
  EXPECT_EQ(f->get<forms::DatePicker>("DTPFFin").value(), "2025/12/31");
  ASSERT_EQ(f->grid("VSFLEXEQ").rows(), 2);
  EXPECT_EQ(f->grid("VSFLEXEQ").textMatrix(1, 2), "SER-S");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cto_tipo, cto_frecuencia, cto_fini, cto_valor_global) "
                 "FROM mae_lumb_contratos WHERE cto_num = 'SOLO'"),
            "TIPO VIEJO|Mensual|2025/01/01|99000.00");
}

TEST_F(FrmmaelumbTest, AReadingAdvancedByBillingMeanwhileIsNotPutBack) {
  contrato();
  auto f = abrir("E", "C-100");
  // Billing on another connection advances SER-A while the form is open.
  data::Connection otra(connectionText());
  otra.execute(
      "UPDATE mae_lumb_contratos_lineas SET lcto_ultima_lectura = '1900' "
      "WHERE lcto_serie = 'SER-A'");
  // The user changes SER-B's reading by hand and SER-A's contact only.
  EXPECT_TRUE(hl::editCell(*f, "VSFLEXEQ", 2, 6, "950"));
  EXPECT_TRUE(hl::editCell(*f, "VSFLEXEQ", 1, 7, "ANA MARÍA"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("SELECT GROUP_CONCAT(CONCAT_WS(':', lcto_serie, lcto_ultima_lectura, "
                 "lcto_contacto) ORDER BY lcto_id) FROM mae_lumb_contratos_lineas"),
            "SER-A:1900:ANA MARÍA,SER-B:950:,::");
}

TEST_F(FrmmaelumbTest, AFailureHalfWayThroughTheLinesLeavesTheContractAsItWas) {
  contrato();
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_lumb_contratos_lineas FOR EACH ROW "
      "IF NEW.lcto_serie = 'SER-B' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'Falla de prueba'; END IF");
  auto f = abrir("E", "C-100");
  hl::chooseIndex(*f, "CboEstado", 1);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  // The message names the column the line loop handled last.
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método lcto_email          -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cto_estado, (SELECT COUNT(*) FROM "
                 "mae_lumb_contratos_lineas)) FROM mae_lumb_contratos"),
            "Activo|3");
  sinFallas();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("SELECT CONCAT_WS('|', cto_estado, (SELECT COUNT(*) FROM "
                 "mae_lumb_contratos_lineas)) FROM mae_lumb_contratos"),
            "Retirado|3");

  // A table the server no longer has: the show ends without a message.
  root().execute("RENAME TABLE mae_lumb_contratos_lineas TO prueba_lineas_aparte");
  f = abrir("E", "C-100");
  root().execute("RENAME TABLE prueba_lineas_aparte TO mae_lumb_contratos_lineas");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
}

// A failure of the data-access layer itself (kind "1": here a stored third
// party that is no number) names the first 224 characters of its error
// record, which begins with the kind, after the column a line loop handled
// last (none yet).
TEST_F(FrmmaelumbTest, AFailureOfTheDataLayerNamesTheStartOfItsErrorRecord) {
  contrato();
  root().execute("ALTER TABLE mae_lumb_contratos MODIFY cto_nit VARCHAR(20) NOT NULL");
  root().execute("UPDATE mae_lumb_contratos SET cto_nit = 'NO-ES-NIT'");
  auto f = abrir("E", "C-100");
  root().execute("DELETE FROM mae_lumb_contratos_lineas");
  root().execute("DELETE FROM mae_lumb_contratos");
  root().execute(
      "ALTER TABLE mae_lumb_contratos MODIFY cto_nit BIGINT UNSIGNED NOT NULL DEFAULT 0");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& texto = h.messages[0].text;
  const std::string inicio =
      "Se generó error en el Método " + std::string(20, ' ') + "-  Error No. ";
  ASSERT_EQ(texto.rfind(inicio, 0), 0u) << texto;
  EXPECT_EQ(texto.substr(inicio.size(), 1), "1") << texto;
  EXPECT_LE(texto.size(), inicio.size() + 224) << texto;
}

// From an ordinary user's own session account: the lists load and a contract saves.
TEST_F(FrmmaelumbTest, AnOrdinarySessionSavesAContract) {
  signIn(uniqueId("cto"), "U");
  contrato();
  EXPECT_EQ(fila("SELECT COUNT(*) FROM mae_lumb_contratos_lineas"), "3");
}

}  // namespace
}  // namespace teskal::masters
