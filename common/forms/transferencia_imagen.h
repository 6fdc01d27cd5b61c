#pragma once
// A form's image transfer control (never shown): it stores a picture file
// into the image bank and writes a stored picture into a folder, on the bank
// connection the form holds (common/forms/image_bank.h does the work).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/forms/image_bank.h"
#include "platform/data/connection.h"
#include "platform/forms/control.h"

namespace teskal::common {

class TransferenciaImagen : public forms::Control {
 public:
  TransferenciaImagen(forms::Form& f, std::string name);
  // The file as a new picture named `nombre`; its id, 0 when the file
  // cannot be read. A database failure is thrown.
  std::uint32_t guardar(data::Connection& banco, std::string_view nombre,
                        const std::filesystem::path& archivo) const;
  // Picture `id` into `carpeta`, as the file its name gives; a database
  // failure is thrown.
  std::filesystem::path extraer(data::Connection& banco, const std::filesystem::path& carpeta,
                                std::uint32_t id) const;
};

}  // namespace teskal::common
