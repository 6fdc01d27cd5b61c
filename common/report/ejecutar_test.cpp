/*
 * Runs real system programs through EJECUTAR and compares standard output as a whole, so the text,
 * its order and the line ends all count. The cases cover waiting, looking without waiting, a
 * failed start and a blank program name.
 */
#include "common/report/ejecutar.h"

#include <gtest/gtest.h>

#include <string>

using teskal::records::Text;

namespace {

// What EJECUTAR and the program it started wrote on standard output.
std::string ejecutar(const std::string& program, const std::string& args, const char* wait) {
  Text<256> programa(program), argumentos(args);
  Text<1> espera(wait);
  ::testing::internal::CaptureStdout();
  // The program's own output is caught as well, and it follows the "Execute the program" line
  // because EJECUTAR flushes that line before starting the program.
  EJECUTAR(programa, argumentos, espera);
  return ::testing::internal::GetCapturedStdout();
}

TEST(EJECUTAR, WaitsAndReportsTheExitCode) {
  EXPECT_EQ(ejecutar("/bin/sh", "-c \"exit 3\"", "S"),
            "Execute the program /bin/sh -c \"exit 3\"\n"
            "Return code from /bin/sh is '000000003'.\n");
}

// The announcement keeps the two blanks and the quotes as typed, while echo joins the words it
// received with one blank; $HOME and ;ls come out unchanged because nothing expands them.
TEST(EJECUTAR, GivesTheArgumentsAsWordsWithoutAShell) {
  EXPECT_EQ(ejecutar("/bin/echo", "uno  \"dos tres\" $HOME;ls", "S"),
            "Execute the program /bin/echo uno  \"dos tres\" $HOME;ls\n"
            "uno dos tres $HOME;ls\n"
            "Return code from /bin/echo is '000000000'.\n");
}

TEST(EJECUTAR, BlankArgumentsStartTheProgramWithoutAny) {
  EXPECT_EQ(ejecutar("/bin/echo", "", "S"),
            "Execute the program /bin/echo\n"
            "\n"
            "Return code from /bin/echo is '000000000'.\n");
}

// The sleep has to outlast the single look EJECUTAR takes; a program that had already ended would
// report its exit code instead of 259.
TEST(EJECUTAR, WithoutWaitingARunningProgramReportsStillActive) {
  EXPECT_EQ(ejecutar("/bin/sleep", "1", "N"),
            "Execute the program /bin/sleep 1\n"
            "Return code from /bin/sleep is '000000259'.\n");
}

// 2 is the system's "no such file or directory" error, not an exit code.
TEST(EJECUTAR, AMissingProgramReportsTheSystemError) {
  EXPECT_EQ(ejecutar("/no/existe/programa", "x", "S"),
            "Execute the program /no/existe/programa x\n"
            "Failed in execution /no/existe/programa\n"
            "Return code is '000000002'.\n");
}

TEST(EJECUTAR, ABlankProgramStartsMsgboxWithNoArguments) {
  EXPECT_EQ(ejecutar("", "ignorado", "S"),
            "Execute the program MSGBOX.EXE\n"
            "Failed in execution MSGBOX.EXE\n"
            "Return code is '000000002'.\n");
}

}  // namespace
