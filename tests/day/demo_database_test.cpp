// The demo a day's case gets under ./teskal test: loaded from the dump of the
// first one built on its server, it is the demo the migrator writes.
#include "tests/day/demo_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/os/process.h"
#include "tests/support/esquema_base.h"
#include "tests/support/test_database.h"

namespace {

using teskal::testing::TestDatabase;

TEST(DemoDatabase, TheDemoLoadedFromItsServersDumpIsTheOneTheMigratorWrites) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::is_directory(fs::path(TestDatabase::socket()).parent_path() / "reserva"))
      << "sin el guardián de ./teskal test";
  teskal::data::Connection c("SOCKET=" + TestDatabase::socket() + ";UID=" + TestDatabase::user() +
                             ";PWD=;");
  const std::string pid = std::to_string(::getpid());
  const std::string primera = "t_demo_primera_" + pid, copia = "t_demo_copia_" + pid,
                    escrita = "t_demo_escrita_" + pid;
  for (const auto& b : {primera, copia, escrita})
    for (const auto& d : {b, b + "_img"}) c.execute("DROP DATABASE IF EXISTS `" + d + "`");
  // The first built here or loaded, the second loaded: the dump is there by then.
  ASSERT_NO_FATAL_FAILURE(teskal::testing::crearDemo(primera));
  ASSERT_NO_FATAL_FAILURE(teskal::testing::crearDemo(copia));
  const auto bin = fs::read_symlink("/proc/self/exe").parent_path();
  ASSERT_NO_FATAL_FAILURE(teskal::testing::correrDemo(
      (bin / "teskal-migrate").string(),
      {"--socket", TestDatabase::socket(), "--user", TestDatabase::user(), "--database", escrita,
       "--root", std::getenv("TESKAL_DB_ROOT"), "--demo", "--dia", teskal::testing::kDemoDay,
       "--banco", escrita + "_img"}));
  // Each names its own image bank: the same name in all for the comparison,
  // the banks compared as well.
  for (const auto& b : {primera, copia, escrita})
    c.execute("UPDATE `" + b + "`.sys_banco_imagenes SET nombre = 'banco'");
  auto esperado = teskal::testing::esquemaDe(c, escrita, true);
  EXPECT_GT(esperado.size(), 1000u);
  std::sort(esperado.begin(), esperado.end());
  auto bancoEsperado = teskal::testing::esquemaDe(c, escrita + "_img", true);
  std::sort(bancoEsperado.begin(), bancoEsperado.end());
  for (const auto& b : {primera, copia}) {
    auto banco = teskal::testing::esquemaDe(c, b + "_img", true);
    std::sort(banco.begin(), banco.end());
    EXPECT_EQ(banco, bancoEsperado) << b;
    // Only what differs, not the thousands of lines that agree.
    auto tiene = teskal::testing::esquemaDe(c, b, true);
    std::sort(tiene.begin(), tiene.end());
    std::vector<std::string> sobra, falta;
    std::set_difference(tiene.begin(), tiene.end(), esperado.begin(), esperado.end(),
                        std::back_inserter(sobra));
    std::set_difference(esperado.begin(), esperado.end(), tiene.begin(), tiene.end(),
                        std::back_inserter(falta));
    EXPECT_EQ(sobra, std::vector<std::string>{}) << b;
    EXPECT_EQ(falta, std::vector<std::string>{}) << b;
  }
  for (const auto& b : {primera, copia, escrita})
    for (const auto& d : {b, b + "_img"}) c.execute("DROP DATABASE IF EXISTS `" + d + "`");
}

}  // namespace
