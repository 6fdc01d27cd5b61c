// The main menu's session start end to end on a real database: the settings
// file, the splash, the real login and company choice, the window, the
// rights, the toolbar and the alerts; and every way it ends early.
#include <gtest/gtest.h>

#include <optional>

#include "common/session/conexion_settings.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/importar/importar_marco.h"
#include "erp/menu/frmactualizar.h"
#include "erp/menu/frmbv.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/fixed_today.h"
#include "platform/grants/clspermiso.h"
#include "platform/objects/registrar.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::closeBox;
using forms::headless::type;

namespace {

// Each test scripts the answers of the forms the start will call, then runs start(). The scripts
// must be in place first, because showing the menu runs the whole session start before it returns.
class SessionStartTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    // Alerts and patches are emptied so that the counts are known: the single alert inserted below
    // is the only row the panel can show, and no update notice appears unless newerPatch() asks
    // for it.
    root().execute("DELETE FROM mae_alertas");
    root().execute("DELETE FROM parches");
    // The colour is stored with its bytes in the reverse order of the form's: 15787740 is
    // 0xF0E6DC, and the dressed window is expected to show 0xDCE6F0.
    root().execute("INSERT INTO empresas (cod, rsocial, nit, dv, emp_color) VALUES (?, ?, ?, ?, ?)",
                   {7, "Andina de Pruebas S.A.S.", 900123456, 3, 15787740});
    root().execute(
        "INSERT INTO mae_alertas (empresa, tipo, origen, mensaje) VALUES (7, 'notifica', "
        "'Cartera', 'Tres facturas vencen hoy')");
    // The default user is of kind "A". A test that needs another kind assigns id_ again and
    // creates that user before the start.
    id_ = uniqueId("ana");
    createUser(id_, "Ana Pérez", "A", 0, "", "Clave.2024");
  }

  // dblink.teskal in the settings folder, pointing at the test database.
  void settingsFile() {
    std::string error;
    ASSERT_TRUE(common::escribirRegistros(
        folder() / "dblink.teskal", {teskal::testing::registroDe(connectionText(), "Pruebas")},
        error))
        << error;
  }

  void login(const std::string& clave = "Clave.2024") {
    // The script runs later, when the start calls the login form, so the password is captured by
    // value. id_ is read through this at that moment and may still change until then.
    h.script("FRMPWD", [this, clave](forms::Form& f) {
      type(f, "TXT-USUARIO", id_);
      type(f, "TXT-CLAVE", clave);
      click(f, "cmd-Aceptar");
    });
  }
  void chooseCompany() {
    // Accepts the company the form offers, without typing anything.
    h.script("FRMLEMP", [](forms::Form& f) { click(f, "CMD-MANTENER"); });
  }

  // A database patch newer than the installed package.
  void newerPatch() {
    // One more than the highest installed package, so the patch counts as newer whatever the table
    // holds: a maximum of 12 gives 13, and an empty table gives 0 + 1 = 1.
    root().execute(
        "INSERT INTO parches (id, proceso) SELECT IFNULL(MAX(paq_install), 0) + 1, 'sql' FROM "
        "mae_ver");
  }

  // A workbook the spreadsheet control holds when the start begins: the
  // common end finishes with it.
  void abrirLibro() {
    // Serves as a marker for the common end: after the start, a closed workbook means finComun ran
    // and an open one means the start left by a path that skips it.
    const auto libro = folder() / "libro.xlsx";
    teskal::testing::escribirXlsx(libro.string(),
                                  {{teskal::testing::CeldaLibro{std::string("A")}}});
    ASSERT_TRUE(erp::importar::excel1().abrir(libro.string()));
  }

  void TearDown() override {
    // Several tests expect the workbook to stay open, and excel1() outlives the fixture, so it is
    // closed here to keep one test from showing in the next.
    erp::importar::excel1().cerrar();
    SessionTest::TearDown();
  }

  std::shared_ptr<MNUCTB> start() {
    // The shared pointer keeps the form object after it has closed, so a test can still read its
    // caption, flags and timer.
    auto f = std::make_shared<MNUCTB>();
    h.show(f);
    return f;
  }

  std::vector<std::string> shownNames() const {
    // The names keep the order in which the forms were shown, the menu itself first, so comparing
    // the whole list checks both the order of the steps and that no other form appeared.
    std::vector<std::string> names;
    for (const auto& s : h.shown) names.push_back(s.name);
    return names;
  }

  std::string id_;
};

// The full successful path. The later tests each change one condition of it and check where the
// start stops.
TEST_F(SessionStartTest, AnAdministratorReachesTheMainMenuForTheChosenCompany) {
  abrirLibro();
  settingsFile();
  login();
  chooseCompany();
  auto f = start();

  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_TRUE(h.messages.empty());
  // The splash, the login and the company choice, in that order. FRMACTUALIZAR is absent because
  // SetUp emptied the patches.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"MNUCTB", "FRMBV", "FRMPWD", "FRMLEMP"}));
  EXPECT_EQ(linkagePathTeskal().ruta.trimmed(), folder().string());
  EXPECT_EQ(linkageConexion().nombre.trimmed(), "Pruebas");
  EXPECT_NE(conexionAdo().texto.str().find("UID=" + id_ +
                                           ";PWD=" + accountPassword(id_, "Clave.2024") + ";"),
            std::string::npos)
      << "the rest of the session connects with the user's own account, its derived password";
  // fijarParametrosSesion gives "DMA" only for a setting of exactly that text; otherwise the order
  // is "AMD".
  EXPECT_EQ(linkageFormatoFec().orden, "AMD");

  // A find that answers 0 means the caption begins with this text. It differs from the design
  // title, so it also proves that the window was dressed.
  EXPECT_EQ(f->caption().find("TeskalERP - Sistema Administrativo y Contable "), 0u);
  // The company code is shown padded to nine digits: 7 becomes 000000007.
  EXPECT_NE(f->caption().find(" - Empresa : Andina de Pruebas S.A.S. (000000007 )"),
            std::string::npos);
  EXPECT_EQ(f->label("escUser").caption(), "Usuario: Ana Pérez");
  EXPECT_EQ(f->backColor(), 0xDCE6F0);
  // Most rows of the table are hidden by design, so finding all of them visible shows that the
  // toolbar step ran as well as the rights step.
  for (const auto& m : MNUCTB::modulos()) {
    EXPECT_EQ(f->opcion(m.boton), 'S') << m.boton;
    EXPECT_TRUE(f->control(m.boton).visible()) << m.boton;
  }
  EXPECT_TRUE(f->menu("MnuVerLog").visible()) << "nothing hidden from an administrator";
  // The design position of this button is 327, so 455 can only come from the layout.
  EXPECT_EQ(f->control("CMD-REPORTES").top(), 455) << "the toolbar laid out";

  const auto& notas = f->grid("TABNOTAS");
  ASSERT_EQ(notas.rows(), 1);
  // The text has 24 characters, fewer than the 36 or so that fit a line of the column, so it is
  // stored without a line break.
  EXPECT_EQ(notas.textMatrix(0, 1), "Tres facturas vencen hoy");
  // The row's type is 'notifica', so its cells take the background of lblNotifica.
  EXPECT_EQ(notas.cellBackColor(0, 0), 0xFFFF00);
  // As the dressing placed them: only a later resize lays the window out again.
  EXPECT_EQ(f->control("ImgLogo").top(), f->height() - 140);
  EXPECT_EQ(f->control("TABNOTAS").height(), f->height() - 140);

  auto& keepAlive = f->timer("KeepAlive");
  EXPECT_EQ(keepAlive.interval(), 2000);
  EXPECT_TRUE(keepAlive.enabled());
  // The alerts have closed the menu's own connection by now. The tick still works because the
  // keep-alive holds a separate one, opened before the alerts were loaded.
  forms::headless::tick(*f, "KeepAlive");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->menuEnInicio(), 'S') << "until the user's first click";
  EXPECT_FALSE(erp::importar::excel1().abierta()) << "the common end";
}

// From the start on, every form's today is the server's, not the machine's:
// the server's clock is on another day, and the forms' today is not fixed.
TEST_F(SessionStartTest, EveryFormsTodayIsTheServersFromTheStart) {
  // Must be set before the start, which reads the server's clock once and makes the forms follow
  // it.
  data::fixServerDay("2030-07-20");
  settingsFile();
  login();
  chooseCompany();
  auto f = start();
  // Set back before the first assertion, since a failed ASSERT leaves the test at once and the
  // fixed day would reach later tests. The forms keep the day they took during the start.
  data::fixServerDay("");
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_EQ(forms::Date::today(), (forms::Date{2030, 7, 20}));
}

// settingsFile() is deliberately not called: LEER_CONEXION answers false, after telling the user
// and asking the menu to close.
TEST_F(SessionStartTest, WithoutConnectionSettingsTheProgramEndsWithTheirMessage) {
  abrirLibro();
  auto f = start();
  EXPECT_TRUE(erp::importar::excel1().abierta()) << "no common end on this path";
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.shown.size(), 1u) << "no splash, no login";
}

TEST_F(SessionStartTest, AnAcceptedUpdateEndsTheProgramBeforeTheLogin) {
  settingsFile();
  newerPatch();
  linkageActualizar().valor = "1";  // what an earlier check left does not count
  h.script("FRMACTUALIZAR", [](forms::Form& f) { click(f, "cmdActualizar"); });
  h.answers.push_back(forms::mb::kOk);  // the updater is not installed here
  abrirLibro();
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(erp::importar::excel1().abierta()) << "no common end on this path";
  // The list ends at the update notice: the start returns before presetting the login's answer, so
  // FRMPWD is never called.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"MNUCTB", "FRMBV", "FRMACTUALIZAR"}));
}

TEST_F(SessionStartTest, APostponedUpdateGoesOnToTheLogin) {
  settingsFile();
  newerPatch();
  // Postponing leaves the "0" written before the check, and only "1" ends the start there.
  h.script("FRMACTUALIZAR", [](forms::Form& f) { click(f, "cmdPosponer"); });
  login();
  chooseCompany();
  auto f = start();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(shownNames(),
            (std::vector<std::string>{"MNUCTB", "FRMBV", "FRMACTUALIZAR", "FRMPWD", "FRMLEMP"}));
  EXPECT_EQ(linkageActualizar().valor, "0");
}

TEST_F(SessionStartTest, AnUpdateNoticeThatCannotBeShownIsToldAndTheStartGoesOn) {
  settingsFile();
  newerPatch();
  // With the form unregistered the notice cannot open. VERIFICAR_ACTUALIZACIONES reports that
  // itself and returns, whereas a form opened through llamarFormulario would end the start.
  forms::unregisterForm(erp::kLibrary, "FRMACTUALIZAR");
  login();
  chooseCompany();
  auto f = start();
  // Back for the suite's later tests, which share the process.
  objects::registrar<FRMACTUALIZAR>(erp::kLibrary, "FRMACTUALIZAR");
  ASSERT_EQ(h.messages.size(), 1u);
  // This title is not the one fallaInicio uses, which shows that the message came from the patch
  // check.
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"MNUCTB", "FRMBV", "FRMPWD", "FRMLEMP"}));
}

TEST_F(SessionStartTest, ALoginThatAcceptsNobodyEndsTheProgramAfterTheTextIsRebuilt) {
  settingsFile();
  // Leaves through the exit button without accepting a user, so the answer stays at the preset
  // "N".
  h.script("FRMPWD", [](forms::Form& f) { click(f, "cmd-salir"); });
  abrirLibro();
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(erp::importar::excel1().abierta()) << "the common end";
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("FRMLEMP"), 0);
  // ARMAR_CONEXION_USUARIO runs before the answer is tested, so even a refused login leaves the
  // connection text with an empty user and password.
  EXPECT_NE(conexionAdo().texto.str().find("UID=;PWD=;"), std::string::npos)
      << "rebuilt from what the login left, before its answer is looked at";
}

TEST_F(SessionStartTest, ALoginFormThatClosesWithoutAnsweringRefuses) {
  settingsFile();
  // The answer is preset to "N": what an earlier session left there does not count.
  linkageUsuario().aceptado = "S";
  // This replacement for FRMPWD has no script and writes no answer. The start must overwrite the
  // "S" set above with "N" before the call, or the session would go on.
  h.standIn(erp::kLibrary, "FRMPWD");
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(h.count("FRMLEMP"), 0);
}

TEST_F(SessionStartTest, ACompanyAnswerOtherThanExactlySEndsTheProgram) {
  settingsFile();
  login();
  h.standIn(erp::kLibrary, "FRMLEMP", [] {
    auto g = std::make_unique<forms::Form>("FRMLEMP");
    // A lower-case "s" checks that the comparison is exact: only "S" lets the start go on.
    g->on(forms::Event::Opened, [] { linkageEmpresa().elegida = "s"; });
    return g;
  });
  auto f = start();
  EXPECT_EQ(h.count("FRMLEMP"), 1);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->caption(), "TeskalERP - Sistema de Información Administrativa y Contable Ver. 2024")
      << "the window was never dressed";
}

TEST_F(SessionStartTest, NoCompanyChosenEndsTheProgramWithoutSettingUpTheMenu) {
  settingsFile();
  login();
  // Closing the window's box gives no answer, so the preset "N" decides, as in the login.
  h.script("FRMLEMP", [](forms::Form& f) { closeBox(f); });
  abrirLibro();
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(erp::importar::excel1().abierta()) << "the common end";
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->caption(), "TeskalERP - Sistema de Información Administrativa y Contable Ver. 2024");
  EXPECT_EQ(f->grid("TABNOTAS").rows(), 0) << "no alerts loaded";
  // Hidden by design and shown by ORGANIZAR_BARRA, so a button that is still hidden means the
  // layout did not run. CMD-MAESTROS would prove nothing here, being visible from the beginning.
  EXPECT_FALSE(f->control("CMD-MOVINV").visible()) << "no toolbar laid out";
  // The value the constructor gave it: the rights step was never reached.
  EXPECT_EQ(f->opcion("CMD-MAESTROS"), 'N');
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 30000)
      << "the design interval until the start sets its own";
}

TEST_F(SessionStartTest, AFormOfTheStartThatCannotBeOpenedEndsTheProgramWithItsMessage) {
  settingsFile();
  // The splash is the first form the start calls, so its failure is reported before the patch
  // check and the login.
  forms::unregisterForm(erp::kLibrary, "FRMBV");
  abrirLibro();
  auto f = start();
  // Back for the suite's later tests, which share the process.
  objects::registrar<FRMBV>(erp::kLibrary, "FRMBV");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  // The method name is whatever the version check left there.
  const std::string& texto = h.messages[0].text;
  EXPECT_EQ(texto.find("Se generó error en el Método "), 0u) << texto;
  const std::string fin = "-  Error Id. No existe el formulario FRMBV en la librería TESKALERP";
  // Guards the subtraction below: with a shorter text the unsigned difference would wrap round and
  // substr would throw instead of failing the check.
  ASSERT_GT(texto.size(), fin.size());
  EXPECT_EQ(texto.substr(texto.size() - fin.size()), fin);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The value of the critical style that fallaInicio passes to the message box.
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_EQ(h.count("FRMPWD"), 0);
  EXPECT_TRUE(erp::importar::excel1().abierta()) << "no common end after the handler";
}

TEST_F(SessionStartTest, AnOrdinaryUserWithoutRightsGetsEveryModuleRefused) {
  settingsFile();
  id_ = uniqueId("luis");
  createUser(id_, "Luis", "U", 0, "", "Clave.2024");
  // The 'emp' row lets the user into company 7. With no 'op' row beside it, every option is
  // refused.
  root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (7, ?, 'emp')", {id_});
  login();
  chooseCompany();
  // Registered so that an opening would be counted. The zero below then means the button was
  // refused, not that the form was missing.
  h.standIn("MASTERDESK", "FRMMAE");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  for (const auto& m : MNUCTB::modulos()) {
    EXPECT_EQ(f->opcion(m.boton), 'N') << m.boton;
    EXPECT_EQ(f->ajustesImagen(m.boton), "2|3|0,0") << m.boton;
    EXPECT_NE(f->animatedButton(m.boton).picture().find("_gris.png"), std::string::npos);
  }
  for (const char* m : {"MNU-MAESTRO", "MNU-MOVCTB", "MNU-MOVTES", "MNU-MOVINV", "MNU-MOVFAC",
                        "Mnu-Produccion", "MnuConsulta", "MnuConsCtb", "MnuConsInv", "MnuVerLog",
                        "MNU-REPORTES", "MNU-HERRA", "MNU-CALC", "MnuCorrige", "MnuImporta"})
    EXPECT_FALSE(f->menu(m).enabled()) << m;
  EXPECT_FALSE(f->pictureButton("CMD-PROPHOR").enabled());
  // These are hidden as well, where most of the items above are only disabled.
  for (const char* m : {"MnuCopMae", "MnuBorraTmp", "MnuBorraCos", "MnuSepCons", "MnuVerLog"})
    EXPECT_FALSE(f->menu(m).visible()) << m;
  EXPECT_TRUE(f->menu("MnuInfo").enabled()) << "the about box is everybody's";

  // The click ends the opening phase even on a refused button, because botonClick sets
  // menuEnInicio_ before it looks at the flag.
  click(*f, "CMD-MAESTROS");
  EXPECT_EQ(f->menuEnInicio(), 'N');
  EXPECT_EQ(h.count("FRMMAE"), 0) << "a refused button neither plays nor opens";
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(SessionStartTest, AUserOfAKindOtherThanOrdinaryIsAskedNothing) {
  settingsFile();
  id_ = uniqueId("eva");
  createUser(id_, "Eva", "X", 0, "", "Clave.2024");
  // The same single row as the refused user of kind "U" has, yet every option comes out allowed:
  // the difference lies in the kind alone.
  root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (7, ?, 'emp')", {id_});
  login();
  chooseCompany();
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  for (const auto& m : MNUCTB::modulos()) EXPECT_EQ(f->opcion(m.boton), 'S') << m.boton;
  for (const char* m : {"MNU-MAESTRO", "MNU-MOVCTB", "MnuConsulta", "MNU-HERRA"})
    EXPECT_TRUE(f->menu(m).enabled()) << m;
  EXPECT_TRUE(f->pictureButton("CMD-PROPHOR").enabled());
  for (const char* m : {"MnuCopMae", "MnuBorraTmp", "MnuBorraCos", "MnuVerLog"})
    EXPECT_TRUE(f->menu(m).visible()) << m;
}

// A permission class whose third question fails as the case says.
struct PermisoQueFalla : objects::Object {
  // Static, because the rights step creates the object itself and the test has no instance to set
  // up; the failure and the counter are reached through the class.
  static inline std::optional<data::DbError> falla;
  static inline int preguntas = 0;
  PermisoQueFalla() {
    method("SIPERMISO", 6, [](const objects::Args&) -> long long {
      // The count goes up before the failure is looked at, so the question that throws is counted
      // too: a start that stops there reports 3.
      if (++preguntas == 3 && falla) throw *falla;
      return 1;
    });
  }
};

TEST_F(SessionStartTest, AFailureInTheRightsStepTakesTheCourseOfItsKind) {
  struct Caso {
    const char* nombre;
    data::DbError falla;
    bool abierto;         // the menu stays open
    const char* mensaje;  // what follows the method name; null: none
    int preguntas;        // questions asked
  };
  // The rights step has begun in all four, so fallaInicio closes the menu only for a failure that
  // was shown and came from the server. The warning is passed over and all 21 questions are asked;
  // the other three stop at the third.
  const Caso casos[] = {
      {"warning", data::DbError("01", 65537, "01000", data::kStatusFailed, "Aviso"), true, nullptr,
       21},
      {"missing table",
       data::DbError("42", 1146, "42S02", data::kStatusTableMissing, "Table doesn't exist"), true,
       nullptr, 3},
      {"before the server answered", data::DbError::client(2013, "Lost connection"), true,
       "-  Error No. 2013 Lost connection", 3},
      {"refused by the server",
       data::DbError("42", 1142, "42000", data::kStatusPermission, "SELECT command denied"), false,
       "-  Error Id. SELECT command denied", 3},
  };
  settingsFile();
  id_ = uniqueId("rosa");
  createUser(id_, "Rosa", "U", 0, "", "Clave.2024");
  root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (7, ?, 'emp')", {id_});
  // Takes the place of the real permission class under the same name, so the menu's own code runs
  // unchanged. It has to be registered before the first start.
  objects::registerClass<PermisoQueFalla>(grants::kProgId);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The same harness serves all the cases, so messages and counter are reset for each one;
    // otherwise a later case would see the earlier one's.
    h.messages.clear();
    PermisoQueFalla::falla = c.falla;
    PermisoQueFalla::preguntas = 0;
    login();
    chooseCompany();
    auto f = start();
    EXPECT_EQ(f->isOpen(), c.abierto);
    EXPECT_EQ(PermisoQueFalla::preguntas, c.preguntas);
    if (!c.mensaje) {
      // The text after the check is evaluated only when it fails, that is, when there is a first
      // message to read.
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      const std::string& texto = h.messages[0].text;
      EXPECT_EQ(texto.find("Se generó error en el Método "), 0u) << texto;
      EXPECT_NE(texto.find(c.mensaje), std::string::npos) << texto;
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    }
    // The two first options were granted; the failed one and those after it
    // are refused, unless a warning let the questions go on.
    EXPECT_EQ(f->opcion("CMD-MAESTROS"), 'S');
    EXPECT_EQ(f->opcion("CMD-MOVCTB"), 'S');
    // The third question is this button's. Even the warning, which lets the others go on, leaves
    // it refused, because no answer came back.
    EXPECT_EQ(f->opcion("CMD-MOVTES"), 'N') << "the failed question refuses";
    EXPECT_EQ(f->opcion("CMD-REPORTES"), c.preguntas == 21 ? 'S' : 'N');
    // Holds in all four cases, also after the warning, where the other questions are answered with
    // 1.
    EXPECT_FALSE(f->menu("MnuVerLog").visible());
    // The two failures that stop the start but leave the menu open: the alerts step is never
    // reached, so the alert inserted in SetUp is not shown.
    if (c.abierto && c.preguntas == 3) {
      EXPECT_EQ(f->grid("TABNOTAS").rows(), 0) << "start ended";
    }
  }
  // The real class goes back under its name, as the registration is shared by the whole process.
  objects::registerClass<grants::CLSPERMISO>(grants::kProgId);
}

}  // namespace

TEST_F(SessionStartTest, AnOrdinaryUsersGrantedOptionsOpenAndTheRefusedOnesStayShut) {
  settingsFile();
  id_ = uniqueId("marta");
  createUser(id_, "Marta", "U", 0, "", "Clave.2024");
  root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (7, ?, 'emp')", {id_});
  // "C" comes with its own "C1", while "Y1" and "Y2" are granted without a plain "Y". That is the
  // case checked below, where the tools menu is refused though an item inside it is allowed.
  for (const char* codigo : {"1", "2", "C", "C1", "R", "Y1", "Y2"})
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (7, ?, 'op', ?)",
        {id_, codigo});
  // Rights of another company or another kind grant nothing here.
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (8, ?, 'op', '5')", {id_});
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (7, ?, 'com', '3')", {id_});
  login();
  chooseCompany();
  // All three forms are registered, the refused FRMVEN too, so that its count of zero shows a
  // refusal and not a failed opening.
  h.standIn("MASTERDESK", "FRMMAE");
  h.standIn("LEDGERVIEW", "FRMLEDGERVIEW");
  h.standIn("SALESDESK", "FRMVEN");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);

  for (const char* b : {"CMD-MAESTROS", "CMD-MOVCTB", "CMD-CONSCTB", "CMD-REPORTES"}) {
    EXPECT_EQ(f->opcion(b), 'S') << b;
    EXPECT_EQ(f->ajustesImagen(b), "2|3|2,1") << b;
  }
  for (const char* b : {"CMD-MOVTES", "CMD-MOVFAC", "CMD-FACELEC", "CMD-CONSINV", "CMD-EDS"}) {
    EXPECT_EQ(f->opcion(b), 'N') << b;
    EXPECT_EQ(f->ajustesImagen(b), "2|3|0,0") << b;
  }
  EXPECT_TRUE(f->menu("MNU-MAESTRO").enabled());
  EXPECT_FALSE(f->menu("MNU-MOVFAC").enabled());
  EXPECT_TRUE(f->menu("MnuConsulta").enabled());
  EXPECT_FALSE(f->menu("MnuConsInv").enabled());
  EXPECT_FALSE(f->menu("MNU-HERRA").enabled()) << "the whole tools menu is refused";
  EXPECT_TRUE(f->menu("MNU-CALC").enabled()) << "though the calculator itself is granted";
  EXPECT_FALSE(f->menu("MnuVerLog").visible());

  // The click starts the play, and the form opens from its end. The count of 1 right afterwards
  // covers both handlers.
  click(*f, "CMD-MAESTROS");
  EXPECT_EQ(h.count("FRMMAE"), 1);
  // The same right reached from the menu bar, which opens the form without a button or a play.
  forms::headless::menu(*f, "MnuConsCtb");
  EXPECT_EQ(h.count("FRMLEDGERVIEW"), 1);
  click(*f, "CMD-MOVFAC");
  EXPECT_EQ(h.count("FRMVEN"), 0);
  EXPECT_TRUE(h.messages.empty());
}
