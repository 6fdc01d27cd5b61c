/*
 * Builds a one-entry zip archive in memory and then puts it on disk through a temporary file. The
 * data is compressed first, because the headers state its checksum and both sizes. The headers are
 * assembled as strings, so their lengths give the offsets that the closing record needs.
 */
#include "platform/outside/xsigner/zip_file.h"

#include <zlib.h>

#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/os/legal_time.h"

namespace teskal::xsigner {

namespace {

// Low byte first, as the zip format requires on any machine: 0x0800 goes out as 00 08.
void u16(std::string& o, unsigned v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void u32(std::string& o, unsigned long v) {
  u16(o, static_cast<unsigned>(v & 0xFFFF));
  u16(o, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

std::string deflateRaw(const std::string& datos) {
  z_stream z{};
  // Negative window bits give a raw deflate stream, without zlib's header and trailer, as zip
  // method 8 expects.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // Sized for the worst case, so one Z_FINISH call can end the stream; the surplus is cut
  // afterwards.
  std::string out(deflateBound(&z, datos.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
  z.avail_in = static_cast<uInt>(datos.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

bool escribirZip(const std::filesystem::path& zip, const std::string& nombre,
                 const std::string& datos, std::time_t momento) {
  const unsigned long crc =
      crc32(0L, reinterpret_cast<const Bytef*>(datos.data()), static_cast<uInt>(datos.size()));
  const std::string comprimido = deflateRaw(datos);
  const std::tm tm = ::os::horaLegal(momento);
  // DOS time counts seconds in pairs: 14:30:10 packs as 14, 30 and 5, giving 29637.
  const unsigned hora = static_cast<unsigned>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  // DOS years count from 1980 and tm years from 1900: 15 March 2024 packs as 44, 3 and 15.
  const unsigned dia =
      static_cast<unsigned>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);

  const auto comun = [&](std::string& o) {
    u16(o, 20);      // version needed
    u16(o, 0x0800);  // UTF-8 names
    u16(o, 8);       // deflate
    u16(o, hora);
    u16(o, dia);
    u32(o, crc);
    u32(o, comprimido.size());
    u32(o, datos.size());
    u16(o, static_cast<unsigned>(nombre.size()));
    u16(o, 0);
  };
  std::string local;
  u32(local, 0x04034b50);
  comun(local);
  local += nombre;
  std::string central;
  u32(central, 0x02014b50);
  u16(central, 20);
  comun(central);
  u16(central, 0);
  u16(central, 0);
  u16(central, 0);
  u32(central, 0);
  // Offset of the local header, zero because it opens the file.
  u32(central, 0);
  central += nombre;
  std::string fin;
  u32(fin, 0x06054b50);
  u16(fin, 0);
  u16(fin, 0);
  u16(fin, 1);
  u16(fin, 1);
  u32(fin, central.size());
  // The central directory starts after the local header and the data: a 5-byte name makes a
  // 35-byte header, so 100 compressed bytes put it at 135.
  u32(fin, local.size() + comprimido.size());
  u16(fin, 0);

  const std::filesystem::path parcial = zip.string() + ".parcial";
  {
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    out << local << comprimido << central << fin;
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(parcial, ec);
      return false;
    }
  }
  std::error_code ec;
  // The inner block has already closed the stream, so the rename moves a finished file.
  std::filesystem::rename(parcial, zip, ec);
  return !ec;
}

}  // namespace teskal::xsigner
