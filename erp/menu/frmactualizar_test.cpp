/*
 * Tests the update notice and its launch in three ways: the argument list alone, a click that runs
 * a script named java, and the updater program itself against a database server. The form tests
 * share the session records, which SetUp fills again before each test, so one that changes the
 * connection leaves nothing behind for the next. The updater tests do not go through the form:
 * they build the arguments themselves and judge by exit code and by what the server then holds.
 */
#include "erp/menu/frmactualizar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;
namespace fs = std::filesystem;

namespace {

// Text and length are separate fields and the launch goes by the length, so both are set together:
// "3306" gets largo 4, an empty text 0.
void valor(VALOR_CONEXION_T& v, const std::string& texto) {
  v.valor = texto;
  v.largo = texto.size();
}

void conexion(const std::string& servidor, const std::string& puerto, const std::string& base,
              const std::string& usuario, const std::string& clave) {
  auto& o = conexionOtros();
  valor(o.servidor, servidor);
  valor(o.puerto, puerto);
  valor(o.basedatos, base);
  valor(o.usuario, usuario);
  valor(o.clave, clave);
}

// mkdtemp writes the chosen name over the six X, so the template must be a writable array and not
// a literal. The folder is not removed by itself: each caller ends with remove_all.
fs::path carpetaTemporal() {
  char plantilla[] = "/tmp/teskal-actualizar-XXXXXX";
  return fs::path(mkdtemp(plantilla));
}

class FrmActualizarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The quotes and the blank in the password, like the blank in the folder below, would show a
    // launch that splits or quotes its values as a shell does.
    conexion("db.teskal.co", "3306", "teskal", "ana", "s3creta \"x\"");
    linkageVer().version = "Ver: DB-12 (45)";
    linkageVer().parche = "0000000042";
    linkagePathTeskal().ruta = "/opt/teskal erp";
    linkageActualizar().valor = "0";
  }
  hl::Headless h;
};

TEST_F(FrmActualizarTest, OpeningShowsTheVersionOnly) {
  auto f = h.open<FRMACTUALIZAR>();
  EXPECT_EQ(f->label("TxtVer").caption(), "Ver: DB-12 (45)");
  EXPECT_EQ(f->caption(), "");
  EXPECT_EQ(f->label("CmStatic4").caption(), "Hay nuevas versiones disponibles");
  EXPECT_EQ(linkageActualizar().valor.str(), "0");
}

// The Java archive, named without a folder, whatever the program's folder holds.
TEST_F(FrmActualizarTest, UpdaterGetsOneArgumentPerValueAndThePasswordInItsEnvironment) {
  const fs::path carpeta = carpetaTemporal();
  std::ofstream(carpeta / "teskal-actualiza") << "#!/bin/sh\n";
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TeskalERP", carpeta.string());
  const auto l = erp::updaterLaunch();
  EXPECT_EQ(l.program, "java");
  // The last argument is the ruta set in SetUp, not the temporary folder that TeskalERP names.
  EXPECT_EQ(l.args, (std::vector<std::string>{"-jar", "teskalActualiza-2.0.jar",
                                              "jdbc:mysql://db.teskal.co:3306/teskal", "ana",
                                              "0000000042", "/opt/teskal erp"}));
  ASSERT_EQ(l.environment.size(), 1u);
  EXPECT_EQ(l.environment[0].first, "TESKAL_DB_PASSWORD");
  EXPECT_EQ(l.environment[0].second, "s3creta \"x\"");
  // Other users of a machine can often read a process's arguments in its process list, so none may
  // contain the password.
  for (const auto& a : l.args) EXPECT_EQ(a.find("s3creta"), std::string::npos);
  fs::remove_all(carpeta);
}

TEST_F(FrmActualizarTest, ValuesAreTakenByTheirGivenLengths) {
  // A long address reaches the updater cut to its first 50 characters; an
  // empty password is an empty value.
  const std::string servidor(40, 's'), base(40, 'b');
  conexion(servidor, "", base, "", "");
  auto& o = conexionOtros();
  o.usuario.valor = "sobra";  // length 0: nothing of it is taken
  const auto l = erp::updaterLaunch();
  const std::size_t d = 2;  // after "-jar" and the archive
  EXPECT_EQ(l.args[d], ("jdbc:mysql://" + servidor + ":/" + base).substr(0, 50));
  EXPECT_EQ(l.args[d].size(), 50u);
  // An empty user still takes its place, so the patch level and the folder after it keep their
  // positions.
  EXPECT_EQ(l.args[d + 1], "");
  EXPECT_EQ(l.environment[0].second, "");
}

TEST_F(FrmActualizarTest, UpdateStartsTheUpdaterAndEndsTheSession) {
  // A java of the test's own writes what it was given, and where it ran; the
  // program's folder holds the program's own updater, which is not started.
  const fs::path carpeta = carpetaTemporal(), bin = carpeta / "bin";
  fs::create_directory(bin);
  const fs::path salida = carpeta / "salida.txt";
  // The script sets its own PATH because the test's holds only the bin folder, without basename or
  // mv. It writes to a .tmp file and renames it at the end, so once salida.txt exists it is
  // complete.
  const std::string escribe =
      "#!/bin/sh\nPATH=/usr/bin:/bin\n"
      "{ echo \"prog=$(basename \"$0\")\"; for a in \"$@\"; do echo \"arg=$a\"; done;"
      " echo \"pwd=$TESKAL_DB_PASSWORD\"; echo \"cwd=$(pwd -P)\"; } > '" +
      salida.string() + ".tmp'\nmv '" + salida.string() + ".tmp' '" + salida.string() + "'\n";
  // Both programs run the same script, which writes its own name: "prog=java" in the result proves
  // which one was started.
  for (const fs::path& programa : {bin / "java", carpeta / "teskal-actualiza"}) {
    std::ofstream(programa) << escribe;
    ::chmod(programa.c_str(), 0700);
  }
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TeskalERP", carpeta.string());
  // With bin as the whole PATH, a java installed on the machine cannot be found in place of the
  // script.
  entorno.poner("PATH", bin.string());

  auto f = h.open<FRMACTUALIZAR>();
  hl::click(*f, "cmdActualizar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageActualizar().valor.str(), "1");
  EXPECT_TRUE(h.messages.empty());

  // The script may still be running when the click returns, so its file is awaited for up to 200
  // times 20 ms, four seconds. If it never comes, the text read is empty and the comparison fails.
  for (int i = 0; i < 200 && !fs::exists(salida); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(salida);
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(texto,
            "prog=java\narg=-jar\narg=teskalActualiza-2.0.jar\n"
            "arg=jdbc:mysql://db.teskal.co:3306/teskal\narg=ana\narg=0000000042\n"
            "arg=/opt/teskal erp\npwd=s3creta \"x\"\ncwd=" +
                fs::current_path().string() + "\n");
  fs::remove_all(carpeta);
}

TEST_F(FrmActualizarTest, AMissingUpdaterIsNotToldAndTheSessionStillEnds) {
  const fs::path carpeta = carpetaTemporal();
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TeskalERP", carpeta.string());
  // The folder is empty and is the whole PATH, so there is neither a java nor an updater of the
  // program's own to start.
  entorno.poner("PATH", carpeta.string());
  auto f = h.open<FRMACTUALIZAR>();
  hl::click(*f, "cmdActualizar");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(linkageActualizar().valor.str(), "1");
  EXPECT_FALSE(f->isOpen());
  fs::remove_all(carpeta);
}

TEST_F(FrmActualizarTest, PostponeLeavesTheCallersAnswer) {
  auto f = h.open<FRMACTUALIZAR>();
  hl::click(*f, "cmdPosponer");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageActualizar().valor.str(), "0");

  // Closing the form by its box must count as postponing: the "0" stays here too.
  auto g = h.open<FRMACTUALIZAR>();
  hl::closeBox(*g);
  EXPECT_EQ(linkageActualizar().valor.str(), "0");
}

// The updater itself, against the real server.
class UpdaterTest : public teskal::testing::DatabaseTest {
 protected:
  // Runs the updater and waits for it, at most 120 seconds. The four arguments stand in the order
  // the launch gives them after the archive: address, user, patch level, folder.
  os::ProcessResult actualizar(
      const std::string& base,
      const std::string& clave = teskal::testing::TestDatabase::password()) {
    os::ProcessOptions o;
    o.environment = {{"TESKAL_DB_PASSWORD", clave}};
    return os::runProcess(
        os::programFolder() / "teskal-actualiza",
        {"jdbc:mysql://127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port()) + "/" +
             base,
         teskal::testing::TestDatabase::user(), "0000000001", os::programFolder().string()},
        std::chrono::seconds(120), o, true);
  }
};

TEST_F(UpdaterTest, AppliesThePendingMigrationsOfAnExistingDatabase) {
  const std::string base = db().name() + "_act";
  data::Connection root(connectionText());
  // A run that stopped at the ASSERT below never reached its final drop, so a leftover database is
  // cleared first.
  root.execute("drop database if exists " + base);
  root.execute("create database " + base);
  const auto r = actualizar(base);
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
  data::Recordset rs(root,
                     "select count(*) from information_schema.tables where table_schema = ? "
                     "and table_name in ('empresas', 'mae_ver')",
                     {base});
  // Both tables must be there, in a database that was created empty just before.
  EXPECT_EQ(rs[0].int64(), 2);
  // Up to date already: a second run changes nothing and ends well.
  EXPECT_EQ(actualizar(base).exitCode, 0);
  root.execute("drop database " + base);
}

TEST_F(UpdaterTest, NeverCreatesAMissingDatabase) {
  const std::string base = db().name() + "_no";
  const auto r = actualizar(base);
  EXPECT_EQ(r.exitCode, 1);
  data::Connection root(connectionText());
  data::Recordset rs(root, "select count(*) from information_schema.schemata where schema_name = ?",
                     {base});
  // Exit code 1 alone would not show that nothing was made, so the server's own list of databases
  // is asked.
  EXPECT_EQ(rs[0].int64(), 0);
}

TEST_F(UpdaterTest, WrongPasswordIsRefused) {
  const auto r = actualizar(db().name(), "no-es-la-clave");
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
