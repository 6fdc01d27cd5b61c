/*
 * Copies the chosen records of a report data file into a CSV file, one row in memory at a time.
 * The rows go to a side file next to the target, renamed over it only once reading, writing and
 * closing have all succeeded; a failure on the way removes the side file.
 */
#include "platform/report/csv_export.h"

#include <algorithm>
#include <cstdio>

#include "platform/report/data_file.h"

namespace teskal::report {
namespace {

void appendCell(std::string& row, const std::string& cell) {
  if (cell.find_first_of(";\"\r\n") == std::string::npos) {
    row += cell;
    return;
  }
  row.push_back('"');
  for (char c : cell) {
    // A quote inside a quoted cell is doubled: Bancos "BBVA" becomes "Bancos ""BBVA""".
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

}  // namespace

bool exportedSection(const Template& t, std::string_view section) {
  // A list in the template decides alone; the bands are then not consulted.
  if (!t.exportSections.empty())
    return std::find(t.exportSections.begin(), t.exportSections.end(), section) !=
           t.exportSections.end();
  const Band* b = t.bandFor(section);
  return b && b->kind == Band::Kind::Detail;
}

bool exportCsv(const std::filesystem::path& dataFile, const Template& t,
               const std::filesystem::path& out, std::string& error) {
  auto reader = DataFileReader::open(dataFile, error);
  if (!reader) return false;
  const std::filesystem::path partial = out.string() + ".parcial";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  if (!f) {
    error = "No se pudo crear el archivo " + out.string() + ".";
    return false;
  }
  bool ok = std::fputs("\xEF\xBB\xBF", f) >= 0;
  std::string row;
  while (ok) {
    std::optional<Line> line = reader->next();
    if (!line) break;
    if (line->kind != Line::Kind::Record || !exportedSection(t, line->record.section)) continue;
    row.clear();
    for (std::size_t i = 1; i <= line->record.fields.size(); ++i) {
      if (i > 1) row.push_back(';');
      appendCell(row, line->record.field(i));
    }
    row += "\r\n";
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  // fclose comes first so the file is closed even after a failed write, and it can report a write
  // error that buffering had held back. The reader's error tells a failed read from the end of the
  // data.
  ok = std::fclose(f) == 0 && ok && reader->error().empty();
  if (ok && std::rename(partial.c_str(), out.c_str()) == 0) return true;
  std::remove(partial.c_str());
  error = "No se pudo escribir el archivo " + out.string() + ".";
  return false;
}

}  // namespace teskal::report
