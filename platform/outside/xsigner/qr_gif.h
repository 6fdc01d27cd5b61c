#pragma once
// The QR code of a text as a two-colour GIF picture.
#include <filesystem>
#include <string>

namespace teskal::xsigner {

// Black modules on white, `escala` pixels per module and a quiet zone of
// four modules; false when the text does not fit a QR code or the file
// cannot be written.
bool escribirQrGif(const std::filesystem::path& gif, const std::string& texto, int escala = 4);

}  // namespace teskal::xsigner
