// The condominium unit form on a fresh database, driven headless: a unit with
// every grid saved, shown and changed (Insert, F4 on new and stored rows,
// dates, the parking and storage lists), who is charged, the refusals that
// leave everything as it was, a failure half-way and its retry, and an
// ordinary user's session.
#include "masters/sectores/frmmaeinm1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters {

using common::parteItem;
using common::seleccionarItem;
namespace {

namespace hl = forms::headless;
namespace vk = forms::vk;

constexpr const char* kTablas[] = {"proph_mae_inm",       "proph_mae_coef",     "mae_zonas",
                                   "proph_mae_familia",   "proph_mae_mascotas", "proph_mae_parq",
                                   "proph_mae_vehiculos", "proph_mae_dep",      "proph_mae_prove"};

class Frmmaeinm1Test : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    for (const char* t : kTablas) root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM tervinculo WHERE tvinc_terid IN (800100, 900200)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (800100, 900200)");
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ADMIN";
    variablesAEnviar().clear();
    variablesExternas().clear();
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'T1', 'TORRE 1'), "
        "(1, 'PQ', 'SÓTANO'), (1, 'DP', 'DEPÓSITOS'), (2, 'X', 'OTRA')");
    root().execute(
        "INSERT INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor) "
        "VALUES (1, 'A', 'APTO A', '01', 72.5, 1.25, 350000), (1, 'P', 'PARQUEO', '05', 12, 0.1, "
        "0), (1, 'D', 'DEPÓSITO', '06', 3, 0.05, 0)");
    // Parking places numbered 10 and 2 in one zone, 12 in another; one storage room.
    root().execute(
        "INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo) VALUES "
        "(1, 'PQ10', 'PQ', '10', 'P'), (1, 'PQ2', 'PQ', '2', 'P'), (1, 'DP12', 'DP', '12', 'P'), "
        "(1, 'DP7', 'DP', '7', 'D'), (2, 'X1', 'X', '1', 'P')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100, 'ANA PROPIETARIA'), "
        "(900200, 'LUIS ARRENDATARIO')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (800100, 6), (900200, 7), "
        "(800100, 7)");
  }
  void TearDown() override {
    sinFallas();
    restoreRoutines({"sp_graba_inm1"});
    SessionTest::TearDown();
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  std::shared_ptr<FRMMAEINM1> abrir(const std::string& modo = "N", const std::string& cod = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = cod;
    return h.open<FRMMAEINM1>();
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // A grid key on a row, as the user presses it there.
  static void tecla(FRMMAEINM1& f, const char* grilla, int fila, int k) {
    hl::selectTab(f, "TabInm", f.grid(grilla).page());
    hl::clickCell(f, grilla, fila, 1);
    hl::focus(f, grilla);
    hl::keyUp(f, k);
  }
  // A row added with Insert and typed from column 1.
  static void fila(FRMMAEINM1& f, const char* grilla, std::initializer_list<const char*> celdas) {
    tecla(f, grilla, 0, vk::kInsert);
    const int r = f.grid(grilla).rows() - 1;
    int c = 1;
    for (const char* v : celdas) EXPECT_TRUE(escribir(f, grilla, r, c++, v)) << grilla << " " << v;
  }
  // A cell typed over, on the grid's page.
  static bool escribir(FRMMAEINM1& f, const char* grilla, int fila, int col, const std::string& v) {
    hl::selectTab(f, "TabInm", f.grid(grilla).page());
    return hl::editCell(f, grilla, fila, col, v);
  }
  static void elegir(FRMMAEINM1& f, const char* picker, std::size_t pos, std::size_t len,
                     const std::string& clave) {
    seleccionarItem(f.combo(picker), pos, len, clave);
  }
  // The unit T1 101 typed on a new form: owner and tenant, charged to the tenant.
  std::shared_ptr<FRMMAEINM1> nueva() {
    auto f = abrir();
    elegir(*f, "CBO-ZONA", 81, 5, "T1");
    hl::type(*f, "TXT-NUM", "101");
    elegir(*f, "CBO-MODELO", 1, 5, "A");
    hl::type(*f, "TXT-MAT", "50N-123");
    hl::type(*f, "TXT-TEL1", "6017000000");
    elegir(*f, "CBO-NITPRO", 81, 18, "000000000000800100");
    elegir(*f, "CBO-NITINQ", 81, 18, "000000000000900200");
    hl::click(*f, "Optinq");
    hl::type(*f, "TXT-email", "ana@correo.co");
    return f;
  }
  std::string guardado(const char* tabla, const char* columnas) {
    return valor(std::string("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', ") + columnas +
                 ") ORDER BY id SEPARATOR ' / '), '') FROM " + tabla +
                 " WHERE empresa = 1 AND cod = 'T1101'");
  }
};

TEST_F(Frmmaeinm1Test, AUnitWithItsGridsIsSavedShownAndChanged) {
  auto f = nueva();
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  ASSERT_EQ(f->combo("CBO-ZONA").listCount(), 3);  // the company's zones, by name
  EXPECT_EQ(parteItem(f->combo("CBO-ZONA").list(0), 1, 10), "DEPÓSITOS ");
  EXPECT_EQ(f->combo("CBO-NITINQ").listCount(), 2);  // an owner may also be a tenant
  const auto& par = f->grid("TABPAR");
  EXPECT_EQ(par.colComboList(1), "PQ|DP");  // by the units' numbers, each once
  EXPECT_EQ(par.colComboList(2), "PQ2|PQ10|DP12");
  EXPECT_EQ(f->grid("TABDEP").colComboList(2), "DP7");
  // A list column takes only its values.
  fila(*f, "TABPAR", {});
  EXPECT_FALSE(hl::editCell(*f, "TABPAR", 1, 2, "PQ99"));
  EXPECT_TRUE(hl::editCell(*f, "TABPAR", 1, 2, "PQ10"));
  EXPECT_TRUE(hl::editCell(*f, "TABPAR", 1, 3, "Arrendado Admin"));
  EXPECT_TRUE(escribir(*f, "TABPAR", 1, 1, "PQ"));
  EXPECT_TRUE(escribir(*f, "TABPAR", 1, 4, "-85000.9"));

  fila(*f, "TABFAM", {"0012345678.75", "María O'Brien", "Hija", "2010/05/17"});
  fila(*f, "TABFAM", {"99", "QUITADA ANTES"});
  tecla(*f, "TABFAM", 2, vk::kF4);  // a new row hidden: never stored
  fila(*f, "TABFAM", {});           // left empty: blank texts, zero, no date
  fila(*f, "TABMAS", {"Gato", "Rabia 2026"});
  fila(*f, "TABVEH", {"ABC123", "Renault", "Automóvil", "Rojo y negro metalizado"});
  fila(*f, "TABDEP", {"DP", "DP7"});
  fila(*f, "TABPROV", {"Aseo Total", "Limpieza"});

  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
  h.messages.clear();
  EXPECT_FALSE(f->isOpen());
  const std::string r = variablesExternas().str();
  EXPECT_EQ(r.substr(0, 16), "T1101      T1   ");
  EXPECT_EQ(variablesExternas().resultado.str(), " ");
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', zona, numero, modelo, matricula, propietario, "
            "arrendatario, telefono, cobrar_a, email) FROM proph_mae_inm WHERE cod = 'T1101'"),
      "T1|101|A|50N-123|800100|900200|6017000000|A|ana@correo.co");
  EXPECT_EQ(guardado("proph_mae_familia", "doc_id, nombre, parentesco, IFNULL(fecha_nac, '-')"),
            "12345678|María O'Brien|Hija|2010-05-17 / 0|||-");
  EXPECT_EQ(guardado("proph_mae_parq", "parq_zona, parq_par, parq_estado, parq_valor"),
            "PQ|PQ10|Arrendado Admin|85000");
  EXPECT_EQ(guardado("proph_mae_vehiculos", "placa, marca, tipo, color"),
            "ABC123|Renault|Automóvil|Rojo y neg");
  EXPECT_EQ(guardado("proph_mae_dep", "depo_zona, depo_cod"), "DP|DP7");
  EXPECT_EQ(guardado("proph_mae_mascotas", "descripcion, vacunas"), "Gato|Rabia 2026");
  EXPECT_EQ(guardado("proph_mae_prove", "nom_prov, servicio"), "Aseo Total|Limpieza");

  // Shown again: the stored code (the first ten characters sent), zone and
  // number locked, every grid's rows behind their ids.
  f = abrir("E", "T1101     SOBRA");
  EXPECT_EQ(f->text("TXT-COD").text(), "T1101");
  EXPECT_EQ(parteItem(f->combo("CBO-ZONA").text(), 81, 5), "T1   ");
  EXPECT_FALSE(f->combo("CBO-ZONA").enabled());
  EXPECT_FALSE(f->text("TXT-NUM").enabled());
  EXPECT_EQ(parteItem(f->combo("CBO-NITPRO").text(), 1, 15), "ANA PROPIETARIA");
  EXPECT_EQ(parteItem(f->combo("CBO-NITINQ").text(), 1, 17), "LUIS ARRENDATARIO");
  EXPECT_TRUE(f->option("Optinq").value());
  auto& fam = f->grid("TABFAM");
  ASSERT_EQ(fam.rows(), 3);
  EXPECT_NE(fam.textMatrix(1, 0), "0");
  EXPECT_EQ(fam.textMatrix(1, 1), "12345678");
  EXPECT_EQ(fam.textMatrix(1, 4), "2010/05/17");
  EXPECT_EQ(fam.textMatrix(2, 4), "");
  EXPECT_EQ(f->grid("TABDEP").textMatrix(1, 2), "DP7");
  EXPECT_EQ(f->grid("TABPAR").textMatrix(1, 4), "85000");

  // Changed: a name, a stored row hidden, a row added; who is charged back
  // to the owner.
  EXPECT_TRUE(escribir(*f, "TABFAM", 1, 2, "María Gómez"));
  tecla(*f, "TABFAM", 2, vk::kF4);
  tecla(*f, "TABMAS", 1, vk::kF4);
  fila(*f, "TABVEH", {"XYZ987", "Mazda"});
  hl::click(*f, "OptProp");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(guardado("proph_mae_familia", "doc_id, nombre"), "12345678|María Gómez");
  EXPECT_EQ(guardado("proph_mae_mascotas", "descripcion"), "");
  EXPECT_EQ(guardado("proph_mae_vehiculos", "placa"), "ABC123 / XYZ987");
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), cobrar_a) FROM proph_mae_inm WHERE cod = 'T1101'"),
            "1P");
}

// Tab goes through the unit's fields in their order: the options before the
// e-mail box laid out above them.
TEST_F(Frmmaeinm1Test, TheUnitsFieldsInTheirFocusOrder) {
  auto f = abrir();
  hl::focus(*f, "TXT-COD");
  std::vector<std::string> visto{f->focused()->name()};
  for (int i = 0; i < 12; ++i) {
    hl::press(*f, forms::vk::kTab);
    visto.push_back(f->focused()->name());
  }
  EXPECT_EQ(visto,
            (std::vector<std::string>{"TXT-COD", "CBO-ZONA", "TXT-NUM", "CBO-MODELO", "TXT-MAT",
                                      "TXT-CHIP", "TXT-TEL1", "TXT-TEL2", "CBO-NITPRO",
                                      "CBO-NITINQ", "OptProp", "Optinq", "TXT-email"}));
}

// The grids' lists read from a table the server no longer has: the opening
// says nothing and the form stays open; any other failure is told.
TEST_F(Frmmaeinm1Test, AListTableMissingEndsTheGridsPreparationQuietly) {
  root().execute("RENAME TABLE proph_mae_inm TO prueba_inm_aparte");
  auto f = abrir();
  root().execute("RENAME TABLE prueba_inm_aparte TO proph_mae_inm");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->grid("TABPAR").colListItems(1).empty());
  f->close();
  root().execute("ALTER TABLE proph_mae_inm RENAME COLUMN zona TO zona_aparte");
  f = abrir();
  root().execute("ALTER TABLE proph_mae_inm RENAME COLUMN zona_aparte TO zona");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
}

TEST_F(Frmmaeinm1Test, WhoIsChargedAndWhatTheExitHandsBack) {
  struct Caso {
    const char* inquilino;  // tenant's key, or blank
    const char* opcion;
    const char* cobrar;
  };
  const Caso casos[] = {
      {"", "Optinq", "P"},  // no tenant: the owner, whatever the options say
      {"000000000000900200", "OptProp", "P"},
      {"000000000000900200", "Optinq", "A"},
  };
  int numero = 1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcion);
    auto f = abrir();
    EXPECT_TRUE(f->option("OptProp").value());
    elegir(*f, "CBO-ZONA", 81, 5, "T1");
    hl::type(*f, "TXT-NUM", std::to_string(numero));
    if (*c.inquilino) elegir(*f, "CBO-NITINQ", 81, 18, c.inquilino);
    hl::click(*f, c.opcion);
    hl::click(*f, "AMCButton1");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(valor("SELECT cobrar_a FROM proph_mae_inm WHERE cod = 'T1" +
                    std::to_string(numero++) + "'"),
              c.cobrar);
  }
  // "&Salir" hands back a blank flag, however the session's record stood.
  variablesExternas().resultado = "S";
  auto f = abrir("E", "T11");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  // The close box hands back nothing: the record stays as the caller left it.
  variablesExternas().assign(std::string(82, 'x') + "S0000");
  f = abrir("E", "T11");
  hl::closeBox(*f);
  EXPECT_EQ(variablesExternas().str(), std::string(82, 'x') + "S0000");
}

// The code box takes five typed characters, but a save writes only the unit
// the form shows (or a new one): a typed code of another unit is refused and
// that unit keeps its data; the shown code put back, the save goes through.
TEST_F(Frmmaeinm1Test, ATypedCodeNeverAimsTheSaveAtAnotherUnit) {
  const std::string pq10 =
      "SELECT CONCAT_WS('|', zona, numero, modelo, matricula) FROM proph_mae_inm WHERE cod = "
      "'PQ10'";
  auto f = nueva();
  hl::type(*f, "TXT-COD", "PQ10XYZ");
  EXPECT_EQ(f->text("TXT-COD").text(), "PQ10X");
  hl::type(*f, "TXT-COD", "PQ10");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El código PQ10 no es el del inmueble que se muestra: el código se genera con la "
            "zona y el número del inmueble");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor(pq10), "PQ|10|P|");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM proph_mae_inm WHERE zona = 'T1'"), "0");
  h.messages.clear();

  f = abrir("E", "PQ2");
  hl::type(*f, "TXT-MAT", "MAT-PQ2");
  hl::type(*f, "TXT-COD", "PQ10");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor(pq10), "PQ|10|P|");
  h.messages.clear();
  hl::type(*f, "TXT-COD", "PQ2");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT matricula FROM proph_mae_inm WHERE cod = 'PQ2'"), "MAT-PQ2");
}

// A stored zone, model, owner or tenant missing from its list shows no
// choice and is kept by the save.
TEST_F(Frmmaeinm1Test, APickerLeftWithoutAChoiceKeepsTheStoredValue) {
  root().execute(
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo, propietario, arrendatario, "
      "cobrar_a) VALUES (1, 'VIEJA9', 'VIEJA', '9', 'M9', 777, 888, 'A')");
  auto f = abrir("E", "VIEJA9");
  for (const char* p : {"CBO-ZONA", "CBO-MODELO", "CBO-NITPRO", "CBO-NITINQ"})
    EXPECT_EQ(f->combo(p).listIndex(), -1) << p;
  hl::type(*f, "TXT-TEL2", "3001112233");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', zona, numero, modelo, propietario, arrendatario, "
                  "cobrar_a, celular) FROM proph_mae_inm WHERE cod = 'VIEJA9'"),
            "VIEJA|9|M9|777|888|A|3001112233");
}

TEST_F(Frmmaeinm1Test, RefusalsAndAFailureHalfWayLeaveNothingAndARetryStoresOnce) {
  root().execute(
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero) VALUES (1, 'OTRO', 'T1', '101')");
  struct Caso {
    const char* grilla;
    std::initializer_list<const char*> celdas;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"TABMAS", {"Perro"}, "Ya existe un inmueble en la zona T1 con el número 101"},
      // The date goes as typed; the server refuses what is no date.
      {"TABFAM", {"1", "Niño", "", "2010/02/30"}, "Se generó error en el Método"},
      {"TABFAM", {"1", "Niño", "", "17/05/2010"}, "Se generó error en el Método"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    auto f = nueva();
    fila(*f, c.grilla, c.celdas);
    hl::click(*f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(c.mensaje), std::string::npos) << h.messages[0].text;
    h.messages.clear();
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TXT-NUM").text(), "101");
    EXPECT_EQ(variablesExternas().codigo.str(), std::string(20, ' '));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM proph_mae_inm WHERE zona = 'T1'"), "1");
    EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM proph_mae_familia) + (SELECT COUNT(*) FROM "
                    "proph_mae_mascotas) + (SELECT COUNT(*) FROM proph_mae_parq)"),
              "0");
  }

  // A failure at the vehicles, after the unit and its people were written.
  root().execute("DELETE FROM proph_mae_inm WHERE cod = 'OTRO'");
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON proph_mae_vehiculos FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = nueva();
  fila(*f, "TABFAM", {"52000111", "Pedro"});
  fila(*f, "TABVEH", {"ABC123"});
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Insert vehiculo"), std::string::npos) << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM proph_mae_inm WHERE zona = 'T1') + (SELECT "
                  "COUNT(*) FROM proph_mae_familia)"),
            "0");
  sinFallas();
  // The unit's routine answering no row is a failure too, not a silent close.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_graba_inm1(a INT, b TEXT, c TEXT, d TEXT, e TEXT, f TEXT, "
      "g TEXT, h TEXT, i TEXT, j TEXT, k TEXT, l TEXT, m TEXT, n TEXT) SELECT 1 FROM DUAL WHERE "
      "FALSE");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("El inmueble no se pudo grabar"), std::string::npos);
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  restoreRoutines({"sp_graba_inm1"});
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM proph_mae_inm WHERE zona = 'T1'), (SELECT "
                  "COUNT(*) FROM proph_mae_familia), (SELECT COUNT(*) FROM proph_mae_vehiculos))"),
            "111");
}

// Nothing is checked before the save: a number cell gives its 14 lowest
// digits, a date its text as typed.
TEST_F(Frmmaeinm1Test, ANumberCellKeepsItsLowestDigitsAndADateGoesAsTyped) {
  auto f = nueva();
  fila(*f, "TABFAM", {"123456789012345", "Niño", "", "2010/2/5"});
  fila(*f, "TABPAR", {"PQ", "PQ2", "Propio", "999999999999999"});
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(guardado("proph_mae_familia", "doc_id, fecha_nac"), "23456789012345|2010-02-05");
  EXPECT_EQ(guardado("proph_mae_parq", "parq_valor"), "99999999999999");
}

// From an ordinary user's own session account the unit and its rows are
// stored, shown, changed and deleted with the property right; without it the
// user is told so and nothing is stored.
TEST_F(Frmmaeinm1Test, AnOrdinarySessionSavesShowsAndChangesAUnit) {
  signIn(uniqueId("inm"), "U");
  auto f = nueva();
  for (const char* g : {"TABFAM", "TABMAS", "TABPAR", "TABVEH", "TABDEP", "TABPROV"})
    fila(*f, g, {});
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  // The server's refusal is told as any failure of the save.
  EXPECT_TRUE(h.messages[0].text.starts_with("Se generó error en el Método "))
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  h.messages.clear();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM proph_mae_inm WHERE cod = 'T1101'"), "0");
  grant(uniqueId("inm"), "op", "A", "");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  h.messages.clear();
  f = abrir("E", "T1101");
  for (const char* g : {"TABFAM", "TABMAS", "TABPAR", "TABVEH", "TABDEP"}) {
    ASSERT_EQ(f->grid(g).rows(), 2) << g;
    tecla(*f, g, 1, vk::kF4);
  }
  EXPECT_TRUE(escribir(*f, "TABPROV", 1, 1, "Vigilancia"));
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT((SELECT COUNT(*) FROM proph_mae_familia), (SELECT COUNT(*) FROM "
                  "proph_mae_dep), (SELECT nom_prov FROM proph_mae_prove))"),
            "00Vigilancia");
}

}  // namespace
}  // namespace teskal::masters
