#pragma once
// The open dialog of a spreadsheet import: an Excel workbook.
#include <string>

namespace teskal::common {

// The workbook the user picks under `titulo`, the dialog opened on
// `ultimo` (the one picked before), which then names the new one; blank
// when the user cancels, `ultimo` as it was.
std::string elegirLibroExcel(const std::string& titulo, std::string& ultimo);

}  // namespace teskal::common
