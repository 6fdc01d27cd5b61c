#pragma once
// The customer's mail of an electronic invoice, written as a message file
// (MIME, attachments in base64) instead of being sent: this installation
// sends no mail over the network.
#include <filesystem>
#include <string>
#include <vector>

namespace teskal::xsigner {

struct Mensaje {
  std::string de, para, copia, asunto, cuerpo;
  std::vector<std::filesystem::path> adjuntos;
};

// Writes the message to `archivo`; false when an attachment cannot be read
// or the file cannot be written (nothing is left half-written).
bool escribirMensaje(const std::filesystem::path& archivo, const Mensaje& m);

}  // namespace teskal::xsigner
