// The main menu's event map, commands, window dressing and layout, driven
// headless; the alerts panel and the keep-alive against the real database.
#include "erp/menu/mnuctb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "platform/objects/library_name.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::Event;
using forms::headless::click;
using forms::headless::dblClick;
using forms::headless::Headless;
using forms::headless::menu;
using forms::headless::resize;

namespace {

// The main menu without its session start, as it stands once the start has
// run: records set by the test, steps run by the test.
std::shared_ptr<MNUCTB> menuSinInicio(Headless& h) {
  auto f = std::make_shared<MNUCTB>();
  f->on(Event::Opened, [] {});
  h.show(f);
  return f;
}

void usuario(const char* tipo) {
  linkageUsuario().clear();
  teskal::testing::usuarioAceptado("ana", "ANA", tipo);
}

// An administrator's menu, laid out: every option allowed.
std::shared_ptr<MNUCTB> menuAdministrador(Headless& h) {
  erp::registerErpForms();
  usuario("A");
  auto f = menuSinInicio(h);
  f->APLICAR_PERMISOS();
  f->ORGANIZAR_BARRA();
  return f;
}

std::string biblioteca(const char* library) {
  return *library ? objects::normaliseLibraryName(library) : erp::kLibrary;
}

TEST(MainMenuToolbar, APlayEndBeforeTheFirstClickOpensNothingAndAClickPlaysThenOpens) {
  Headless h;
  h.standIn("MASTERDESK", "FRMMAE");
  auto f = menuAdministrador(h);
  ASSERT_EQ(f->menuEnInicio(), 'S');
  f->raise(&f->control("CMD-MAESTROS"), Event::PlayEnd);
  EXPECT_EQ(h.count("FRMMAE"), 0) << "the buttons being set up open nothing";

  click(*f, "CMD-MAESTROS");
  EXPECT_EQ(f->menuEnInicio(), 'N');
  ASSERT_EQ(h.count("FRMMAE"), 1) << "the play's end opened the module";
  EXPECT_EQ(h.shown.back().library, "MASTERDESK");
  EXPECT_FALSE(h.shown.back().modal) << "opened, so the main menu stays usable";
  EXPECT_TRUE(f->isOpen());

  f->raise(&f->control("CMD-MAESTROS"), Event::PlayEnd);
  EXPECT_EQ(h.count("FRMMAE"), 2) << "after the first click every PlayEnd opens";
}

TEST(MainMenuToolbar, EveryButtonOpensItsModulesEntryFormOfItsLibrary) {
  Headless h;
  erp::registerErpForms();  // first, so the stand-ins replace the real forms
  for (const auto& m : MNUCTB::modulos()) h.standIn(biblioteca(m.library), m.form);
  auto f = menuAdministrador(h);
  for (const auto& m : MNUCTB::modulos()) {
    SCOPED_TRACE(m.boton);
    EXPECT_EQ(f->opcion(m.boton), 'S');
    EXPECT_TRUE(f->control(m.boton).visible());
    click(*f, m.boton);
    ASSERT_FALSE(h.shown.empty());
    EXPECT_TRUE(forms::sameName(h.shown.back().name, m.form));
    EXPECT_EQ(h.shown.back().library, biblioteca(m.library));
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST(MainMenuToolbar, BeforeTheRightsStepNoButtonOpensAnything) {
  Headless h;
  h.standIn("MASTERDESK", "FRMMAE");
  auto f = menuSinInicio(h);
  click(*f, "CMD-MAESTROS");
  EXPECT_EQ(f->menuEnInicio(), 'N');
  EXPECT_EQ(h.count("FRMMAE"), 0);
  menu(*f, "MNU-MAESTRO");
  EXPECT_EQ(h.count("FRMMAE"), 0) << "the command asks for the option too";
  EXPECT_TRUE(h.messages.empty()) << "a refused option is silent";
}

TEST(MainMenuCommands, MenuItemsOpenOrCallTheirForms) {
  struct Caso {
    const char* item;
    const char* form;
    const char* library;
    bool llamado;
  };
  const Caso casos[] = {
      {"MNU-MAESTRO", "FRMMAE", "MASTERDESK.DLL", false},
      {"MNU-MOVCTB", "FRMMOVCTB", "LEDGERDESK.DLL", false},
      {"MNU-MOVTES", "FRMMOVTES", "TREASDESK.DLL", false},
      {"MNU-MOVINV", "FRMINV", "STOCKDESK.DLL", false},
      {"MNU-MOVFAC", "FRMVEN", "SALESDESK.DLL", false},
      {"MNU-REPORTES", "FRMREPORTES", "", false},
      {"MnuConsCtb", "FRMLEDGERVIEW", "LEDGERVIEW.DLL", false},
      {"MnuConsInv", "FRMSTOCKVIEW", "STOCKVIEW.DLL", false},
      {"MnuVerLog", "FRMAUDITVIEW", "AUDITVIEW.DLL", false},
      {"MnuCamTer", "FRMCAMTER", "", false},
      {"mnusuc", "FRMCAMSUC", "", false},
      {"MnuCopMae", "FRMCOPMAE", "", false},
      {"MnuBorraTmp", "FRMBORTMP", "", false},
      {"MnuBloq", "FRMBLOQUEAPER", "", true},
      {"MnuCieCtb", "FRMCIERRECTB", "", true},
      {"MnuCieInv", "FRMCIERREINV", "", true},
      {"MnuSql", "FRMSQL", "", true},
      {"MnuInfo", "FRMACERCADE", "", true},
  };
  Headless h;
  erp::registerErpForms();  // first, so the stand-ins replace the real forms
  for (const Caso& c : casos) h.standIn(biblioteca(c.library), c.form);
  auto f = menuAdministrador(h);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    menu(*f, c.item);
    ASSERT_FALSE(h.shown.empty());
    EXPECT_TRUE(forms::sameName(h.shown.back().name, c.form));
    EXPECT_EQ(h.shown.back().library, biblioteca(c.library));
    EXPECT_EQ(h.shown.back().modal, c.llamado);
  }
  EXPECT_TRUE(h.messages.empty());
  menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen()) << "no question asked";
}

TEST(MainMenuCommands, ALibraryFoundOnDiskIsLoadedByName) {
  Headless h;
  setenv("TESKAL_LIBRARY_PATH", ERP_TEST_LIBRARIES, 1);
  auto f = menuAdministrador(h);
  click(*f, "CMD-PROPHOR");
  unsetenv("TESKAL_LIBRARY_PATH");
  ASSERT_EQ(h.count("FRMMOVPH"), 1);
  EXPECT_EQ(h.shown.back().library, "CONDODESK");
  EXPECT_EQ(h.shown.back().form->caption(), "Propiedad Horizontal");
}

TEST(MainMenuCommands, AMissingLibraryOrFormIsToldAndTheMenuStaysUsable) {
  Headless h;
  h.standIn("MASTERDESK", "FRMMAE");
  auto f = menuAdministrador(h);
  menu(*f, "MnuImagen");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Este módulo no está instalado en este equipo.\n"
            "No se encontró la librería IMAGEBANK para abrir el formulario FRMIMAGEBANK");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Abrir Módulo");
  EXPECT_EQ(h.messages[0].style, forms::mb::kExclamation);

  EXPECT_TRUE(f->isOpen());
  menu(*f, "MNU-MAESTRO");
  EXPECT_EQ(h.count("FRMMAE"), 1) << "the menu goes on working";
}

TEST(MainMenuEvents, OnlyTheFormTheCentrePictureAndTheArchivoConsultasReportesMenusClearTheStart) {
  Headless h;
  h.standIn(erp::kLibrary, "FrmReportes");
  auto f = menuAdministrador(h);
  for (const char* m : {"MNU-HERRA", "MNUAYUDA", "MnuCierre", "MnuCorrige", "Menu2"}) {
    menu(*f, m);
    EXPECT_EQ(f->menuEnInicio(), 'S') << m;
  }
  dblClick(*f, "AniGIF1");
  EXPECT_EQ(f->menuEnInicio(), 'S');
  EXPECT_TRUE(h.messages.empty());

  for (const char* c : {"", "AniGIF1", "MNU-ARCHIVO", "MnuConsulta", "MNU-REPORTES"}) {
    auto g = menuAdministrador(h);
    if (f->has(c) && f->control(c).kind() == forms::Kind::MenuItem)
      menu(*g, c);
    else
      click(*g, c);
    EXPECT_EQ(g->menuEnInicio(), 'N') << c;
  }
  EXPECT_EQ(h.count("FrmReportes"), 1);
}

// The items keep the names the menu bar gives them: four items "Menu1", and
// names that differ only in case naming different items.
TEST(MainMenuEvents, ItemsKeepTheirNamesEvenWhereTheyRepeatOrDifferOnlyInCase) {
  Headless h;
  auto f = menuAdministrador(h);
  std::vector<std::string> menu1;
  for (const auto& c : f->controls())
    if (c->name() == "Menu1") menu1.push_back(static_cast<forms::MenuItem&>(*c).caption());
  EXPECT_EQ(menu1, (std::vector<std::string>{"-", "-", "-", "Facturas de Venta"}));
  const struct {
    const char* nombre;
    const char* titulo;
    bool visible;
  } casos[] = {{"Mnuinv", "Saldo Inicial Inventarios", true},
               {"MnuInv", "Movimiento Inventarios", true},
               {"Mnuprod", "Productos", true},
               {"MnuProd", "Productos", false}};
  for (const auto& c : casos) {
    EXPECT_EQ(f->menu(c.nombre).name(), c.nombre);
    EXPECT_EQ(f->menu(c.nombre).caption(), c.titulo) << c.nombre;
    EXPECT_EQ(f->menu(c.nombre).visible(), c.visible) << c.nombre;
  }
}

TEST(MainMenuEvents, ItemsWithoutAProcedureAndHiddenCustomerImportsDoNothing) {
  Headless h;
  auto f = menuAdministrador(h);
  const std::size_t shown = h.shown.size();
  for (const char* m : {"Mnu-Produccion", "mnuEventos", "mnurepven", "MnuCvContab"}) menu(*f, m);
  EXPECT_EQ(h.shown.size(), shown);
  EXPECT_TRUE(h.messages.empty());
  for (const char* m :
       {"MnuVetTavrelline", "MnuQuov", "MnuLumbrasca", "MnuOmbrevia", "MnuPL", "MnuImpPuc",
        "MnuImpTer", "MnuProd", "MnuFam", "MnuGru", "MnuSub", "mnuKwx"})
    EXPECT_FALSE(f->menu(m).visible()) << m;
}

// "Importar Datos": the older system's files, a separator, the customers'
// submenus, then the two workbook imports, inventory before accounting.
TEST(MainMenuEvents, TheImportMenuKeepsItsOrder) {
  Headless h;
  auto f = menuAdministrador(h);
  std::string orden;
  for (const forms::Control* c : f->childrenOf(&f->menu("MnuImporta")))
    orden += f->menu(c->name()).caption() + "|";
  EXPECT_EQ(orden,
            "Cuentas Contables|Terceros|Productos|Familiias|Grupos|SubGrupos|-|Veterinaria "
            "Tavrelline|Quorvantis|Lumbrasca|Ombrevia|Pentaloria|Movimientos Inventario|"
            "Movimiento Contable|");
}

// Controls are drawn in declaration order, the later over the earlier: the
// version notes, once shown, must not lie under the panel, the logo or the
// centre picture they cover.
TEST(MainMenuEvents, TheVersionNotesShowAboveTheControlsTheyCover) {
  Headless h;
  auto f = menuAdministrador(h);
  const forms::Control& notas = f->text("txtInfoVer");
  auto cubre = [&notas](const forms::Control& c) {
    return c.width() > 0 && c.height() > 0 && c.left() < notas.left() + notas.width() &&
           notas.left() < c.left() + c.width() && c.top() < notas.top() + notas.height() &&
           notas.top() < c.top() + c.height();
  };
  bool despues = false;
  for (const auto& c : f->controls()) {
    if (despues) {
      EXPECT_FALSE(cubre(*c)) << c->name() << " would be drawn over the version notes";
    }
    despues = despues || c.get() == &notas;
  }
}

// The window dressed for ANA (U01) in a company without kind word or logo.
class MainMenuDressing : public ::testing::Test {
 protected:
  void SetUp() override {
    linkageUsuario().clear();
    linkageUsuario().nombre = "ANA";
    linkageUsuario().usuario = "U01";
    linkageEmpresa().clear();
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo_ctb = "00001";
    linkageFormatoFec().orden = "DMA";
    linkageLogoEmpresa().clear();
    linkageLogoEmpresa().color = 15787740;  // 0xF0E6DC, stored blue-green-red
    linkageVer().clear();
  }
  Headless h;
};

TEST_F(MainMenuDressing, StatusLineUserLabelAndTitle) {
  auto f = menuSinInicio(h);
  f->VESTIR_VENTANA();
  const std::string estado = "  Usuario : ANA - (U01)" + std::string(9, ' ') +
                             "  Modelo :   Formato Fecha : DMA  Tipo de Empresa : 00001" +
                             "  Logotipo : " + std::string(300, ' ');
  EXPECT_EQ(f->statusBar("BarraEstado").simpleText(), estado);
  EXPECT_EQ(f->label("escUser").caption(), "Usuario: ANA");
  EXPECT_EQ(f->caption(), "TeskalERP - Sistema Administrativo y Contable " + std::string(40, ' ') +
                              " - Empresa : COMERCIALIZADORA ANDINA (000000001 )");
  EXPECT_EQ(f->backColor(), 0xDCE6F0) << "the company's colour";
}

TEST_F(MainMenuDressing, LongNamesAndLogoPaths) {
  const std::string nombre(50, 'N');
  std::string ruta(341, 'r');
  ruta[0] = '/';
  ruta += ".png";
  linkageUsuario().nombre = nombre;
  linkageLogoEmpresa().ruta = ruta;
  auto f = menuSinInicio(h);
  f->VESTIR_VENTANA();
  EXPECT_EQ(f->label("escUser").caption(), "Usuario: " + nombre);
  const std::string& estado = f->statusBar("BarraEstado").simpleText();
  EXPECT_EQ(estado.substr(12, 50), nombre);
  EXPECT_EQ(estado.substr(estado.size() - 300), ruta.substr(0, 300));
  EXPECT_EQ(f->pictureBox("ImgLogo").picture(), ruta) << "the picture gets the whole path";
}

TEST_F(MainMenuDressing, PlacesFollowTheFormsSize) {
  auto f = menuSinInicio(h);
  // The panel's heading: white text on a transparent background.
  EXPECT_EQ(f->label("LblNotas").foreColor(), 0xFFFFFF);
  EXPECT_TRUE(f->label("LblNotas").transparent());
  f->setSize(1001, 700);
  f->VESTIR_VENTANA();
  EXPECT_EQ(f->control("AniGIF1").left(), 375);
  EXPECT_EQ(f->control("AniGIF1").top(), 225);
  EXPECT_EQ(f->control("ImgLogo").left(), 641);
  EXPECT_EQ(f->control("ImgLogo").top(), 560);
  EXPECT_EQ(f->control("TABNOTAS").left(), 641);
  EXPECT_EQ(f->control("TABNOTAS").height(), 560);
  EXPECT_EQ(f->control("escUser").top(), 650);

  resize(*f, 1000, 700);
  EXPECT_EQ(f->control("AniGIF1").left(), 375);
  for (const char* c : {"ImgLogo", "TABNOTAS", "LblNotas"})
    EXPECT_EQ(f->control(c).left(), 640) << c;
  EXPECT_EQ(f->control("ImgLogo").top(), 490);
  EXPECT_EQ(f->control("TABNOTAS").height(), 450);
  EXPECT_EQ(f->control("escUser").top(), 650);

  forms::input::resize(*f, 300, 200, /*minimized=*/1);
  EXPECT_EQ(f->control("ImgLogo").left(), 640) << "nothing moves while minimized";
  EXPECT_EQ(f->control("TABNOTAS").height(), 450);
}

TEST_F(MainMenuDressing, TheToolbarInFourRowsOfFour) {
  auto f = menuSinInicio(h);
  f->ORGANIZAR_BARRA();
  const char* filas[4][4] = {
      {"CMD-MAESTROS", "CMD-MOVCTB", "CMD-CONSCTB", "CMD-MOVTES"},
      {"CMD-MOVINV", "CMD-CONSINV", "CMD-MOVFAC", "CMD-FACELEC"},
      {"CMD-NOMINA", "CMD-PRODUCCION", "CMD-PRESUP", "CMD-PROPHOR"},
      {"CMD-TALLER", "CMD-CREDITO", "CMD-EDS", "CMD-REPORTES"},
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const auto& b = f->control(filas[r][c]);
      EXPECT_EQ(b.top(), 20 + 145 * r) << b.name();
      EXPECT_EQ(b.left(), 10 + 105 * c) << b.name();
      EXPECT_TRUE(b.visible()) << b.name();
    }
  for (const char* m : {"MNU-MAESTRO", "MNU-MOVINV", "MnuConsCtb", "MnuConsInv", "MNU-REPORTES"})
    EXPECT_TRUE(f->menu(m).visible()) << m;
}

// The alerts panel and the keep-alive on a real database.
class MainMenuDatabase : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    root().execute("DELETE FROM mae_alertas");
    linkageEmpresa().codigo = 25;
    linkageUsuario().usuario = "o'neil";
  }
  void alerta(const std::string& tipo, const std::string& origen, const std::string& mensaje,
              const std::string& usuario = "o'neil", int empresa = 25) {
    root().execute(
        "INSERT INTO mae_alertas (empresa, usu_id, tipo, origen, mensaje) VALUES (?, ?, ?, ?, ?)",
        {empresa, usuario, tipo, origen, mensaje});
  }
};

TEST_F(MainMenuDatabase, AlertsComeInOrderColouredByTheirKind) {
  alerta("alerta", "Cartera", "Facturas vencidas");
  alerta("informa", "Teskal", "Copia de seguridad lista", "");
  alerta("notifica", "Inventarios", "Existencias bajo el mínimo");
  alerta("Alerta", "Otro", "Sin colores propios");
  alerta("alerta", "Ajena", "De otra empresa", "o'neil", 26);
  alerta("alerta", "Ajena", "De otro usuario", "pedro");
  auto f = menuSinInicio(h);
  f->CARGAR_ALERTAS();
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& g = f->grid("TABNOTAS");
  ASSERT_EQ(g.rows(), 4) << "a row per message, from row 0";
  EXPECT_EQ(g.textMatrix(0, 0), "Cartera");
  EXPECT_EQ(g.textMatrix(0, 1), "Facturas vencidas");
  EXPECT_EQ(g.textMatrix(2, 1), "Existencias bajo el mínimo") << "it fits its column";
  struct Colores {
    int back, fore;
  };
  const Colores esperados[] = {{0xFF0000, 0xF5F5F5},
                               {0x008000, 0xF5F5F5},
                               {0xFFFF00, 0x004080},
                               {forms::kDefaultColor, forms::kDefaultColor}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(g.cellBackColor(r, c), esperados[r].back) << r << "," << c;
      EXPECT_EQ(g.cellForeColor(r, c), esperados[r].fore) << r << "," << c;
    }
  EXPECT_EQ(g.rowHeight(0), 1000);
}

TEST_F(MainMenuDatabase, LongOriginsAndMessagesAreCutToTheirFields) {
  alerta("informa", std::string(50, 'o'), std::string(255, 'm'));
  auto f = menuSinInicio(h);
  f->CARGAR_ALERTAS();
  const auto& g = f->grid("TABNOTAS");
  ASSERT_EQ(g.rows(), 1);
  EXPECT_EQ(g.textMatrix(0, 0), std::string(50, 'o'));
  EXPECT_EQ(g.textMatrix(0, 1), std::string(255, 'm'));
}

TEST_F(MainMenuDatabase, ALongMessageTakesAsManyLinesAsItNeeds) {
  const std::string mensaje =
      "Hay tres facturas de compra sin contabilizar en el periodo de diciembre de 2026";
  alerta("alerta", "Contabilidad", mensaje);
  auto f = menuSinInicio(h);
  f->CARGAR_ALERTAS();
  const auto& g = f->grid("TABNOTAS");
  ASSERT_EQ(g.rows(), 1);
  std::string texto = g.textMatrix(0, 1);
  int lineas = 1;
  for (char& c : texto)
    if (c == '\n') {
      c = ' ';
      ++lineas;
    }
  EXPECT_EQ(texto, mensaje) << "only blanks became line breaks";
  EXPECT_EQ(lineas, 3);
  EXPECT_EQ(g.rowHeight(0), 1000) << "every row as high as the others";
}

TEST_F(MainMenuDatabase, NoAlertsLeaveThePanelEmptyWithoutAMessage) {
  auto f = menuSinInicio(h);
  forms::headless::setup::rows(f->grid("TABNOTAS"), 3);  // alerts an earlier listing left
  f->CARGAR_ALERTAS();
  EXPECT_EQ(f->grid("TABNOTAS").rows(), 0) << "no rows under the heading";
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
}

TEST_F(MainMenuDatabase, ALostKeepAliveConnectionIsToldAndClosesTheMenu) {
  // Which of the server's connections is the keep-alive's: the alerts close
  // the menu's own.
  const auto delMenu = [&] {
    std::vector<long long> ids;
    // A connection closed a moment ago may still be on the list: asked again.
    for (int i = 0; i < 50 && ids.size() != 1; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ids.clear();
      for (data::Recordset rs(root(),
                              "SELECT id FROM information_schema.processlist "
                              "WHERE db = ? AND id <> CONNECTION_ID()",
                              {db().name()});
           !rs.eof(); rs.moveNext())
        ids.push_back(rs["id"].int64());
    }
    return ids;
  };
  auto f = menuSinInicio(h);
  f->CARGAR_ALERTAS();
  f->MANTENER_CONEXION();
  f->MANTENER_CONEXION();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());

  const std::vector<long long> ids = delMenu();
  ASSERT_EQ(ids.size(), 1u) << "one connection: the keep-alive's";
  root().execute("KILL ?", {ids[0]});
  f->MANTENER_CONEXION();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método KeepAlive", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("-  Error Id. "), std::string::npos) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen()) << "the menu closed, which ends the program";
}

}  // namespace
