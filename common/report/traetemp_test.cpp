/*
 * Checks the names TRAETEMP hands out and the counter record it leaves on disk, working in a
 * throwaway folder tree. SetUp points TESKAL_TEMP_ROOT at a folder of its own for each test, and
 * the helpers call TRAETEMP or handle the raw bytes of CTRLTEMP.TMP below it. A test that moves
 * `root` must set the variable again, and `folder` too before it compares names. The last test
 * forks processes that share one counter and collects their names through pipes.
 */
#include "common/report/traetemp.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using teskal::records::Text;

namespace {

namespace fs = std::filesystem;

class TRAETEMPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short, so that the names fit the 72-character field too.
    static int test = 0;
    root = fs::temp_directory_path() /
           ("tt" + std::to_string(::getpid()) + "_" + std::to_string(++test));
    // The process id keeps test programs running at once apart, the counter the tests of one
    // process; a folder left under a reused id is cleared here.
    fs::remove_all(root);
    // Kept apart from `root`, which a test may lengthen: removing only the deeper folder would
    // leave its parents behind.
    top = root;
    ::setenv("TESKAL_TEMP_ROOT", root.c_str(), 1);
    folder = (root / "temp" / "teskalkwx").string() + "/";
    // The temp folder is there once a company was chosen.
    fs::create_directories(root / "temp");
  }
  void TearDown() override {
    ::unsetenv("TESKAL_TEMP_ROOT");
    fs::remove_all(top);
  }

  template <std::size_t N = 72>
  std::string traetemp(const char* kind) {
    Text<1> tipo(kind);
    // Filled with X first, so a blank result shows that the call cleared the field.
    Text<N> nombre(std::string(N, 'X'));
    TRAETEMP(tipo, nombre);
    return nombre.str();
  }
  std::string control() const {
    std::ifstream in(root / "temp" / "CTRLTEMP.TMP", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  void setControl(const std::string& bytes) const {
    fs::create_directories(root / "temp");
    std::ofstream(root / "temp" / "CTRLTEMP.TMP", std::ios::binary) << bytes;
  }
  // The field comes back at full width, so the expected name needs its trailing blanks.
  static std::string padded(const std::string& name) { return Text<72>(name).str(); }

  fs::path root, top;  // the profile folder, and the folder a test may go below
  std::string folder;
};

TEST_F(TRAETEMPTest, NumbersNamesFromANewCounterFile) {
  EXPECT_EQ(traetemp("R"), padded(folder + "$0000001.KWD"));
  EXPECT_EQ(control(), "$0000002");
  EXPECT_FALSE(fs::exists(folder)) << "the folder of the names is not made here";
  EXPECT_EQ(traetemp("D"), padded(folder + "$0000002.KWE"));
  EXPECT_EQ(traetemp("T"), padded(folder + "$0000003.TMP"));
  EXPECT_EQ(traetemp("r"), padded(folder + "$0000004.TMP")) << "the kind is compared upper case";
  EXPECT_EQ(traetemp(" "), padded(folder + "$0000005.TMP"));
  EXPECT_EQ(control(), "$0000006");
}

TEST_F(TRAETEMPTest, TheFixedWorkFileStillMovesTheCounter) {
  EXPECT_EQ(traetemp("C"), padded(folder + "TEMPRDC.TMP"));
  EXPECT_EQ(control(), "$0000002");
  // Number 1 went to the "C" call, though its name does not show it.
  EXPECT_EQ(traetemp("R"), padded(folder + "$0000002.KWD"));
}

TEST_F(TRAETEMPTest, TheCounterWrapsAfterSevenNines) {
  setControl("$9999999");
  EXPECT_EQ(traetemp("R"), padded(folder + "$9999999.KWD"));
  // 9999999 + 1 modulo 10000000 is 0, padded to seven digits.
  EXPECT_EQ(control(), "$0000000");
  EXPECT_EQ(traetemp("R"), padded(folder + "$0000000.KWD"));
  EXPECT_EQ(control(), "$0000001");
}

TEST_F(TRAETEMPTest, TheFirstByteOfTheRecordStartsEveryName) {
  setControl("#0000041");
  EXPECT_EQ(traetemp("D"), padded(folder + "#0000041.KWE"));
  EXPECT_EQ(control(), "#0000042");
}

TEST_F(TRAETEMPTest, ADeepFolderGetsItsWholeNameInTheWideField) {
  // The folder alone takes more than 72 characters.
  root /= std::string(60, 'l');
  ::setenv("TESKAL_TEMP_ROOT", root.c_str(), 1);
  fs::create_directories(root / "temp");
  folder = (root / "temp" / "teskalkwx").string() + "/";
  ASSERT_GT(folder.size(), 72u);
  EXPECT_EQ(traetemp<256>("R"), Text<256>(folder + "$0000001.KWD").str());
  EXPECT_EQ(traetemp<256>("C"), Text<256>(folder + "TEMPRDC.TMP").str());
  // Cut at 72 characters, every number would name the same file.
  EXPECT_EQ(traetemp("R"), std::string(72, ' '));
  // Numbers 1 to 3 are gone: the blank result used one too, since the counter moves before the
  // width is checked.
  EXPECT_EQ(traetemp<256>("T"), Text<256>(folder + "$0000004.TMP").str());
  EXPECT_EQ(control(), "$0000005");

  root /= std::string(200, 'm');
  ::setenv("TESKAL_TEMP_ROOT", root.c_str(), 1);
  fs::create_directories(root / "temp");
  EXPECT_EQ(traetemp<256>("R"), std::string(256, ' '));
}

TEST_F(TRAETEMPTest, AFolderThatCannotBeUsedGivesNoName) {
  // No temp folder (no company chosen yet): nothing is made, no name given.
  fs::remove_all(root);
  EXPECT_EQ(traetemp("R"), std::string(72, ' '));
  EXPECT_FALSE(fs::exists(root));
  std::ofstream(root) << "not a folder";
  EXPECT_EQ(traetemp("R"), std::string(72, ' '));
}

TEST_F(TRAETEMPTest, ProcessesAtOnceNeverGetTheSameName) {
  constexpr int kProcesses = 6, kCalls = 50;
  std::vector<pid_t> children;
  std::vector<int> pipes;
  for (int p = 0; p < kProcesses; ++p) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      std::string names;
      for (int i = 0; i < kCalls; ++i) names += traetemp(i % 2 ? "R" : "D") + "\n";
      // With 72-character names this is 50 lines of 73 bytes, 3650 in all. The _exit after it
      // keeps the child from forking on or reaching TearDown, which would remove the shared
      // folder.
      ssize_t written = ::write(fds[1], names.data(), names.size());
      ::_exit(written == static_cast<ssize_t>(names.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    children.push_back(pid);
    pipes.push_back(fds[0]);
  }
  std::set<std::string> numbers;
  int names = 0;
  for (int p = 0; p < kProcesses; ++p) {
    std::string all;
    char buffer[4096];
    // The loop ends when no write end is open, which is why the parent closes its copy before the
    // next fork could inherit it.
    for (ssize_t n; (n = ::read(pipes[p], buffer, sizeof buffer)) > 0;) all.append(buffer, n);
    ::close(pipes[p]);
    int status = 0;
    ::waitpid(children[p], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line); ++names) {
      ASSERT_EQ(line.substr(0, folder.size() + 1), folder + "$") << line;
      // Only the digits are kept, so one number given as both .KWD and .KWE counts as repeated.
      numbers.insert(line.substr(folder.size() + 1, 7));
    }
  }
  EXPECT_EQ(names, kProcesses * kCalls);
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kProcesses * kCalls)) << "a number repeated";
  EXPECT_EQ(*numbers.begin(), "0000001");
  // 6 processes times 50 calls; at a fixed width, text order is number order.
  EXPECT_EQ(*numbers.rbegin(), "0000300");
  EXPECT_EQ(control(), "$0000301");
}

}  // namespace
