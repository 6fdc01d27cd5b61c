#pragma once
// The image bank: a picture file stored into bco_img under a name, and one
// picture copied back into a folder as a file named by the picture's name, as
// the company logos are read from there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/connection.h"

namespace teskal::common {

// The file name a picture name is kept under: its last path piece, so that a
// name can never reach outside the folder. Empty for a name with nothing usable.
std::string imageFileName(std::string_view pictureName);

// Writes picture `id`, read on the image-bank connection text, into `folder`.
// Returns the file written; empty for id 0, a missing picture or any failure,
// which all mean "no logo".
std::filesystem::path exportImage(std::string_view connectionText,
                                  const std::filesystem::path& folder, std::uint32_t id);
// What a failed read of the image bank means to the caller.
enum class ImageBankFailure {
  NoPicture,  // nothing written, as for a missing picture
  Thrown,     // thrown as data::DbError, for a form that reports it
};

// The same on an image-bank connection the caller holds open.
std::filesystem::path exportImage(data::Connection& bank, const std::filesystem::path& folder,
                                  std::uint32_t id,
                                  ImageBankFailure onFailure = ImageBankFailure::NoPicture);

// Writes the QR image of the electronic-document row `id` (movinv_cab_fe:
// fe_qr, named by img_nom) into `folder`, where the invoice print reads it.
// Returns the file written; empty for a row without image or usable name. A
// failure of the database is thrown as data::DbError.
std::filesystem::path exportQrImage(data::Connection& conn, const std::filesystem::path& folder,
                                    std::uint32_t id);

// Stores the file as a new picture named `name` on the image-bank connection
// and answers its id; 0 when the file cannot be read (nothing stored). A
// failure of the database is thrown as data::DbError.
std::uint32_t storeImage(data::Connection& bank, std::string_view name,
                         const std::filesystem::path& file);

}  // namespace teskal::common
