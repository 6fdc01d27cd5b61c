/*
 * Reads text files of fixed-position records written in a one-byte encoding and hands out their
 * fields as UTF-8 text or decimals. leerArchivo turns the lines into Registro values that keep the
 * raw bytes, because positions count bytes and decoding first would shift each field after an
 * accented letter. The field methods cut the bytes and then decode them through
 * decodificarAntiguo, while cifras works on the raw bytes.
 */
#include "erp/importar/archivo_antiguo.h"

#include <filesystem>
#include <fstream>

#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "platform/records/utf8.h"

namespace teskal::erp::importar {

namespace {

// Code page 850, 0x80 to 0xFF.
constexpr char32_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

std::string decodificarAntiguo(const std::string& bytes) {
  const auto codificacion = os::installationSetting("CODIFICACION-ARCHIVOS-ANTIGUOS");
  const bool latin1 = codificacion && common::sinBlancosFinales(*codificacion) == "LATIN1";
  std::u32string u;
  u.reserve(bytes.size());
  // Below 0x80 both encodings agree, and a Latin-1 byte is its own code point. Otherwise the table
  // is indexed from 0x80: byte 0xA5 is entry 37, 0x00D1, which is Ñ.
  for (unsigned char c : bytes) u.push_back(c < 0x80 || latin1 ? char32_t(c) : kCp850[c - 0x80]);
  return records::encodeUtf8(u);
}

std::string Registro::campo(std::size_t desde, std::size_t largo) const {
  // Positions count from 1, so a field starting at the last byte still has one character. Past the
  // end, substr could throw.
  if (desde > bytes.size()) return {};
  return common::sinBlancosFinales(decodificarAntiguo(bytes.substr(desde - 1, largo)));
}

std::string Registro::campoEntero(std::size_t desde, std::size_t largo, std::size_t columna) const {
  std::string bytes =
      desde > this->bytes.size() ? std::string() : this->bytes.substr(desde - 1, largo);
  // A record that ends inside the field is filled out first, so its text has the same length as
  // one from a full record.
  bytes.resize(largo, ' ');
  // The blanks are counted on decoded characters, since Ñ takes two bytes in UTF-8 and a byte
  // count would cut too much.
  std::u32string texto = records::decodeUtf8(decodificarAntiguo(bytes));
  while (texto.size() > columna && texto.back() == U' ') texto.pop_back();
  return records::encodeUtf8(texto);
}

Decimal Registro::cifras(std::size_t desde, std::size_t largo, int decimales) const {
  // With two decimals, 00000000015A gives 151 and so 1.51, as A is 0x41 and its low four bits are
  // 1.
  std::int64_t n = 0;
  // Digit by digit, each character by its low four bits, as the older system
  // read them: a blank counts 0.
  for (std::size_t p = desde; p < desde + largo; ++p) n = n * 10 + (letra(p) & 0x0F);
  return Decimal::fromScaled(n, decimales);
}

bool leerArchivo(const char* nombre, std::size_t largo, std::vector<Registro>& registros) {
  const std::filesystem::path ruta = os::drivePath(std::string(kCarpetaAntigua) + nombre);
  std::ifstream in(ruta, std::ios::binary);
  if (!in) {
    forms::msgBox("No existe el archivo " + ruta.string() + " o no se puede leer", kTituloRechazos,
                  forms::mb::kExclamation);
    return false;
  }
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    // Counted before empty lines are skipped, so linea stays the line's place in the file.
    ++n;
    // The file is opened as binary, so the carriage return of a CR LF ending is still there.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // An empty line holds no record; a short one is read as the fixed-length
    // record it stands for, its missing positions blank.
    if (l.empty()) continue;
    if (l.size() < largo) l.resize(largo, ' ');
    registros.push_back({n, std::move(l)});
  }
  return true;
}

}  // namespace teskal::erp::importar
