#pragma once
// FRMACTUALIZAR: tells the user, while the session starts, that newer versions
// are available. "Actualizar" starts the updater and writes "1" into
// LINKAGE-ACTUALIZAR, so the main menu ends the program; "Posponer" leaves the
// "0" the caller set and the session goes on.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/form.h"

namespace teskal::erp {

// The updater brings the installation's database up to the program's level and
// ends: the Java archive where it is installed in the program's folder (the
// folder it is started in), else the program's own build of it there.
inline constexpr const char* kUpdaterJava = "java";
inline constexpr const char* kUpdaterArchive = "teskalActualiza-2.0.jar";
// Only the first 50 characters of the database address reach the updater.
inline constexpr std::size_t kUpdaterAddressWidth = 50;
// The environment variable the updater takes the database password from.
inline constexpr const char* kUpdaterPasswordVariable = "TESKAL_DB_PASSWORD";

// How the updater is started, from CONEXION-OTROS, LINKAGE-VER and
// LINKAGE-PATHTeskal: "java -jar teskalActualiza-2.0.jar" in the process's
// current folder, the database address
// "jdbc:mysql://server:port/database" (its first 50 characters), the database
// user, the program's patch level (ten digits) and the program's folder, each
// one argument; the password only in the environment.
struct UpdaterLaunch {
  std::filesystem::path program;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> environment;
};
UpdaterLaunch updaterLaunch();

}  // namespace teskal::erp

class FRMACTUALIZAR : public teskal::forms::Form {
 public:
  FRMACTUALIZAR();

 private:
  void opened();
  void actualizar();
};
