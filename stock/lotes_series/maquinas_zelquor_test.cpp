// The serial capture of a "zelquor" company with its work-order system: the
// connection record missing, without its record, or pointing at a stand-in
// source (a database of the test server reached through the MariaDB ODBC
// driver, holding MAQ_MAQUINA).
#include "stock/lotes_series/maquinas_zelquor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/odbc/conexion_zelquor.h"
#include "common/odbc/fuente_zelquor_prueba.h"
#include "common/records/document_records.h"
#include "common/session/conexion_settings.h"
#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_file.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace fs = std::filesystem;
namespace hl = forms::headless;

const std::string kClave = "Ma}q;PWD=x{1";

class MaquinasZelquorTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    externa_ = db().name() + "_ot";
    cuenta_ = "ot" + std::to_string(getpid());
    common::testing::crearFuenteZelquor(root(), externa_, cuenta_, kClave);
    root().execute("CREATE TABLE `" + externa_ +
                   "`.MAQ_MAQUINA (MAQ_NSERIAL VARCHAR(40), MAQ_DESCRIPCION VARCHAR(100), "
                   "MAQ_OBSERVACIONES VARCHAR(200))");
    root().execute("INSERT INTO `" + externa_ +
                   "`.MAQ_MAQUINA VALUES ('S3', 'Motor A10', 'OT-1 y OT-2'), "
                   "('S1', 'bomba A1', 'ref OT-1'), ('S2', 'A1', 'OT-1'), ('S9', 'A1', 'OT-9'), "
                   "('S5', 'B2', 'OT-1'), ('S4', 'A1 grande', 'OT-1 al 50%')");
    root().execute("DELETE FROM tmp_captura_ser");
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zelquor";
    signIn(uniqueId("ana"), "U");
    auto& lk = lkSerie();
    lk.clear();
    lk.producto = "A1";
    lk.cantidad = 3u;
    lk.aceptado = "N";
    lk.seleccion = "tmp_ana_ser_1";
    archivo_ = folder() / kArchivoZelquor;
  }
  void TearDown() override {
    common::testing::borrarFuenteZelquor(root(), externa_, cuenta_);
    SessionTest::TearDown();
  }

  void registro(const std::string& clave) {
    common::testing::registroFuenteZelquor(archivo_, externa_, cuenta_, clave);
  }
  std::vector<std::string> seriesEnGrilla(const Form& f) {
    std::vector<std::string> r;
    const Grid& g = f.grid("VsFlexSerie");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 0));
    return r;
  }

  std::string externa_, cuenta_;
  fs::path archivo_;
};

TEST_F(MaquinasZelquorTest, WithoutItsRecordTheCaptureSaysSoAndCloses) {
  struct Caso {
    const char* nombre;
    bool archivo;
  } casos[] = {{"no file", false}, {"no record 1", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    fs::remove(archivo_);
    if (c.archivo) os::KeyedFile(archivo_, common::kFormatoConexionV1).open(os::OpenMode::Output);
    auto r = h.open("FRMESERIES", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No existe registro de Conexión Zelquor!");
    EXPECT_EQ(h.messages[0].title, "");
    EXPECT_FALSE(r.form->isOpen());
    EXPECT_EQ(lkSerie().aceptado.str(), "N");
    // A missing file is left behind empty: the next opening finds the file
    // but not the record (the second case).
    ASSERT_TRUE(fs::exists(archivo_));
    std::string registro;
    os::KeyedFile vacio(archivo_, common::kFormatoConexionV1);
    ASSERT_TRUE(vacio.open(os::OpenMode::Input).ok());
    EXPECT_EQ(vacio.readNext(registro), "10") << "no record";
  }
}

TEST_F(MaquinasZelquorTest, EnterFillsTheSerialsOfTheOriginsMachinesInOrder) {
  registro(kClave);
  auto r = h.open("FRMESERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& f = *r.form;
  ASSERT_TRUE(f.isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe ingresar 000000000003 series en la cuadrícula");
  EXPECT_TRUE(f.text("TxtOrigen").visible());
  for (const char* m : {"CmShape2", "CmShape3", "CmShape4"}) EXPECT_TRUE(f.has(m)) << m;
  EXPECT_TRUE(f.label("LblOrigen").visible());
  // "Año Fab." and "Año Mod." show their whole number in four digits.
  EXPECT_EQ(f.grid("VsFlexSerie").colFormat(5), "0000");
  EXPECT_EQ(f.grid("VsFlexSerie").colFormat(6), "0000");
  // Headings centred; the five text columns to the left.
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(f.grid("VsFlexSerie").cellAlignment(0, c), Align::Center) << c;
    if (c < 5) {
      EXPECT_EQ(f.grid("VsFlexSerie").colAlignment(c), Align::Left) << c;
    }
  }
  struct Caso {
    const char* origen;
    std::vector<std::string> series;
  } casos[] = {
      // A1 inside "A10" matches; three rows take the first three.
      {"OT-1", {"S1", "S2", "S3"}},
      // The origin's % is a character like any other.
      {"50%", {"S4", "S2", "S3"}},
      // Nothing found: what the rows held stays.
      {"O_-1", {"S4", "S2", "S3"}},
      // Empty: every machine of the product, and the typed serial is replaced.
      {"", {"S1", "S2", "S3"}},
  };
  hl::editCell(f, "VsFlexSerie", 1, 0, "escrita");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.origen);
    hl::type(f, "TxtOrigen", c.origen);
    hl::focus(f, "TxtOrigen");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(seriesEnGrilla(f), c.series);
  }
  EXPECT_EQ(h.messages.size(), 1u);
  hl::click(f, "CMD-SALVAR");
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(lkSerie().aceptado.str(), "S");
}

TEST_F(MaquinasZelquorTest, AConnectionRefusedIsReportedWithoutItsPassword) {
  registro("otra-" + kClave);
  auto r = h.open("FRMESERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.find(kClave), std::string::npos) << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find(cuenta_), std::string::npos) << h.messages[0].text;
  const auto c = common::leerConexionZelquor();
  ASSERT_TRUE(c);
  EXPECT_NE(h.messages[0].text.find(("DRIVER=" + c->driver + ";SERVER=").substr(0, 20)),
            std::string::npos)
      << "the method part is the head of the connection text: " << h.messages[0].text;
  // The start-up stopped there: no lines, no opening message; the form stays.
  EXPECT_TRUE(r.form->isOpen());
  hl::closeBox(*r.form);
  EXPECT_EQ(lkSerie().aceptado.str(), "N");
}

}  // namespace
}  // namespace teskal::stock
