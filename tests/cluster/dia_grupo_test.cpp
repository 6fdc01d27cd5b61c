// A user's day on the demo company on three nodes, by the program's own path
// as `./teskal run --cluster` puts it there: the demo migrated through node 1,
// the run folder written by the driver's own piece (tools/run_folders.sh)
// with every node in SERVER, the login on the login account and the session
// on the user's own, and the electronic invoice's outside programs found and
// started as the invoice's save starts them. During the day node 2 is
// stopped as `./teskal cluster stop 2` stops it and started again, then node
// 1, the one the program is on, the same way; then node 1 is killed under
// the open sales browser, a voucher, an invoice and its receipt saved
// meanwhile, and started again: the day goes on with no message in the
// server's English, every invoice accepted, and every node ends with the
// same documents. SQL only reads the results (and the last invoice's number
// and receivable, for its receipt).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "tests/cluster/grupo.h"
#include "tests/support/demo_day.h"

namespace {

using namespace teskal;
using namespace teskal::forms;
namespace hl = teskal::forms::headless;
namespace fs = std::filesystem;

constexpr const char* kBaseDia = "teskal";
constexpr const char* kClaveNueva = "Nueva.Admin.1";
// A customer of the demo who buys on 30 days, with nothing overdue.
constexpr const char* kClienteDemo = "860512347";

class GrupoDiaTest : public ::testing::Test {
 protected:
  // The nodes, the demo migrated through node 1 on the demo's day and the
  // run folder, as `./teskal run --cluster` makes them.
  static void SetUpTestSuite() {
    if (!fs::exists(grupo::kGalera)) return;
    grupo_ = new grupo::Grupo;
    std::string error;
    auto inicio = std::chrono::steady_clock::now();
    const auto segundos = [&inicio] {
      const auto ahora = std::chrono::steady_clock::now();
      const double s = std::chrono::duration<double>(ahora - inicio).count();
      inicio = ahora;
      return s;
    };
    if (!grupo_->iniciar(error)) {
      falla_ = error;
      return;
    }
    std::printf("grupo arrancado en %.1f s\n", segundos());
    const fs::path raiz = fs::path(os::getEnv("TESKAL_DB_ROOT")).parent_path();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string yo = os::getEnv("TESKAL_TEST_USER");
    const std::string socket = grupo_->socket(1);
    falla_ = correr((bin / "teskal-migrate").string(),
                    {"--socket", socket, "--user", yo, "--database", kBaseDia, "--root",
                     (raiz / "db").string(), "--demo", "--dia", teskal::testing::kDemoDay},
                    {});
    if (!falla_.empty()) return;
    std::printf("demostración migrada por el nodo 1 en %.1f s\n", segundos());
    std::string nodos;
    for (int n = 1; n <= grupo::kNodos; ++n)
      nodos += (n > 1 ? "," : "") + std::string("127.0.0.1:") + std::to_string(grupo_->puerto(n));
    nodos_ = nodos;
    run_ = fs::path(grupo_->carpeta()) / "run";
    falla_ = correr("/bin/bash",
                    {(raiz / "tools" / "run_folders.sh").string(), "erp", socket, kBaseDia,
                     std::to_string(grupo_->puerto(1)), run_.string(),
                     (fs::path(grupo_->carpeta()) / "pos").string()},
                    {{"TESKAL_BIN", bin.string()}, {"RUN_SERVERS", nodos}});
    std::printf("carpeta del programa escrita en %.1f s\n", segundos());
  }

  static void TearDownTestSuite() {
    const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    if (grupo_) grupo_->detener(!falla_.empty() || (suite && suite->Failed()));
    delete grupo_;
    grupo_ = nullptr;
  }

  // A program that must end well: blank, or what it printed.
  static std::string correr(const std::string& programa, const std::vector<std::string>& args,
                            std::vector<std::pair<std::string, std::string>> entorno) {
    os::ProcessOptions o;
    o.environment = std::move(entorno);
    const auto r = os::runProcess(programa, args, std::chrono::seconds(300), o, true);
    if (r.exited && r.exitCode == 0) return {};
    std::string salida = programa + " falló:\n";
    for (const auto& l : r.outputLines) salida += l + "\n";
    return salida;
  }

  void SetUp() override {
    if (!fs::exists(grupo::kGalera))
      GTEST_SKIP() << "falta la biblioteca de replicación " << grupo::kGalera
                   << " (paquete galera-4): no se prueba el día en el grupo de servidores";
    ASSERT_EQ(falla_, "");
    // The programs' settings are the run folder's; the programs are found
    // beside the program, with no setting naming them; the report program
    // saves its window as a picture and ends.
    perfil_ = fs::temp_directory_path() / ("dia-grupo-" + std::to_string(::getpid()));
    fs::remove_all(perfil_);
    fs::create_directories(perfil_);
    ::setenv("TESKAL_CONFIG_DIR", run_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", perfil_.c_str(), 1);
    ::setenv("TESKAL_TEMP_ROOT", (perfil_ / "t").c_str(), 1);
    ::setenv("TESKAL_KWX_CAPTURA", (perfil_ / "kwx.png").c_str(), 1);
    for (const char* v : {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                          "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_PROGRAM_FILES", "TeskalERP"})
      ::unsetenv(v);
    teskal::testing::pinDemoDay();
    erp::registerErpForms();
  }
  void TearDown() override {
    // What the user was shown, for a case that failed.
    if (HasFailure()) std::printf("mensajes: %s\n", mensajes().c_str());
    teskal::testing::releaseDemoDay();
    ::unsetenv("TESKAL_KWX_CAPTURA");
    // The report program may still be saving its picture there.
    teskal::os::endStartedPrograms(teskal::os::testing::kStartedProgramsGrace);
    std::error_code ec;
    fs::remove_all(perfil_, ec);
  }

  std::string mensajes(std::size_t desde = 0) const {
    std::string t;
    for (std::size_t i = desde; i < h.messages.size(); ++i) t += "[" + h.messages[i].text + "] ";
    return t;
  }
  static std::shared_ptr<Form> abierto(const char* nombre) {
    for (const auto& f : forms::openForms())
      if (forms::sameName(f->name(), nombre)) return f;
    return nullptr;
  }
  static void elegir(Form& f, const char* combo, const std::string& prefijo) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(prefijo, 0) == 0) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << prefijo;
  }
  static void entrar(Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    hl::press(f, vk::kReturn);
  }
  // The installation's setting of the run folder's teskal.conf.
  static std::string ajuste(const std::string& nombre) {
    std::ifstream in(run_ / "teskal.conf");
    std::string valor;
    for (std::string l; std::getline(in, l);)
      if (l.rfind(nombre + "=", 0) == 0) valor = l.substr(nombre.size() + 1);
    return valor;
  }

  // The session start: the administrator's first login with the
  // installation's password, replaced there, and the company, up to the menu.
  std::shared_ptr<MNUCTB> ingresar() {
    const std::string clave = ajuste("CLAVE-ADMIN-INICIAL");
    h.script("FRMPWD", [clave](Form& f) {
      hl::type(f, "TXT-USUARIO", "admin");
      hl::type(f, "TXT-CLAVE", clave);
      hl::click(f, "cmd-Aceptar");
    });
    h.script("FRMCAMBIOCLAVE", [](Form& c) {
      hl::type(c, "TXT-PWD2", kClaveNueva);
      hl::type(c, "TXT-PWD3", kClaveNueva);
      hl::click(c, "CMD-ACEPTAR");
    });
    h.script("FRMLEMP", [](Form& f) {
      if (f.combo("CboSuc").visible()) elegir(f, "CboSuc", "PRINCIPAL");
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    return menu;
  }

  // "Movimiento Contable", New: the month's cleaning paid from the cash.
  void comprobante(MNUCTB& menu) {
    std::size_t desde = 0;
    h.script("FRMMOVCAP", [&](Form& f) {
      elegir(f, "CboCom", "CG ");
      hl::click(f, "OptDeb");
      entrar(f, "TxtCta", "513505");
      hl::type(f, "TxtTer", "901245873");
      hl::type(f, "TxtCen", "10");
      hl::type(f, "TxtConc", "ASEO DE OFICINAS");
      hl::type(f, "TxtValor", "350000");
      hl::click(f, "CMDADD");
      hl::click(f, "OptCre");
      entrar(f, "TxtCta", "110505");
      hl::type(f, "TxtConc", "ASEO DE OFICINAS");
      hl::type(f, "TxtValor", "350000");
      hl::click(f, "CMDADD");
      desde = h.messages.size();
      h.answers.push_back(mb::kNo);  // no printout
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes(desde);
    });
    hl::menu(menu, "MNU-MOVCTB");
    auto lista = abierto("FRMMOVCTB");
    ASSERT_TRUE(lista) << mensajes();
    hl::click(*lista, "CMD-NUEVO");
    lista->close();
    EXPECT_EQ(mensajes(desde), "[Desea Ver/Imprimir el Comprobante ?] ");
  }

  // "Ventas", invoices, New: two reams for a customer of the demo; saved,
  // signed, sent and accepted by the authority's stand-in at the save. The
  // messages of the save.
  std::string factura(MNUCTB& menu) {
    std::string respuesta;
    h.script("FRMFACTURA", [&](Form& f) {
      entrar(f, "TxtIDCliente", kClienteDemo);
      if (f.text("txtSuc").text().empty()) entrar(f, "txtSuc", "BOGOT");
      entrar(f, "TxtCod", "PA-001");
      if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
      entrar(f, "TxtCantidad", "2");
      hl::click(f, "CMDADD");
      const std::size_t desde = h.messages.size();
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes(desde);
      respuesta = mensajes(desde);
    });
    hl::menu(menu, "MNU-MOVFAC");
    auto ven = abierto("FRMVEN");
    if (!ven) {
      ADD_FAILURE() << "sin FRMVEN: " << mensajes();
      return {};
    }
    hl::click(*ven, "AMCBFAC");
    hl::click(*ven, "CMD-NUEVO");
    ven->close();
    return respuesta;
  }

  // Whether something takes connections on the loopback's `puerto`.
  static bool escucha(unsigned puerto) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool si = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return si;
  }

  // "Tesorería", cash receipts, New: the customer pays the day's last invoice
  // in cash (its number and the receivable it left read from node 2).
  void recibo(MNUCTB& menu) {
    const std::string y = teskal::testing::demoYear();
    const auto ultima =
        filas(2, "SELECT CONCAT_WS('|', c.mov_num, ROUND(d.lmov_debito)) FROM movctb_cab_" + y +
                     " c JOIN movctb_det_" + y +
                     " d ON d.mov_id = c.id WHERE c.mov_tipo = 'FV' AND d.lmov_cta LIKE '130505%' "
                     "ORDER BY c.id DESC LIMIT 1");
    ASSERT_EQ(ultima.size(), 1u);
    const std::string numero = ultima[0].substr(0, ultima[0].find('|'));
    const std::string valor = ultima[0].substr(ultima[0].find('|') + 1);
    h.script("FRMRDC", [&](Form& f) {
      elegir(f, "CboCom", "RC ");
      hl::type(f, "TxtRecDe", kClienteDemo);
      hl::type(f, "TxtConcepto", "PAGO FACTURA FV " + numero);
      entrar(f, "TxtCta", "130505");
      hl::focus(f, "TxtTer");  // takes the payer
      hl::type(f, "TxtDocCtr", "FV    " + numero);
      hl::type(f, "TxtValor", valor);
      hl::type(f, "TxtConc", "ABONO FACTURA");
      hl::click(f, "CMDADD");
      elegir(f, "CboCta", "CAJA GENERAL");
      elegir(f, "CboFPago", "Efectivo");
      hl::type(f, "TxtPValor", valor);
      hl::type(f, "TxtPConc", "EFECTIVO");
      hl::click(f, "CmdCajAdd");
      const std::size_t desde = h.messages.size();
      h.answers.push_back(mb::kNo);  // no printout
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes(desde);
    });
    hl::menu(menu, "MNU-MOVTES");
    auto tesoreria = abierto("FRMMOVTES");
    ASSERT_TRUE(tesoreria) << mensajes();
    hl::click(*tesoreria, "AMCBRDC");
    hl::click(*tesoreria, "CMD-NUEVO");
    EXPECT_EQ(h.count("FRMRDC"), 1);
    tesoreria->close();
  }

  // The installing account's rows of `sql` on node n, once the node has
  // applied what the group committed.
  static void conectar(data::Connection& c, int n) {
    c.open(grupo_->textoSocket(n, kBaseDia));
    c.execute("SET SESSION wsrep_sync_wait = 1");
  }
  static std::vector<std::string> filas(int n, const std::string& sql) {
    data::Connection c;
    conectar(c, n);
    std::vector<std::string> r;
    data::Recordset rs(c, sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) fila += (i ? "|" : "") + rs.field(i).str();
      r.push_back(fila);
    }
    return r;
  }

  // The documents of the demo's year, vouchers and stock documents.
  static std::set<std::string> documentos(int n) {
    const std::string y = teskal::testing::demoYear();
    std::set<std::string> r;
    for (const auto& f :
         filas(n, "SELECT CONCAT('ctb ', mov_tipo, ' ', mov_num) FROM movctb_cab_" + y +
                      " UNION ALL SELECT CONCAT('inv ', cab_tip, ' ', "
                      "cab_num) FROM movinv_cab_" +
                      y))
      r.insert(f);
    return r;
  }

  forms::headless::Headless h;
  fs::path perfil_;

  static grupo::Grupo* grupo_;
  static std::string falla_;
  static std::string nodos_;
  static fs::path run_;
};

grupo::Grupo* GrupoDiaTest::grupo_ = nullptr;
std::string GrupoDiaTest::falla_;
std::string GrupoDiaTest::nodos_;
fs::path GrupoDiaTest::run_;

TEST_F(GrupoDiaTest, ADayOnThreeNodesGoesOnThroughStopsAndADeathAndLosesNothing) {
  const auto antes = documentos(1);
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  // The settings name every node; the session goes on under the
  // administrator's own account.
  const auto sesion = data::parseConnectionText(conexionAdo().texto.trimmed());
  EXPECT_EQ(sesion.user, "admin");
  EXPECT_EQ(sesion.server, nodos_);

  // A voucher and an invoice, saved through their forms.
  std::vector<std::string> facturas;
  const auto documentosDelDia = [&] {
    comprobante(*menu);
    facturas.push_back(factura(*menu));
  };
  documentosDelDia();
  // Node 2 taken out of service and stopped while the session is open, and
  // started again: it catches up with what was saved without it. Then node
  // 1, the one the session is on: the program's connections move to node 2.
  const auto segundos = [](std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
  };
  for (const char* nodo : {"2", "1"}) {
    SCOPED_TRACE(std::string("nodo ") + nodo + " detenido");
    // The sales browser, which keeps a connection of its own, left open on
    // the node the session is on while it stops: its next click is served
    // by a live node with nothing told.
    std::shared_ptr<Form> navegador;
    if (std::string(nodo) == "1") {
      hl::menu(*menu, "MNU-MOVFAC");
      navegador = abierto("FRMVEN");
      ASSERT_TRUE(navegador) << mensajes();
      hl::click(*navegador, "AMCBFAC");
    }
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(grupo_->driver(std::string("stop ") + nodo)) << grupo_->bitacora();
    std::printf("nodo %s detenido en %.1f s\n", nodo, segundos(inicio));
    if (navegador) {
      const std::size_t desde = h.messages.size();
      hl::click(*navegador, "AMCBFAC");
      EXPECT_EQ(h.messages.size(), desde) << mensajes(desde);
      EXPECT_GT(navegador->combo("CBO-COMP").listCount(), 0) << "the voucher types listed";
      navegador->close();
    }
    inicio = std::chrono::steady_clock::now();
    documentosDelDia();
    std::printf("un comprobante y una factura sin él en %.1f s\n", segundos(inicio));
    inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(grupo_->driver(std::string("start ") + nodo)) << grupo_->bitacora();
    std::printf("nodo %s arrancado en %.1f s\n", nodo, segundos(inicio));
  }
  // Node 1 killed with the sales browser open on it (a connection opens on
  // the first node of the list that answers): its next click, and the day's
  // next voucher, invoice and the receipt paying it, are served by the live
  // nodes with nothing told; node 1, started again, catches up.
  {
    SCOPED_TRACE("nodo 1 muerto");
    hl::menu(*menu, "MNU-MOVFAC");
    auto navegador = abierto("FRMVEN");
    ASSERT_TRUE(navegador) << mensajes();
    hl::click(*navegador, "AMCBFAC");
    const std::size_t desde = h.messages.size();
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(grupo_->matar(1));
    // The person's next click comes once the node is gone, its sockets
    // closed with its last thread (a statement sent while it dies is lost
    // under it, and told: docs/cluster.md).
    for (int i = 0; i < 100 && escucha(grupo_->puerto(1)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hl::click(*navegador, "AMCBFAC");
    EXPECT_GT(navegador->combo("CBO-COMP").listCount(), 0) << "the voucher types listed";
    navegador->close();
    EXPECT_EQ(h.messages.size(), desde) << mensajes(desde);
    documentosDelDia();
    recibo(*menu);
    std::printf("nodo 1 muerto: un comprobante, una factura y su recibo en %.1f s\n",
                segundos(inicio));
    inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(grupo_->driver("start 1")) << grupo_->bitacora();
    std::printf("nodo 1 arrancado en %.1f s\n", segundos(inicio));
  }
  documentosDelDia();
  menu->close();

  for (const auto& f : facturas) {
    EXPECT_EQ(f.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u) << f;
    EXPECT_EQ(f.find("pendiente"), std::string::npos) << f;
  }
  for (const auto& m : h.messages)
    for (const char* ingles : grupo::kInglesDelServidor)
      EXPECT_EQ(m.text.find(ingles), std::string::npos) << m.text;

  // The vouchers and the invoices (each with its voucher) on every node, and
  // nothing else new; every table the same on the three.
  const auto despues = documentos(1);
  std::vector<std::string> nuevos, esperados;
  for (const auto& d : despues)
    if (!antes.count(d)) nuevos.push_back(d.substr(0, 7));
  for (const char* clase : {"ctb CG ", "ctb FV ", "inv FV "})
    esperados.insert(esperados.end(), facturas.size(), clase);
  esperados.push_back("ctb RC ");  // the receipt
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(nuevos, esperados);
  const std::string y = teskal::testing::demoYear();
  const auto aceptadas = filas(
      1, "SELECT COUNT(*) FROM movinv_cab_fe f JOIN movinv_cab_" + y +
             " c ON c.cab_id = f.cab_id WHERE c.crea_usuario = 'admin' AND "
             "f.fe_firma_ok = 1 AND f.fe_dian_ok = 1 AND f.fe_final = 'true' AND f.fe_pdf_ok = 1 "
             "AND f.fe_mail_ok = 1");
  EXPECT_EQ(aceptadas, std::vector<std::string>{std::to_string(facturas.size())});
  const auto tablas =
      filas(1,
            "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
            "AND table_type = 'BASE TABLE' ORDER BY table_name");
  const auto suma = [&](int n) {
    data::Connection c;
    conectar(c, n);
    std::vector<std::string> r;
    for (const auto& t : tablas) {
      data::Recordset rs(c, "CHECKSUM TABLE `" + t + "`");
      r.push_back(t + " " + rs[1].str());
    }
    return r;
  };
  const auto uno = suma(1);
  for (int n = 2; n <= grupo::kNodos; ++n) {
    SCOPED_TRACE("nodo " + std::to_string(n));
    EXPECT_EQ(documentos(n), despues);
    EXPECT_EQ(suma(n), uno);
  }
}

}  // namespace
