#pragma once
// The detail records of an exportable template's report as a CSV file, for a
// spreadsheet: one row per record, its fields trimmed, separated by ";"
// (the list separator of Spanish-language spreadsheets), quoted when they
// hold ";", quotes or line ends; UTF-8 with its mark, so accents survive.
#include <filesystem>
#include <string>

#include "platform/report/report_template.h"

namespace teskal::report {

// The sections exported: the template's export list, else its detail bands.
bool exportedSection(const Template& t, std::string_view section);

// Reads the data file again, streaming; the file is written whole or not at
// all. False with a Spanish message in `error`.
bool exportCsv(const std::filesystem::path& dataFile, const Template& t,
               const std::filesystem::path& out, std::string& error);

}  // namespace teskal::report
