#pragma once
// A private folder for one test, removed afterwards, once the programs the
// test started have ended (endStartedPrograms): one still running may be
// about to write into it.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/os/process.h"

namespace teskal::os::testing {

// How long a test lets the programs it started run on before it kills them:
// a loaded machine runs even a short script slowly.
inline constexpr std::chrono::milliseconds kStartedProgramsGrace{30000};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "teskal-os-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    endStartedPrograms(kStartedProgramsGrace);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace teskal::os::testing
