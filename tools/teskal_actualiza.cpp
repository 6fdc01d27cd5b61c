// teskal-actualiza ADDRESS USER PATCH FOLDER
// The updater the new-version notice starts from the program folder: brings
// the installation's database up to the program's level by applying its
// pending migrations, then ends. ADDRESS is "jdbc:mysql://server:port/database";
// the password comes in TESKAL_DB_PASSWORD, never on the command line. The
// migrations are read from $TESKAL_DB_ROOT, else FOLDER/db, else the sources'.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/schema.h"

namespace fs = std::filesystem;

namespace {

bool parseAddress(std::string_view address, teskal::schema::Target& t) {
  constexpr std::string_view kPrefix = "jdbc:mysql://";
  if (address.substr(0, kPrefix.size()) != kPrefix) return false;
  address.remove_prefix(kPrefix.size());
  const auto slash = address.find('/');
  if (slash == std::string_view::npos) return false;
  t.database = std::string(address.substr(slash + 1));
  const std::string_view hostPort = address.substr(0, slash);
  const auto colon = hostPort.rfind(':');
  t.host = std::string(hostPort.substr(0, colon));
  t.port = 3306;
  if (colon != std::string_view::npos && colon + 1 < hostPort.size()) {
    try {
      t.port = static_cast<unsigned>(std::stoul(std::string(hostPort.substr(colon + 1))));
    } catch (const std::exception&) {
      return false;
    }
  }
  return !t.host.empty() && !t.database.empty();
}

fs::path migrationsRoot(const fs::path& folder) {
  if (const char* root = std::getenv("TESKAL_DB_ROOT"); root && *root) return root;
  if (fs::is_directory(folder / "db")) return folder / "db";
  return TESKAL_SOURCE_DB;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "uso: teskal-actualiza jdbc:mysql://SERVIDOR:PUERTO/BASE USUARIO PARCHE CARPETA\n";
    return 2;
  }
  teskal::schema::Target target;
  if (!parseAddress(argv[1], target)) {
    std::cerr << "teskal-actualiza: dirección de base de datos no válida: " << argv[1] << "\n";
    return 2;
  }
  target.user = argv[2];
  if (const char* pwd = std::getenv("TESKAL_DB_PASSWORD")) target.password = pwd;
  const std::string patch = argv[3];
  const fs::path folder = argv[4];

  // An update never creates a database: the installation's must be there.
  teskal::data::ConnectionText ct;
  ct.server = target.host;
  ct.port = target.port;
  ct.database = target.database;
  ct.user = target.user;
  ct.password = target.password;
  try {
    teskal::data::Connection probe;
    probe.open(ct);
  } catch (const teskal::data::DbError& e) {
    std::cerr << "teskal-actualiza: no se pudo abrir la base de datos " << target.database << ": "
              << e.description() << "\n";
    return 1;
  }
  try {
    teskal::schema::migrate(target, migrationsRoot(folder));
  } catch (const std::exception& e) {
    std::cerr << "teskal-actualiza: " << e.what() << "\n";
    return 1;
  }
  std::cout << "Base de datos " << target.database << " actualizada (programa en nivel " << patch
            << ")\n";
  return 0;
}
