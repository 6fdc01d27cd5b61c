/*
 * Runs SACAR_VERSION on a test database with a tuning script written to a temporary program
 * folder, then checks the shared records, the working fields, the tables created and the messages
 * shown. The fixture points the TeskalERP variable at that folder and puts the connection text in
 * conexionAdo(); the menu supplies the caption that becomes part of the version text. Since
 * linkageVer() and the database outlive a call, tests preset known values to tell what was written
 * from what was left alone, and TearDown removes added rows and tables. The last two tests use
 * neither the fixture nor a database.
 */
#include "erp/menu/sacar_version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/files.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/test_database.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;
using forms::headless::Headless;

// The part of the main menu the check reads.
class Menu : public forms::Form {
 public:
  Menu() : Form("MNUCTB") { add<forms::Label>("lblversion").setCaption("SW-2024.1.6"); }
};

class SacarVersionTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    entorno_.poner("TeskalERP", dir_.ruta.string());
    conexionAdo().texto = connectionText();
    linkageVer().clear();
    paquete_ = 0;
    // A mark from before the check: it shows up in the report when the connection fails before a
    // step has set the method name.
    metodo_ = "previo";
    root_.open(connectionText());
    data::Recordset rs(root_, "SELECT MAX(id) AS id FROM mae_ver");
    // Rows added by a test have an id above this one, which is how TearDown finds them.
    ultimo_ = static_cast<std::uint64_t>(rs["id"].int64());
    menu_ = h_.open<Menu>();
  }
  // Also called in the middle of a test, so it has to work when there is nothing to drop or
  // delete.
  void TearDown() override {
    root_.execute("DELETE FROM mae_ver WHERE id > ?", {static_cast<std::int64_t>(ultimo_)});
    for (const char* t : {"ajuste_1", "ajuste_2", "ajuste_3", "ajuste_4"})
      root_.execute(std::string("DROP TABLE IF EXISTS ") + t);
  }

  void script(const std::string& texto) { std::ofstream(dir_.ruta / "DBTUNE.dll") << texto; }

  bool existe(const std::string& tabla) {
    data::Recordset rs(root_,
                       "SELECT COUNT(*) AS n FROM information_schema.tables "
                       "WHERE table_schema = DATABASE() AND table_name = ?",
                       {tabla});
    return rs["n"].int64() == 1;
  }

  // "Ver: DB-..." of the newest row, as the query builds it.
  std::string versionDeLaBase() {
    // Newest means the highest paq_install, not the highest id; db 12 with package 45 gives "Ver:
    // DB-12(45)".
    data::Recordset rs(root_,
                       "SELECT CONCAT('Ver: DB-',db,'(',paq_install,')') AS v, fecha, paq_install "
                       "FROM mae_ver ORDER BY paq_install DESC LIMIT 1");
    // Kept for the caller: fecha_ and paqueteBase_ are current only after a call of this method.
    fecha_ = rs["fecha"].str();
    paqueteBase_ = static_cast<std::uint64_t>(rs["paq_install"].int64());
    return rs["v"].str();
  }

  static std::string columnas(std::string texto, std::size_t ancho) {
    texto.resize(ancho, ' ');
    return texto;
  }

  teskal::testing::CarpetaTemporal dir_;
  teskal::testing::EntornoTemporal entorno_;
  Headless h_;
  std::shared_ptr<Menu> menu_;
  data::Connection root_;
  records::Text<20> metodo_;
  records::Digits<11> paquete_;
  std::uint64_t ultimo_ = 0;
  std::string fecha_;
  std::uint64_t paqueteBase_ = 0;
};

TEST_F(SacarVersionTest, RunsTheScriptThenReadsTheNewestVersion) {
  // The ajuste_4 statement has 43 characters and 857 blanks follow, so the trailing words start at
  // column 901 and are cut off before the line is sent. The \r of each line has to go as well:
  // with it, "sp123" would not be a number.
  script(
      "; ajuste de rendimiento\r\n"
      "CREATE TABLE IF NOT EXISTS ajuste_1 (x INT)\r\n"
      // A statement is its line's first 900 characters.
      + std::string("CREATE TABLE IF NOT EXISTS ajuste_4 (x INT)") + std::string(857, ' ') +
      "y lo que pase de la columna 900 no se envía\r\n"
      ";DROP TABLE mae_ver\r\n"
      "sp123\r\n");
  SACAR_VERSION(*menu_, metodo_, paquete_);

  const std::string version = versionDeLaBase();
  // Nineteen bytes of database version, 11 of program version, a blank at byte 31 and 9 of version
  // line make up the 40.
  EXPECT_EQ(linkageVer().version.str(), columnas(version, 19) + "SW-2024.1.6" + " " + "sp123    ");
  EXPECT_EQ(linkageVer().fecha.str(), fecha_);
  EXPECT_EQ(linkageVer().parche.str(), "0000000123");
  EXPECT_EQ(paquete_.value(), paqueteBase_);
  EXPECT_TRUE(existe("ajuste_1"));
  EXPECT_TRUE(existe("ajuste_4"));
  EXPECT_TRUE(existe("mae_ver"));
  EXPECT_TRUE(h_.messages.empty());
  EXPECT_EQ(metodo_.trimmed(), "paq_install");
}

// "sp1sp" becomes "00100", so level 100. "sp123456789012" becomes "00123456789012", of which the
// last ten digits are kept, while the version text takes the first nine characters of the line as
// it stands. "spx1" becomes "00x1", which is no number: the level keeps its earlier value, though
// the line still counts as the version line.
TEST_F(SacarVersionTest, VersionLines) {
  struct Caso {
    const char* script;
    const char* parche;  // bytes 51-60
    const char* linea;   // bytes 32-40
  } casos[] = {
      {"sp1sp\n", "0000000100", "sp1sp    "},
      {"sp123456789012\n", "3456789012", "sp1234567"},
      {"sp5\nsp7\n", "0000000007", "sp7      "},  // the later line counts
      // "SP5" is a statement the server refuses: the procedure stops there,
      // before the version query.
      {"sp7\nSP5\n sp6\n", "0000000007", "         "},
      {"CREATE TABLE ajuste_2 (x INT)\n", "0000000042", "X        "},  // no version line
      {"spx1\n", "0000000042", "spx1     "},                           // not a number
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.script);
    script(c.script);
    // Cleared because a case that stops before the query leaves these bytes alone and would show
    // the previous case's line; 42 tells a level that was not written from one that was.
    linkageVer().clear();
    linkageVer().parche = 42;
    SACAR_VERSION(*menu_, metodo_, paquete_);
    EXPECT_EQ(linkageVer().parche.str(), c.parche);
    EXPECT_EQ(linkageVer().version.sub(32, 9), c.linea);
    EXPECT_TRUE(h_.messages.empty());
    root_.execute("DROP TABLE IF EXISTS ajuste_2");
  }
}

TEST_F(SacarVersionTest, AMissingScriptCountsAsEmpty) {
  linkageVer().parche = 42;
  SACAR_VERSION(*menu_, metodo_, paquete_);
  EXPECT_EQ(linkageVer().version.sub(1, 19), columnas(versionDeLaBase(), 19));
  // "X" is the mark set before the script is read, and it stays when no line beginning "sp"
  // replaces it.
  EXPECT_EQ(linkageVer().version.sub(32, 9), "X        ");
  EXPECT_EQ(linkageVer().parche.str(), "0000000042");
  EXPECT_EQ(paquete_.value(), paqueteBase_);
}

TEST_F(SacarVersionTest, AScriptOthersCouldHaveChangedIsNotRun) {
  const fs::path ruta = dir_.ruta / "DBTUNE.dll";
  const fs::path otro = dir_.ruta / "otro.sql";
  std::ofstream(otro) << "CREATE TABLE ajuste_1 (x INT)\nsp7\n";
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string motivo;
  } casos[] = {
      {"escribible por otros",
       [&] {
         script("CREATE TABLE ajuste_1 (x INT)\nsp7\n");
         ::chmod(ruta.c_str(), 0666);
       },
       "puede ser modificado por otros usuarios"},
      {"escribible por el grupo",
       [&] {
         script("CREATE TABLE ajuste_1 (x INT)\nsp7\n");
         ::chmod(ruta.c_str(), 0664);
       },
       "puede ser modificado por otros usuarios"},
      {"enlace", [&] { fs::create_symlink(otro, ruta); }, "es un enlace simbólico"},
      {"carpeta", [&] { fs::create_directory(ruta); }, "no es un archivo común"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Takes away the link itself, not its target, and clears the path: creating a link over an
    // existing file would fail.
    fs::remove(ruta);
    c.preparar();
    h_.messages.clear();
    linkageVer().parche = 42;
    SACAR_VERSION(*menu_, metodo_, paquete_);
    EXPECT_FALSE(existe("ajuste_1"));
    EXPECT_EQ(linkageVer().parche.str(), "0000000042");
    ASSERT_EQ(h_.messages.size(), 1u);
    EXPECT_EQ(h_.messages[0].text, "El archivo de ajustes de la base de datos " + ruta.string() +
                                       " " + c.motivo +
                                       ", por eso no se ejecuta. Deje que solo su dueño pueda "
                                       "modificarlo e ingrese de nuevo.");
    EXPECT_EQ(h_.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h_.messages[0].style, 16);
    // The version is still read.
    EXPECT_EQ(linkageVer().version.sub(1, 19), columnas(versionDeLaBase(), 19));
  }
}

// The level is written as its line is read, so "sp5" before the failure counts and "sp9" after it
// does not. In the first case the refusal comes from creating ajuste_1 a second time.
TEST_F(SacarVersionTest, AFailingLineOrABlankOneStopsTheProcedure) {
  struct Caso {
    const char* nombre;
    const char* fallida;  // the line the server refuses
  } casos[] = {{"refused", "CREATE TABLE ajuste_1 (x INT)"}, {"blank", "   "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Drops the tables of the previous case. With ajuste_1 still there, the first CREATE would be
    // the one refused and the line under test would never be reached.
    TearDown();
    linkageVer().clear();
    paquete_ = 0;
    h_.messages.clear();
    script(std::string("sp5\n"
                       "CREATE TABLE ajuste_1 (x INT)\n") +
           c.fallida +
           "\n"
           "CREATE TABLE ajuste_3 (x INT)\n"
           "sp9\n");
    SACAR_VERSION(*menu_, metodo_, paquete_);
    EXPECT_TRUE(existe("ajuste_1"));
    EXPECT_FALSE(existe("ajuste_3")) << "the rest of the script does not run";
    EXPECT_EQ(linkageVer().parche.str(), "0000000005");
    EXPECT_TRUE(linkageVer().version.isBlank()) << "nor the version query";
    EXPECT_EQ(paquete_.value(), 0u);
    EXPECT_TRUE(h_.messages.empty());  // a refusal of the server's is not shown
  }
}

TEST_F(SacarVersionTest, AnEmptyVersionTableLeavesWhatWasThere) {
  // A temporary table belongs to the connection that made it, so the copy and the restoring both
  // go through root_.
  root_.execute("CREATE TEMPORARY TABLE copia_ver AS SELECT * FROM mae_ver");
  root_.execute("DELETE FROM mae_ver");
  script("CREATE TABLE ajuste_1 (x INT)\nsp3\n");
  linkageVer().version = "anterior";
  linkageVer().fecha = "2020-01-01";
  SACAR_VERSION(*menu_, metodo_, paquete_);
  root_.execute("INSERT INTO mae_ver SELECT * FROM copia_ver");

  // The old text is cleared only once a row has arrived, while the level comes from the script and
  // is written without one.
  EXPECT_EQ(linkageVer().version.trimmed(), "anterior");
  EXPECT_EQ(linkageVer().fecha.str(), "2020-01-01");
  EXPECT_EQ(paquete_.value(), 0u);
  EXPECT_EQ(linkageVer().parche.str(), "0000000003");
  EXPECT_TRUE(existe("ajuste_1"));
}

// The database text is "Ver: DB-abcdefghij(99999999999)", 31 characters. The program version
// covers bytes 20-30, exactly the eleven digits, and the ")" at byte 31 is left standing before
// the version line.
TEST_F(SacarVersionTest, ALongVersionTextIsOverwrittenByTheProgramVersion) {
  root_.execute(
      "INSERT INTO mae_ver (db, paq_install, fecha) VALUES ('abcdefghij', 99999999999, "
      "'2026-02-03')");
  script("sp2\n");
  SACAR_VERSION(*menu_, metodo_, paquete_);
  EXPECT_EQ(linkageVer().version.str(), "Ver: DB-abcdefghij(SW-2024.1.6)sp2      ");
  EXPECT_EQ(linkageVer().fecha.str(), "2026-02-03");
  EXPECT_EQ(paquete_.value(), 99999999999u);
}

TEST_F(SacarVersionTest, NoServerGivesTheStartUpReportAndLeavesTheRecords) {
  conexionAdo().texto =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=1;DATABASE=x;"
      "UID=nadie;PWD=clave-secreta;OPTION=3;";
  linkageVer().version = "anterior";
  script("sp5\n");
  SACAR_VERSION(*menu_, metodo_, paquete_);
  ASSERT_EQ(h_.messages.size(), 1u);
  const auto& m = h_.messages[0];
  // rfind from position 0 compares the start only, since the error number and text that follow
  // depend on the client library.
  EXPECT_EQ(
      m.text.rfind("Se generó error en el Método " + columnas("previo", 20) + "-  Error No. ", 0),
      0u)
      << m.text;
  EXPECT_EQ(m.text.find("clave-secreta"), std::string::npos);
  EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(m.style, 16);
  EXPECT_EQ(linkageVer().version.trimmed(), "anterior");
  // The connection comes before the script, so "sp5" was never read.
  EXPECT_EQ(linkageVer().parche.str(), "0000000000");
}

TEST(ScriptDeAjuste, TheInstallationShipsOneHoldingItsVersionLine) {
  std::error_code ec;
  fs::path junto = fs::read_symlink("/proc/self/exe", ec).parent_path() / "DBTUNE.dll";
  EXPECT_TRUE(os::openSettingsFile(junto)) << "the version check would refuse it";
  std::ifstream in(junto);
  ASSERT_TRUE(in) << junto;
  std::string linea, resto;
  std::getline(in, linea);
  EXPECT_TRUE(linea.starts_with("sp")) << linea;
  EXPECT_FALSE(std::getline(in, resto) && !resto.empty());
}

TEST(ReporteDeArranque, OnlyClientFailuresAndCodeOneAreShown) {
  Headless h;
  records::Text<20> metodo;
  metodo = "id";
  reportarErrorDeArranque(metodo, data::DbError("42", 1146, "42S02", data::kStatusTableMissing,
                                                "Table 'x.parches' doesn't exist"));
  EXPECT_TRUE(h.messages.empty());
  reportarErrorDeArranque(metodo, data::DbError("HY", 1, "HY000", data::kStatusFailed, "caída"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se generó error en en la conexión al servidor. Error Id. caída");
  // The method name is padded to its 20 characters: "id" and 18 blanks.
  reportarErrorDeArranque(metodo, data::DbError::client(2013, "Lost connection"));
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "Se generó error en el Método id" + std::string(18, ' ') +
                                    "-  Error No. 2013 Lost connection");
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[1].style, 16);
}

}  // namespace
}  // namespace teskal::erp
