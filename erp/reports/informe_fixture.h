#pragma once
// The base of the tests that run a report to its end: the report program
// replaced by a stand-in that records its arguments, a report folder of the
// test's own, and the run's data file against a golden copy.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "erp/reports/frmreportes_fixture.h"
#include "platform/forms/backend.h"
#include "platform/os/os_test_support.h"
#include "tests/support/programa_reportes.h"

namespace teskal::erp::reports::testing {

// The records of a data file: each line without its end and the blanks that
// pad it to the line's 700 characters (the golden files hold them).
inline std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    l = l.substr(0, l.find('\r'));
    r.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  }
  return r;
}

class InformeTest : public ReportesTest {
 protected:
  // A title that reads the output order or the exportable mark without
  // offering them keeps those a person left under another title: when they
  // differ from what the panel holds, they are left under "Terceros", which
  // offers both, for the title clicked next.
  void dejarOrden(bool porCodigo, bool exporta = false) {
    if (f->option("OptCodigo").value() == porCodigo &&
        (f->check("ChkExporta").value() == 1) == exporta)
      return;
    clic(*f, "Terceros");
    forms::headless::click(*f, porCodigo ? "OptCodigo" : "OptNombre");
    marcar(*f, "ChkExporta", exporta);
  }

  // A title that reads a mark of the panel without offering it keeps the one
  // a person left under another title, `otro`, which offers it; for the title
  // clicked next.
  void dejarMarca(const char* otro, const char* casilla, bool on) {
    if ((f->check(casilla).value() == 1) == on) return;
    clic(*f, otro);
    marcar(*f, casilla, on);
  }

  // The report folder /tmp/<prefijo>-<pid>, short enough for the 72
  // characters of a file name, and the stand-in as the report program.
  void simularPrograma(const char* prefijo) {
    temporal_ = std::filesystem::path("/tmp") / (prefijo + ("-" + std::to_string(getpid())));
    std::filesystem::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    teskal::testing::carpetasCompartidas();
    programa_ = folder() / "kwx";
    std::ofstream(programa_)
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/llamada.txt\"\n"
           "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
           "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    teskal::testing::programaReportes(programa_);
  }
  void TearDown() override {
    // The report program reads its data file from there.
    os::endStartedPrograms(os::testing::kStartedProgramsGrace);
    std::filesystem::remove_all(temporal_);
    ReportesTest::TearDown();
  }

  // Chooses the first row of the list that starts with `comienzo`.
  void elegir(const char* lista, const std::string& comienzo) {
    const auto filas = items(*f, lista);
    for (std::size_t i = 0; i < filas.size(); ++i)
      if (filas[i].rfind(comienzo, 0) == 0) {
        forms::headless::chooseIndex(*f, lista, static_cast<int>(i));
        return;
      }
    ADD_FAILURE() << "no hay fila " << comienzo << " en " << lista;
  }

  // The data files left in the report folder (".KWE" the named-figure ones).
  std::vector<std::filesystem::path> archivos() const {
    std::vector<std::filesystem::path> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(temporal_, ec))
      if (e.path().extension() == ".KWD" || e.path().extension() == ".KWE") r.push_back(e.path());
    return r;
  }
  // The stand-in's arguments, once it has run.
  std::string llamada() const {
    const std::filesystem::path p = folder() / "llamada.txt";
    for (int i = 0; i < 100 && !std::filesystem::exists(p); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return leer(p);
  }
  // The run's one data file against `dorado` (TESKAL_GOLDEN_WRITE=1 writes
  // it anew after a deliberate change) and the program started on it; both
  // files are removed for the next run. Answers the data file's lines.
  std::vector<std::string> compararConDorado(const std::filesystem::path& dorado) {
    const auto kwd = archivos();
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    if (getenv("TESKAL_GOLDEN_WRITE"))
      std::filesystem::copy_file(kwd[0], dorado, std::filesystem::copy_options::overwrite_existing);
    const std::string texto = leer(kwd[0]);
    EXPECT_EQ(texto, leer(dorado));
    EXPECT_EQ(llamada(), std::string("[") + kwd[0].string() + "]\n");
    std::filesystem::remove(kwd[0]);
    std::filesystem::remove(folder() / "llamada.txt");
    return lineas(texto);
  }

  // The run's one data file's lines, without a golden copy, and the program
  // started on it; both files removed for the next run.
  std::vector<std::string> correr() {
    generar();
    return correrSinGenerar();
  }
  // The same for a report a test ran itself.
  std::vector<std::string> correrSinGenerar() {
    const auto kwd = archivos();
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    const std::string texto = leer(kwd[0]);
    EXPECT_EQ(llamada(), "[" + kwd[0].string() + "]\n");
    std::filesystem::remove(kwd[0]);
    std::filesystem::remove(folder() / "llamada.txt");
    return lineas(texto);
  }
  // Runs the chosen title and expects no message.
  void generar() {
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
  }
  void sinRegistros() {
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
    EXPECT_EQ(h.messages[0].style, 16);
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
    EXPECT_EQ(forms::mousePointer(), 0);
  }

  // Runs and expects no message and no data file, and the report program
  // started all the same on the name the run took.
  void sinRegistrosConPrograma() {
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    const std::string l = llamada();
    EXPECT_NE(l.find(".KWD]\n"), std::string::npos) << l;
    EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 1) << l;
    std::filesystem::remove(folder() / "llamada.txt");
    EXPECT_EQ(forms::mousePointer(), 0);
  }

  std::filesystem::path programa_;
  std::filesystem::path temporal_;
  std::shared_ptr<FrmReportes> f;
};

}  // namespace teskal::erp::reports::testing
