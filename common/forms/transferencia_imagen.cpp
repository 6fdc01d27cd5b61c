/*
 * Wraps the image bank functions as a form control that keeps no connection or picture of its own;
 * the caller passes the connection on each call.
 */
#include "common/forms/transferencia_imagen.h"

namespace teskal::common {

TransferenciaImagen::TransferenciaImagen(forms::Form& f, std::string name)
    : forms::Control(f, forms::Kind::ImageTransfer, std::move(name)) {
  // Never shown, so the Tab key must not stop on it.
  setTabStop(false);
}

std::uint32_t TransferenciaImagen::guardar(data::Connection& banco, std::string_view nombre,
                                           const std::filesystem::path& archivo) const {
  return storeImage(banco, nombre, archivo);
}

std::filesystem::path TransferenciaImagen::extraer(data::Connection& banco,
                                                   const std::filesystem::path& carpeta,
                                                   std::uint32_t id) const {
  // Thrown lets the form tell a database failure from a missing picture; an empty path still means
  // no file was written.
  return exportImage(banco, carpeta, id, ImageBankFailure::Thrown);
}

}  // namespace teskal::common
