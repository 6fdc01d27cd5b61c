#pragma once
// Data files and templates written for one test, in a private folder.
#include <fstream>
#include <string>

#include "platform/os/os_test_support.h"

namespace teskal::report::testing {

inline std::filesystem::path writeFile(const std::filesystem::path& path,
                                       const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace teskal::report::testing
