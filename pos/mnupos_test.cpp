#include "pos/mnupos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/session/lease.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/setup.h"
#include "pos/pos_test_support.h"
#include "tests/support/sin_clase_impresion.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::press;
using forms::headless::tick;
using forms::headless::type;
namespace setup = forms::headless::setup;
using pos::MNUPOS;

namespace {

class SaleScreenStartTest : public pos::testing::PosTest {
 protected:
  std::shared_ptr<MNUPOS> start() {
    auto f = std::make_shared<MNUPOS>();
    h.show(f);
    return f;
  }
  std::vector<std::string> shownNames() const {
    std::vector<std::string> names;
    for (const auto& s : h.shown) names.push_back(s.name);
    return names;
  }
  std::string firstMessage() const { return h.messages.empty() ? "" : h.messages[0].text; }
  long long count(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }
};

// The connection that holds the register's lock, 0 when nobody holds it.
long long conexionDeCaja(data::Connection& root) {
  data::Recordset rs(root, "SELECT conexion FROM sys_bloqueos WHERE bloqueo = 'pos|CAJA01'");
  return rs.eof() ? 0 : rs["conexion"].int64();
}

// Ends the register lock's connection, as a terminal's end or a lost network
// does, and waits until the server has let it go: KILL only asks, and the
// connection stays in the process list until its thread sees it.
void soltarCaja(data::Connection& root) {
  const long long id = conexionDeCaja(root);
  root.execute("KILL ?", {id});
  for (int i = 0; i < 200; ++i) {
    data::Recordset rs(root, "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?",
                       {id});
    if (rs[0].int64() == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  FAIL() << "the register's connection " << id << " did not end";
}

// From the connection on, every form's today is the server's, not the
// machine's: the server's clock is on another day, the forms' today not fixed.
TEST_F(SaleScreenStartTest, EveryFormsTodayIsTheServersFromTheStart) {
  escribir(registro());
  cajero(uniqueId("ana"), "A", 52123456);
  data::fixServerDay("2030-07-20");
  auto f = start();
  data::fixServerDay("");
  EXPECT_EQ(forms::Date::today(), (forms::Date{2030, 7, 20})) << firstMessage();
}

TEST_F(SaleScreenStartTest, ACashierStartsTheRegistersSaleScreen) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (52123456, 'ANA CAJERA') ON "
      "DUPLICATE KEY UPDATE TER_NOMBRE = 'ANA CAJERA'");
  escribir(registro());
  cajero(uniqueId("ana"), "A", 52123456);
  auto f = start();

  ASSERT_TRUE(f->isOpen()) << firstMessage();
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"MNUPOS", "FRMBV", "FRMPWD", "FRMBASEDIA"}));
  EXPECT_EQ(f->cargado(), 'S');
  EXPECT_EQ(linkageCaja().caja.str(), records::Text<20>("CAJA01").str());
  EXPECT_EQ(f->text("TxtCaja").text(), "CAJA01");
  EXPECT_EQ(linkageEmpresa().codigo.str(), "000000007");
  EXPECT_EQ(linkageEmpresa().nombre.trimmed(), "DEMO SAS");
  EXPECT_EQ(linkageEmpresa().tipo.trimmed(), "comercio");
  EXPECT_EQ(linkageEmpresa().texto.trimmed(), "");
  EXPECT_NE(conexionAdo().texto.str().find("UID=" + uniqueId("ana") + ";PWD=" +
                                           accountPassword(uniqueId("ana"), "Clave.2024") + ";"),
            std::string::npos)
      << "the sale goes on under the cashier's own account, with its derived password";

  // The register's settings and the new sale's header.
  EXPECT_EQ(f->caja().fac.trimmed(), "FP");
  EXPECT_EQ(f->caja().sucursal.trimmed(), "S01");
  EXPECT_EQ(f->caja().centro.trimmed(), "C01");
  EXPECT_EQ(f->caja().cta_efectivo.trimmed(), "110505");
  EXPECT_EQ(f->caja().com_abrecaja.str(), std::string(80, ' '));
  EXPECT_EQ(f->text("cbocom").text(), "FP");
  EXPECT_EQ(f->text("txtidcliente").text(), "222222222222");
  EXPECT_EQ(f->text("TxtCliente").text(), "CLIENTES VARIOS");
  EXPECT_EQ(f->text("txtzon").text(), "Z1");
  EXPECT_EQ(f->text("txtbod").text(), "3");
  EXPECT_EQ(f->text("txtven").text(), "52123456");

  // The working date is the server's.
  data::Recordset hoy(root(), "SELECT DATE_FORMAT(CURDATE(), '%Y%m%d') AS d");
  EXPECT_EQ(f->fechaTrabajo().str(), hoy["d"].str());
  EXPECT_EQ(f->text("TxtFecha").text(), hoy["d"].str());
  EXPECT_EQ(f->ahora().size(), 19u);

  EXPECT_EQ(f->caption(),
            records::Text<72>(MNUPOS::kCaption).str() + " - Empresa : DEMO SAS - (000000007)");
  EXPECT_NE(f->statusBar("StatusBar1").simpleText().find(" CAJA : CAJA01"), std::string::npos);
  EXPECT_TRUE(f->button("CMD-COPIA").enabled());
  EXPECT_EQ(lkCopia().permiso_tipo.str(), "1");
  EXPECT_EQ(f->pwdCajon(), 'N');
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtVendedor").text(), "ANA CAJERA") << "the seller is the cashier";
  EXPECT_EQ(f->grid("VsFlexContab").cols(), 9);
  EXPECT_EQ(f->grid("VSFPago").cols(), 8);

  auto& timer = f->timer("TIMER2");
  EXPECT_EQ(timer.interval(), 2000);
  EXPECT_TRUE(timer.enabled());
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
  // No line yet: the sale's work id as the screen is designed.
  EXPECT_EQ(f->text("TxtTmpId").text(), "00000000000000");
  EXPECT_EQ(f->text("TxtTmpId").displayText(), "00000000000000");
}

// Until the cashier has logged in, the screen's connection is the register
// record's login account, which may run the login's routines only: the
// keep-alive's routine is refused there by the server, a failure that
// closes the screen, so no tick may come while the login dialog is open,
// however long the cashier takes.
TEST_F(SaleScreenStartTest, NoTickComesOnTheLoginAccountWhileTheLoginDialogIsOpen) {
  escribir(registro());
  const std::string id = uniqueId("ana");
  createUser(id, "Cajera", "A", 0, "", "Clave.2024");
  auto f = std::make_shared<MNUPOS>();
  bool visto = false;
  h.script("FRMPWD", [&, raw = f.get()](forms::Form& d) {
    visto = true;
    EXPECT_FALSE(raw->timer("TIMER2").enabled());
    try {
      data::Recordset rs(raw->conexion(), "CALL sp_keepalive_pos();");
      ADD_FAILURE() << "the login account ran the keep-alive's routine";
    } catch (const data::DbError& e) {
      EXPECT_FALSE(e.isClientKind()) << e.description();
      EXPECT_NE(e.code(), 1);
      EXPECT_NE(e.status(), data::kStatusTableMissing);
    }
    type(d, "TXT-USUARIO", id);
    type(d, "TXT-CLAVE", "Clave.2024");
    click(d, "cmd-Aceptar");
  });
  h.script("FRMBASEDIA", [](forms::Form&) {});
  h.show(f);
  EXPECT_TRUE(visto);
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  EXPECT_TRUE(f->timer("TIMER2").enabled());
  tick(*f, "TIMER2");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
}

TEST_F(SaleScreenStartTest, ALongCustomerNumberAndAUserWithoutNumber) {
  root().execute(
      "UPDATE mae_cajapos SET caja_ter = 123456789012345678, caja_zon = 'ZZ' WHERE id = "
      "'CAJA01'");
  escribir(registro());
  cajero(uniqueId("ana"), "A", 0);
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  EXPECT_EQ(f->caja().ter.str(), "123456789012345678");
  EXPECT_EQ(f->text("txtidcliente").text(), "56789012345678");
  EXPECT_EQ(f->text("TxtCliente").text(), "") << "a customer missing from the masters";
  EXPECT_EQ(f->caja().sucursal.trimmed(), "") << "a zone missing from the masters";
  EXPECT_EQ(f->text("txtven").text(), "0");
}

// Each way the start-up ends before the sale screen can be used: the message
// shown, whether the login was reached, and whether the screen stays open (a
// connection that fails before the server answers ends the start-up only).
TEST_F(SaleScreenStartTest, AFailedStartUpEndsTheProgramWithItsMessage) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string mensaje;  // the start of the one message shown
    bool login;
    bool abierta = false;
  };
  auto sinLlaveUno = [this] {
    auto r = registro();
    r.llave = "2";
    escribir(r);
  };
  auto vacio = [this] {
    std::error_code ec;
    os::writeFile(archivo(), "", ec);
  };
  const std::vector<Caso> casos = {
      {"absent", [] {}, "No existe registro de Conexión ADO!", false},
      {"empty", vacio, "Se generó error en el Método Conecta al Servidor", false, true},
      {"without key 1", sinLlaveUno, "Se generó error en el Método Conecta al Servidor", false,
       true},
      {"register unknown",
       [this] {
         escribir(registro("CAJA99"));
         cajero(uniqueId("ana"), "A");
       },
       "No Existe Caja en el maestro. Consulte al Administrador del sistema", true},
      {"user without the point of sale's right",
       [this] {
         escribir(registro());
         createUser(uniqueId("sin"), "Sin permiso", "U", 0, "", "Clave.2024");
         login(uniqueId("sin"));
       },
       "Se generó error en el Método mae_cajapos", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::filesystem::remove(archivo());
    h.messages.clear();
    h.shown.clear();
    c.preparar();
    auto f = start();
    EXPECT_EQ(f->isOpen(), c.abierta);
    EXPECT_EQ(f->cargado(), 'N');
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    EXPECT_EQ(h.count("FRMPWD"), c.login ? 1 : 0);
    EXPECT_EQ(f->caption(), MNUPOS::kCaption) << "nothing of a company shown";
    EXPECT_FALSE(f->timer("TIMER2").enabled());
  }
}

// Its own suite, so its own process: the print class stays unmakeable.
class SaleScreenWithoutPrintKitTest : public SaleScreenStartTest {};

// A print object the start-up cannot make is told as a failure of its own
// step; the start-up ends there, the screen open and its keep-alive not
// started.
TEST_F(SaleScreenWithoutPrintKitTest, TheStartUpEndsAtThePrintObject) {
  teskal::testing::quitarClaseImpresion();
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto f = start();
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& m = h.messages[0].text;
  EXPECT_EQ(m.rfind("Se generó error en el Método Objeto Impresion    -  Error No.", 0), 0u) << m;
  EXPECT_NE(m.find("No está instalado el componente de impresión de documentos"),
            std::string::npos);
  EXPECT_TRUE(teskal::testing::sinNombresInternos(m)) << m;
  EXPECT_EQ(f->cargado(), 'S');
  EXPECT_FALSE(f->timer("TIMER2").enabled());
  EXPECT_EQ(f->grid("TABMOV").rows(), 1) << "the steps before it ran";
}

TEST_F(SaleScreenStartTest, AnAbsentRecordFileIsMadeEmptyAndOwnerOnly) {
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No existe registro de Conexión ADO!");
  EXPECT_EQ(h.shown.size(), 2u) << "the splash, and then neither login nor connection";
  struct stat st {};
  ASSERT_EQ(stat(archivo().c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SaleScreenStartTest, ALoginClosedWithItsExitButtonEndsTheProgramSilently) {
  escribir(registro());
  createUser(uniqueId("ana"), "Ana", "A", 0, "", "Clave.2024");
  h.script("FRMPWD", [](forms::Form& f) { click(f, "cmd-salir"); });
  auto f = start();
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
  EXPECT_EQ(linkageUsuario().aceptado, "N");
  EXPECT_EQ(linkageEmpresa().codigo.str(), "000000000") << "the register was not read";
}

TEST_F(SaleScreenStartTest, ASecondTerminalOnTheSameRegisterIsRefused) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto primera = start();
  ASSERT_TRUE(primera->isOpen()) << firstMessage();
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_conc, tmp_usuario) VALUES (7, "
      "'pos', 'CAJA01', 'ana')");

  login(uniqueId("ana"));
  linkageEmpresa().clear();
  auto segunda = start();
  EXPECT_FALSE(segunda->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("La caja CAJA01 ya está abierta en otro equipo", 0), 0u);
  EXPECT_EQ(h.messages[0].title, "TeskalPOS - Valida Caja en el maestro");
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), 1)
      << "the first terminal's sale is left alone";

  // Once the first terminal ends (its process and its connections gone), the
  // register is free.
  primera->conexion().close();
  soltarCaja(root());
  h.messages.clear();
  login(uniqueId("ana"));
  auto tercera = start();
  EXPECT_TRUE(tercera->isOpen()) << firstMessage();
}

// A lost connection is opened again at the next tick, silently, and the
// register's lock taken again on it.
TEST_F(SaleScreenStartTest, AReconnectTakesTheRegistersLockAgain) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  const long long holder = conexionDeCaja(root());
  ASSERT_NE(holder, 0);
  f->conexion().close();
  EXPECT_EQ(conexionDeCaja(root()), holder) << "the register stays this terminal's meanwhile";
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
  EXPECT_NE(conexionDeCaja(root()), 0);
}

// A connection lost and opened again finds the register taken by another
// terminal meanwhile: told, the sale screen left open with what was typed.
TEST_F(SaleScreenStartTest, ARegisterTakenElsewhereDuringAReconnectIsTold) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  // This terminal's connections were lost meanwhile, its lock's too.
  f->conexion().close();
  soltarCaja(root());
  {
    common::Lease otra("pos|CAJA01");
    ASSERT_TRUE(otra.take(root()));
    tick(*f, "TIMER2");
  }
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("La caja CAJA01 se abrió en otro equipo mientras se "
                                     "recuperaba la conexión",
                                     0),
            0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
}

// A connection lost is told under "KeepAlive" as a failure before the server
// answered, at every tick while it will not open again, and the screen stays
// open with what was typed; once it opens, the register is taken again and the
// ticks go through silently.
TEST_F(SaleScreenStartTest, ALostConnectionIsToldAndTheScreenStaysOpen) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  type(*f, "TxtProducto", "P1");
  h.messages.clear();
  root().execute("KILL " + std::to_string(f->conexion().threadId()));
  tick(*f, "TIMER2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error No.", 0),
      0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  tick(*f, "TIMER2");
  EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  ASSERT_TRUE(f->conexion().isOpen());
  EXPECT_NE(conexionDeCaja(root()), 0) << "the register taken again";

  const std::string texto = conexionAdo().texto.trimmed();
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  root().execute("KILL " + std::to_string(f->conexion().threadId()));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    h.messages.clear();
    tick(*f, "TIMER2");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(
                  "Se generó error en el Método KeepAlive           -  Error No.", 0),
              0u)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->cargado(), 'S');
    EXPECT_EQ(f->text("TxtProducto").text(), "P1");
  }
  conexionAdo().texto = texto;
  h.messages.clear();
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << firstMessage();
  EXPECT_TRUE(f->conexion().isOpen());
  EXPECT_NE(conexionDeCaja(root()), 0) << "the register taken again";
}

// The copy command's two rights: an administrator holds both; an ordinary
// user those granted for the register's company.
TEST_F(SaleScreenStartTest, TheCopyRightsFollowTheUsersGrants) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::vector<std::pair<long long, std::string>> grants;  // company, op_id_2
    bool copia;
    const char* permiso;
  };
  const std::vector<Caso> casos = {
      {"administrator without grants", "A", {}, true, "1"},
      {"user with both", "U", {{7, "1"}, {7, "2"}}, true, "1"},
      {"user with the first", "U", {{7, "1"}}, true, "0"},
      {"user with the second", "U", {{7, "2"}}, false, "1"},
      {"user without grants", "U", {}, false, "0"},
      {"user with grants of another company", "U", {{1, "1"}, {1, "2"}}, false, "0"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    escribir(registro());
    const std::string id = uniqueId("u" + std::to_string(n++) + "x");
    cajero(id, c.tipo);
    for (const auto& [empresa, id2] : c.grants)
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES (?, "
          "?, 'op', 'cp', ?, 'POS')",
          {empresa, id, id2});
    h.messages.clear();
    lkCopia().clear();
    auto f = start();
    ASSERT_TRUE(f->isOpen()) << firstMessage();
    EXPECT_EQ(f->button("CMD-COPIA").enabled(), c.copia);
    EXPECT_EQ(lkCopia().permiso_tipo.str(), c.permiso);
    f->close();  // frees the register for the next case
  }
}

TEST_F(SaleScreenStartTest, TheStartAndTheClearingDeleteOnlyThisRegistersSale) {
  auto cabeza = [this](int empresa, const char* modulo, const char* caja) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_conc, tmp_usuario) VALUES (?, ?, "
        "?, 'x')",
        {empresa, modulo, caja});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    root().execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (?, 'P1')",
                   {rs["id"].int64()});
  };
  auto otras = [&] {
    cabeza(7, "pos", "CAJA02");  // another register
    cabeza(1, "pos", "CAJA01");  // another company's register of that name
    cabeza(7, "ven", "");        // an invoice being captured
  };
  otras();
  cabeza(7, "pos", "CAJA01");
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_cabeza"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 7 AND tmp_conc = 'CAJA01'"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_detalle_inv"), 3) << "lines go with their header";

  // The clearing between sales.
  cabeza(7, "pos", "CAJA01");
  click(*f, "CMD-CANTIDAD");
  type(*f, "TxtCantidad", "5");
  press(*f, forms::vk::kReturn);
  // A sale as product entry and the customer search leave the screen.
  setup::text(f->text("TxtTmpId"), "41");
  setup::text(f->text("TxtTOTAL"), "1000");
  setup::rows(f->grid("TABMOV"), 3);
  setup::text(f->text("TxtCliente"), "OTRO CLIENTE");
  click(*f, "CMDNUEVO");
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_cabeza"), 3);
  EXPECT_EQ(f->text("TxtTmpId").text(), "0");
  EXPECT_EQ(f->text("TxtCantidad").text(), "1");
  EXPECT_EQ(f->text("TxtTOTAL").text(), "");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtCliente").text(), "OTRO CLIENTE") << "the header stays";
  EXPECT_TRUE(h.messages.empty()) << firstMessage();

  // A delete that fails leaves the sale in the database and what was cleared
  // cleared; a failure the server reports closes the screen.
  cabeza(7, "pos", "CAJA01");
  setup::text(f->text("TxtTmpId"), "42");
  setup::rows(f->grid("TABMOV"), 2);
  root().execute(
      "CREATE TRIGGER tmp_cabeza_falla BEFORE DELETE ON tmp_cabeza FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  click(*f, "CMD-NUEVO");
  root().execute("DROP TRIGGER tmp_cabeza_falla");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Borra Temporales"), std::string::npos) << firstMessage();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->text("TxtTmpId").text(), "42");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_cabeza"), 4);
}

// The day's opening cash: asked once per register and working day, stored
// when above zero. The cashier types over the amount the dialog opens with;
// a text that is no number is told and the dialog waits for another.
TEST_F(SaleScreenStartTest, TheDayBaseIsAskedUntilOneIsStored) {
  data::Recordset hoy(root(), "SELECT CURDATE() AS d, CURDATE() - INTERVAL 1 DAY AS ayer");
  const std::string fecha = hoy["d"].str(), ayer = hoy["ayer"].str();
  struct Caso {
    const char* nombre;
    std::vector<std::tuple<std::string, std::string, const char*>> filas;  // caja, date, value
    std::optional<std::string> tecleado;  // keys typed, then End; none: closed
    bool dialogo;
    const char* base;                     // LK-BASECAJA afterwards
    std::optional<std::string> guardado;  // the day's stored base_valor; none: no row
    const char* aviso = nullptr;          // how the dialog's one message begins
  };
  const std::vector<Caso> casos = {
      {"stored for the day", {{"CAJA01", fecha, "75000.25"}}, {}, false, "75000.25", "75000.25"},
      {"stored on another day",
       {{"CAJA01", ayer, "1000"}},
       "150000.5",
       true,
       "150000.5",
       "150000.50"},
      {"stored for another register",
       {{"CAJA02", fecha, "1000"}},
       "20000",
       true,
       "20000",
       "20000.00"},
      {"zero", {}, "0", true, "0", {}},
      {"closed without accepting", {}, {}, true, "0", {}},
      {"negative", {}, "-250", true, "250", "250.00"},
      {"four decimals", {}, "12.3456", true, "12.34", "12.34"},
      {"grouped in thousands", {}, "200,000", true, "200000", "200000.00"},
      {"not a number", {}, "doce mil", true, "0", {}, "El valor \"doce mil\" no es un número"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movpos_base");
    for (const auto& [caja, dia, valor] : c.filas)
      root().execute(
          "INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor) VALUES (7, ?, ?, ?)",
          {caja, dia, valor});
    escribir(registro());
    cajero(uniqueId("b" + std::to_string(n++) + "x"), "A");
    if (c.tecleado) {
      h.script("FRMBASEDIA", [t = *c.tecleado](forms::Form& f) {
        forms::headless::typeKeys(f, t);
        forms::headless::keyUp(f, forms::vk::kEnd);
      });
    }
    lkBaseCaja().clear();
    h.messages.clear();
    h.shown.clear();
    auto f = start();
    ASSERT_TRUE(f->isOpen()) << firstMessage();
    if (c.aviso) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.aviso, 0), 0u) << firstMessage();
    } else {
      EXPECT_TRUE(h.messages.empty()) << firstMessage();
    }
    EXPECT_EQ(h.count("FRMBASEDIA"), c.dialogo ? 1 : 0);
    EXPECT_EQ(lkBaseCaja().valor.value().toString(), c.base);
    data::Recordset rs(root(),
                       "SELECT base_valor, crea_usuario, crea_fecha FROM movpos_base WHERE "
                       "empresa = 7 AND caja = 'CAJA01' AND base_fecha = CURDATE()");
    if (c.guardado) {
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs["base_valor"].str(), *c.guardado);
      if (c.dialogo) {
        // The screen writes only these four columns; who and when the
        // server stamps.
        EXPECT_EQ(rs["crea_usuario"].str(), uniqueId("b" + std::to_string(n - 1) + "x"));
        EXPECT_FALSE(rs["crea_fecha"].isNull());
      }
    } else {
      EXPECT_TRUE(rs.eof());
    }
    f->close();  // frees the register for the next case
  }
}

// The day base's failures take the screen's course: a missing table ends the
// step untold, any other failure the server reports is told and closes the
// screen.
TEST_F(SaleScreenStartTest, TheDayBasesFailuresTakeTheScreensCourse) {
  struct Caso {
    const char* nombre;
    const char* romper;
    const char* reparar;
    bool abierta;
  };
  const Caso casos[] = {
      {"the table missing", "RENAME TABLE movpos_base TO movpos_base_fuera",
       "RENAME TABLE movpos_base_fuera TO movpos_base", true},
      {"the insert refused",
       "CREATE TRIGGER movpos_base_falla BEFORE INSERT ON movpos_base FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'",
       "DROP TRIGGER movpos_base_falla", false},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movpos_base");
    escribir(registro());
    cajero(uniqueId("f" + std::to_string(n++) + "x"), "A");
    h.script("FRMBASEDIA", [](forms::Form& f) {
      forms::headless::type(f, "TxtValor", "5000");
      forms::headless::keyUp(f, forms::vk::kEnd);
    });
    h.messages.clear();
    root().execute(c.romper);
    auto f = start();
    root().execute(c.reparar);
    EXPECT_EQ(f->isOpen(), c.abierta);
    if (c.abierta) {
      EXPECT_TRUE(h.messages.empty()) << firstMessage();
      EXPECT_TRUE(f->timer("TIMER2").enabled());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método movpos_base", 0), 0u)
          << h.messages[0].text;
      EXPECT_EQ(f->cargado(), 'N');
      EXPECT_FALSE(f->timer("TIMER2").enabled());
    }
    if (f->isOpen()) f->close();
  }
}

TEST(SaleScreenTexts, StatusLineAndCaption) {
  struct Caso {
    const char* servidor;
    const char* nombre;
    const char* id;
    const char* tipo;
    const char* caja;
    const char* esperado;
  };
  const Caso casos[] = {
      {"dbserver;|", "ANA", "ana", "", "CAJA01",
       "Servidor : dbserver Usuario : ANA - (ana) Modelo :  CAJA : CAJA01"},
      {"192.168.0.10;|", "María Pérez", "maria", "comercio", "CAJA 2",
       "Servidor : 192.168.0.10 Usuario : María Pérez - (maria) Modelo : comercio CAJA : CAJA 2"},
      {"", "", "", "", "", "Servidor :  Usuario :  - () Modelo :  CAJA : "},
      // Blanks before the terminator are part of the field and stay.
      {"db1  ;|", "ANA", "ana", "", "CAJA01",
       "Servidor : db1   Usuario : ANA - (ana) Modelo :  CAJA : CAJA01"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MNUPOS::textoEstado(records::Text<90>(c.servidor), records::Text<50>(c.nombre),
                                  records::Text<20>(c.id), records::Text<20>(c.tipo),
                                  records::Text<20>(c.caja)),
              c.esperado);
  }
  records::Digits<9> codigo;
  codigo = 7;
  const std::string caption =
      MNUPOS::textoCaption(MNUPOS::kCaption, records::Text<70>("DEMO SAS"), codigo);
  EXPECT_EQ(caption, std::string(MNUPOS::kCaption) + std::string(8, ' ') +
                         " - Empresa : DEMO SAS - (000000007)");
  // A longer designed caption keeps its first 72 characters.
  EXPECT_EQ(MNUPOS::textoCaption(std::string(80, 'x'), records::Text<70>("Ñandú"), codigo),
            std::string(72, 'x') + " - Empresa : Ñandú - (000000007)");
}

}  // namespace

namespace {

TEST_F(SaleScreenStartTest, TheSellersNameComesFromTheThirdParties) {
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 52999888");
  escribir(registro());
  cajero(uniqueId("ana"), "A", 52999888);
  auto f = start();
  ASSERT_TRUE(f->isOpen()) << firstMessage();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No Existe el vendedor en el maestro de terceros");
  EXPECT_EQ(h.messages[0].title, "TeskalPOS - Valida nombre vendedor usuario");
  EXPECT_EQ(f->text("TxtVendedor").text(), "");

  // Made meanwhile in the masters: a click on the screen brings it.
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (52999888, ?)",
                 {std::string(100, 'N')});
  type(*f, "txtven", "77");
  click(*f, "");
  EXPECT_EQ(f->text("TxtVendedor").text(), std::string(100, 'N'));
  EXPECT_EQ(f->text("txtven").text(), "77") << "the sale's seller is left as chosen";
  EXPECT_EQ(h.messages.size(), 1u);
}

}  // namespace
