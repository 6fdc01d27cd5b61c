#pragma once
// The report program is looked for only in the program files folder, as
// <program files>/KWX/kwx. A test that prints puts its stand-in there: a
// program files folder of the process's own (TESKAL_PROGRAM_FILES) whose
// KWX/kwx starts the given program with the arguments it was given. A program
// that does not exist leaves KWX/kwx out, so starting the report program fails.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace teskal::testing {

inline std::filesystem::path carpetaDeProgramas(const std::filesystem::path& programa) {
  namespace fs = std::filesystem;
  static const fs::path carpeta = [] {
    fs::path c = fs::temp_directory_path() / ("teskal-programas-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() /
                         ("teskal-programas-" + std::to_string(::getpid())),
                     ec);
    });
    return c;
  }();
  const fs::path kwx = carpeta / "KWX" / "kwx";
  std::error_code ec;
  fs::create_directories(kwx.parent_path(), ec);
  fs::remove(kwx, ec);
  if (fs::exists(programa, ec)) {
    std::string citado = "'";
    for (char c : programa.string()) citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    citado += "'";
    std::ofstream(kwx) << "#!/bin/sh\nexec " << citado << " \"$@\"\n";
    ::chmod(kwx.c_str(), 0700);
  }
  return carpeta;
}

// The stand-in as the report program for the rest of the process, or until
// TESKAL_PROGRAM_FILES is set again.
inline void programaReportes(const std::filesystem::path& programa) {
  ::setenv("TESKAL_PROGRAM_FILES", carpetaDeProgramas(programa).c_str(), 1);
}

}  // namespace teskal::testing
