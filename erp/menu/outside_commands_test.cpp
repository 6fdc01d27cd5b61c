#include "erp/menu/outside_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/connection_test_support.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;

class ComandosTest : public ::testing::Test {
 protected:
  ComandosTest() {
    fs::create_directories(bin());
    entorno_.poner("TESKAL_CONFIG_DIR", dir_.ruta.string());
    entorno_.poner("PATH", bin().string());
    entorno_.poner("XDG_CONFIG_HOME", (dir_.ruta / "xdg").string());
    entorno_.poner("TESKAL_PROGRAM_FILES", (dir_.ruta / "programas").string());
    entorno_.poner("TeskalERP", (dir_.ruta / "programa").string());
    entorno_.quitar("TESKAL_CALCULADORA");
  }

  fs::path bin() const { return dir_.ruta / "bin"; }
  fs::path marca() const { return dir_.ruta / "iniciado"; }

  // A program that writes its arguments into the mark file (through another
  // name, so a reader never sees it half written).
  fs::path programa(const fs::path& ruta) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta) << "#!/bin/sh\necho \"$0 $*\" > '" << marca().string()
                        << ".tmp' && /bin/mv '" << marca().string() << ".tmp' '" << marca().string()
                        << "'\n";
    ::chmod(ruta.c_str(), 0755);
    return ruta;
  }

  // What the started program wrote, once it has run.
  std::string iniciado() {
    for (int i = 0; i < 3000 && !fs::exists(marca()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(marca());
    std::string linea;
    std::getline(in, linea);
    return linea;
  }

  teskal::testing::CarpetaTemporal dir_;
  teskal::testing::EntornoTemporal entorno_;
  hl::Headless h_;
  // The main menu's data-exchange control, which starts the programs.
  forms::Form menu_{"MNUCTB"};
  const forms::DataExchange& dde_ = menu_.add<forms::DataExchange>("CmDDE1");
};

TEST_F(ComandosTest, TheCalculatorIsTheFirstInstalledOne) {
  EXPECT_FALSE(programaCalculadora());
  programa(bin() / "xcalc");
  EXPECT_EQ(programaCalculadora()->programa, bin() / "xcalc");
  programa(bin() / "galculator");
  EXPECT_EQ(programaCalculadora()->programa, bin() / "galculator");
  programa(bin() / "gnome-calculator");
  EXPECT_EQ(programaCalculadora()->programa, bin() / "gnome-calculator");
  EXPECT_TRUE(programaCalculadora()->argumentos.empty());

  // Not executable, or only in the current folder: not a calculator.
  // An empty entry first: the current folder, for a shell.
  std::string path(1, ':');
  path.append((dir_.ruta / "otra").native());
  entorno_.poner("PATH", path);
  fs::create_directories(dir_.ruta / "otra");
  std::ofstream(dir_.ruta / "otra" / "kcalc") << "x";
  EXPECT_FALSE(programaCalculadora());

  // No installation setting names another program.
  std::ofstream(dir_.ruta / "teskal.conf") << "CALCULADORA=/bin/true\n";
  entorno_.poner("TESKAL_CALCULADORA", "/bin/true");
  EXPECT_FALSE(programaCalculadora());
}

TEST_F(ComandosTest, CalculatorCommandStartsItAndSaysNothing) {
  comandoCalculadora(dde_);  // none installed
  programa(bin() / "galculator");
  comandoCalculadora(dde_);
  EXPECT_EQ(iniciado(), (bin() / "galculator").string() + " ");
  EXPECT_TRUE(h_.messages.empty());
}

TEST_F(ComandosTest, RepairRemovesOnlyAnEmptyFolderThenStartsTheReportProgram) {
  const fs::path kwx = dir_.ruta / "xdg" / "teskal" / "KWX";
  programa(dir_.ruta / "programas" / "KWX" / "kwx");

  // A folder that holds files is not removed: nothing of it is lost, nothing starts.
  fs::create_directories(kwx);
  std::ofstream(kwx / "kwx.conf") << "zoom=150\n";
  comandoCorregirKwx(dde_);
  ASSERT_EQ(h_.messages.size(), 1u);
  EXPECT_EQ(h_.messages[0].text, "La tarea no se pudo ejecutar");
  EXPECT_EQ(h_.messages[0].style, 16);
  EXPECT_TRUE(fs::exists(kwx / "kwx.conf"));

  fs::remove(kwx / "kwx.conf");
  comandoCorregirKwx(dde_);
  EXPECT_FALSE(fs::exists(kwx));
  ASSERT_EQ(h_.messages.size(), 2u);
  EXPECT_EQ(h_.messages[1].text, "La tarea se ha ejecutado con éxito");
  EXPECT_EQ(h_.messages[1].title, "Teskal - Ejecuta Comando CBL");
  EXPECT_EQ(h_.messages[1].style, 64);
  EXPECT_EQ(iniciado(), (dir_.ruta / "programas" / "KWX" / "kwx").string() + " ");

  // Once removed, or when it is a file or a link, nothing is removed and nothing starts.
  fs::remove(marca());
  comandoCorregirKwx(dde_);
  std::ofstream(kwx) << "no es carpeta";
  comandoCorregirKwx(dde_);
  fs::remove(kwx);
  fs::create_directories(dir_.ruta / "ajeno");
  fs::create_directory_symlink(dir_.ruta / "ajeno", kwx);
  comandoCorregirKwx(dde_);
  ASSERT_EQ(h_.messages.size(), 5u);
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(h_.messages[i].text, "La tarea no se pudo ejecutar");
    EXPECT_EQ(h_.messages[i].style, 16);
  }
  EXPECT_TRUE(fs::is_directory(dir_.ruta / "ajeno"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(marca()));
}

TEST_F(ComandosTest, RepairSaysNothingMoreWhenTheReportProgramIsMissing) {
  fs::create_directories(dir_.ruta / "xdg" / "teskal" / "KWX");
  comandoCorregirKwx(dde_);
  ASSERT_EQ(h_.messages.size(), 1u);
  EXPECT_EQ(h_.messages[0].text, "La tarea se ha ejecutado con éxito");
}

class MenuConNotas : public forms::Form {
 public:
  MenuConNotas() : Form("MNUCTB") {
    auto& info = add<forms::TextBox>("txtInfoVer", {533, 27, 482, 586});
    info.setMultiLine(true);
    forms::headless::setup::visible(info, false);
  }
};

TEST_F(ComandosTest, VersionNotesComeFromTheCurrentFolder) {
  fs::create_directories(dir_.ruta / "actual");
  const fs::path antes = fs::current_path();
  fs::current_path(dir_.ruta / "actual");
  struct Volver {
    fs::path a;
    ~Volver() { fs::current_path(a); }
  } volver{antes};
  auto menu = h_.open<MenuConNotas>();
  // Without the file the box is shown and focused as it is; nothing is said.
  comandoInfoVersiones(*menu);
  EXPECT_TRUE(h_.messages.empty());
  EXPECT_EQ(menu->text("txtInfoVer").text(), "");
  EXPECT_TRUE(menu->text("txtInfoVer").visible());
  EXPECT_EQ(menu->focused(), &menu->text("txtInfoVer"));

  // The program's folder is not where it is looked for.
  fs::create_directories(dir_.ruta / "programa");
  std::ofstream(dir_.ruta / "programa" / "versiones.txt") << "SW-2024.1.5\n";
  comandoInfoVersiones(*menu);
  EXPECT_EQ(menu->text("txtInfoVer").text(), "");

  std::ofstream(dir_.ruta / "actual" / "versiones.txt") << "SW-2024.1.6\nCambios.\n";
  comandoInfoVersiones(*menu);
  EXPECT_EQ(menu->text("txtInfoVer").text(), "SW-2024.1.6\nCambios.\n");
  EXPECT_TRUE(menu->text("txtInfoVer").visible());
  EXPECT_EQ(menu->focused(), &menu->text("txtInfoVer"));

  std::ofstream(dir_.ruta / "actual" / "versiones.txt") << "SW-2024.1.7\n";
  comandoInfoVersiones(*menu);
  EXPECT_EQ(menu->text("txtInfoVer").text(), "SW-2024.1.7\n");
}

}  // namespace
}  // namespace teskal::erp
