// The tests' main. ctest runs one process per suite (--gtest_filter=Suite.*);
// TESKAL_TEST_FILTER, a filter in gtest's own syntax, narrows that to the
// cases it names, so one case runs without running its suite
// (./teskal test -t 'Suite.Case').
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/os/process.h"

namespace {

// A program a case started and let go (the report program's stand-in) ends
// with the case, before gtest prints the case's end: one still writing into
// the suite's output would break the line that says how the case ended.
// Fixtures that remove a folder end them earlier, before they remove it.
class ProgramsEndWithTheCase : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    teskal::os::endStartedPrograms(teskal::os::testing::kStartedProgramsGrace);
  }
};

// Whether a full test name matches a gtest filter: patterns separated by ':',
// '*' and '?' as wildcards, the patterns after a '-' excluded.
bool matches(const std::string& name, const std::string& filter) {
  auto any = [&name](const std::string& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
      size_t end = patterns.find(':', start);
      if (end == std::string::npos) end = patterns.size();
      const std::string p = patterns.substr(start, end - start);
      if (!p.empty() && fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
      start = end + 1;
    }
    return false;
  };
  const size_t dash = filter.find('-');
  const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? "" : filter.substr(dash + 1);
  return (positive.empty() || any(positive)) && !any(negative);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* narrow = std::getenv("TESKAL_TEST_FILTER"); narrow && *narrow) {
    const std::string current = GTEST_FLAG_GET(filter);
    std::string chosen;
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
      const auto* suite = unit->GetTestSuite(i);
      for (int j = 0; j < suite->total_test_count(); ++j) {
        const std::string name = std::string(suite->name()) + "." + suite->GetTestInfo(j)->name();
        if (matches(name, current) && matches(name, narrow))
          chosen += (chosen.empty() ? "" : ":") + name;
      }
    }
    // A filter that matches nothing when no case is chosen.
    GTEST_FLAG_SET(filter, chosen.empty() ? "-*" : chosen);
  }
  // Appended, it hears of a case's end before the printer that tells it.
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramsEndWithTheCase);
  return RUN_ALL_TESTS();
}
