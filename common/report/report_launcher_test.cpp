#include "common/report/report_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "tests/support/report_program_test.h"

namespace teskal::common {
namespace {

using os::testing::TempDir;

// A stand-in report program that writes down how it was started.
std::filesystem::path standIn(const TempDir& dir) {
  const auto program = dir / "kwx";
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
  setenv("TeskalERP", "/opt/teskal", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(iniciarProgramaReportes({standIn(dir), {"-v"}},
                                      "/tmp/mis informes/R0001.KWD" + std::string(200, ' '),
                                      " /ORUX:1000,1000,14000,10000 "));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  unsetenv("TeskalERP");
  EXPECT_EQ(teskal::testing::esperarArchivo(dir / "llamada.txt"),
            "[-v]\n[/tmp/mis informes/R0001.KWD]\n[/ORUX:1000,1000,14000,10000]\n"
            "TeskalERP=/opt/teskal\n");
  EXPECT_TRUE(h.messages.empty());
}

TEST(IniciarProgramaReportes, ABlankPathStartsNothingAndAFailureIsReported) {
  forms::headless::Headless h;
  TempDir dir;
  EXPECT_FALSE(iniciarProgramaReportes({standIn(dir), {}}, std::string(256, ' ')));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(dir / "llamada.txt.tmp"));
  EXPECT_TRUE(h.messages.empty());

  EXPECT_FALSE(iniciarProgramaReportes({dir / "KWX" / "kwx", {}}, "/tmp/a.KWD"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "No se pudo iniciar el programa de reportes " + (dir / "KWX" / "kwx").string());
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
  EXPECT_EQ(h.messages[0].style, 16);
}

}  // namespace
}  // namespace teskal::common
