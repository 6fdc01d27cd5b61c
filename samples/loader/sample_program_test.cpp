// SAMPLEPROG reaches the library only by name: its class, and its form in a
// window that stays up until the user closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/process.h"
#include "tests/support/test_database.h"

namespace teskal::samples {
namespace {

std::filesystem::path programa() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "SAMPLEPROG";
}

TEST(SampleProgram, GreetsThroughTheClassItCreatesById) {
  auto r = os::runProcess(programa(), {"--saludo", "Ana"}, std::chrono::seconds(20), {}, true);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.outputLines.size(), 1u);
  EXPECT_EQ(r.outputLines[0], "Hola, Ana");
}

TEST(SampleProgram, OpensTheLibrarysFormByNameAndWaitsForTheUser) {
  os::ProcessOptions opciones;
  opciones.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  auto r = os::runProcess(programa(), {}, std::chrono::seconds(3), opciones, true);
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut) << "FRMUNO is open until the user closes it";
  ASSERT_FALSE(r.outputLines.empty());
  EXPECT_EQ(r.outputLines[0], "Hola, Teskal");
}

using SampleProgramDocuments = teskal::testing::DatabaseTest;

// The sample document in the program's window, on the database its variable
// names: the capture's work row shows it opened there.
TEST_F(SampleProgramDocuments, OpensTheSampleDocumentOnTheNamedDatabase) {
  data::Connection c(connectionText());
  c.execute("DELETE FROM tmp_doc_muestras");
  os::ProcessOptions opciones;
  opciones.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  auto r = os::runProcess(programa(), {"--documentos"}, std::chrono::seconds(20), opciones, true);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << "no database named, no window";

  opciones.environment.push_back({"TESKAL_MUESTRA_CONEXION", connectionText()});
  r = os::runProcess(programa(), {"--documentos"}, std::chrono::seconds(4), opciones, true);
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut) << "FRMDOCMUESTRAS is open until the user closes it";
  data::Recordset rs(c, "SELECT CONCAT(empresa, '|', usuario) FROM tmp_doc_muestras");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].str(), "1|admin");
}

}  // namespace
}  // namespace teskal::samples
