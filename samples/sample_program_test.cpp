// SAMPLEPROG reaches the library only by name: its class, and its form in a
// window that stays up until the user closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/os/process.h"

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

}  // namespace
}  // namespace teskal::samples
