/*
 * Composes a mail message with a PDF attached and leaves it on disk next to that PDF. ejecutar
 * checks the arguments, reads the whole PDF into memory, builds the message as text and writes it
 * to a ".part" file, which it then renames to ".eml", so the final name does not appear before the
 * writing is done. Bad arguments return 1 and file trouble returns 2, in both cases with the
 * reason in error.
 */
#include "platform/outside/mailrelay/mailrelay.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace teskal::mailrelay {

namespace fs = std::filesystem;

namespace {

// Takes three bytes at a time as a 24-bit number and writes it as four 6-bit characters. Missing
// bytes at the end count as zero and their characters become '=': the single byte "M" (0x4D) gives
// "TQ==".
std::string base64(const std::string& datos) {
  static constexpr char kTabla[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t linea = 0;
  for (std::size_t i = 0; i < datos.size(); i += 3) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would spoil
    // the other bits of v.
    unsigned v = static_cast<unsigned char>(datos[i]) << 16;
    if (i + 1 < datos.size()) v |= static_cast<unsigned char>(datos[i + 1]) << 8;
    if (i + 2 < datos.size()) v |= static_cast<unsigned char>(datos[i + 2]);
    out += kTabla[(v >> 18) & 63];
    out += kTabla[(v >> 12) & 63];
    out += i + 1 < datos.size() ? kTabla[(v >> 6) & 63] : '=';
    out += i + 2 < datos.size() ? kTabla[v & 63] : '=';
    // 19 groups of four characters make 76, the longest line MIME allows for base64.
    if (++linea == 19) {
      out += "\r\n";
      linea = 0;
    }
  }
  return out;
}

// A header value without line breaks, so no value adds a header of its own.
std::string limpio(std::string v) {
  // Each character is replaced by one space, so "\r\n" becomes two and the length stays the same.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

}  // namespace

int ejecutar(const std::vector<std::string>& a, const char* clave, std::string& error) {
  // Nine counts the operation's name but not the program's, which the caller must have dropped.
  if (a.size() != 9 || a[0] != "mailnom") {
    error =
        "Uso: MAILRELAY mailnom <servidor> <puerto> <usuario> <clave vacía> <para> <soporte> "
        "<nombre del PDF> <ruta del PDF>";
    return 1;
  }
  // These are references into a, not copies. a[4] has no name here because it must be empty.
  const std::string &servidor = a[1], &puerto = a[2], &usuario = a[3], &para = a[5],
                    &soporte = a[6], &nombre = a[7], &ruta = a[8];
  // Other processes can read a command line, so a password given there is refused; it comes in the
  // clave parameter instead.
  if (!a[4].empty()) {
    error = "La clave no se recibe en la línea de órdenes";
    return 1;
  }
  // An empty recipient is caught here as well, since it holds no '@'.
  if (servidor.empty() || para.find('@') == std::string::npos) {
    error = "Faltan el servidor de correo o la dirección del destinatario";
    return 1;
  }
  std::ifstream pdf(ruta, std::ios::binary);
  const std::string datos((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves the stream failed and stops here; one that opens but gives
  // no bytes stops at the next check.
  if (!pdf.good() && !pdf.eof()) {
    error = "No se pudo leer el PDF " + ruta;
    return 2;
  }
  if (datos.empty()) {
    error = "El PDF " + ruta + " no existe o está vacío";
    return 2;
  }
  std::ostringstream m;
  // The boundary can be fixed because '_' is not in the base64 alphabet, so the encoded PDF can't
  // contain it.
  const std::string limite = "=_teskal_mailnom_=";
  m << "X-Servidor: " << limpio(servidor) << ":" << limpio(puerto) << "\r\n"
    << "X-Autenticado: " << (clave && *clave ? "si" : "no") << "\r\n"
    << "From: " << limpio(usuario) << "\r\n"
    << "To: " << limpio(para) << "\r\n";
  if (!soporte.empty()) m << "Reply-To: " << limpio(soporte) << "\r\n";
  m << "Subject: Comprobante de pago de nómina\r\n"
    << "MIME-Version: 1.0\r\n"
    << "Content-Type: multipart/mixed; boundary=\"" << limite << "\"\r\n\r\n"
    << "--" << limite << "\r\n"
    << "Content-Type: text/plain; charset=UTF-8\r\n\r\n"
    << "Adjunto encontrará su comprobante de pago de nómina.\r\n\r\n"
    << "--" << limite << "\r\n"
    << "Content-Type: application/pdf; name=\"" << limpio(nombre) << "\"\r\n"
    << "Content-Transfer-Encoding: base64\r\n"
    << "Content-Disposition: attachment; filename=\"" << limpio(nombre) << "\"\r\n\r\n"
    << base64(datos) << "\r\n"
    << "--" << limite << "--\r\n";
  const fs::path destino = ruta + ".eml";
  const fs::path parcial = ruta + ".eml.part";
  {
    // trunc discards what an interrupted run may have left. The enclosing block closes the file
    // before the rename.
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    out << m.str();
    if (!out.good()) {
      std::error_code ec;
      fs::remove(parcial, ec);
      error = "No se pudo escribir el mensaje " + destino.string();
      return 2;
    }
  }
  std::error_code ec;
  // A message already there from an earlier run for the same PDF is replaced.
  fs::rename(parcial, destino, ec);
  if (ec) {
    fs::remove(parcial, ec);
    error = "No se pudo escribir el mensaje " + destino.string();
    return 2;
  }
  return 0;
}

}  // namespace teskal::mailrelay
