#include "common/fe/programas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace teskal::common::fe;

namespace {

// A program folder of its own holding a stand-in XSIGNER and TAXWIRE, and a
// `java` first in PATH; each writes its folder and arguments to corridas.log.
class ProgramasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = fs::temp_directory_path() / ("programas-fe-" + std::to_string(::getpid()));
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_ / "jre");
    for (const fs::path& p :
         {carpeta_ / "XSIGNER", carpeta_ / "TAXWIRE", carpeta_ / "jre" / "java"})
      guion(p);
    for (const char* v :
         {"TeskalERP", "PATH", "TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE"})
      if (const char* g = std::getenv(v)) guardados_.emplace_back(v, g);
    ::setenv("TeskalERP", carpeta_.c_str(), 1);
    ::setenv("PATH", ((carpeta_ / "jre").string() + ":/usr/bin:/bin").c_str(), 1);
    ::unsetenv("TESKAL_PROGRAMA_XSIGNER");
    ::unsetenv("TESKAL_PROGRAMA_TAXWIRE");
  }
  void TearDown() override {
    for (const char* v :
         {"TeskalERP", "PATH", "TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE"})
      ::unsetenv(v);
    for (const auto& [v, g] : guardados_) ::setenv(v.c_str(), g.c_str(), 1);
    fs::remove_all(carpeta_);
  }
  void guion(const fs::path& p) {
    std::ofstream(p) << "#!/bin/sh\necho \"$(basename \"$0\") $PWD $*\" > \"" +
                            (carpeta_ / "corridas.log").string() + "\"\n";
    ::chmod(p.c_str(), 0700);
  }
  std::string corrida() {
    std::ifstream f(carpeta_ / "corridas.log");
    std::string l;
    std::getline(f, l);
    fs::remove(carpeta_ / "corridas.log");
    return l;
  }

  fs::path carpeta_;
  std::vector<std::pair<std::string, std::string>> guardados_;
};

// The Java archives, where installed beside the program, are run as their
// command line names them: "java -jar <archive>" from the program's folder,
// the arguments after it one by one; without them, the build beside it.
TEST_F(ProgramasTest, TheArchivesRunWithJavaFromTheProgramFolder) {
  const std::string c = carpeta_.string();
  struct Caso {
    Programa programa;
    const char* archivo;
    std::string esperado;
  } casos[] = {
      {Programa::Xsigner, nullptr, "XSIGNER " + fs::current_path().string() + " a b c"},
      {Programa::Taxwire, nullptr, "TAXWIRE " + fs::current_path().string() + " a b c"},
      {Programa::Xsigner, "XSIGNER-0.0.1.jar", "java " + c + " -jar XSIGNER-0.0.1.jar a b c"},
      {Programa::Taxwire, "TAXWIRE-2020-1.jar", "java " + c + " -jar TAXWIRE-2020-1.jar a b c"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    if (caso.archivo) std::ofstream(carpeta_ / caso.archivo) << "";
    EXPECT_EQ(correr(caso.programa, {"a", "b c"}, 10000, ""), Corrida::Hecha);
    EXPECT_EQ(corrida(), caso.esperado);
    if (caso.archivo) fs::remove(carpeta_ / caso.archivo);
  }
}

}  // namespace
