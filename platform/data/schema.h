#pragma once
// Applies the database schema: migrations once each, in order; routines every
// time; the current year's tables; optionally the demo company.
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
  bool demo = false;  // load db/demo/*.sql after migrating
  int year = 0;       // year whose movement tables to create; 0 = current year
};

// Creates the database when missing and brings it up to date. Throws
// std::runtime_error naming the file and the server's message on failure.
void migrate(const Target& target, const std::filesystem::path& dbRoot,
             const Options& options = {});

// Drops a database (tests use it to clean up).
void dropDatabase(const Target& target);

}  // namespace teskal::schema
