#pragma once
// The terminal's connection record file "TeskalCONEX001POS", in the program's
// working folder: one keyed record of 421 bytes under the key "1", the six
// connection fields of the system's first-generation file (each value, ";|",
// blanks) and the register this terminal is. No program writes the record; a
// missing file is made empty, readable and writable by its owner only.
//
//   ConexionPos c = leerConexionPos(std::filesystem::current_path() / kArchivoConexionPos);
//   if (c.estado != ConexionPos::Estado::Leida) ...c.mensaje...;
//   conexionAdo().texto = c.texto;  linkageCaja().caja = c.caja;
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal::pos {

inline constexpr std::string_view kArchivoConexionPos = "TeskalCONEX001POS";

struct TeskalCONEX001POS_T : records::Record<TeskalCONEX001POS_T> {
  records::Text<1> llave;  // "1"
  records::Text<100> driver;
  records::Text<90> servidor;
  records::Text<10> puerto;  // blank or ";|" alone: 3306
  records::Text<100> basedatos;
  records::Text<50> usuario;
  records::Text<50> clave;
  records::Text<20> caja;  // the id of the register in mae_cajapos
};
static_assert(records::widthOf<TeskalCONEX001POS_T>() == 421);
// The file as the installer writes it and the terminal reads it.
inline constexpr os::KeyedLayout kFormatoConexionPos{records::widthOf<TeskalCONEX001POS_T>(), 0, 1};

struct ConexionPos {
  enum class Estado {
    Leida,       // `texto` and `caja` hold the terminal's connection and register
    SinArchivo,  // the file did not exist: it is there now, empty
    Rechazada,   // the file may not be used or read, or its connection does not fit
  };
  Estado estado = Estado::SinArchivo;
  std::string mensaje;  // for every state but Leida
  TeskalCONEX001POS_T registro;
  std::string texto;  // the connection text, at most 200 characters
  std::string caja;   // the register field, every ";|" blanked
};

// Reads the record "1". A file without it gives blank fields, and so a text
// no server accepts: the connection that follows reports it.
ConexionPos leerConexionPos(const std::filesystem::path& archivo);

// The connection text of a record: each field up to its "|", less the ";",
// the port 3306 when blank, OPTION=3. Empty (with `error` set) when it would
// not fit the 200 characters of the session's record or the port is no number.
std::string textoConexionPos(const TeskalCONEX001POS_T& r, std::string& error);

}  // namespace teskal::pos
