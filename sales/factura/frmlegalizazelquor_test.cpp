// The work-order dialog of a "zelquor" company headless: its connection
// record missing, and a stand-in outside source (a database of the test
// server reached through the MariaDB ODBC driver) whose orders in state 27
// are listed; a chosen order has no lines to invoice.
#include "sales/factura/frmlegalizazelquor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/documento/linea_previa.h"
#include "common/odbc/fuente_zelquor_prueba.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "tests/support/session_test.h"
#include "tests/support/test_database.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace fs = std::filesystem;
namespace hl = forms::headless;

const std::string kClave = "Ot}q;PWD=x{1";

class LegalizaZelquorTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    externa_ = db().name() + "_zq";
    cuenta_ = "zq" + std::to_string(getpid());
    common::testing::crearFuenteZelquor(root(), externa_, cuenta_, kClave);
    common::testing::tablasOrdenesZelquor(root(), externa_);
    root().execute("INSERT INTO `" + externa_ +
                   "`.ORT_OT VALUES ('OT-2', 1, 27), ('OT-1', 2, 27), ('OT-1', 2, 27), "
                   "('OT-3', 1, 5)");
    root().execute("INSERT INTO `" + externa_ +
                   "`.CLI_CLIENTE VALUES (1, 'Taller Uno', '900'), (2, 'Obras Dos', '901')");
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zelquor";
    signIn("zq" + std::to_string(getpid()) + "u", "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    archivo_ = folder() / "TeskalCONEX001ZELQUOR";
    std::string d(340, ' ');
    d.replace(4, 4, "2024");
    d.replace(31, 16, std::string(16, '0'));
    d.replace(84, 256, common::relleno((folder() / "legzq.tmp").string(), 256));
    lkLegaliza().datos = records::Text<340>(d);
  }
  void TearDown() override {
    common::testing::borrarFuenteZelquor(root(), externa_, cuenta_);
    SessionTest::TearDown();
  }
  fs::path folder() const { return fs::path(std::getenv("TESKAL_CONFIG_DIR")); }
  void registro() { common::testing::registroFuenteZelquor(archivo_, externa_, cuenta_, kClave); }
  std::string externa_, cuenta_;
  fs::path archivo_;
};

TEST_F(LegalizaZelquorTest, WithoutItsRecordTheDialogSaysSoAndCloses) {
  auto r = h.open("FRMLEGALIZAZELQUOR", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No existe registro de Conexión Zelquor!");
  EXPECT_FALSE(r.form->isOpen());
  // A file of that name with no record is left, where the record is put by
  // hand; a second opening finds no record in it.
  ASSERT_TRUE(fs::exists(archivo_));
  auto s = h.open("FRMLEGALIZAZELQUOR", "SALESDESK.DLL");
  ASSERT_TRUE(s) << s.message;
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "No existe registro de Conexión Zelquor!");
  EXPECT_FALSE(s.form->isOpen());
}

TEST_F(LegalizaZelquorTest, TheOrdersInState27AreListedAndChoosingOneDoesNothing) {
  registro();
  auto r = h.open("FRMLEGALIZAZELQUOR", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  ASSERT_TRUE(f.isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(f.caption(), "Facturación de Ordenes de Trabajo Zelquor");
  EXPECT_EQ(f.label("CmStatic1").caption(), "Seleccione Comprobante para Facturar");
  EXPECT_EQ(f.label("LBL-NUM").caption(), "Número");
  EXPECT_EQ(f.label("CmStatic3").caption(), "Productos a Facturar");
  EXPECT_TRUE(f.has("CmShape1") && f.has("CmShape3"));
  for (int col : {1, 2}) EXPECT_EQ(f.grid("TABMOV").colAlignment(col), forms::Align::Left) << col;
  const auto& c = f.combo("Cbonum");
  EXPECT_EQ(c.toolTip(), "Seleccione el número del comprobante a legalizar");
  ASSERT_EQ(c.listCount(), 2);
  EXPECT_EQ(c.list(0), "OT-1                 | Obras Dos");
  EXPECT_EQ(c.list(1), "OT-2                 | Taller Uno");
  hl::chooseIndex(f, "Cbonum", 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_EQ(f.grid("TABMOV").rows(), 1);
  hl::click(f, "CMD-SALVAR");
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(lkLegaliza().datos.sub(32, 16), std::string(16, '0'));
}

// A work order names no earlier document: "Actualizar Tablas" leaves no
// earlier choice in the record for the invoice to store, and empties the file.
TEST_F(LegalizaZelquorTest, UpdatingTheTablesClearsAnEarlierChoiceAndItsLines) {
  registro();
  const std::string ruta = (folder() / "legzq.tmp").string();
  std::string d = lkLegaliza().datos.str();
  d.replace(8, 23, "RM   R-77              ");
  d.replace(84, 256, common::relleno(ruta, 256));
  lkLegaliza().datos = records::Text<340>(d);
  {
    os::KeyedFile a(ruta, kArchivoLineaPrevia);
    ASSERT_EQ(a.open(os::OpenMode::Output), "00");
    REG_LINEA_PREVIA_T x;
    x.cabId = 9U;
    x.detId = 90U;
    ASSERT_EQ(a.write(*os::encodeRecord(x)), "00");
    ASSERT_EQ(a.close(), "00");
  }
  auto r = h.open("FRMLEGALIZAZELQUOR", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  ASSERT_TRUE(f.isOpen());
  hl::chooseIndex(f, "Cbonum", 0);
  hl::menu(f, "MNU-SALVAR");
  EXPECT_TRUE(f.isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  const auto& lg = lkLegaliza().datos;
  EXPECT_EQ(lg.sub(9, 23), std::string(23, ' '));
  EXPECT_EQ(lg.sub(32, 16), std::string(16, '0'));
  EXPECT_EQ(lg.sub(58, 16), std::string(16, '0'));
  // The file keyed by the line id, bytes 12-22.
  os::KeyedFile a(ruta, os::KeyedLayout{218, 11, 11});
  ASSERT_EQ(a.open(os::OpenMode::Input), "00");
  std::string b;
  EXPECT_EQ(a.readNext(b), "10") << "no lines";
}

// The file's write is not tested: one that cannot be made shows nothing and
// the button still closes the dialog.
TEST_F(LegalizaZelquorTest, AFileThatCannotBeWrittenIsNotToldAndTheDialogCloses) {
  registro();
  std::string d = lkLegaliza().datos.str();
  d.replace(84, 256, common::relleno((folder() / "no-existe" / "legzq.tmp").string(), 256));
  lkLegaliza().datos = records::Text<340>(d);
  auto r = h.open("FRMLEGALIZAZELQUOR", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  ASSERT_TRUE(f.isOpen());
  hl::chooseIndex(f, "Cbonum", 0);
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
  EXPECT_FALSE(f.isOpen());
  EXPECT_FALSE(fs::exists(folder() / "no-existe"));
}

}  // namespace
}  // namespace teskal::sales
