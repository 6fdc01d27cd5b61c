/*
 * Checks what the report program receives and what the user is told when it does not start. Two
 * tests name a program directly, with a shell script that records its arguments and environment;
 * the others go through the configured program, using the test support's replacement folder.
 * Headless takes the place of the screen and collects message boxes in h.messages, so an empty
 * list proves that nothing was shown.
 */
#include "common/report/report_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "tests/support/report_program_test.h"

namespace teskal::common {
namespace {

using os::testing::TempDir;

// A stand-in report program that writes down how it was started.
std::filesystem::path standIn(const TempDir& dir) {
  const auto program = dir / "kwx";
  // Each argument goes on its own bracketed line, so a path with spaces that had been split would
  // show. The script writes to a .tmp name and renames it after a second: llamada.txt therefore
  // appears complete or not at all, and a launcher that waited for the program would be held up
  // for that second.
  std::ofstream(program) << "#!/bin/sh\n"
                            "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                            "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                            "printf 'TeskalERP=%s\\n' \"$TeskalERP\" >> \"$out.tmp\"\n"
                            "sleep 1\n"
                            "mv \"$out.tmp\" \"$out\"\n";
  ::chmod(program.c_str(), 0700);
  return program;
}

TEST(IniciarProgramaReportes, StartsTheProgramOnTheFileWithoutWaiting) {
  forms::headless::Headless h;
  TempDir dir;
  // Set before the start because iniciar reads the program folder during the call and hands it to
  // the child as TeskalERP.
  setenv("TeskalERP", "/opt/teskal", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(iniciarProgramaReportes({standIn(dir), {"-v"}},
                                      "/tmp/mis informes/R0001.KWD" + std::string(200, ' '),
                                      " /ORUX:1000,1000,14000,10000 "));
  // The limit sits below the script's one-second sleep, so waiting for the program to end would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  unsetenv("TeskalERP");
  // The 200 padding blanks and those around the window place are gone, the blank inside "mis
  // informes" is kept, and the program's own "-v" comes first.
  EXPECT_EQ(teskal::testing::esperarArchivo(dir / "llamada.txt"),
            "[-v]\n[/tmp/mis informes/R0001.KWD]\n[/ORUX:1000,1000,14000,10000]\n"
            "TeskalERP=/opt/teskal\n");
  EXPECT_TRUE(h.messages.empty());
}

TEST(IniciarProgramaReportes, ABlankPathStartsNothingAndAFailureIsReported) {
  forms::headless::Headless h;
  TempDir dir;
  EXPECT_FALSE(iniciarProgramaReportes({standIn(dir), {}}, std::string(256, ' ')));
  // Gives a script started by mistake time to write. The .tmp file is the one to look for, since
  // it is written before the sleep and the final name would not exist yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(dir / "llamada.txt.tmp"));
  EXPECT_TRUE(h.messages.empty());

  // Nothing was created under KWX, so this start fails, and the one message counted below must
  // come from it.
  EXPECT_FALSE(iniciarProgramaReportes({dir / "KWX" / "kwx", {}}, "/tmp/a.KWD"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "No se pudo iniciar el programa de reportes " + (dir / "KWX" / "kwx").string());
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
  // The value of forms::mb::kCritical, the style the launcher passes.
  EXPECT_EQ(h.messages[0].style, 16);
}

// Each form's print builds its own command line: the control that starts
// the program, the path cut at its length, the window switch, what a blank
// path gives and whether a start that fails is told.
TEST(IniciarProgramaReportes, EachFormsCommandLineAsItsPrintBuildsIt) {
  forms::headless::Headless h;
  teskal::testing::ImpresionesDePrueba impresion;
  forms::Form forma("FRMPRUEBA");
  const auto& dde = forma.add<forms::DataExchange>("CmDDE1");
  // With 300 letters in its name the path is longer than both cuts, 250 and 252, whatever the
  // folder's length. No such file is created: the launcher does not look whether the path exists.
  const std::string largo = (impresion.carpeta() / std::string(300, 'x')).string() + ".KWD";
  // Each row gives the path, the way of starting, whether a start is expected and the exact
  // arguments. The blank rows separate two outcomes: with sinArchivoInicia left true the program
  // opens with the window place alone or with no arguments, and with it false nothing starts.
  const struct {
    const char* caso;
    std::string ruta;
    ArranqueReportes arranque;
    bool inicia;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"KWX y la ruta entera por el control",
       "/tmp/R1.KWD" + std::string(200, ' '),
       porControl(dde),
       true,
       {"/tmp/R1.KWD"}},
      {"KWX.exe, 250 caracteres y la ventana",
       largo,
       {.cmdde = &dde, .largoRuta = 250, .orux = kOrux},
       true,
       {largo.substr(0, 250), "/ORUX:1000,1000,14000,10000"}},
      {"los primeros 252 de un informe", largo, porControl(dde, 252), true, {largo.substr(0, 252)}},
      {"una ruta en blanco abre el programa sin archivo",
       std::string(256, ' '),
       {.cmdde = &dde, .largoRuta = 250, .orux = kOrux},
       true,
       {"/ORUX:1000,1000,14000,10000"}},
      {"una ruta en blanco sin ventana", "", porControl(dde), true, {}},
      {"una ruta en blanco no abre nada", "", {.sinArchivoInicia = false}, false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The rows share one folder, so what the previous start left there is removed; otherwise a row
    // that starts nothing could pass or fail on old results.
    std::filesystem::remove(impresion.carpeta() / "llamada");
    std::filesystem::remove(impresion.carpeta() / "argumentos");
    const bool iniciado = iniciarProgramaReportes(c.ruta, c.arranque);
    EXPECT_EQ(iniciado, c.inicia);
    if (c.inicia)
      EXPECT_EQ(impresion.argumentos(), c.argumentos);
    else
      EXPECT_FALSE(impresion.iniciado());
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST(IniciarProgramaReportes, AStartThatFailsIsToldOnlyWhereThePrintTellsIt) {
  forms::headless::Headless h;
  TempDir dir;
  teskal::testing::EntornoTemporal entorno;
  // Points the program files at a folder under the new temporary one, where there is no report
  // program to start.
  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas(dir / "no-existe").string());
  forms::Form forma("FRMPRUEBA");
  const auto& dde = forma.add<forms::DataExchange>("CmDDE1");
  // porControl leaves avisaSiNoInicia false and alFallar empty, so the failure shows in the answer
  // and no message appears.
  EXPECT_FALSE(iniciarProgramaReportes("/tmp/a.KWD", porControl(dde)));
  EXPECT_TRUE(h.messages.empty());
  // The same settings with one flag changed, so the single message counted below can be put down
  // to that flag.
  ArranqueReportes avisa = porControl(dde);
  avisa.avisaSiNoInicia = true;
  EXPECT_FALSE(iniciarProgramaReportes("/tmp/a.KWD", avisa));
  ASSERT_EQ(h.messages.size(), 1u);
  // rfind from position 0 tests for a prefix; the rest of the text is the program's path, which
  // depends on the temporary folder.
  EXPECT_EQ(h.messages[0].text.rfind("No se pudo iniciar el programa de reportes ", 0), 0u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
}

}  // namespace
}  // namespace teskal::common
