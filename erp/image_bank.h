#pragma once
// The image bank's export: copies one picture of bco_img into a folder as a
// file named by the picture's name, as the company logos are read from there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace teskal::erp {

// The file name a picture name is kept under: its last path piece, so that a
// name can never reach outside the folder. Empty for a name with nothing usable.
std::string imageFileName(std::string_view pictureName);

// Writes picture `id`, read on the image-bank connection text, into `folder`.
// Returns the file written; empty for id 0, a missing picture or any failure,
// which all mean "no logo".
std::filesystem::path exportImage(std::string_view connectionText,
                                  const std::filesystem::path& folder, std::uint32_t id);

}  // namespace teskal::erp
