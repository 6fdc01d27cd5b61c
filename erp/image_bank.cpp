/*
 * Copies a picture held in a database row to a file in a given folder. exportImage reads the row,
 * has imageFileName reduce the stored name to its last path piece, and writes the bytes under that
 * name. A name that reduces to nothing ends the export before the disk is touched.
 */
#include "erp/image_bank.h"

#include <system_error>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/os/files.h"

namespace teskal::erp {

std::string imageFileName(std::string_view pictureName) {
  // Both separators count on every platform: in C:\logos\alfa.bmp cut is 8 and the name alfa.bmp.
  auto cut = pictureName.find_last_of("/\\");
  std::string name(cut == std::string_view::npos ? pictureName : pictureName.substr(cut + 1));
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // These two hold no separator, so the cut above lets them through, yet joined to a folder they
  // name a directory.
  if (name == "." || name == ".." || name.find('\0') != std::string::npos) return {};
  return name;
}

std::filesystem::path exportImage(std::string_view connectionText,
                                  const std::filesystem::path& folder, std::uint32_t id) {
  if (id == 0) return {};
  try {
    data::Connection conn(connectionText);
    data::Recordset rs(conn, "SELECT img_nom, img_datos FROM bco_img WHERE id = ?", {id});
    if (rs.eof()) return {};
    const std::string name = imageFileName(rs["img_nom"].str());
    if (name.empty()) return {};
    const auto path = folder / name;
    std::error_code ec;
    if (!os::writeFile(path, rs["img_datos"].str(), ec)) return {};
    return path;
  } catch (const data::DbError&) {
    return {};
  }
}

}  // namespace teskal::erp
