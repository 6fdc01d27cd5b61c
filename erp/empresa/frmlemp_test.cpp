#include "erp/empresa/frmlemp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "erp/erp_forms.h"
#include "platform/data/connection_text.h"
#include "platform/os/paths.h"
#include "platform/os/secret_box.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::chooseIndex;
using forms::headless::click;
using forms::headless::clickCell;
using forms::headless::closeBox;
using forms::headless::dblClickCell;

namespace {

// A row of empresas with defaults for an ordinary local company, so a test names just the values
// it is about. The default colour, 16777215, is 0xFFFFFF, white.
struct Empresa {
  int cod = 0;
  std::string nombre{};
  long long nit = 0;
  int dv = 0;
  std::string tipo = "General";
  std::string tipoCtb = "PCGA";
  int color = 16777215;
  std::string logotipo{};
  long long logoId = 0;
  std::string tipoConex = "Local";
  std::string servidor{}, puerto{}, basedatos{}, usuario{}, clave{};
  long long codRemota = 0;
};

class CompanyChoiceTest : public teskal::testing::SessionTest {
 protected:
  // The base class goes first, as it prepares the session. Registering the forms lets the choice
  // call real ones such as FRMCAMBIOCLAVE. Tests start as an administrator without a branch unless
  // they call usuario again.
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    usuario("admin", "Administrador", "A", "");
  }

  // Writes the name to rsocial; the form reads it back as nombre through vempresas. The password
  // is stored as given, so a test that wants it sealed must seal it first.
  void add(const Empresa& e) {
    root().execute(
        "INSERT INTO empresas (cod, rsocial, nit, dv, tipo, tipo_ctb, emp_color, logotipo, "
        "emp_logoid, tipoconex, servidor, puerto, basedatos, usuario, clave, codremota) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {e.cod, e.nombre, e.nit, e.dv, e.tipo, e.tipoCtb, e.color, e.logotipo, e.logoId,
         e.tipoConex, e.servidor, e.puerto, e.basedatos, e.usuario, e.clave, e.codRemota});
  }
  void sucursal(int empresa, const std::string& cod, const std::string& nombre) {
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, ?, ?)",
                   {empresa, cod, nombre});
  }
  // The default type, "emp", is the one the list query asks for. Another type gives a right that
  // must not list the company.
  void permiso(const std::string& id, int empresa, const std::string& tipo = "emp",
               const std::string& com = "") {
    root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (?, ?, ?, ?)",
                   {empresa, id, tipo, com});
  }
  // Stores a picture in the image bank and returns its new id, to be used as a company's logoId.
  long long imagen(const std::string& nombre, const std::string& datos) {
    bank().execute("INSERT INTO bco_img (img_nom, img_datos) VALUES (?, ?)", {nombre, datos});
    return static_cast<long long>(bank().lastIdentity());
  }
  // LINKAGE-USUARIO and LINKAGE-DEFAULT-INV as the login leaves them.
  void usuario(const std::string& id, const std::string& nombre, const std::string& tipo,
               const std::string& suc) {
    teskal::testing::usuarioAceptado(id, nombre, tipo);
    linkageDefaultInv().sucursal = suc;
  }
  // The codes have gaps, 1, 3 and 7, so a row number cannot pass for a code: row 2 is company 3.
  // Company 1 has two branches, company 3 has one and company 7 none.
  void companies() {
    add({.cod = 1, .nombre = "Alfa S.A.S.", .nit = 1234567, .dv = 8});
    add({.cod = 3,
         .nombre = "Gamma Ltda.",
         .nit = 5,
         .dv = 1,
         .tipo = "zaraveva",
         .tipoCtb = "NIIF"});
    add({.cod = 7, .nombre = "Omega", .nit = 0});
    sucursal(1, "00001", "Principal");
    sucursal(1, "00002", "Norte");
    sucursal(3, "00003", "Centro");
  }
  // Joins the codes of the listed rows, leaving out the header: "1,3,7," for the three sample
  // companies.
  std::string shownCodes(const forms::Grid& g) {
    std::string s;
    for (int r = 1; r < g.rows(); ++r) s += g.textMatrix(r, 0) + ",";
    return s;
  }
};

TEST_F(CompanyChoiceTest, AnAdministratorSeesEveryCompany) {
  companies();
  // The branch is given on purpose: an administrator gets no branch combo even with one, since
  // conSucursal also asks for type "U".
  usuario("admin", "Administrador", "A", "00002");

  auto f = h.open<FRMLEMP>();

  // The id is cut at its first blank, but the name keeps its padding to 50 characters.
  EXPECT_EQ(f->caption(), "Usuario : admin - " + records::Text<50>("Administrador").str());
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(shownCodes(g), "1,3,7,");
  EXPECT_EQ(g.row(), 1);
  // The code fills positions 152 to 160 of the record, nine digits with leading zeros. Opening the
  // form already puts the first company's code there, before anything is accepted.
  EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000001");
  EXPECT_EQ(linkageEmpresa().elegida, "N");
  EXPECT_EQ(g.textMatrix(1, 1), "Alfa S.A.S.");
  EXPECT_EQ(g.textMatrix(1, 2), "1234567");
  EXPECT_EQ(g.textMatrix(0, 15), "Imagen");
  // Connection data and the logo id travel in hidden columns. The colour and the logo path stay in
  // view.
  for (int c : {6, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(g.colHidden(c)) << c;
  for (int c : {0, 1, 2, 3, 4, 5, 7, 14, 15}) EXPECT_FALSE(g.colHidden(c)) << c;
  for (const char* b :
       {"CMD-MANTENER", "CMD-NUEVO", "CMD-EDITAR", "CMD-BORRAR", "CMD-USUARIOS", "CMD-CLAVE"})
    EXPECT_TRUE(f->button(b).visible()) << b;
  EXPECT_FALSE(f->combo("CboSuc").visible());
  EXPECT_FALSE(f->label("LblSuc").visible());
  EXPECT_EQ(g.height(), 6600 / forms::kTwipsPerPixel);
}

// Picture buttons with their tips only, and the decoration of the form.
TEST_F(CompanyChoiceTest, TheButtonsArePicturesWithTheirTips) {
  companies();
  usuario("admin", "Administrador", "A", "00002");
  auto f = h.open<FRMLEMP>();
  const std::pair<const char*, const char*> botones[] = {
      {"CMD-MANTENER", "Ingresa al sistema con la compañía seleccionada"},
      {"CMD-NUEVO", "Crear nueva compañía"},
      {"CMD-EDITAR", "Modificar información de la compañía seleccionada"},
      {"CMD-BORRAR", "Eliminar la compañía seleccionada"},
      {"CMD-USUARIOS", "Mantenimiento de Usuarios y permisos"},
      {"CMD-CLAVE", "Cambiar su contraseña"},
  };
  for (const auto& [nombre, ayuda] : botones) {
    SCOPED_TRACE(nombre);
    const auto& b = f->pictureButton(nombre);
    // The buttons carry no text, so the tip is their only wording.
    EXPECT_EQ(b.caption(), "");
    EXPECT_FALSE(b.normalPicture().empty());
    EXPECT_EQ(b.toolTip(), ayuda);
  }
  for (const char* adorno : {"LBL-ESTADO", "CmShape1", "CmShape2"}) EXPECT_TRUE(f->has(adorno));
  f->close();
}

TEST_F(CompanyChoiceTest, ARestrictedUserSeesOnlyItsCompanies) {
  companies();
  const std::string id = uniqueId("ana");
  permiso(id, 1);
  permiso(id, 3);
  // Neither this right, of another type, nor the next, of another user, may bring company 7 into
  // the list.
  permiso(id, 7, "op");
  permiso("otro", 7);
  // Two rights rows for one company list it twice.
  permiso(id, 3, "emp", "x");
  std::string typed = id;
  typed[0] = 'A';  // the id as typed at login is looked up in lower case
  usuario(typed, "Ana", "U", "");

  auto f = h.open<FRMLEMP>();

  // Company 3 appears twice, once for each of its "emp" rights.
  EXPECT_EQ(shownCodes(f->grid("TABMOV")), "1,3,3,");
  for (const char* b : {"CMD-NUEVO", "CMD-EDITAR", "CMD-BORRAR", "CMD-USUARIOS"})
    EXPECT_FALSE(f->button(b).visible()) << b;
  EXPECT_TRUE(f->button("CMD-MANTENER").visible());
  EXPECT_TRUE(f->button("CMD-CLAVE").visible());
  EXPECT_FALSE(f->combo("CboSuc").visible());
  // Type "U" with a blank branch gets the tall grid, because the combo is not shown.
  EXPECT_EQ(f->grid("TABMOV").height(), 6600 / forms::kTwipsPerPixel);
}

TEST_F(CompanyChoiceTest, ARestrictedUserChoosesABranchOfTheFirstCompanyListed) {
  companies();
  const std::string id = uniqueId("ana");
  permiso(id, 1);
  permiso(id, 3);
  usuario(id, "Ana", "U", "00002");
  // The warehouse fills positions 1 to 4 of the same record, just before the branch. It is set
  // here to show that choosing a branch leaves its neighbour alone.
  linkageDefaultInv().bodega = "0004";

  auto f = h.open<FRMLEMP>();
  auto& suc = f->combo("CboSuc");
  EXPECT_TRUE(suc.visible());
  EXPECT_TRUE(f->label("LblSuc").visible());
  EXPECT_EQ(f->grid("TABMOV").height(), 5300 / forms::kTwipsPerPixel);
  // Two branches, those of company 1. Company 3 is also permitted, but its branch "00003" is not
  // offered.
  ASSERT_EQ(suc.listCount(), 2);
  // The name in 1-100, the code in 101-105.
  EXPECT_EQ(suc.list(0), "Principal" + std::string(91, ' ') + "00001");
  EXPECT_EQ(suc.code(0), "00001");
  // position() counts from 1, while list() and code() count from 0: branch "00002" is item 1 at
  // position 2.
  EXPECT_EQ(suc.position(), 2);

  chooseIndex(*f, "CboSuc", 0);
  EXPECT_EQ(linkageDefaultInv().sub(5, 5), "00001");
  EXPECT_EQ(linkageDefaultInv().sub(1, 4), "0004");

  // Another company: the list stays the first company's, and the branch
  // chosen stays chosen.
  clickCell(*f, "TABMOV", 2, 1);
  ASSERT_EQ(suc.listCount(), 2);
  EXPECT_EQ(suc.code(0), "00001");
  EXPECT_EQ(linkageDefaultInv().sub(5, 5), "00001");

  // The branch is now one of company 1 and the selected row is company 3. Accepting keeps both as
  // they are; the form does not match one against the other.
  chooseIndex(*f, "CboSuc", 1);
  click(*f, "CMD-MANTENER");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000003");
  EXPECT_EQ(linkageDefaultInv().sub(5, 5), "00002");
}

TEST_F(CompanyChoiceTest, AcceptingFillsTheCompanyRecords) {
  // Eight signature bytes, a zero byte and "logo", 13 bytes in all. The length is given
  // explicitly, and the zero byte shows up any step that treats the picture as text ending at a
  // zero.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(1, '\0') + "logo";
  const long long logo = imagen("alfa.png", png);
  add({.cod = 1,
       .nombre = "Alfa S.A.S.",
       .nit = 1234567,
       .dv = 8,
       .tipo = "zaraveva",
       .tipoCtb = "NIIF",
       .color = 0x00FF8040,
       .logotipo = "alfa.png",
       .logoId = logo});
  // A second company, so that accepting has to take the data from the selected row and not from
  // the last one read.
  add({.cod = 2, .nombre = "Beta", .nit = 900123456, .dv = 3});
  const auto carpeta = os::sharedTempFolder("teskalimg");

  for (bool doble : {false, true}) {
    SCOPED_TRACE(doble ? "doble clic" : "CMD-MANTENER");
    // The record and the shared folders are emptied before each pass; otherwise the double click
    // could succeed on what the button left behind.
    linkageEmpresa().clear();
    std::filesystem::remove_all(os::allUsersProfile());
    auto f = h.open<FRMLEMP>();
    if (doble)
      dblClickCell(*f, "TABMOV", 1, 1);
    else
      click(*f, "CMD-MANTENER");

    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(h.messages.empty());
    const auto& e = linkageEmpresa();
    EXPECT_EQ(e.sub(1, 1), "S");
    EXPECT_EQ(e.sub(2, 70), records::Text<70>("Alfa S.A.S.").str());
    // Positions 72 to 151 are the free text, which accepting blanks.
    EXPECT_EQ(e.sub(72, 80), std::string(80, ' '));
    EXPECT_EQ(e.sub(152, 9), "000000001");
    EXPECT_EQ(e.sub(161, 20), records::Text<20>("zaraveva").str());
    EXPECT_EQ(e.sub(181, 5), "NIIF ");
    // The masked tax id fills 20 positions, eleven blanks and "1,234,567", and the check digit 8
    // follows it directly.
    EXPECT_EQ(linkageOtrosEmpresa().str(), std::string(11, ' ') + "1,234,5678");
    const auto& l = linkageLogoEmpresa();
    EXPECT_EQ(l.ruta.trimmed(), (carpeta / "alfa.png").string());
    EXPECT_EQ(l.color.value(), 0x00FF8040);
    // The colour is kept as four bytes after the 512 characters of the path, lowest byte first:
    // 0x00FF8040 puts 0x40 at 513 and 0x00 at 516.
    EXPECT_EQ(l.at(513), U'\x40');
    EXPECT_EQ(l.at(516), U'\x00');
    // The logo left the image bank for the folder the path names.
    std::ifstream in(carpeta / "alfa.png", std::ios::binary);
    std::stringstream datos;
    datos << in.rdbuf();
    EXPECT_EQ(datos.str(), png);
    for (const char* d : {"teskalimg", "teskalxml", "teskalpdf", "teskalkwx", "teskalqr"})
      EXPECT_TRUE(std::filesystem::is_directory(os::sharedTempFolder(d))) << d;
  }
}

TEST_F(CompanyChoiceTest, MovesEachFieldAsItsWidthAndKindAsk) {
  // The name has 78 characters and is cut to 70, which loses "fin". The colour is negative to
  // check that its sign survives the trip through the grid's text.
  add({.cod = 7, .nombre = std::string(75, 'N') + "fin", .nit = 5, .dv = 9, .color = -2});
  // The type has exactly 20 characters, the full width of its field, and the tax id is zero, which
  // the mask shows as blanks.
  add({.cod = 8, .nombre = "Cero", .nit = 0, .tipo = "agencia-de-viajes-co"});
  add({.cod = 9, .nombre = "Catorce", .nit = 12345678901234});
  // Eighteen digits, of which the last fourteen remain: 987654321098765432 becomes 54321098765432.
  add({.cod = 10, .nombre = "Dieciocho", .nit = 987654321098765432LL});
  h.standIn(erp::kLibrary, "FRMCAMBIOCLAVE");
  // What the called form should find in the records for each row. The tax ids are written out at
  // the mask's full width of 20 characters.
  struct Case {
    int fila;
    std::string nit;
    std::string codigo;
    std::string nombre;
    std::string tipo;
    int color;
  } cases[] = {
      {1, std::string(19, ' ') + "5", "000000007", std::string(70, 'N'), "General", -2},
      {2, std::string(20, ' '), "000000008", "Cero", "agencia-de-viajes-co", 16777215},
      {3, "  12,345,678,901,234", "000000009", "Catorce", "General", 16777215},
      {4, "  54,321,098,765,432", "000000010", "Dieciocho", "General", 16777215},
  };
  // Every button moves the selected company into the records before its form runs.
  struct Visto {
    std::string nit, codigo, nombre, tipo, ruta, elegida;
    int color = 0;
  };
  std::vector<Visto> vistos;
  // One script is queued for each call to come. It copies the records while the called form runs,
  // because the list is read again on return and the code goes back to the first company's.
  for (int i = 0; i < 4; ++i)
    h.script("FRMCAMBIOCLAVE", [&](forms::Form&) {
      vistos.push_back({linkageOtrosEmpresa().nit.str(), linkageEmpresa().sub(152, 9),
                        linkageEmpresa().nombre.trimmed(), linkageEmpresa().tipo.trimmed(),
                        linkageLogoEmpresa().ruta.trimmed(), linkageEmpresa().elegida.str(),
                        linkageLogoEmpresa().color.value()});
    });
  auto f = h.open<FRMLEMP>();
  for (const auto& c : cases) {
    // Each round has to select its row again, since returning from the called form puts the
    // selection back on row 1.
    clickCell(*f, "TABMOV", c.fila, 1);
    click(*f, "CMD-CLAVE");
  }
  // Stops the test here if a call is missing, as the loop below indexes four entries.
  ASSERT_EQ(vistos.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    const auto& v = vistos[i];
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(v.nit, c.nit);
    EXPECT_EQ(v.codigo, c.codigo);
    EXPECT_EQ(v.nombre, c.nombre);
    EXPECT_EQ(v.tipo, c.tipo);
    EXPECT_EQ(v.color, c.color);
    EXPECT_EQ(v.ruta, "");
    // Calling a form from the choice is not accepting a company, so the mark stays "N".
    EXPECT_EQ(v.elegida, "N");
  }
  // Back in the list, its first company is the selected one again.
  EXPECT_EQ(f->grid("TABMOV").row(), 1);
  EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000007");
  EXPECT_EQ(h.count("FRMCAMBIOCLAVE"), 4);
}

TEST_F(CompanyChoiceTest, WithoutACompanyNothingCanBeEntered) {
  const std::string id = uniqueId("sin");
  usuario(id, "Sin Empresas", "U", "");
  add({.cod = 1, .nombre = "Alfa"});
  // A value from before the form opens. With no company to list, opening must leave it as it was.
  linkageEmpresa().codigo = 5;

  auto f = h.open<FRMLEMP>();
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000005");

  // The button is offered even with an empty list; the refusal comes from aceptar, which finds no
  // selected row and keeps the form open.
  click(*f, "CMD-MANTENER");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una empresa");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Entrada");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  closeBox(*f);
  EXPECT_EQ(linkageEmpresa().elegida, "N");
}

// The form opens the image bank's connection with its own and holds both
// while it is open; without either there is nothing to choose.
TEST_F(CompanyChoiceTest, BothConnectionsOpenWithTheForm) {
  add({.cod = 1, .nombre = "Alfa"});
  auto text = data::parseConnectionText(imageBankText());
  text.port = 1;  // nobody listens there
  // The session's main text still works, so the failure comes from the image bank's connection,
  // the second one opened.
  conexionImg().texto = data::formatConnectionText(text);
  auto f = h.open<FRMLEMP>();
  ASSERT_EQ(h.messages.size(), 1u);
  // Checks just the beginning of the message, which names the method; what follows is left out of
  // the comparison.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageEmpresa().elegida, "N");
}

TEST_F(CompanyChoiceTest, NewAndEditCallTheCompanyFormWithItsCode) {
  companies();
  h.standIn(erp::kLibrary, "FRMEMP");
  std::string codigoNuevo, codigoEditado;
  // Scripts are used in the order they are queued: this one serves the new company, the next one
  // the edit. Inserting company 2 here stands for the user saving it in the form.
  h.script("FRMEMP", [&](forms::Form&) {
    codigoNuevo = linkageEmpresa().sub(152, 9);
    add({.cod = 2, .nombre = "Nueva"});
  });
  h.script("FRMEMP", [&](forms::Form&) { codigoEditado = linkageEmpresa().sub(152, 9); });

  auto f = h.open<FRMLEMP>();
  click(*f, "CMD-NUEVO");
  // Row 1 was selected and company 1 was moved to the record, but the code is set to zero before
  // the form is called.
  EXPECT_EQ(codigoNuevo, "000000000");
  // Back from the company form the list is read again.
  EXPECT_EQ(shownCodes(f->grid("TABMOV")), "1,2,3,7,");
  EXPECT_EQ(f->grid("TABMOV").row(), 1);

  // Row 3 holds company 3 now that company 2 has joined the list; before, that row held company 7.
  clickCell(*f, "TABMOV", 3, 1);
  click(*f, "CMD-EDITAR");
  EXPECT_EQ(codigoEditado, "000000003");
  EXPECT_EQ(h.count("FRMEMP"), 2);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(linkageEmpresa().elegida, "N");
}

// There are no companies, so the selected code is zero: the form must show its message and not
// call the company form.
TEST_F(CompanyChoiceTest, EditWithoutACompanyIsRefused) {
  h.standIn(erp::kLibrary, "FRMEMP");
  auto f = h.open<FRMLEMP>();
  click(*f, "CMD-EDITAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una empresa a Editar datos");
  EXPECT_EQ(h.count("FRMEMP"), 0);
}

TEST_F(CompanyChoiceTest, UsersAndPasswordFormsRunWithTheSelectedCompany) {
  companies();
  h.standIn("USERDESK", "FRMMANUSR");
  h.standIn(erp::kLibrary, "FRMCAMBIOCLAVE");
  std::string codigo;
  h.script("FRMCAMBIOCLAVE", [&](forms::Form&) { codigo = linkageEmpresa().sub(152, 9); });

  auto f = h.open<FRMLEMP>();
  clickCell(*f, "TABMOV", 2, 1);
  click(*f, "CMD-USUARIOS");
  ASSERT_TRUE(h.form("FRMMANUSR"));
  // The users form opens without blocking, so both forms are open at once and the record still
  // shows company 3 afterwards.
  EXPECT_TRUE(h.form("FRMMANUSR")->isOpen());
  EXPECT_FALSE(h.form("FRMMANUSR")->modal());
  EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000003");
  EXPECT_TRUE(f->isOpen());

  clickCell(*f, "TABMOV", 3, 1);
  click(*f, "CMD-CLAVE");
  EXPECT_EQ(codigo, "000000007");
  EXPECT_EQ(h.count("FRMCAMBIOCLAVE"), 1);
}

TEST_F(CompanyChoiceTest, ThePasswordChangeRunsFromTheCompanyChoice) {
  companies();
  const std::string id = uniqueId("eva");
  // A real database account is needed, because the password form changes the account's password
  // and the test connects with it afterwards.
  createUser(id, "Eva", "A", 0, "", "Vieja.Clave1");
  usuario(id, "Eva", "A", "");
  linkageBd().usuario = id;
  linkageBd().clave = "Vieja.Clave1";
  // The session has to run under this user's own account before the choice opens, as the form
  // connects with this text.
  conexionAdo().texto = userConnectionText(id, "Vieja.Clave1");
  h.script("FRMCAMBIOCLAVE", [](forms::Form& f) {
    forms::headless::type(f, "TXT-PWD1", "Vieja.Clave1");
    forms::headless::type(f, "TXT-PWD2", "Nueva.Clave2");
    forms::headless::type(f, "TXT-PWD3", "Nueva.Clave2");
    click(f, "CMD-ACEPTAR");
  });

  auto f = h.open<FRMLEMP>();
  click(*f, "CMD-CLAVE");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La contraseña se ha cambiado con éxito");
  // The company choice goes on, and so does the session, under the new password.
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(shownCodes(f->grid("TABMOV")), "1,3,7,");
  EXPECT_TRUE(canConnect(id, accountPassword(id, "Nueva.Clave2")));
  // Opening a connection from the session's text shows that the text was updated along with the
  // account.
  data::Connection next(conexionAdo().str());
  EXPECT_TRUE(next.isOpen());
}

class RemoteSwitchTest : public CompanyChoiceTest {};

// Each case gives the session's text before accepting, the company, and the text expected
// afterwards. Cases differ in the driver clause, the width of the values, the password and the
// connection type.
TEST_F(RemoteSwitchTest, RebuildsTheConnectionTextForACompanyOnItsOwnServer) {
  const std::string principal =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=3306;DATABASE=teskal;UID=ana;"
      "PWD=x;OPTION=3;default command timeout=900000; Connection Timeout=900000;";
  const std::string driver = "DRIVER={MariaDB ODBC 3.1 Driver};";
  // An empty esperado means that the session's text and the local company code must stay as they
  // were. In the long case the full text would have 211 characters, so the 200 that fit end right
  // after ";PWD".
  struct Case {
    std::string nombre;
    std::string principal;
    Empresa empresa;
    std::string esperado;  // empty: no switch
  } cases[] = {
      {"remota",
       principal,
       {.cod = 1,
        .nombre = "R",
        .tipoConex = "Remota",
        .servidor = "10.1.2.3",
        .puerto = "3307",
        .basedatos = "remota",
        .usuario = "usr",
        .clave = "secreta",
        .codRemota = 12},
       driver + "SERVER=10.1.2.3;PORT=3307;DATABASE=remota;UID=usr;PWD=secreta;OPTION=3"},
      {"valores a todo lo ancho y con blancos dentro",
       principal,
       {.cod = 1,
        .nombre = "R",
        .tipoConex = "Remota",
        .servidor = "srv uno",
        .puerto = "1234567890",
        .basedatos = "b",
        .usuario = std::string(20, 'u'),
        .clave = std::string(20, 'p'),
        .codRemota = 0},
       driver + "SERVER=srv uno;PORT=1234567890;DATABASE=b;UID=" + std::string(20, 'u') +
           ";PWD=" + std::string(20, 'p') + ";OPTION=3"},
      {"valores en blanco",
       principal,
       {.cod = 1, .nombre = "R", .tipoConex = "Remota"},
       driver + "SERVER=;PORT=;DATABASE=;UID=;PWD=;OPTION=3"},
      {"un texto largo se corta en 200",
       principal,
       {.cod = 1,
        .nombre = "R",
        .tipoConex = "Remota",
        .servidor = std::string(90, 's'),
        .puerto = "3306",
        .basedatos = std::string(40, 'd'),
        .usuario = "u",
        .clave = "p"},
       (driver + "SERVER=" + std::string(90, 's') + ";PORT=3306;DATABASE=" + std::string(40, 'd') +
        ";UID=u;PWD=p;OPTION=3")
           .substr(0, 200)},
      {"texto principal sin punto y coma: sus 100 primeros caracteres",
       std::string(150, 'x'),
       {.cod = 1, .nombre = "R", .tipoConex = "Remota", .servidor = "s"},
       std::string(100, 'x') + ";SERVER=s;PORT=;DATABASE=;UID=;PWD=;OPTION=3"},
      {"texto principal sin DRIVER: lo que precede a su primer punto y coma",
       "SERVER=otro;PORT=1;DATABASE=x;",
       {.cod = 1, .nombre = "R", .tipoConex = "Remota", .servidor = "s"},
       "SERVER=otro;SERVER=s;PORT=;DATABASE=;UID=;PWD=;OPTION=3"},
      {"una clave sellada se abre con la clave de la instalación",
       principal,
       {.cod = 1,
        .nombre = "R",
        .tipoConex = "Remota",
        .servidor = "s",
        .clave = os::sealSecret("sellada")},
       driver + "SERVER=s;PORT=;DATABASE=;UID=;PWD=sellada;OPTION=3"},
      {"un valor con punto y coma va entre llaves",
       principal,
       {.cod = 1, .nombre = "R", .tipoConex = "Remota", .servidor = "s", .clave = "a;UID=root"},
       driver + "SERVER=s;PORT=;DATABASE=;UID=;PWD={a;UID=root};OPTION=3"},
      {"local", principal, {.cod = 1, .nombre = "L", .servidor = "otro"}, ""},
      {"REMOTA en otra forma",
       principal,
       {.cod = 1, .nombre = "L", .tipoConex = "REMOTA", .servidor = "otro"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nombre);
    // The cases share company code 1, so the former row has to go before the next is added.
    root().execute("DELETE FROM empresas");
    add(c.empresa);
    // The former case may have left a text that leads nowhere. The form needs working ones to open
    // and fill its list.
    conexionAdo().texto = connectionText();
    conexionImg().texto = imageBankText();
    auto f = h.open<FRMLEMP>();
    // Swapped after opening: the form already holds its own connection, so even a text of 150
    // letters can be tried as the session's.
    conexionAdo().texto = c.principal;
    click(*f, "CMD-MANTENER");
    EXPECT_FALSE(f->isOpen());
    // Switching the company's server leaves the image bank's connection alone.
    EXPECT_EQ(conexionImg().texto.trimmed(), imageBankText());
    if (c.esperado.empty()) {
      EXPECT_EQ(conexionAdo().str(), records::Text<200>(c.principal).str());
      EXPECT_EQ(linkageEmpresa().sub(152, 9), "000000001");
    } else {
      // The field is 200 characters wide, so the expected text is cut or padded the same way
      // before comparing.
      EXPECT_EQ(conexionAdo().str(), records::Text<200>(c.esperado).str());
      records::Digits<9> remoto;
      // Gives the remote code the record's nine digits: 12 becomes "000000012".
      remoto = c.empresa.codRemota;
      EXPECT_EQ(linkageEmpresa().sub(152, 9), remoto.str());
    }
  }
}

// Goes past the text itself: the company points to a second database on the same server, and a
// connection opened from the session's text must end up there.
TEST_F(RemoteSwitchTest, LaterConnectionsReachTheCompanyServer) {
  const std::string remota = db().name() + "_r";
  root().execute("CREATE DATABASE IF NOT EXISTS `" + remota + "`");
  auto principal = data::parseConnectionText(connectionText());
  add({.cod = 4,
       .nombre = "En su servidor",
       .tipoConex = "Remota",
       .servidor = principal.server,
       .puerto = std::to_string(principal.port),
       .basedatos = remota,
       .usuario = principal.user,
       .clave = principal.password,
       .codRemota = 2});

  auto f = h.open<FRMLEMP>();
  dblClickCell(*f, "TABMOV", 1, 1);
  // Stops here if accepting failed, since the rest would then query the main database.
  ASSERT_FALSE(f->isOpen());

  data::Connection c(conexionAdo().str());
  data::Recordset rs(c, "SELECT DATABASE() AS bd");
  EXPECT_EQ(rs["bd"].str(), remota);
  // The record now holds the company's code on its own server, 2, and no longer the local code 4.
  EXPECT_EQ(linkageEmpresa().codigo.value(), 2u);
  root().execute("DROP DATABASE `" + remota + "`");
}

}  // namespace
