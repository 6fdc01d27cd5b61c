// The day on the demo company as a fixture: the demo database as `./teskal
// run` makes it, the programs as built, and the steps a person takes through
// the menus (login, a customer, a product, a voucher, an invoice, a receipt,
// a deposit, the auxiliary). Each module's day test starts from it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/session/conexion_settings.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/menu/mnuctb.h"
#include "erp/reports/frmreportes.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "tests/day/demo_database.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/demo_day.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

namespace teskal::dia {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

constexpr const char* kClaveInicial = "Inicial.Demo.1";
// What the administrator's first login replaces it with, and what it says.
constexpr const char* kClaveAdmin = "Nueva.Admin.1";
constexpr const char* kMensajesPrimerIngreso =
    "[Se ha creado el usuario Administrador con el Id. admin] [La contraseña es la inicial de "
    "la instalación: debe cambiarla antes de continuar] [La contraseña se ha cambiado con "
    "éxito] ";
constexpr long long kCliente = 900777555;  // check digit 5

class DiaTest : public teskal::testing::SessionTest {
 protected:
  // The case's database dropped. Once in a CI run the server left a trigger
  // file's backup ("*.TRG-") beside a table of the previous case's demo, and
  // the drop refused the folder it could not empty: such a file (the test
  // server's own folder, next to its socket) is removed and the drop tried
  // again.
  void borrarBase() {
    root().execute("DROP DATABASE IF EXISTS `" + db().imageBank() + "`");
    const std::string drop = "DROP DATABASE IF EXISTS `" + db().name() + "`";
    try {
      root().execute(drop);
      return;
    } catch (const data::DbError& e) {
      constexpr unsigned kNoSeBorroCarpeta = 1010;  // ER_DB_DROP_RMDIR
      if (e.isClientKind() || e.number() != kNoSeBorroCarpeta) throw;
    }
    const fs::path carpeta =
        fs::path(testing::TestDatabase::socket()).parent_path() / "data" / db().name();
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(carpeta, ec))
      if (f.path().extension() == ".TRG-") fs::remove(f.path(), ec);
    root().execute(drop);
  }

  void SetUp() override {
    SessionTest::SetUp();
    // Each day on a demo of its own: the demo is written only into a database
    // that holds no documents yet, and the session's set-up empties its
    // companies, so the database is made again for every case of the suite.
    borrarBase();
    ASSERT_NO_FATAL_FAILURE(testing::crearDemo(db().name()));
    root().execute("USE `" + db().name() + "`");
    // The day is the demo's, for the forms and for every session: the
    // program's own (the login's, the lists', the saves') open after this.
    testing::pinDemoDay(&root());
    erp::registerErpForms();
    std::string error;
    ASSERT_TRUE(common::escribirRegistros(
        folder() / "dblink.teskal", {teskal::testing::registroDe(connectionText(), "Demo")}, error))
        << error;
    std::ofstream(folder() / "teskal.conf") << "CLAVE-ADMIN-INICIAL=" << kClaveInicial << "\n";
    // The programs as built: the signer, the authority's stand-in and the PDF
    // maker; the report viewer stays closed.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    ::setenv("TESKAL_PROGRAMA_XSIGNER", (bin / "XSIGNER").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_TAXWIRE", (bin / "TAXWIRE").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_KWX2PDF", (bin.parent_path() / "KWX" / "KWX2PDF").c_str(), 1);
    ::teskal::testing::programaReportes("/bin/true");
    // The temporary files' names are short records: a short folder for them.
    perfil_ = fs::temp_directory_path() / ("dia-" + std::to_string(::getpid()));
    fs::remove_all(perfil_);
    ::setenv("TESKAL_TEMP_ROOT", perfil_.c_str(), 1);
    // The shared account "admin" from here to TearDown, which drops it: the
    // case's login makes it and the program's sessions use it. The demo above
    // grants only the accounts of its own database, so it is built meanwhile
    // beside another case's day.
    lockAdmin();
  }
  void TearDown() override {
    for (const char* v : {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                          "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_PROGRAM_FILES"})
      ::unsetenv(v);
    testing::releaseDemoDay();
    SessionTest::TearDown();
    std::error_code ec;
    fs::remove_all(perfil_, ec);
  }

  static std::string anio() { return testing::demoYear(); }
  std::string valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? "<ninguno>" : rs[0].str();
  }
  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> p = {}) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql, p);
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs[0].str());
    return r;
  }
  // The form of that name the last command opened.
  static std::shared_ptr<Form> abierto(const char* nombre) {
    for (const auto& f : forms::openForms())
      if (forms::sameName(f->name(), nombre)) return f;
    return nullptr;
  }
  // The electronic desk opens with its date boxes empty: the month up to the
  // demo's day typed in them (eight digits, year first), Enter in the last,
  // lists the chosen type's documents.
  static void fechasDelMes(Form& fe) {
    for (const auto& [caja, fecha] :
         {std::pair{"TxtDesde", anio() + "0601"}, {"TxtHasta", anio() + "0617"}}) {
      hl::focus(fe, caja);
      hl::type(fe, caja, fecha);
    }
    hl::press(fe, vk::kReturn);
  }
  // The row of the masters browser's list whose code is `codigo`; -1 when
  // it is not listed.
  static int filaDeMaestro(const Form& f, const std::string& codigo) {
    const auto& g = f.grid("TAB-MAE");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == codigo) return i;
    return -1;
  }
  // Picks the entry of a list whose text at character `desde` starts with `texto`.
  static void elegir(Form& f, const char* combo, const std::string& texto, std::size_t desde = 0) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i) {
      const std::string& item = c.list(i);
      std::size_t byte = 0;
      for (std::size_t n = 0; byte < item.size() && n < desde; ++n) do
          ++byte;
        while (byte < item.size() && (static_cast<unsigned char>(item[byte]) & 0xC0) == 0x80);
      if (item.compare(byte, texto.size(), texto) == 0) return hl::chooseIndex(f, combo, i);
    }
    FAIL() << combo << " sin " << texto << (c.listCount() ? " en [" + c.list(0) + "]" : " (vacía)");
  }
  static void entrar(Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    hl::press(f, vk::kReturn);
  }
  // A stock line typed into warehouse 1, at the unit cost `costo` when one
  // is given; the comment box's Add takes it.
  static void lineaDeInventario(Form& f, const char* codigo, const char* cantidad,
                                const char* costo = nullptr) {
    entrar(f, "TxtCod", codigo);
    entrar(f, "TxtCantidad", cantidad);
    if (costo) entrar(f, "TxtCosUni", costo);
    entrar(f, "TxtBod", "1");
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
  }
  // The first line of a capture's grid loaded for change: the grid moves to
  // it from the second, then the double click.
  static void cargarPrimeraLinea(Form& f) {
    hl::clickCell(f, "TABMOV", 2, 1);
    hl::clickCell(f, "TABMOV", 1, 1);
    hl::dblClickCell(f, "TABMOV", 1, 1);
  }
  // A delivery note's line of two reams from warehouse 1 for the demo
  // customer, on the last "RM" type, numbered `numero` when the type asks.
  static void remisionDeDosResmas(Form& f, const char* numero) {
    const auto& cbo = f.combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind("RM", 0) == 0) hl::chooseIndex(f, "CboCom", i);
    if (f.text("TxtNum").enabled()) entrar(f, "TxtNum", numero);
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    if (f.text("txtSuc").text().empty()) entrar(f, "txtSuc", "NORTE");
    entrar(f, "TxtCod", "PA-001");
    if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
    entrar(f, "TxtCantidad", "2");
    hl::click(f, "CMDADD");
  }
  // The credit note typed on the sales return: one unit of the first line of
  // the demo's invoice 990000000 back from its customer, with its reason and
  // account.
  static void devolucionDeUnaUnidad(Form& f) {
    elegir(f, "CboCom", "NC ");
    entrar(f, "TxtIDCliente", "900321457");
    elegir(f, "CboFac", "990000000");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    elegir(f, "CboMotivo", "1");
    elegir(f, "CboPuc", "NACIONALES");
  }
  // The receipt's `valor` paid in cash into the general till, and the
  // receipt saved without its printout.
  void cobrarEnCajaYGrabar(Form& f, const char* valor) {
    elegir(f, "CboCta", "CAJA GENERAL");
    elegir(f, "CboFPago", "Efectivo");
    hl::type(f, "TxtPValor", valor);
    hl::type(f, "TxtPConc", "EFECTIVO");
    hl::click(f, "CmdCajAdd");
    const std::size_t antes = h.messages.size();
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  }
  std::string mensajes(std::size_t desde = 0) const {
    std::string t;
    for (std::size_t i = desde; i < h.messages.size(); ++i) t += "[" + h.messages[i].text + "] ";
    return t;
  }

  // The desk `escritorio` opened from the menu's item `orden`, its button
  // `boton` clicked; null when it did not open.
  static std::shared_ptr<Form> escritorioEn(MNUCTB& menu, const char* orden, const char* escritorio,
                                            const char* boton) {
    hl::menu(menu, orden);
    auto d = abierto(escritorio);
    if (d) hl::click(*d, boton);
    return d;
  }
  // New on the desk's class `clase` opens the form `forma` once; the desk
  // closed after.
  void nuevoDesde(MNUCTB& menu, const char* orden, const char* escritorio, const char* clase,
                  const char* forma) {
    auto d = escritorioEn(menu, orden, escritorio, clase);
    ASSERT_TRUE(d);
    hl::click(*d, "CMD-NUEVO");
    EXPECT_EQ(h.count(forma), 1);
    d->close();
  }

  // The administrator's login on a login form (the main program's or the
  // register's). The first one replaces the installation's first password.
  void entrarComoAdmin(Form& f) {
    hl::type(f, "TXT-USUARIO", "admin");
    hl::type(f, "TXT-CLAVE", claveAdmin_);
    if (!claveCambiada_ && forms::sameName(f.library(), erp::kLibrary)) {
      claveCambiada_ = true;
      h.script("FRMCAMBIOCLAVE", [this](Form& c) {
        hl::type(c, "TXT-PWD2", kClaveAdmin);
        hl::type(c, "TXT-PWD3", kClaveAdmin);
        hl::click(c, "CMD-ACEPTAR");
        claveAdmin_ = kClaveAdmin;
      });
    }
    hl::click(f, "cmd-Aceptar");
  }

  // The session start: the splash, the first login of the demo's
  // administrator and the company choice, up to the main menu.
  std::shared_ptr<MNUCTB> ingresar() {
    h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
    h.script("FRMLEMP", [](Form& f) {
      if (f.combo("CboSuc").visible()) elegir(f, "CboSuc", "PRINCIPAL");
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    return menu;
  }

  // The session start through the user desk: the administrator's login, the
  // company list's "Usuarios" (the desk run by `escritorio`, which closes it),
  // then the main menu of the company chosen.
  std::shared_ptr<MNUCTB> ingresarPorUsuarios(std::function<void(Form&)> escritorio) {
    h.script("FRMMANUSR", std::move(escritorio));
    h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
    h.script("FRMLEMP", [](Form& f) {
      hl::click(f, "CMD-USUARIOS");
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    return menu;
  }

  // The session start, choosing the company of that code.
  std::shared_ptr<MNUCTB> ingresarEn(const std::string& empresa) {
    h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
    h.script("FRMLEMP", [empresa](Form& f) {
      const auto& g = f.grid("TABMOV");
      int fila = -1;
      for (int i = 1; i < g.rows(); ++i)
        if (g.textMatrix(i, 0) == empresa) fila = i;
      ASSERT_GT(fila, 0) << "la empresa " << empresa << " no está en la lista";
      hl::clickCell(f, "TABMOV", fila, 1);
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    EXPECT_TRUE(menu->isOpen()) << mensajes();
    EXPECT_EQ(std::to_string(linkageEmpresa().codigo.value()), empresa);
    return menu;
  }
  // The login up to the main menu, its messages cleared once it is open;
  // null, the messages kept, when it did not open.
  std::shared_ptr<MNUCTB> ingresarAlMenu() {
    auto menu = ingresar();
    if (!menu->isOpen()) return nullptr;
    h.messages.clear();
    return menu;
  }
  // The inventory desk from the main menu's button, on its class `clase`
  // when one is given; null when it did not open.
  static std::shared_ptr<Form> inventario(MNUCTB& menu, const char* clase = nullptr) {
    hl::click(menu, "CMD-MOVINV");
    auto desk = abierto("FRMINV");
    if (desk && clase) hl::click(*desk, clase);
    return desk;
  }

  // "Maestros", third parties, New: a company that buys on 30 days.
  void crearCliente(MNUCTB& menu) {
    hl::menu(menu, "MNU-MAESTRO");
    auto mae = abierto("FRMMAE");
    ASSERT_TRUE(mae);
    h.script("PARTYFORM", [](Form& f) {
      hl::selectTab(f, "FrmTab", 0);
      EXPECT_EQ(f.combo("CBO-PAIS").listIndex(), -1) << "no country comes chosen";
      elegir(f, "CBO-TIPO", "31");
      hl::type(f, "TXT-NIT", std::to_string(kCliente));
      hl::type(f, "TXT-RAZONS", "FERRETERÍA EL CONSTRUCTOR S.A.S.");
      hl::type(f, "TXT-DIR", "CALLE 13 No. 68-20");
      hl::type(f, "TXT-TEL", "6014445566");
      elegir(f, "CBO-PAIS", "Colombia");
      elegir(f, "CBO-CIU", "BOGOTÁ, D.C.");
      elegir(f, "CBO-MUNI", "BOGOTÁ, D.C.");
      hl::chooseIndex(f, "CBO-ZP", 0);
      hl::type(f, "TXT-EMAIL", "compras@elconstructor.co");
      hl::selectTab(f, "FrmTab", 2);
      hl::click(f, "CHK-IVA");
      hl::selectTab(f, "FrmTab", 3);
      hl::type(f, "TXT-SUC", "BOGOT");
      hl::type(f, "TXT-ZON", "NORTE");
      hl::type(f, "TXT-VENDE", "80234561");
      hl::type(f, "TXT-DIAS", "30");
      hl::type(f, "TXT-CUPL", "10000000");
      hl::type(f, "TXT-LISTAP", "1");
      hl::click(f, "CMD-SALVAR");
    });
    const std::size_t antes = h.messages.size();
    hl::click(*mae, "AMCButton3");
    hl::click(*mae, "AMCButton6");
    EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
    mae->close();
  }

  // "Maestros", products, New: a service sold without stock.
  void crearProducto(MNUCTB& menu) {
    hl::menu(menu, "MNU-MAESTRO");
    auto mae = abierto("FRMMAE");
    ASSERT_TRUE(mae);
    h.script("FRMMAEPRO", [](Form& f) {
      hl::type(f, "TXT-COD", "SV-001");
      hl::focus(f, "TXT-NOM");
      hl::type(f, "TXT-NOM", "INSTALACIÓN DE DISPENSADORES");
      elegir(f, "CboFam", "ASEO Y LIMPIEZA");
      // Sold without stock: its "Inventarios" box is left unticked.
      EXPECT_EQ(f.check("ChkInv").caption(), "Controlar Inventario del Producto");
      EXPECT_EQ(f.check("ChkInv").value(), 0);
      hl::selectTab(f, "TAB-PRO", 2);
      hl::type(f, "TXT-PRECIO1", "50000");
      elegir(f, "CboIva", "IVA GENERAL 19%");
      hl::click(f, "CMD-SALVAR");
    });
    const std::size_t antes = h.messages.size();
    hl::click(*mae, "AMCButton17");
    hl::click(*mae, "AMCButton6");
    EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
    mae->close();
  }

  // "Movimiento Contable", New: the month's cleaning service paid from the cash.
  void comprobante(MNUCTB& menu) {
    h.script("FRMMOVCAP", [this](Form& f) {
      elegir(f, "CboCom", "CG ");
      EXPECT_FALSE(f.text("TxtNum").enabled()) << "the type numbers its vouchers";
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
      const std::size_t antes = h.messages.size();
      h.answers.push_back(mb::kNo);  // no printout
      hl::click(f, "CMD-SALVAR");
      EXPECT_EQ(mensajes(antes), "[Desea Ver/Imprimir el Comprobante ?] ");
      EXPECT_FALSE(f.isOpen());
    });
    auto lista = escritorioEn(menu, "MNU-MOVCTB", "FRMMOVCTB", "CMD-NUEVO");
    ASSERT_TRUE(lista) << mensajes();
    lista->close();
    EXPECT_EQ(h.count("FRMMOVCAP"), 1);
  }

  // "Ventas", invoices, New: three reams and the new service on the
  // customer's 30 days; saved, signed, accepted and printed.
  void factura(MNUCTB& menu) {
    h.script("FRMFACTURA", [this](Form& f) {
      const std::size_t antes = h.messages.size();
      EXPECT_EQ(f.combo("CboCom").text().substr(0, 3), "FV ") << "the branch's type";
      EXPECT_FALSE(f.text("TxtNum").enabled()) << "the type numbers its invoices";
      entrar(f, "TxtIDCliente", std::to_string(kCliente));
      EXPECT_EQ(f.label("LblNomProvee").caption(), "FERRETERÍA EL CONSTRUCTOR S.A.S.");
      for (const auto& [codigo, cantidad] : {std::pair{"PA-001", "3"}, std::pair{"SV-001", "2"}}) {
        entrar(f, "TxtCod", codigo);
        if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
        entrar(f, "TxtCantidad", cantidad);
        hl::click(f, "CMDADD");
      }
      ASSERT_EQ(mensajes(antes), "");
      // 3 x 23,900 + 2 x 50,000 = 171,700 and its VAT at 19 %, 32,623.
      EXPECT_EQ(f.text("TxtTOTAL").value(), Decimal(204323));
      EXPECT_EQ(f.grid("VSFPago").textMatrix(1, 0), "Crédito");
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes(antes);
      factura_ = mensajes(antes);
    });
    nuevoDesde(menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC", "FRMFACTURA");
  }

  // "Tesorería", receipts, New: the customer pays the invoice in cash.
  void recibo(MNUCTB& menu, const std::string& numero) {
    h.script("FRMRDC", [this, numero](Form& f) {
      elegir(f, "CboCom", "RC ");
      EXPECT_FALSE(f.text("TxtNum").enabled()) << "the type numbers its receipts";
      hl::type(f, "TxtRecDe", std::to_string(kCliente));
      hl::type(f, "TxtConcepto", "PAGO FACTURA FV " + numero);
      entrar(f, "TxtCta", "130505");
      hl::focus(f, "TxtTer");  // takes the payer
      hl::type(f, "TxtDocCtr", "FV    " + numero);
      hl::type(f, "TxtValor", "204323");
      hl::type(f, "TxtConc", "ABONO FACTURA");
      hl::click(f, "CMDADD");
      cobrarEnCajaYGrabar(f, "204323");
    });
    nuevoDesde(menu, "MNU-MOVTES", "FRMMOVTES", "AMCBRDC", "FRMRDC");
  }

  // "Tesorería", deposits, New: the day's cash into the bank.
  void consignacion(MNUCTB& menu) {
    h.script("FRMCNG", [this](Form& f) {
      elegir(f, "CboCom", "CN ");
      elegir(f, "CboBanco", "BANCO ANDINO");
      elegir(f, "CboCaja", "CAJA GENERAL");
      // The receipt's cash, among the register's cash sales also pending.
      const auto& pendientes = f.combo("CboDocBco");
      int recibo = -1;
      for (int i = 0; i < pendientes.listCount(); ++i)
        if (pendientes.list(i).find(" 204,323.00-") != std::string::npos) recibo = i;
      ASSERT_GE(recibo, 0) << "the receipt's cash is pending";
      hl::chooseIndex(f, "CboDocBco", recibo);
      hl::type(f, "TxtValor", "204323");
      hl::type(f, "TxtConc", "CONSIGNACIÓN DEL DÍA");
      hl::click(f, "CMDADD");
      const std::size_t antes = h.messages.size();
      h.answers.push_back(mb::kNo);  // no printout
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes(antes);
    });
    nuevoDesde(menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCNG", "FRMCNG");
  }

  // The report data files written so far.
  std::set<fs::path> datosDeInformes() const {
    std::set<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(perfil_, ec))
      if (e.path().extension() == ".KWD") r.insert(e.path());
    return r;
  }

  // "Reportes": the auxiliary by third party for the customer, on the period
  // the report puts in when it is chosen (the first of the month to the
  // working day, as docs/first_day.md says); the text of the data file it
  // writes.
  std::string auxiliar(MNUCTB& menu) {
    hl::menu(menu, "MNU-REPORTES");
    auto rep = abierto("FrmReportes");
    if (!rep) {
      ADD_FAILURE() << "sin FrmReportes";
      return {};
    }
    std::string clave;
    for (const auto& n : rep->tree("TvReportes").nodes())
      if (n.text == "Auxiliar por Tercero" && erp::reports::esClaveDeTitulo(n.key)) clave = n.key;
    for (const char* p : {"DTPicker1", "DTPicker2", "DTPicker3"})
      EXPECT_EQ(rep->datePicker(p).date().text(), "2011/01/04") << p;
    hl::clickNode(*rep, "TvReportes", clave);
    const forms::Date hoy = teskal::testing::kDemoDate;
    EXPECT_EQ(rep->datePicker("DTPicker1").date().text(),
              (forms::Date{hoy.year, hoy.month, 1}).text());
    EXPECT_EQ(rep->datePicker("DTPicker2").date().text(), hoy.text());
    hl::type(*rep, "TxtCtaIni", "1");
    hl::type(*rep, "TxtCtaFin", "99999999999999999999");
    hl::type(*rep, "TxtTer", std::to_string(kCliente));
    const std::size_t antes = h.messages.size();
    const auto antesKwd = datosDeInformes();
    hl::click(*rep, "AMCButton1");
    EXPECT_EQ(mensajes(antes), "");
    rep->close();
    std::string texto;
    for (const auto& archivo : datosDeInformes())
      if (!antesKwd.count(archivo)) {
        std::ifstream in(archivo);
        texto.append(std::istreambuf_iterator<char>(in), {});
      }
    return texto;
  }

  std::string factura_;                     // the messages of the invoice's save
  fs::path perfil_;                         // the user's temporary files
  std::string claveAdmin_ = kClaveInicial;  // the administrator's password now
  bool claveCambiada_ = false;              // its first login has been scripted

  // The text of the invoice's PDF.
  std::string textoPdf(const fs::path& pdf) {
    os::ProcessOptions o;
    o.searchPath = true;
    const auto r =
        os::runProcess("pdftotext", {pdf.string(), "-"}, std::chrono::seconds(60), o, true);
    EXPECT_EQ(r.exitCode, 0);
    std::string texto;
    for (const std::string& l : r.outputLines) texto += l + "\n";
    return texto;
  }
};

}  // namespace teskal::dia
