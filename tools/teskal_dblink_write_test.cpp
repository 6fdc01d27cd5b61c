/*
 * Runs the built teskal-dblink-write as a child process and checks what it leaves on disk, prints
 * and returns. The first tests work in a temporary folder and read the settings file back through
 * leerRegistros or through the tool's own --password mode. The last one needs a real database: it
 * writes the file into a session's config folder, lets LEER_CONEXION load it, and opens a
 * connection with the resulting text. Encoding, file mode and reading are thus tested together,
 * from the command line to the query.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/session/conexion_settings.h"
#include "common/session/session_records.h"
#include "erp/menu/leer_conexion.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/test_database.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;

// The tool lies beside the test program.
fs::path herramienta() {
  std::error_code ec;
  // The link names the running executable, whatever the working directory. If it can't be read,
  // the error code overload returns an empty path instead of throwing, and the bare tool name is
  // left.
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "teskal-dblink-write";
}

os::ProcessResult escribir(const std::vector<std::string>& args, const std::string& clave = "") {
  os::ProcessOptions op;
  // The password goes through the environment because the tool has no option that takes one; here
  // --password is a flag that reads.
  op.environment = {{"TESKAL_DB_PASSWORD", clave}};
  return os::runProcess(herramienta(), args, std::chrono::seconds(30), op);
}

TEST(TeskalDblinkWrite, WritesOneActiveConnectionWithThePasswordFromTheEnvironment) {
  testing::CarpetaTemporal dir;
  const fs::path archivo = dir.ruta / "dblink.teskal";
  auto r = escribir({"--file", archivo.string(), "--server", "db.local", "--port", "3307",
                     "--database", "contab", "--user", "teskal", "--name", "Oficina"},
                    "s3creta");
  ASSERT_TRUE(r.exited);
  ASSERT_EQ(r.exitCode, 0);

  std::vector<common::TeskalCONEXV2_T> registros;
  ASSERT_EQ(common::leerRegistros(archivo, registros), "00");
  ASSERT_EQ(registros.size(), 1u);
  const auto& c = registros[0];
  EXPECT_EQ(c.llave.str(), "000000001");
  EXPECT_EQ(c.nombre.trimmed(), "Oficina");
  // No --driver was given, so this is the tool's default. The stored fields end in ";|", while
  // llave, nombre and activo are kept bare.
  EXPECT_EQ(c.driver.trimmed(), "{MariaDB ODBC 3.1 Driver};|");
  EXPECT_EQ(c.servidor.trimmed(), "db.local;|");
  EXPECT_EQ(c.puerto.trimmed(), "3307;|");
  EXPECT_EQ(c.basedatos.trimmed(), "contab;|");
  EXPECT_EQ(c.usuario.trimmed(), "teskal;|");
  EXPECT_EQ(c.clave.trimmed(), "s3creta;|");
  EXPECT_EQ(c.activo.str(), "1");
  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  // The mask drops the file type bits; the file holds a password, so only its owner may read or
  // write it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A start that finds the file holding its connection leaves it as it is, and
// --password gives back the password it keeps for that connection only.
TEST(TeskalDblinkWrite, KeepsAFileThatAlreadyHoldsTheConnection) {
  testing::CarpetaTemporal dir;
  const fs::path archivo = dir.ruta / "dblink.teskal";
  const std::vector<std::string> destino = {"--file", archivo.string(), "--server",   "127.0.0.1",
                                            "--port", "3307",           "--database", "contab",
                                            "--user", "TeskalIngreso"};
  ASSERT_EQ(escribir(destino, "guardada").exitCode, 0);
  struct stat antes {};
  ASSERT_EQ(::stat(archivo.c_str(), &antes), 0);

  // What --password prints (one line, or none).
  auto leer = [&](std::vector<std::string> args) {
    // args is a copy, so destino stays free of the flag for the later writing calls.
    args.push_back("--password");
    // No password is passed: the tool puts the stored one into its own record before comparing, so
    // only the other fields decide.
    const auto r = os::runProcess(herramienta(), args, std::chrono::seconds(30), {}, true);
    EXPECT_TRUE(r.exited && r.exitCode == 0);
    return r.outputLines.empty() ? std::string() : r.outputLines[0];
  };
  EXPECT_EQ(leer(destino), "guardada");
  // Another port, database or account: nothing to keep.
  for (const auto& [opcion, valor] :
       {std::pair{"--port", "3308"}, {"--database", "otra"}, {"--user", "root"}}) {
    auto otro = destino;
    // Options and values alternate, so a step of two looks at option names only and never mistakes
    // a value for one.
    for (std::size_t i = 0; i + 1 < otro.size(); i += 2)
      if (otro[i] == opcion) otro[i + 1] = valor;
    EXPECT_EQ(leer(otro), "") << opcion;
  }

  // Written again with the same: the same file, untouched.
  ASSERT_EQ(escribir(destino, "guardada").exitCode, 0);
  struct stat despues {};
  ASSERT_EQ(::stat(archivo.c_str(), &despues), 0);
  // A new inode would show a file replaced by another, and a changed modification time one
  // rewritten in place.
  EXPECT_EQ(despues.st_ino, antes.st_ino);
  EXPECT_EQ(despues.st_mtim.tv_nsec, antes.st_mtim.tv_nsec);
  EXPECT_EQ(despues.st_mode & 0777, 0600u);
  // A new password: written.
  ASSERT_EQ(escribir(destino, "otra-clave").exitCode, 0);
  EXPECT_EQ(leer(destino), "otra-clave");
}

TEST(TeskalDblinkWrite, RefusesWhatTheReadersCouldNotTakeBack) {
  testing::CarpetaTemporal dir;
  const std::string archivo = (dir.ruta / "dblink.teskal").string();
  const std::vector<std::string> base = {"--file", archivo, "--server",   "s",
                                         "--port", "3306",  "--database", "d"};
  // Extra options go after the base ones and the tool keeps the last value given, so "--port 3306
  // ... --port tres" is tested as "tres".
  auto con = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = base;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  struct Caso {
    const char* nombre;
    std::vector<std::string> args;
    // In the cases below, "--password x" fails on "x", which is read as an option name since the
    // flag takes no value. The 89-letter server needs 91 characters with its ";|", one over the 90
    // allowed; 88 would fit.
    std::string clave;
  } casos[] = {
      {"sin archivo", {"--server", "s", "--port", "3306", "--database", "d"}, ""},
      {"puerto no numérico", con({"--port", "tres"}), ""},
      {"puerto cero", con({"--port", "0"}), ""},
      {"opción desconocida", con({"--password", "x"}), ""},
      {"punto y coma", con({"--user", "a;b"}), ""},
      {"barra en la clave", base, "a|b"},
      {"servidor largo", con({"--server", std::string(89, 's')}), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto r = escribir(c.args, c.clave);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 2);
    // Refusal must come before writing. The cases share this path, so a file left by one would
    // also fail those after it.
    EXPECT_FALSE(fs::exists(archivo));
  }
}

// What ./teskal run does: the tool points the settings at a database, and the
// session's connection text opens it.
class DblinkWriteSession : public teskal::testing::DatabaseTest {};

TEST_F(DblinkWriteSession, TheSessionConnectsWithWhatTheToolWrote) {
  testing::CarpetaTemporal dir;
  testing::CarpetasDeSesion carpetas(dir.ruta);
  auto r = escribir({"--file", (carpetas.config / "dblink.teskal").string(), "--server",
                     "127.0.0.1", "--port", std::to_string(teskal::testing::TestDatabase::port()),
                     "--database", db().name(), "--user", teskal::testing::TestDatabase::user()},
                    teskal::testing::TestDatabase::password());
  ASSERT_EQ(r.exitCode, 0);

  forms::headless::Headless h;
  auto menu = h.open<forms::Form>("MNUCTB");
  CONEXION_ELEGIDA_T elegida;
  // The tool must have written the file by now, since this call reads the connection that
  // conexionAdo and linkageBd give below.
  ASSERT_TRUE(LEER_CONEXION(*menu, elegida));
  data::Connection c(conexionAdo().str());
  data::Recordset rs(c, "SELECT DATABASE() AS bd");
  EXPECT_EQ(rs["bd"].str(), db().name());
  EXPECT_EQ(linkageBd().basedatos.trimmed(), db().name());
}

}  // namespace
}  // namespace teskal::erp
