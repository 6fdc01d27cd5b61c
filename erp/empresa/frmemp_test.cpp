/*
 * Opens the company form without a screen, types and clicks in it as a user would, and then reads
 * the table empresas to see what the save stored. The fixture gives the form its input through
 * session records that the whole process shares: the connection texts, the user and the code of
 * the company to open, where 0 means a new one. Before a test it empties companies and pictures
 * and sets the code counter back to 1, so tests can name the code they expect. The concurrency
 * tests hold an open transaction on a second connection, or run several threads, to force two
 * sessions to meet.
 */
#include "erp/empresa/frmemp.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "common/forms/image_bank.h"
#include "common/session/session_records.h"
#include "erp/empresa/frmemp_detalle.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/os/paths.h"
#include "platform/os/secret_box.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;
namespace fs = std::filesystem;

namespace {

// A 2x2 picture, small enough to write in the bank from the test.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\x00\x04\xff\x19\x20\x14\x00\x1b\xf2\x03\xfd\xd6\x96\xf2\x2b\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82",
    73);

// Writes two digits a byte, high half first, in the form that unhex(?) in logo() turns back into
// bytes. The loop variable must be unsigned: as a signed char the byte 0x89 would be negative, and
// its shift by 4 would index before the digit table instead of giving "8" and then "9".
std::string hex(const std::string& bytes) {
  std::ostringstream out;
  for (unsigned char c : bytes) out << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
  return out.str();
}

// Index of the first item of a combo whose characters pos1..pos1+len-1 are `code`.
int itemCon(forms::Form& f, const char* combo, std::size_t pos1, std::size_t len,
            const std::string& code) {
  // Positions count from 1, as in the fixed-width items: on the item "31-NIT", position 1 with
  // length 2 gives "31". The first match wins, and -1, the value a list has without a selection,
  // means that no item matched.
  const auto& c = f.combo(combo);
  for (int i = 0; i < c.listCount(); ++i)
    if (frmemp::posiciones(c.list(i), pos1, len) == code) return i;
  return -1;
}

// The fixture's own connections stand apart from the one the form works on, so a row read here is
// one the form has committed. Rows are prepared by direct SQL, which goes round the form's rules
// and can hold values that its save would not write.
class FrmEmpTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    // A static local is initialised once, so the process makes one folder however often this runs.
    // mkdtemp writes the final name over the X characters, so the template has to be a writable
    // array and not a literal.
    static std::string raiz = [] {
      char plantilla[] = "/tmp/teskal-frmemp-XXXXXX";
      return std::string(mkdtemp(plantilla));
    }();
    setenv("TESKAL_TEMP_ROOT", raiz.c_str(), 1);
    std::error_code ec;
    ASSERT_TRUE(os::makeSharedTempFolders(ec)) << ec.message();
  }

  void SetUp() override {
    // The installation's key for sealed passwords, so none is written into
    // the settings of the user running the tests.
    setenv("TESKAL_CLAVE_SECRETOS", "Y2qldaNvQQWqbMK1OXDzUWYwiN0gt7PcmQegdsrlUVU=", 1);
    // These records have to be filled before a form is opened. The user name set here is the one
    // later expected in crea_usuario and modif_usuario.
    conexionAdo().texto = connectionText();
    conexionImg().texto = imageBankText();
    linkageUsuario().usuario = "admin";
    conn.open(connectionText());
    conn.execute("delete from empresas");
    banco.open(imageBankText());
    banco.execute("delete from bco_img");
    // The company counter as a database without companies has it.
    conn.execute("update sys_contadores set prox = 1 where contador = 'empresas'");
  }

  // The code goes into a session record that the save reads again as the company being edited.
  // With two forms open, the later call therefore decides for both, so a test must finish with one
  // form before it opens the next.
  std::shared_ptr<FRMEMP> abrir(std::uint64_t cod) {
    linkageEmpresa().codigo = cod;
    return h.open<FRMEMP>();
  }

  // A company row with the given columns; the others take their defaults.
  void empresa(std::uint64_t cod, std::vector<std::pair<std::string, data::Value>> columnas = {}) {
    // The list starts with cod, so each further column can add its comma without a test for the
    // first one. Names and question marks grow together with valores, whose order has to match
    // them.
    std::string nombres = "cod", marcas = "?";
    std::vector<data::Value> valores = {cod};
    for (auto& [n, v] : columnas) {
      nombres += ", `" + n + "`";
      marcas += ", ?";
      valores.push_back(v);
    }
    // No code here touches the counter, yet the database keeps it above the inserted code: after a
    // row with code 12 the next new company gets 13.
    conn.execute("insert into empresas (" + nombres + ") values (" + marcas + ")", valores);
  }

  // Queries anew at every call, so a test sees the row as it stands now. It is at eof when no
  // company has the code, so tests that are not sure of the row check that first.
  data::Recordset fila(std::uint64_t cod) {
    return data::Recordset(conn, "select * from empresas where cod = ?", {cod});
  }

  std::int64_t cuenta() {
    data::Recordset rs(conn, "select count(*) from empresas");
    // A count without grouping gives exactly one row, also on an empty table, so no eof check is
    // needed.
    return rs[0].int64();
  }

  std::uint32_t logo(const std::string& nombre, const std::string& categoria = "Empresa") {
    banco.execute(
        "insert into bco_img (img_nom, img_tipo, img_datos) values (?, 'image/png', unhex(?))",
        {nombre, hex(kPng)});
    // Read before the next insert on this connection, since that one may replace the last identity
    // with its own.
    const auto id = static_cast<std::uint32_t>(banco.lastIdentity());
    banco.execute("insert ignore into bco_cat (cat_nom) values (?)", {categoria});
    banco.execute(
        "insert into bco_rel_catimg (rel_img, rel_cat) select ?, id from bco_cat where cat_nom = ?",
        {id, categoria});
    return id;
  }

  // The click returns when the whole save has ended, message and closing included. A test whose
  // save must wait for another session therefore calls this on a thread of its own.
  void salvar(forms::Form& f) { hl::click(f, "AMCButton1"); }

  // Message boxes are collected in h.messages instead of stopping the test, and they add up until
  // cleared. Answers to dialogs work the other way round: a colour or file has to be queued before
  // the click or key that asks for it.
  hl::Headless h;
  data::Connection conn;
  data::Connection banco;
};

TEST_F(FrmEmpTest, NewCompanyStartsEmptyWithThePickersFilled) {
  auto f = abrir(0);
  // Zero is the mark of a company without a number yet. The save leaves it aside for a new company
  // and takes the code from the counter.
  EXPECT_EQ(f->text("TXT-COD").text(), "0");
  EXPECT_EQ(f->text("TXT-NIT").text(), "0");
  EXPECT_EQ(f->text("TXT-DV").text(), "0");
  EXPECT_EQ(f->text("TXT-PUERTO").text(), "3306");
  EXPECT_EQ(f->combo("CBO-TIPEMP").listCount(), 9);
  EXPECT_EQ(f->combo("CBO-TIPO").listCount(), 12);
  EXPECT_EQ(f->combo("CBO-CIU").listCount(), 33);
  EXPECT_EQ(f->combo("CBO-MUNI").listCount(), 0);
  // Identification kind: code, "-" and the name.
  EXPECT_EQ(f->combo("CBO-TIPO").list(5), "31-NIT");
  // Department: name in 1-50, code in 60-61.
  EXPECT_EQ(f->combo("CBO-CIU").list(0), "ANTIOQUIA" + std::string(50, ' ') + "05");
  EXPECT_EQ(f->combo("CBO-CIU").code(0), "05");
  // No choice is made for the user: no list item, no standard, no connection kind.
  for (const char* lista : {"CBO-TIPEMP", "CBO-TIPO", "CBO-CIU", "CBO-IMG"})
    EXPECT_EQ(f->combo(lista).listIndex(), -1) << lista;
  for (const char* opcion : {"RBT-PCGA", "RBT-NIIF", "RBT-local", "RBT-remota"})
    EXPECT_FALSE(f->option(opcion).value()) << opcion;
  EXPECT_FALSE(f->combo("CBO-EMPCGA").visible());
  EXPECT_FALSE(f->option("RBT-COMUN").enabled());
  EXPECT_TRUE(h.messages.empty());
}

// Nothing chosen: the lists' texts are stored blank, the standard "PCGA" and
// the connection "Remota" with the remote boxes as they stand.
TEST_F(FrmEmpTest, NewCompanySavedWithoutAChoiceStoresBlanks) {
  auto f = abrir(0);
  hl::type(*f, "TXT-RAZONS", "Sin Elegir");
  salvar(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_FALSE(f->isOpen());
  // The counter was set to 1, so the first company saved gets code 1.
  auto r = fila(1);
  ASSERT_FALSE(r.eof());
  EXPECT_EQ(r["tipo"].str(), "");
  EXPECT_EQ(r["clasenit"].str(), "");
  // leerFormulario asks only whether RBT-NIIF is set and takes everything else as PCGA. The
  // connection works alike: only RBT-local gives "Local", so two unset buttons end as "Remota".
  EXPECT_EQ(r["tipo_ctb"].str(), "PCGA");
  // A list without a selection has index -1, which is stored as link 0, meaning no company is
  // followed.
  EXPECT_EQ(r["emp_pcga"].int64(), 0);
  EXPECT_EQ(r["departamento"].str(), "");
  EXPECT_EQ(r["municipio"].str(), "");
  EXPECT_EQ(r["tipoconex"].str(), "Remota");
  EXPECT_EQ(r["servidor"].str(), "");
  EXPECT_EQ(r["puerto"].str(), "3306");
  EXPECT_EQ(r["rsocial"].str(), "Sin Elegir");
}

TEST_F(FrmEmpTest, NewCompanyIsSavedWithTheNextCodeAndThePickedCodes) {
  auto f = abrir(0);
  hl::chooseIndex(*f, "CBO-TIPEMP", 0);
  hl::chooseIndex(*f, "CBO-TIPO", itemCon(*f, "CBO-TIPO", 1, 2, "31"));
  EXPECT_TRUE(f->text("TXT-DV").enabled());
  hl::type(*f, "TXT-NIT", "800197268");
  // Nothing is typed in this box: entering it is what works out the digit from the tax number.
  hl::focus(*f, "TXT-DV");
  // The digits from the right are multiplied by 3, 7, 13, 17, 19, 23, 29, 37 and 41: 24 + 42 + 26
  // + 119 + 171 + 23 + 0 + 0 + 328 = 733. The remainder of 733 by 11 is 7, and 11 - 7 gives 4.
  EXPECT_EQ(f->text("TXT-DV").text(), "4");  // the tax authority's own NIT: 800.197.268-4
  // Department first: its municipalities follow, by name.
  hl::chooseIndex(*f, "CBO-CIU", f->combo("CBO-CIU").findCode("05"));
  EXPECT_EQ(f->combo("CBO-MUNI").listCount(), 125);
  // The name has 9 characters and 50 blanks follow, which makes 59, so the three digits of the
  // code stand in 60-62.
  EXPECT_EQ(frmemp::posiciones(f->combo("CBO-MUNI").list(0), 1, 62),
            "ABEJORRAL" + std::string(50, ' ') + "002");
  hl::chooseIndex(*f, "CBO-MUNI", f->combo("CBO-MUNI").findCode("001"));
  hl::type(*f, "TXT-1N", "Ana");
  hl::type(*f, "TXT-1AP", "Pérez");
  hl::type(*f, "TXT-RAZONS", "Distribuidora Andina S.A.S.");
  hl::click(*f, "CHK-IVA");
  EXPECT_TRUE(f->option("RBT-COMUN").enabled());
  hl::click(*f, "RBT-COMUN");
  hl::click(*f, "CHK-RETENEDOR");
  hl::click(*f, "RBT-PCGA");
  hl::click(*f, "RBT-local");
  EXPECT_FALSE(f->text("TXT-DIRSVR").enabled());
  // Queued before the click, because the colour dialog takes its answer from here.
  h.colors.push_back(0x112233);
  hl::click(*f, "COLORPIK");
  salvar(*f);

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
  EXPECT_EQ(h.messages[0].style, 64);
  EXPECT_FALSE(f->isOpen());
  // The box can still be read after the form has closed because f keeps the object alive. The save
  // writes the new code into it before it closes the form.
  EXPECT_EQ(f->text("TXT-COD").text(), "1");  // the first company of an empty table

  auto r = fila(1);
  ASSERT_FALSE(r.eof());
  EXPECT_EQ(r["tipo_ctb"].str(), "PCGA");
  EXPECT_EQ(r["tipo"].str(), f->combo("CBO-TIPEMP").list(0));
  // The form hands over the item's whole text, "31-NIT", but only its first two characters reach
  // the column.
  EXPECT_EQ(r["clasenit"].str(), "31");
  EXPECT_EQ(r["nit"].int64(), 800197268);
  EXPECT_EQ(r["dv"].int64(), 4);
  // The box beside "Primer Nombre" goes to 1apellido, "Primer Apellido" to 1nombre.
  EXPECT_EQ(r["1apellido"].str(), "Ana");
  EXPECT_EQ(r["1nombre"].str(), "Pérez");
  EXPECT_EQ(r["rsocial"].str(), "Distribuidora Andina S.A.S.");
  EXPECT_EQ(r["departamento"].str(), "05");
  EXPECT_EQ(r["municipio"].str(), "001");
  EXPECT_EQ(r["resp_iva"].int64(), 1);
  EXPECT_EQ(r["reg_iva"].str(), "C");
  EXPECT_EQ(r["agente_ret"].int64(), 1);
  EXPECT_EQ(r["granc"].int64(), 0);
  EXPECT_EQ(r["bod"].int64(), 1);
  EXPECT_EQ(r["suc"].str(), "BOGOT");
  EXPECT_EQ(r["cen"].str(), "VENTA");
  EXPECT_EQ(r["tipoconex"].str(), "Local");
  EXPECT_EQ(r["servidor"].str(), "");
  EXPECT_EQ(r["codremota"].int64(), 0);
  EXPECT_EQ(r["emp_color"].int64(), 0x332211);  // kept the old way, blue-green-red
  EXPECT_EQ(r["crea_usuario"].str(), "admin");
  EXPECT_FALSE(r["crea_fecha"].isNull());
}

TEST_F(FrmEmpTest, NewCodeIsOneAboveTheHighestWhateverTheBoxHeld) {
  empresa(12);
  auto f = abrir(0);
  // This number has no effect: for a new company GUARDAR_EMPRESA overwrites the code with the
  // counter's next number, 13, before it inserts.
  hl::type(*f, "TXT-COD", "5");
  hl::menu(*f, "MNU-SALVAR");  // the menu item saves like the button
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->text("TXT-COD").text(), "13");
  EXPECT_FALSE(fila(13).eof());
  EXPECT_TRUE(fila(5).eof());
}

TEST_F(FrmEmpTest, CompanyThatIsGoneOpensAsANewOne) {
  auto f = abrir(44);
  EXPECT_EQ(f->text("TXT-COD").text(), "0");
  EXPECT_FALSE(f->option("RBT-local").value());
  // The form looks like a new one, but the session still names company 44, so the save takes the
  // path for an existing company. It finds no row 44 to update and inserts one under the typed
  // code, without asking the counter.
  hl::type(*f, "TXT-COD", "44");
  hl::type(*f, "TXT-RAZONS", "Reaparece");
  salvar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila(44)["rsocial"].str(), "Reaparece");
}

TEST_F(FrmEmpTest, BlankCodeIsRefused) {
  auto f = abrir(0);
  hl::type(*f, "TXT-COD", "");
  salvar(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El Código de la compañía debe ser Diferente de espacios");
  EXPECT_EQ(h.messages[0].title, "SALVAR : Mensaje");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->focused(), &f->text("TXT-COD"));
  EXPECT_EQ(cuenta(), 0);
}

TEST_F(FrmEmpTest, AnEditedCodeOfZeroIsRefused) {
  empresa(5, {{"rsocial", "Quinta"}});
  auto f = abrir(5);
  // Zero is fine for a new company but not here: GUARDAR_EMPRESA would find no row 0 and go on to
  // insert one under that code.
  hl::type(*f, "TXT-COD", "0");
  salvar(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El Código de la compañía debe ser Diferente de cero");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->focused(), &f->text("TXT-COD"));
  EXPECT_EQ(cuenta(), 1) << "no row under code 0";
}

TEST_F(FrmEmpTest, EditShowsTheRowAndKeepsWhatTheFormDoesNotShow) {
  // The bod, suc and cen given here differ on purpose from the fixed values of a save, and zon and
  // codremota have values that must survive it.
  empresa(7, {{"tipo", "zaraveva"},
              {"clasenit", "31"},
              {"nit", 900123456},
              {"dv", 8},
              {"1apellido", "Ana"},
              {"2apellido", "María"},
              {"1nombre", "Gómez"},
              {"2nombre", "Ruiz"},
              {"rsocial", "Viajes Andinos"},
              {"departamento", "76"},
              {"municipio", "001"},
              {"resp_iva", 1},
              {"reg_iva", "S"},
              {"granc", 1},
              {"bod", 3},
              {"suc", "CALI1"},
              {"cen", "ADMIN"},
              {"zon", "SUR"},
              {"tipoconex", "Remota"},
              {"servidor", "10.0.0.5"},
              {"puerto", "3307"},
              {"basedatos", "viajes"},
              {"usuario", "remoto"},
              {"clave", "s3creta"},
              {"codremota", 4},
              {"emp_color", 0x332211}});
  auto f = abrir(7);
  EXPECT_EQ(f->text("TXT-COD").text(), "7");
  EXPECT_EQ(f->combo("CBO-TIPEMP").text(), "zaraveva");
  EXPECT_EQ(f->combo("CBO-TIPO").text().substr(0, 2), "31");
  EXPECT_EQ(f->text("TXT-NIT").text(), "900123456");
  EXPECT_EQ(f->text("TXT-DV").text(), "8");
  EXPECT_EQ(f->text("TXT-1N").text(), "Ana");
  EXPECT_EQ(f->text("TXT-2N").text(), "María");
  EXPECT_EQ(f->text("TXT-1AP").text(), "Gómez");
  EXPECT_EQ(f->text("TXT-2AP").text(), "Ruiz");
  EXPECT_EQ(f->combo("CBO-CIU").selectedCode(), "76");
  EXPECT_EQ(frmemp::posiciones(f->combo("CBO-MUNI").text(), 1, 16), "SANTIAGO DE CALI");
  EXPECT_EQ(f->check("CHK-IVA").value(), 1);
  EXPECT_TRUE(f->option("RBT-SIMPLIF").value());
  EXPECT_TRUE(f->option("RBT-SIMPLIF").enabled());
  EXPECT_EQ(f->check("CHK-GRANC").value(), 1);
  EXPECT_TRUE(f->option("RBT-remota").value());
  EXPECT_TRUE(f->text("TXT-DIRSVR").enabled());
  EXPECT_EQ(f->text("TXT-DIRSVR").text(), "10.0.0.5");
  EXPECT_EQ(f->text("TXT-PUERTO").text(), "3307");
  // The row was filled with the plain password, and the form shows a value that is not sealed as
  // it is. Sealing happens in columnas, so this first save through the form is what changes the
  // stored text.
  EXPECT_EQ(f->text("TXT-CLAVE").text(), "s3creta");
  EXPECT_EQ(f->button("COLORPIK").backColor(), 0x112233);

  hl::type(*f, "TXT-TEL", "6025551234");
  salvar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta(), 1);
  auto r = fila(7);
  EXPECT_EQ(r["telefono"].str(), "6025551234");
  EXPECT_EQ(r["1apellido"].str(), "Ana");
  EXPECT_EQ(r["1nombre"].str(), "Gómez");
  EXPECT_EQ(r["2nombre"].str(), "Ruiz");
  EXPECT_EQ(r["reg_iva"].str(), "S");
  // Every save writes the default warehouse, branch and cost centre as 1,
  // "BOGOT" and "VENTA"; the company's code on the remote server (the remote
  // list was never opened) stays as it was.
  EXPECT_EQ(r["bod"].int64(), 1);
  EXPECT_EQ(r["suc"].str(), "BOGOT");
  EXPECT_EQ(r["cen"].str(), "VENTA");
  EXPECT_EQ(r["zon"].str(), "SUR");
  EXPECT_EQ(r["codremota"].int64(), 4);
  // The save fills both conremota and servidor from the server box, so the two columns stay equal.
  EXPECT_EQ(r["conremota"].str(), "10.0.0.5");
  // The remote password is stored sealed, never as typed.
  EXPECT_TRUE(os::isSealed(r["clave"].str()));
  EXPECT_EQ(os::openSecret(r["clave"].str()), "s3creta");
  EXPECT_EQ(r["emp_color"].int64(), 0x332211);
  EXPECT_EQ(r["modif_usuario"].str(), "admin");
}

TEST_F(FrmEmpTest, DisplayRulesOfTheStoredValues) {
  // The first four members are stored in the row; the flags are what the form must then show.
  // remota and niif each stand for a pair of buttons, since exactly one of the two has to be set.
  struct Caso {
    const char* tipoconex;
    const char* tipo_ctb;
    int resp_iva;
    const char* reg_iva;
    bool remota, niif, iva, comun, simplif;
  };
  // Stored texts count only when they match exactly: "local" is shown as remote and "niif" as
  // PCGA, as are blanks. resp_iva has to be 1, so 2 leaves the box unchecked. reg_iva matters only
  // with that box checked: "C" with resp_iva 0 selects nothing, and neither does the unknown "X".
  const Caso casos[] = {
      {"Local", "PCGA", 1, "C", false, false, true, true, false},
      {"", "NIIF", 1, "S", true, true, true, false, true},
      {"local", "", 1, "X", true, false, true, false, false},
      {"Remota", "niif", 0, "C", true, false, false, false, false},
      {"Local", "PCGA", 2, "C", false, false, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipoconex) + "/" + c.tipo_ctb + "/" + std::to_string(c.resp_iva));
    // Every case uses code 3 again, so the row of the case before has to go first.
    conn.execute("delete from empresas");
    empresa(3, {{"tipoconex", c.tipoconex},
                {"tipo_ctb", c.tipo_ctb},
                {"resp_iva", c.resp_iva},
                {"reg_iva", c.reg_iva}});
    auto f = abrir(3);
    EXPECT_EQ(f->option("RBT-remota").value(), c.remota);
    EXPECT_EQ(f->option("RBT-local").value(), !c.remota);
    EXPECT_EQ(f->option("RBT-NIIF").value(), c.niif);
    EXPECT_EQ(f->option("RBT-PCGA").value(), !c.niif);
    EXPECT_EQ(f->combo("CBO-EMPCGA").visible(), c.niif);
    EXPECT_EQ(f->check("CHK-IVA").value(), c.iva ? 1 : 0);
    EXPECT_EQ(f->option("RBT-COMUN").enabled(), c.iva);
    EXPECT_EQ(f->option("RBT-COMUN").value(), c.comun);
    EXPECT_EQ(f->option("RBT-SIMPLIF").value(), c.simplif);
    hl::closeBox(*f);
  }
}

// The kind and identification lists end on their last item; the others keep no selection.
TEST_F(FrmEmpTest, StoredValueMissingFromAListLeavesTheLastItemOrNothing) {
  empresa(3, {{"tipo", "Inexistente"}, {"clasenit", "99"}, {"dv", 6}, {"departamento", "00"}});
  auto f = abrir(3);
  EXPECT_EQ(f->combo("CBO-TIPEMP").listIndex(), f->combo("CBO-TIPEMP").listCount() - 1);
  EXPECT_EQ(f->combo("CBO-TIPO").listIndex(), f->combo("CBO-TIPO").listCount() - 1);
  EXPECT_EQ(f->combo("CBO-CIU").listIndex(), -1);
  // Not a NIT: the stored digit is shown in the disabled box.
  EXPECT_EQ(f->text("TXT-DV").text(), "6");
  EXPECT_FALSE(f->text("TXT-DV").enabled());
  EXPECT_FALSE(f->text("TXT-RAZONS").enabled());
}

TEST_F(FrmEmpTest, CheckDigitOnlyForNit) {
  auto f = abrir(0);
  hl::chooseIndex(*f, "CBO-TIPO", itemCon(*f, "CBO-TIPO", 1, 2, "13"));  // cédula
  EXPECT_FALSE(f->text("TXT-DV").enabled());
  EXPECT_EQ(f->text("TXT-DV").text(), "0");
  hl::type(*f, "TXT-NIT", "123456789");
  hl::chooseIndex(*f, "CBO-TIPO", itemCon(*f, "CBO-TIPO", 1, 2, "31"));
  hl::type(*f, "TXT-DV", "9");
  // The digit is worked out on entering the box, so the focus must leave and come back. The typed
  // 9 is then replaced: for 123456789 the weighted sum is 665, its remainder by 11 is 5, and 11 -
  // 5 gives 6.
  hl::focus(*f, "TXT-NIT");
  hl::focus(*f, "TXT-DV");
  EXPECT_EQ(f->text("TXT-DV").text(), "6");  // 123.456.789-6
}

TEST_F(FrmEmpTest, FailedSaveKeepsTheFormAndWritesNothing) {
  empresa(2, {{"telefono", "111"}});
  conn.execute(
      "create trigger t_rechaza_upd before update on empresas for each row "
      "signal sqlstate '45000' set message_text = 'Rechazado por la prueba'");
  conn.execute(
      "create trigger t_rechaza_ins before insert on empresas for each row "
      "signal sqlstate '45000' set message_text = 'Rechazado por la prueba'");
  // Drops the triggers in its destructor because a failed ASSERT leaves the test at once, and a
  // trigger left behind would make the saves of later tests fail. The connection it refers to
  // belongs to the fixture and outlives it.
  struct Restaura {
    data::Connection& c;
    ~Restaura() {
      c.execute("drop trigger if exists t_rechaza_upd");
      c.execute("drop trigger if exists t_rechaza_ins");
    }
  } restaura{conn};

  auto edit = abrir(2);
  hl::type(*edit, "TXT-TEL", "222");
  salvar(*edit);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_NE(h.messages[0].text.find("Se generó error en el Método ALMACENAR-TERCEROS"),
            std::string::npos);
  EXPECT_NE(h.messages[0].text.find("Rechazado por la prueba"), std::string::npos);
  EXPECT_TRUE(edit->isOpen());
  EXPECT_EQ(edit->text("TXT-TEL").text(), "222");
  // The error leaves the unit of work before anything is committed, so the row keeps its old
  // number while the box keeps the typed one.
  EXPECT_EQ(fila(2)["telefono"].str(), "111");
  hl::closeBox(*edit);

  h.messages.clear();
  auto nueva = abrir(0);
  hl::type(*nueva, "TXT-RAZONS", "Nueva");
  salvar(*nueva);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(nueva->isOpen());
  // The save took a number into its own copy of the record, but the box is written only after
  // success. It still shows 0, and a second try will ask the counter again.
  EXPECT_EQ(nueva->text("TXT-COD").text(), "0");
  EXPECT_EQ(nueva->text("TXT-RAZONS").text(), "Nueva");
  EXPECT_EQ(cuenta(), 1);
}

// Only a blank code stops the save: a remote company without its server is
// stored as typed.
TEST_F(FrmEmpTest, RemoteWithoutServerIsStoredAsTyped) {
  auto f = abrir(0);
  hl::click(*f, "RBT-remota");
  EXPECT_TRUE(f->text("TXT-DIRSVR").enabled());
  salvar(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(cuenta(), 1);
  auto r = fila(1);
  EXPECT_EQ(r["tipoconex"].str(), "Remota");
  EXPECT_EQ(r["servidor"].str(), "");
}

TEST_F(FrmEmpTest, LocalConnectionStoresNoRemoteData) {
  empresa(4, {{"tipoconex", "Remota"}, {"servidor", "srv"}, {"usuario", "u"}, {"codremota", 9}});
  auto f = abrir(4);
  hl::click(*f, "RBT-local");
  EXPECT_FALSE(f->text("TXT-DIRSVR").enabled());
  EXPECT_EQ(f->text("TXT-DIRSVR").text(), "srv");  // the boxes are not cleared
  salvar(*f);
  auto r = fila(4);
  // leerFormulario empties the remote fields of the record when RBT-local is set, whatever the
  // disabled boxes still show. codremota becomes 0 in the same step, so the old 9 does not
  // survive.
  EXPECT_EQ(r["tipoconex"].str(), "Local");
  EXPECT_EQ(r["servidor"].str(), "");
  EXPECT_EQ(r["conremota"].str(), "");
  EXPECT_EQ(r["usuario"].str(), "");
  EXPECT_EQ(r["codremota"].int64(), 0);
}

TEST_F(FrmEmpTest, EditedCodeNeverOverwritesAnotherCompany) {
  empresa(1, {{"rsocial", "Primera"}});
  empresa(2, {{"rsocial", "Segunda"}});
  auto f = abrir(1);
  // The session still names company 1, so the save finds a row under code 2 that is not its own.
  // It rolls back and reports CodigoAjeno instead of updating that row.
  hl::type(*f, "TXT-COD", "2");
  salvar(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Ya existe otra compañía con el Código 2");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(fila(2)["rsocial"].str(), "Segunda");

  // A code no company has makes a new row; the company shown keeps its own.
  hl::type(*f, "TXT-COD", "8");
  hl::type(*f, "TXT-RAZONS", "Copia");
  salvar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila(8)["rsocial"].str(), "Copia");
  EXPECT_EQ(fila(1)["rsocial"].str(), "Primera");
}

TEST_F(FrmEmpTest, NewCodeTakenMeanwhileIsTakenAgain) {
  empresa(20);
  // Another session is adding company 21 and has not committed yet.
  data::Connection otra(connectionText());
  otra.execute("start transaction");
  // This insert also moves the company counter from 21 to 22 and keeps its row locked until the
  // commit. The form's save, which reads the counter with FOR UPDATE, has to wait and then sees
  // 22.
  otra.execute("insert into empresas (cod, rsocial) values (21, 'Otra sesión')");

  auto f = abrir(0);
  hl::type(*f, "TXT-RAZONS", "Esta sesión");
  std::thread guardar([&] { salvar(*f); });
  // Wait until the save waits on the company counter, which the other
  // session's row holds, then let it go.
  data::Connection mira(connectionText());
  bool esperando = false;
  // At most 600 rounds of 50 ms, about 30 seconds. The commit below runs even if the wait was
  // never seen, so the saving thread is released and the join can end.
  for (int i = 0; i < 600 && !esperando; ++i) {
    // The polling query is in the process list too, but it does not count itself: the pattern has
    // to end in FOR UPDATE, while this query's text ends in the quote after it.
    data::Recordset rs(mira,
                       "select count(*) from information_schema.processlist "
                       "where info like 'SELECT%prox%FROM sys_contadores%FOR UPDATE'");
    esperando = rs[0].int64() > 0;
    if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  otra.execute("commit");
  guardar.join();
  // Checked after the join, since destroying a thread that was not joined would end the whole
  // program.
  EXPECT_TRUE(esperando);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->text("TXT-COD").text(), "22");
  EXPECT_EQ(fila(21)["rsocial"].str(), "Otra sesión");
  EXPECT_EQ(fila(22)["rsocial"].str(), "Esta sesión");
}

TEST_F(FrmEmpTest, TypedCodeTakenMeanwhileIsRefused) {
  // Another session is adding company 50 and has not committed yet.
  data::Connection otra(connectionText());
  otra.execute("start transaction");
  // Until it is committed, the plain read in GUARDAR_EMPRESA does not see this row, so the save
  // goes on to its insert and waits there. After the commit that insert fails with the duplicate
  // key error, which is turned into CodigoAjeno.
  otra.execute("insert into empresas (cod, rsocial) values (50, 'Otra sesión')");

  auto f = abrir(44);  // a company that is gone: saved under the code typed
  hl::type(*f, "TXT-COD", "50");
  hl::type(*f, "TXT-RAZONS", "Esta sesión");
  std::thread guardar([&] { salvar(*f); });
  data::Connection mira(connectionText());
  bool esperando = false;
  for (int i = 0; i < 600 && !esperando; ++i) {
    // The form's connection busy in a statement: waiting for what the other
    // session holds (the counter row or the code).
    data::Recordset rs(mira,
                       "select count(*) from information_schema.processlist "
                       "where db = database() and command = 'Query' "
                       "and id not in (?, connection_id())",
                       {otra.threadId()});
    esperando = rs[0].int64() > 0;
    if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  otra.execute("commit");
  guardar.join();
  EXPECT_TRUE(esperando);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Ya existe otra compañía con el Código 50");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-RAZONS").text(), "Esta sesión");
  EXPECT_EQ(fila(50)["rsocial"].str(), "Otra sesión");
  EXPECT_EQ(cuenta(), 1);
}

// Sessions saving companies at once, many times over: each new company gets a
// code of its own and no save fails, also beside saves of typed codes.
TEST_F(FrmEmpTest, CompaniesCreatedAtOnceGetDistinctCodes) {
  constexpr int kCada = 30;
  // One entry a thread. A thread writes only to its own codigos and fallos, and the main thread
  // reads them after the joins, so no lock is needed.
  struct Sesion {
    std::uint64_t propia;  // 0: new companies; else typed codes from here down
    std::vector<std::uint64_t> codigos = {};
    std::vector<std::string> fallos = {};
  };
  for (bool conCodigosEscritos : {false, true}) {
    SCOPED_TRACE(conCodigosEscritos ? "beside typed codes" : "two new-company sessions");
    conn.execute("delete from empresas");
    // The vector gets its full size here and must not grow afterwards, because the threads keep
    // references to its elements.
    std::vector<Sesion> sesiones = {{0}, {conCodigosEscritos ? 9000u : 0u}};
    std::vector<std::thread> hilos;
    for (Sesion& s : sesiones) {
      hilos.emplace_back([&] {
        // Opened inside the thread because a transaction belongs to its connection, and two
        // threads on one connection would not be two sessions.
        data::Connection c(connectionText());
        for (int i = 0; i < kCada; ++i) {
          FRMEMP::Registro r;
          // Typed codes run down from 9000 to 8971. An inserted code lifts the counter above
          // itself, so new companies get small numbers before that and 9001 or more after it. The
          // two ranges cannot meet.
          const std::uint64_t propia = s.propia == 0 ? 0 : s.propia - i;
          r.cod = propia;
          r.rsocial = "Empresa " + std::to_string(i);
          try {
            if (FRMEMP::GUARDAR_EMPRESA(c, r, propia, "admin") != FRMEMP::Guardado::Hecho)
              s.fallos.push_back("código ajeno " + std::to_string(r.cod.value()));
            s.codigos.push_back(r.cod.value());
          } catch (const data::DbError& e) {
            s.fallos.push_back(e.description());
          }
        }
      });
    }
    for (auto& h : hilos) h.join();
    std::set<std::uint64_t> todos;
    for (const Sesion& s : sesiones) {
      // front() on an empty list would be undefined, but the text after << is evaluated only when
      // the check fails, and then there is an entry.
      EXPECT_TRUE(s.fallos.empty()) << s.fallos.front();
      todos.insert(s.codigos.begin(), s.codigos.end());
    }
    // A set drops repeated codes, so it reaches 60 only if all the codes of both sessions differ.
    EXPECT_EQ(todos.size(), 2u * kCada);
    EXPECT_EQ(cuenta(), 2 * kCada);
  }
}

TEST_F(FrmEmpTest, RemoteCompanyListComesFromTheTypedServer) {
  empresa(5, {{"clasenit", "31"}, {"rsocial", "Zeta Ltda"}, {"nit", 1234567}});
  empresa(6, {{"clasenit", "13"}, {"1apellido", "Alba"}, {"1nombre", "Luis"}});
  auto f = abrir(0);
  hl::click(*f, "RBT-remota");
  // No server: opening the list does nothing.
  hl::focus(*f, "CBO-EMPREMOTA");
  EXPECT_EQ(f->combo("CBO-EMPREMOTA").listCount(), 0);
  EXPECT_TRUE(h.messages.empty());

  // The focus must leave the list here, since the list is read on entering it and it would
  // otherwise still have the focus below.
  hl::focus(*f, "TXT-DIRSVR");
  // The port box takes no part: a port nobody listens on still reads the
  // list, from the server the server text names (its own port with it).
  const std::string servidor = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  hl::type(*f, "TXT-DIRSVR", servidor);
  hl::type(*f, "TXT-PUERTO", "1");
  hl::type(*f, "TXT-BASEDATOS", db().name());
  hl::type(*f, "TXT-USUARIO", teskal::testing::TestDatabase::user());
  hl::type(*f, "TXT-CLAVE", teskal::testing::TestDatabase::password());
  hl::focus(*f, "CBO-EMPREMOTA");
  const auto& lista = f->combo("CBO-EMPREMOTA");
  ASSERT_EQ(lista.listCount(), 2);
  // By name: "Alba Luis" before "Zeta Ltda"; the name in 1-70, the tax id in
  // 71-90 and the code in 101-109, the code kept with the item too.
  EXPECT_EQ(lista.list(0), "Alba Luis" + std::string(91, ' ') + "000000006");
  EXPECT_EQ(lista.code(0), "000000006");
  EXPECT_EQ(frmemp::posiciones(lista.list(1), 1, 9), "Zeta Ltda");
  // The tax id is set to the right of its 20 characters, with commas between the thousands: 11
  // blanks and 9 characters.
  EXPECT_EQ(frmemp::posiciones(lista.list(1), 71, 20), "           1,234,567");
  EXPECT_EQ(frmemp::posiciones(lista.list(1), 91, 19), std::string(10, ' ') + "000000005");
  EXPECT_EQ(lista.code(1), "000000005");

  hl::chooseIndex(*f, "CBO-EMPREMOTA", 1);
  salvar(*f);
  ASSERT_FALSE(f->isOpen());
  // Codes 5 and 6 exist, so the new company is number 7.
  auto r = fila(7);
  EXPECT_EQ(r["tipoconex"].str(), "Remota");
  EXPECT_EQ(r["servidor"].str(), servidor);
  EXPECT_EQ(r["conremota"].str(), servidor);
  EXPECT_EQ(r["puerto"].str(), "1");
  EXPECT_EQ(r["basedatos"].str(), db().name());
  EXPECT_EQ(r["codremota"].int64(), 5);
}

TEST_F(FrmEmpTest, UnreachableRemoteServerIsReportedAndTheListKept) {
  auto f = abrir(0);
  hl::click(*f, "RBT-remota");
  hl::type(*f, "TXT-DIRSVR", "127.0.0.1:1");  // nobody listens there
  hl::type(*f, "TXT-BASEDATOS", "teskal");
  hl::type(*f, "TXT-USUARIO", teskal::testing::TestDatabase::user());
  hl::setup::addItem(f->combo("CBO-EMPREMOTA"), "anterior");  // listed from an earlier server
  hl::focus(*f, "CBO-EMPREMOTA");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The operation's name in its 50 characters.
  const std::string metodo = "CBO-EMPREMOTA_GotFocus";
  // rfind with position 0 matches only at the start of the text. The method name has 22 characters
  // and is filled with 28 blanks to 50; the error number after it is left out of the comparison.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método " + metodo +
                                         std::string(50 - metodo.size(), ' ') + "-  Error No. ",
                                     0),
            0u)
      << h.messages[0].text;
  // The earlier item is still there, so the list is not emptied before the server has answered.
  EXPECT_EQ(f->combo("CBO-EMPREMOTA").listCount(), 1);
}

TEST_F(FrmEmpTest, NiifCompanyFollowsAPcgaCompany) {
  empresa(1, {{"tipo_ctb", "PCGA"},
              {"tipo", "Inexistente"},
              {"clasenit", "31"},
              {"rsocial", "Andina PCGA"},
              {"nit", 900111222},
              {"dv", 3},
              {"direccion", "Calle 1"},
              {"departamento", "11"},
              {"municipio", "001"},
              {"resp_iva", 1},
              {"reg_iva", "C"},
              {"reg_mercantil", "R-1"}});
  empresa(2, {{"tipo_ctb", "NIIF"}, {"rsocial", "Otra NIIF"}});

  // A new company copies the PCGA company it follows, but not its code.
  auto f = abrir(0);
  hl::click(*f, "RBT-NIIF");
  EXPECT_TRUE(f->combo("CBO-EMPCGA").visible());
  // Company 2 is left out because the list takes only companies whose standard is PCGA.
  ASSERT_EQ(f->combo("CBO-EMPCGA").listCount(), 1);
  // The name in characters 1-50, blanks to 59, the code as 9 digits in 60-68.
  const std::string item = "Andina PCGA" + std::string(48, ' ') + "000000001";
  EXPECT_EQ(f->combo("CBO-EMPCGA").list(0), item);
  hl::choose(*f, "CBO-EMPCGA", item);
  // The copy is shown through MOSTRAR_CAMPOS(false), which leaves the code alone. With the code of
  // company 1 in the box, the form would no longer look like that of a new company.
  EXPECT_EQ(f->text("TXT-COD").text(), "0");
  EXPECT_EQ(f->text("TXT-RAZONS").text(), "Andina PCGA");
  EXPECT_EQ(f->text("TXT-NIT").text(), "900111222");
  // A kind no item has: the last item is left selected, as in the display.
  EXPECT_EQ(f->combo("CBO-TIPEMP").listIndex(), f->combo("CBO-TIPEMP").listCount() - 1);
  EXPECT_EQ(f->text("TXT-DIR").text(), "Calle 1");
  EXPECT_EQ(f->combo("CBO-MUNI").selectedCode(), "001");
  EXPECT_TRUE(f->option("RBT-COMUN").value());
  EXPECT_EQ(f->text("TXT-REGMER").text(), "");  // the registry is the company's own
  salvar(*f);
  ASSERT_FALSE(f->isOpen());
  auto r = fila(3);
  EXPECT_EQ(r["tipo_ctb"].str(), "NIIF");
  // The link is read back from characters 60-68 of the chosen item, "000000001", and stored as the
  // number 1.
  EXPECT_EQ(r["emp_pcga"].int64(), 1);
  EXPECT_EQ(r["nit"].int64(), 900111222);

  // An existing NIIF company shows its link without copying anything.
  conn.execute("update empresas set rsocial = 'Twin', emp_pcga = 1 where cod = 3");
  auto e = abrir(3);
  EXPECT_EQ(e->combo("CBO-EMPCGA").text(), item);
  // The name was changed in the row so that a copy would show: choosing the linked item while
  // loading must not bring back "Andina PCGA".
  EXPECT_EQ(e->text("TXT-RAZONS").text(), "Twin");
  // Back to PCGA: no link.
  hl::click(*e, "RBT-PCGA");
  EXPECT_FALSE(e->combo("CBO-EMPCGA").visible());
  salvar(*e);
  auto t = fila(3);
  EXPECT_EQ(t["tipo_ctb"].str(), "PCGA");
  EXPECT_EQ(t["emp_pcga"].int64(), 0);
}

TEST_F(FrmEmpTest, LogoFromTheImageBank) {
  const auto id = logo("logo_prueba.png");
  logo("otra_categoria.png", "Productos");
  const fs::path archivo = os::sharedTempFolder("teskalimg") / "logo_prueba.png";
  // Removed first so that a file found later proves that the form copied the picture out of the
  // bank.
  fs::remove(archivo);

  auto f = abrir(0);
  const auto& lista = f->combo("CBO-IMG");
  ASSERT_EQ(lista.listCount(), 1);
  records::Digits<11> digitos;
  digitos = id;
  // The name has 15 characters and 84 blanks bring it to 99, so the picture's id stands in 100-110
  // as 11 digits.
  EXPECT_EQ(lista.list(0), "logo_prueba.png" + std::string(84, ' ') + digitos.str());
  EXPECT_EQ(lista.code(0), digitos.str());
  hl::chooseIndex(*f, "CBO-IMG", 0);
  EXPECT_EQ(f->text("TXT-LOGO").text(), "logo_prueba.png");
  EXPECT_EQ(f->image("ImgLogo").picture(), archivo.string());
  std::ifstream in(archivo, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kPng);
  salvar(*f);
  auto r = fila(1);
  EXPECT_EQ(r["logotipo"].str(), "logo_prueba.png");
  EXPECT_EQ(r["emp_logoid"].int64(), id);

  // Shown again, the bank logo is selected and copied out once more.
  fs::remove(archivo);
  auto e = abrir(1);
  EXPECT_EQ(e->combo("CBO-IMG").listIndex(), 0);
  EXPECT_TRUE(fs::exists(archivo));
  // F7 picks a file instead; the bank picture's id stays.
  hl::focus(*e, "TXT-LOGO");
  // F6 serves as the counter-check: another key in the same box must not open the file dialog.
  hl::keyUp(*e, forms::vk::kF6);
  EXPECT_TRUE(h.dialogs.empty());
  h.files.push_back("/srv/logos/andina.jpg");
  hl::keyUp(*e, forms::vk::kF7);
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Logotipo Empresa");
  EXPECT_EQ(h.dialogs[0].filter, "Archivos Imagen JPG|*.jpg");
  EXPECT_EQ(e->text("TXT-LOGO").text(), "/srv/logos/andina.jpg");
  // The one queued file was used up by the first F7, so this dialog has no answer and counts as
  // cancelled.
  hl::keyUp(*e, forms::vk::kF7);  // cancelled: nothing changes
  EXPECT_EQ(e->text("TXT-LOGO").text(), "/srv/logos/andina.jpg");
  salvar(*e);
  auto s = fila(1);
  EXPECT_EQ(s["logotipo"].str(), "/srv/logos/andina.jpg");
  // leerFormulario starts from the record the form loaded, and picking a file changes only the
  // text of the logo, so the id passes through the save unchanged.
  EXPECT_EQ(s["emp_logoid"].int64(), id);
}

}  // namespace
