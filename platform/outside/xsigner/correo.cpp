/*
 * Composes a multipart message in memory and puts it on disk in one step. `escribirMensaje` writes
 * the headers, then the body and each attachment as base64 parts, and touches the disk for output
 * once every attachment has been read. The text goes to a temporary name first and is renamed to
 * the final one.
 */
#include "platform/outside/xsigner/correo.h"

#include <openssl/evp.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace teskal::xsigner {

namespace {

// Base64 in lines of 76 characters.
std::string base64(const std::string& d) {
  // Each group of 3 bytes, even a partial one, gives 4 characters, and `EVP_EncodeBlock` adds a
  // final NUL that needs the extra byte. For 4 bytes the buffer is 9 and is then cut to 8.
  std::string t(4 * ((d.size() + 2) / 3) + 1, '\0');
  t.resize(static_cast<std::size_t>(EVP_EncodeBlock(
      reinterpret_cast<unsigned char*>(t.data()), reinterpret_cast<const unsigned char*>(d.data()),
      static_cast<int>(d.size()))));
  std::string lineas;
  // 58 bytes encode to 80 characters: one line of 76 and one of 4. Empty input gives no line at
  // all.
  for (std::size_t i = 0; i < t.size(); i += 76) lineas += t.substr(i, 76) + "\r\n";
  return lineas;
}

// A header text outside ASCII, as RFC 2047 asks.
std::string encabezado(const std::string& t) {
  // One byte from 0x80 up is enough to encode the whole text; pure ASCII returns unchanged.
  for (unsigned char c : t)
    if (c >= 0x80) {
      std::string b = base64(t);
      b.erase(b.find_last_not_of("\r\n") + 1);
      std::string sin;
      // The encoded word has to be a single piece, so the line ends that `base64` inserts are
      // taken out. "ñ" becomes "=?UTF-8?B?w7E=?=".
      for (char c2 : b)
        if (c2 != '\r' && c2 != '\n') sin += c2;
      return "=?UTF-8?B?" + sin + "?=";
    }
  return t;
}

// Header values never carry a line end.
std::string linea(std::string t) {
  // A line end inside a value would begin another header or close the header block. CR and LF are
  // each replaced by a space, so a CRLF leaves two.
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  return t;
}

// The comparison is case-sensitive: ".PDF" gets the generic type.
std::string tipo(const std::filesystem::path& p) {
  const std::string e = p.extension().string();
  if (e == ".pdf") return "application/pdf";
  if (e == ".zip") return "application/zip";
  if (e == ".xml") return "application/xml";
  return "application/octet-stream";
}

}  // namespace

bool escribirMensaje(const std::filesystem::path& archivo, const Mensaje& m) {
  // A fixed boundary cannot clash with the parts, since their contents are base64, an alphabet
  // without "-".
  const std::string limite = "teskal-limite-7f3c9a";
  std::ostringstream o;
  o << "From: " << linea(m.de) << "\r\n"
    << "To: " << linea(m.para) << "\r\n";
  if (!m.copia.empty()) o << "Cc: " << linea(m.copia) << "\r\n";
  o << "Subject: " << encabezado(linea(m.asunto)) << "\r\n"
    << "MIME-Version: 1.0\r\n"
    << "Content-Type: multipart/mixed; boundary=\"" << limite << "\"\r\n\r\n"
    << "--" << limite << "\r\n"
    << "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
    << base64(m.cuerpo);
  for (const auto& p : m.adjuntos) {
    std::ifstream in(p, std::ios::binary);
    // Leaving here writes nothing: the output file has not been opened yet.
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    o << "--" << limite << "\r\n"
      << "Content-Type: " << tipo(p) << "; name=\"" << p.filename().string() << "\"\r\n"
      << "Content-Transfer-Encoding: base64\r\n"
      << "Content-Disposition: attachment; filename=\"" << p.filename().string() << "\"\r\n\r\n"
      << base64(s.str());
  }
  o << "--" << limite << "--\r\n";

  // The temporary file sits beside the final one, so the rename stays within one directory and a
  // reader of `archivo` does not meet a partial message.
  const std::filesystem::path parcial = archivo.string() + ".parcial";
  {
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    out << o.str();
    // The flush forces buffered data out before the check, so a write that fails late, as on a
    // full disk, is noticed. The inner block then closes the stream before the rename.
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(parcial, ec);
      return false;
    }
  }
  std::error_code ec;
  // An existing `archivo` is replaced. The error code form reports failure through the return
  // value instead of throwing.
  std::filesystem::rename(parcial, archivo, ec);
  return !ec;
}

}  // namespace teskal::xsigner
