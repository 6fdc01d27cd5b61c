#pragma once
// A zip file holding one file, deflated, as the authority receives it.
#include <ctime>
#include <filesystem>
#include <string>

namespace teskal::xsigner {

// Writes `zip` with the entry `nombre` holding `datos`, dated `momento` in
// Colombian legal time; false when it cannot be written (nothing is left
// half-written).
bool escribirZip(const std::filesystem::path& zip, const std::string& nombre,
                 const std::string& datos, std::time_t momento);

}  // namespace teskal::xsigner
