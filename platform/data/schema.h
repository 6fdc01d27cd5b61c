#pragma once
// Applies the database schema: routines every time, first, so migrations may
// call them (a routine may not need a table to exist when it is created);
// migrations once each, in order; views (db/views) every time, after the
// migrations; the current year's tables; optionally the demo company, once,
// and only into a database that holds no documents yet.
//
// Migrations live in db/migrations: the system's own flat ("0007_x.sql"),
// each module's in a folder of its own ("ventas/0001_x.sql", numbered per
// folder), applied after the system's in the order of db/migrations/modulos.txt
// (one folder a line, "#" comments). Names are four digits, "_", a name,
// ".sql"; a misnamed file or an unlisted folder stops the run before anything
// is applied. sys_migraciones records each by that path; only the system's
// own add the version row of mae_ver.
//
// The image bank is a database of its own (Options::imageBank, default
// imageBankName()), migrated first from db/imagebank (flat, its own
// sys_migraciones, no version rows); the company's migrations and the demo
// find its name in @banco_imagenes, the company's routines in the one row of
// sys_banco_imagenes, written at every run.
#include <filesystem>
#include <string>

namespace teskal::schema {

struct Target {
  std::string socket;  // unix socket; when empty, host and port are used
  std::string host = "127.0.0.1";
  unsigned port = 0;
  std::string user = "root";
  std::string password;
  std::string database;
};

struct Options {
  bool demo = false;  // load db/demo/*.sql after migrating (see above)
  int year = 0;       // year whose movement tables to create; 0 = current year
  // "yyyy-mm-dd": the day the migration runs on as far as the server's clock
  // goes (the demo's dates, its year; tests); empty = today.
  std::string day{};
  // The image bank's database (db/imagebank), migrated beside the company's;
  // empty = imageBankName().
  std::string imageBank{};
};

// The image bank's database the program and the migrator use:
// TESKAL_BANCO_IMAGENES when set (tests give each suite its own), else
// "teskal_imagebank". Every company database of a server shares it.
std::string imageBankName();

// Creates the database when missing and brings it up to date. Throws
// std::runtime_error naming the file and the server's message on failure.
void migrate(const Target& target, const std::filesystem::path& dbRoot,
             const Options& options = {});

// Drops a database (tests use it to clean up).
void dropDatabase(const Target& target);

}  // namespace teskal::schema
