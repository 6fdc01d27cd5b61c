/*
 * Moves pictures between database rows and files. Both export paths reduce the stored name with
 * imageFileName before joining it to the folder, and answer an empty path when no file was
 * written. The overload taking a connection text opens the bank and hands over to the one taking a
 * connection.
 */
#include "common/forms/image_bank.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/os/files.h"

namespace teskal::common {

std::string imageFileName(std::string_view pictureName) {
  // Both separators cut, whatever the platform: "C:\logos\alfa.bmp" gives "alfa.bmp", and
  // "carpeta/" leaves an empty piece, answered as empty.
  auto cut = pictureName.find_last_of("/\\");
  std::string name(cut == std::string_view::npos ? pictureName : pictureName.substr(cut + 1));
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // Tested after the blanks are trimmed, so " .. " is refused like "..".
  if (name == "." || name == ".." || name.find('\0') != std::string::npos) return {};
  return name;
}

std::filesystem::path exportImage(data::Connection& bank, const std::filesystem::path& folder,
                                  std::uint32_t id, ImageBankFailure onFailure) {
  if (id == 0) return {};
  try {
    data::Recordset rs(bank, "SELECT img_nom, img_datos FROM bco_img WHERE id = ?", {id});
    if (rs.eof()) return {};
    const std::string name = imageFileName(rs["img_nom"].str());
    if (name.empty()) return {};
    const auto path = folder / name;
    std::error_code ec;
    // The reason in ec is dropped: a failed write looks to the caller like a missing picture, even
    // under Thrown.
    if (!os::writeFile(path, rs["img_datos"].str(), ec)) return {};
    return path;
  } catch (const data::DbError&) {
    if (onFailure == ImageBankFailure::Thrown) throw;
    return {};
  }
}

std::filesystem::path exportImage(std::string_view connectionText,
                                  const std::filesystem::path& folder, std::uint32_t id) {
  if (id == 0) return {};
  // Covers the opening of the connection; the inner call already turns its own read failures into
  // an empty path.
  try {
    data::Connection conn(connectionText);
    return exportImage(conn, folder, id);
  } catch (const data::DbError&) {
    return {};
  }
}

std::filesystem::path exportQrImage(data::Connection& conn, const std::filesystem::path& folder,
                                    std::uint32_t id) {
  data::Recordset rs(conn, "SELECT img_nom, fe_qr FROM movinv_cab_fe WHERE id = ?", {id});
  // A null fe_qr is a row whose image does not exist yet, so no empty file is written for it.
  if (rs.eof() || rs["fe_qr"].isNull()) return {};
  const std::string name = imageFileName(rs["img_nom"].str());
  if (name.empty()) return {};
  const auto path = folder / name;
  std::error_code ec;
  if (!os::writeFile(path, rs["fe_qr"].str(), ec)) return {};
  return path;
}

std::uint32_t storeImage(data::Connection& bank, std::string_view name,
                         const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw on a missing path; a folder also stops here with 0.
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::string datos((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return 0;
  auto tipo = file.extension().string();
  // Drops the dot, ".png" to "png"; a file without extension stores an empty type.
  if (!tipo.empty()) tipo.erase(0, 1);
  bank.execute(
      "INSERT INTO bco_img (img_nom, img_tipo, img_datos, crea_fecha) VALUES (?, ?, ?, NOW())",
      {std::string(name), tipo, datos});
  // Read on the connection that did the insert, before any other statement, since the last
  // identity belongs to the connection.
  return static_cast<std::uint32_t>(bank.lastIdentity());
}

}  // namespace teskal::common
