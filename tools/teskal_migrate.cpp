// teskal-migrate --socket S | --port P [--host H]  [--user U]  --database D --root DBFOLDER
//               [--demo] [--year Y] [--dia AAAA-MM-DD] [--banco BANCO]
// The user defaults to the system user running it, which reaches its own
// private server through the socket without a password. --demo writes the
// demo company once, into a database that holds no documents yet; run again,
// it writes nothing. --dia runs it on that day as far as the server's clock
// goes (tests: the demo dated from a fixed day, in its year).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/data/schema.h"

int main(int argc, char** argv) {
  teskal::schema::Target target;
  if (const passwd* pw = getpwuid(geteuid())) target.user = pw->pw_name;
  teskal::schema::Options options;
  std::string root = "db";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "falta el valor de " << a << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--socket")
      target.socket = next();
    else if (a == "--port")
      target.port = static_cast<unsigned>(std::stoul(next()));
    else if (a == "--host")
      target.host = next();
    else if (a == "--user")
      target.user = next();
    else if (a == "--database")
      target.database = next();
    else if (a == "--root")
      root = next();
    else if (a == "--year")
      options.year = std::stoi(next());
    else if (a == "--dia")
      options.day = next();
    else if (a == "--banco")
      options.imageBank = next();
    else if (a == "--demo")
      options.demo = true;
    else {
      std::cerr << "opción desconocida: " << a << "\n";
      return 2;
    }
  }
  // The password never travels on a command line.
  if (const char* pwd = std::getenv("TESKAL_DB_PASSWORD")) target.password = pwd;
  try {
    teskal::schema::migrate(target, root, options);
  } catch (const std::exception& e) {
    std::cerr << "teskal-migrate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
