#pragma once
// The connection settings file "dblink.teskal" and the first-generation file
// "001": their records character for character, the encoding of their six
// connection fields, and where an installation keeps them. The main menu
// reads the file at session start; DBLINK and teskal-dblink-write write it
// with this same codec.
//
//   TeskalCONEXV2_T r;
//   r.llave = "000000001";
//   r.nombre = "Principal";
//   codificarCampo(r.servidor, "127.0.0.1");        // "127.0.0.1;|" + blanks
//   r.activo = "1";
//   std::string error;
//   if (!escribirRegistros(archivo, {r}, error)) ...error...;
//
//   ConexionLeida leida = leerConexiones(carpetasDeConexion());
//   if (leida.estado == ConexionLeida::Estado::Elegida)
//     hastaLaBarra(leida.registro.servidor);       // "127.0.0.1;"
//
// Both files are keyed record files (platform/os/record_file.h) written only
// by their owner: a file that another user may write is refused, since it
// decides which server the session trusts with its password.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/record_file.h"
#include "platform/records/records.h"

namespace teskal::common {

inline constexpr std::string_view kArchivoConexiones = "dblink.teskal";
inline constexpr std::string_view kArchivoConexionV1 = "001";

// A record of "dblink.teskal", keyed by its row number. The six fields from
// driver to password hold the value, ";|" and blanks; the name is plain.
struct TeskalCONEXV2_T : records::Record<TeskalCONEXV2_T> {
  records::Text<9> llave;  // 9 digits, "000000001" upward
  records::Text<100> nombre;
  records::Text<100> driver;
  records::Text<90> servidor;
  records::Text<10> puerto;
  records::Text<100> basedatos;
  records::Text<50> usuario;
  records::Text<50> clave;
  records::Text<1> activo;  // "1" for a connection that may be used
};
static_assert(records::widthOf<TeskalCONEXV2_T>() == 510);

// The record of the first-generation file, under the key "1": the same six
// fields, widths and encoding, without name, row number and active flag.
struct TeskalCONEX_T : records::Record<TeskalCONEX_T> {
  records::Text<1> llave;
  records::Text<100> driver;
  records::Text<90> servidor;
  records::Text<10> puerto;
  records::Text<100> basedatos;
  records::Text<50> usuario;
  records::Text<50> clave;
};
static_assert(records::widthOf<TeskalCONEX_T>() == 401);

// The two files as every program writing or reading them opens them: the
// records above, "dblink.teskal" keyed by its row number, "001" by "1".
inline constexpr os::KeyedLayout kFormatoConexiones{records::widthOf<TeskalCONEXV2_T>(), 0, 9};
inline constexpr os::KeyedLayout kFormatoConexionV1{records::widthOf<TeskalCONEX_T>(), 0, 1};

namespace detail {
void codificar(char32_t* campo, std::size_t ancho, std::string_view valor);
std::string decodificar(const char32_t* campo, std::size_t ancho);
std::string hastaLaBarra(const char32_t* campo, std::size_t ancho);
}  // namespace detail

// Stores a value in a connection field: the value cut to the width, trailing
// blanks dropped, then ";|" (only ";" when one character is left, nothing
// when the value fills the field).
template <std::size_t W>
void codificarCampo(records::Text<W>& campo, std::string_view valor) {
  detail::codificar(campo.c, W, valor);
}

// The value shown for a stored field: every ";|" pair blanked, trailing
// blanks dropped.
template <std::size_t W>
std::string decodificarCampo(const records::Text<W>& campo) {
  return detail::decodificar(campo.c, W);
}

// The field as the connection texts take it: from its first character up to,
// not including, its first "|", so the ";" before the bar stays; the whole
// field, trailing blanks included, when it holds no "|".
template <std::size_t W>
std::string hastaLaBarra(const records::Text<W>& campo) {
  return detail::hastaLaBarra(campo.c, W);
}

// Folders where the files are looked for, in order: $TESKAL_CONFIG_DIR (when
// set), the program's folder, the user's settings folder. Never the current
// folder, which is whatever the program was started from.
std::vector<std::filesystem::path> carpetasDeConexion();

// The settings file of these folders, the one the main program reads: the
// first "dblink.teskal" found; with none, the one it would make beside the
// first "001"; with neither, one in the first folder (none without folders).
std::filesystem::path archivoDeConexiones(const std::vector<std::filesystem::path>& carpetas);

// Every record of a settings file, in ascending key order; "35" when it is
// missing, "37" when it is refused (os::openSettingsFile: a link, another
// user's, writable by others), "39" when it is no settings file. The second
// form also gives the Spanish reason of a failure in `error`.
os::FileStatus leerRegistros(const std::filesystem::path& archivo,
                             std::vector<TeskalCONEXV2_T>& registros);
os::FileStatus leerRegistros(const std::filesystem::path& archivo,
                             std::vector<TeskalCONEXV2_T>& registros, std::string& error);

// Writes the settings file with exactly these records (keys unique), replacing
// what it held, whole or not at all; the file is left readable and writable by
// its owner only. With os::Existing::Keep a file already there is kept as it
// is (and that is no failure).
// False with a Spanish reason in `error` on failure.
bool escribirRegistros(const std::filesystem::path& archivo,
                       const std::vector<TeskalCONEXV2_T>& registros, std::string& error,
                       os::Existing existente = os::Existing::Replace);

// The record "1" of a first-generation file, checked as the settings file is:
// "23" when the file holds none; on any other failure its status, with the
// Spanish reason in `error`.
os::FileStatus leerRegistroV1(const std::filesystem::path& archivo, TeskalCONEX_T& registro,
                              std::string& error);

// Writes a first-generation file holding this record alone, under the key
// "1", whole or not at all, readable and writable by its owner only.
bool escribirRegistroV1(const std::filesystem::path& archivo, const TeskalCONEX_T& registro,
                        std::string& error);

// The outcome of looking for the connection of a session.
struct ConexionLeida {
  enum class Estado {
    Elegida,     // a connection was chosen: `registro`
    SinArchivo,  // neither "dblink.teskal" nor "001" (or "001" without its
                 // record): "dblink.teskal" is made empty
    SinActiva,   // the settings file holds no active record
    Inseguro,    // refused: others may write the file
    Ilegible,    // the file could not be read, or the conversion not written
  };
  Estado estado = Estado::SinArchivo;
  TeskalCONEXV2_T registro;
  std::filesystem::path archivo;  // the settings file read (or refused)
  bool convertido = false;        // created now from "001"
  std::string mensaje;            // what to tell the user, for every state but
                                  // Elegida and SinActiva
};

// Finds "dblink.teskal" in the first of the folders that has one; when none
// has, converts the "001" of the first folder that has one into a settings
// file beside it (one record: key "000000001", name "ACTUALIZADO", active,
// the six fields copied unchanged). Then chooses the first record in key
// order whose active flag is "1".
ConexionLeida leerConexiones(const std::vector<std::filesystem::path>& carpetas);

}  // namespace teskal::common
