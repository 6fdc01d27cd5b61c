#pragma once
// What the tests running a report in both trees' forms share: the one data
// file a run left in its folder, read as records by section, each record's
// fields without their blanks at both ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace teskal::reporting::testing {

using Campos = std::vector<std::string>;
using Registros = std::multimap<std::string, Campos>;

// The data file's records (Windows-1252: "¬" is the one byte AC there); the
// file is removed, so the next run leaves the only one again.
inline Registros registrosDelInforme(const std::filesystem::path& carpeta,
                                     const std::string& marca) {
  namespace fs = std::filesystem;
  std::vector<fs::path> kwd;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.path().extension() == ".KWD") kwd.push_back(e.path());
  Registros r;
  if (kwd.size() != 1u) {
    ADD_FAILURE() << kwd.size() << " archivos";
    return r;
  }
  const std::string sep = marca == "¬" ? "\xAC" : marca;
  std::ifstream in(kwd[0], std::ios::binary);
  for (std::string l; std::getline(in, l);) {
    l = l.substr(0, l.find('\r'));
    Campos c;
    std::size_t i = sep.size();
    for (std::size_t j; (j = l.find(sep, i)) != std::string::npos; i = j + sep.size()) {
      std::string t = l.substr(i, j - i);
      t.erase(0, t.find_first_not_of(' '));
      t.erase(t.find_last_not_of(' ') + 1);
      c.push_back(t);
    }
    if (c.empty()) continue;
    const std::string seccion = c[0];
    c.erase(c.begin());
    r.emplace(seccion, c);
  }
  in.close();
  fs::remove(kwd[0]);
  return r;
}

// A file's lines without their carriage returns and the blanks that pad
// them to 700 characters.
inline std::vector<std::string> lineas(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> r;
  for (std::string l; std::getline(in, l);) {
    l = l.substr(0, l.find('\r'));
    r.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  }
  return r;
}

// The fields of a record between its separators, the section name first.
inline Campos campos(const std::string& r, const std::string& sep) {
  Campos c;
  std::size_t i = sep.size();
  for (std::size_t j; (j = r.find(sep, i)) != std::string::npos; i = j + sep.size())
    c.push_back(r.substr(i, j - i));
  return c;
}

// A text without its blanks at both ends.
inline std::string limpio(std::string t) {
  t.erase(0, t.find_first_not_of(' '));
  return t.erase(t.find_last_not_of(' ') + 1);
}

inline std::vector<Campos> seccion(const Registros& r, const std::string& s) {
  std::vector<Campos> v;
  for (auto [i, fin] = r.equal_range(s); i != fin; ++i) v.push_back(i->second);
  return v;
}

}  // namespace teskal::reporting::testing
