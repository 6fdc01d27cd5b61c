/*
 * Checks which path the kwx report program gets and how a bare program name is resolved through
 * PATH. The tests point the installation variables at a temporary folder of their own, so the
 * expected paths are built from that folder and not from the machine's real installation.
 */
#include "platform/os/report_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/connection_test_support.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// dir_ is declared before entorno_, so it exists when the constructor builds paths from it and is
// destroyed after entorno_.
class ReportProgramTest : public ::testing::Test {
 protected:
  ReportProgramTest() {
    entorno_.poner("TESKAL_CONFIG_DIR", dir_.ruta.string());
    entorno_.poner("XDG_CONFIG_HOME", (dir_.ruta / "xdg").string());
    entorno_.poner("TESKAL_PROGRAM_FILES", (dir_.ruta / "programas").string());
    entorno_.poner("TeskalERP", (dir_.ruta / "programa").string());
  }
  teskal::testing::CarpetaTemporal dir_;
  teskal::testing::EntornoTemporal entorno_;
};

TEST_F(ReportProgramTest, OnlyUnderProgramFiles) {
  EXPECT_EQ(programaReportes().programa, dir_.ruta / "programas" / "KWX" / "kwx");
  // No installation setting moves it, from the file or the environment.
  std::ofstream(dir_.ruta / "teskal.conf") << "PROGRAMA-KWX=/usr/bin/kwx -visor\n";
  entorno_.poner("TESKAL_PROGRAMA_KWX", "/usr/bin/kwx");
  EXPECT_EQ(programaReportes().programa, dir_.ruta / "programas" / "KWX" / "kwx");
  EXPECT_TRUE(programaReportes().argumentos.empty());
}

TEST_F(ReportProgramTest, OnlyAbsoluteFoldersOfThePathAreSearched) {
  const fs::path bin = dir_.ruta / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "kwx") << "#!/bin/sh\n";
  // This file gets no execute permission, unlike kwx, so finding it by name alone would be wrong.
  std::ofstream(bin / "datos") << "x";
  ::chmod((bin / "kwx").c_str(), 0755);
  // An empty entry is the current folder, for a shell.
  entorno_.poner("PATH", ":relativa:" + bin.string());
  EXPECT_EQ(buscarEnPath("kwx"), bin / "kwx");
  EXPECT_FALSE(buscarEnPath("datos")) << "not executable";
  // With bin gone, only the empty and the relative entry remain: the name that was found above
  // must now be missing, and starting it must fail too.
  entorno_.poner("PATH", ":relativa");
  EXPECT_FALSE(buscarEnPath("kwx"));
  EXPECT_FALSE(iniciarPrograma({"kwx", {}}));
}

}  // namespace
}  // namespace teskal::os
