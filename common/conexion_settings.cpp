/*
 * Finds, reads and writes the keyed file of database connections, and picks the active one. The
 * search goes through a list of folders in order; where just a first-generation file exists, its
 * single record is converted into a current file beside it, which is then read like any other.
 * Reads go through the checked open, and its refusals come back as a state with a message for the
 * user instead of an exception. The text helpers translate between fixed-width fields and UTF-8.
 */
#include "common/conexion_settings.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/record_codec.h"

namespace teskal::common {
namespace {

namespace fs = std::filesystem;

// Record lengths and key length in bytes. The key sits at offset 0 in both layouts; in the first
// one it is a single byte.
constexpr std::size_t kLargoV2 = 510;
constexpr std::size_t kLlaveV2 = 9;
constexpr std::size_t kLargoV1 = 401;

bool existe(const fs::path& p) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link counts as present. It is then
  // reported when opened, and the search does not quietly move on to the next folder. The error
  // code keeps a failed lookup from throwing.
  return fs::exists(fs::symlink_status(p, ec));
}

ConexionLeida fallo(ConexionLeida::Estado estado, fs::path archivo, std::string mensaje) {
  ConexionLeida r;
  r.estado = estado;
  r.archivo = std::move(archivo);
  r.mensaje = std::move(mensaje);
  return r;
}

ConexionLeida inseguro(const fs::path& archivo, const std::string& motivo) {
  return fallo(ConexionLeida::Estado::Inseguro, archivo,
               "El archivo de conexiones " + archivo.string() + " " + motivo +
                   ", por eso no se usa. Deje que solo su dueño pueda modificarlo "
                   "(chmod 600) e ingrese de nuevo.");
}

ConexionLeida ilegible(const fs::path& archivo, os::FileStatus st) {
  return fallo(ConexionLeida::Estado::Ilegible, archivo,
               "No se pudo leer el archivo de conexiones " + archivo.string() + " (estado " +
                   st.code() + ").");
}

// Opens a settings file through the one checked open; a refusal becomes the
// outcome to report.
bool abrir(const fs::path& archivo, os::UniqueFd& fd, ConexionLeida& rechazo) {
  os::SettingsFile f = os::openSettingsFile(archivo);
  switch (f.problem) {
    // On success the descriptor moves to the caller and `rechazo` is left untouched. A file that
    // is missing or can't be read is reported as unreadable; the other problems are reported as
    // insecure.
    case os::SettingsFileProblem::None:
      fd = std::move(f.fd);
      return true;
    case os::SettingsFileProblem::Missing:
    case os::SettingsFileProblem::Unreadable:
      rechazo = ilegible(archivo, os::statusOf(f.error));
      return false;
    default:
      rechazo = inseguro(archivo, std::string(os::settingsFileReason(f.problem)));
      return false;
  }
}

os::FileStatus leerDe(os::UniqueFd fd, const fs::path& archivo,
                      std::vector<TeskalCONEXV2_T>& registros) {
  registros.clear();
  os::KeyedFile f(archivo, kLargoV2, 0, kLlaveV2);
  os::FileStatus st = f.open(std::move(fd), os::OpenMode::Input);
  if (!st.ok()) return st;
  std::string bytes;
  // Status "10" is the normal end of the file and is returned as "00". Another status ends the
  // loop too and is returned as it is, with the records read so far still in `registros`.
  while ((st = f.readNext(bytes)) == "00") {
    os::decodeRecord(bytes, registros.emplace_back());
  }
  f.close();
  return st == "10" ? os::FileStatus("00") : st;
}

ConexionLeida sinRegistro() {
  return fallo(ConexionLeida::Estado::SinArchivo, {}, "No existe registro de Conexión ADO!");
}

// The first-generation record copied into a new settings file beside it.
ConexionLeida convertir(const fs::path& v1, const fs::path& destino) {
  os::UniqueFd fd;
  if (ConexionLeida rechazo; !abrir(v1, fd, rechazo)) return rechazo;
  os::KeyedFile viejo(v1, kLargoV1, 0, 1);
  os::FileStatus st = viejo.open(std::move(fd), os::OpenMode::Input);
  if (!st.ok()) return ilegible(v1, st);
  std::string bytes;
  st = viejo.read("1", bytes);
  viejo.close();
  // Status "23" means there is no record with key "1", which is reported just like having no file
  // at all.
  if (st == "23") return sinRegistro();
  if (!st.ok()) return ilegible(v1, st);
  TeskalCONEX_T anterior;
  os::decodeRecord(bytes, anterior);

  TeskalCONEXV2_T nuevo;
  // The key fills its nine bytes, and `activo` is set to "1" below so that leerConexiones chooses
  // this record right after the conversion.
  nuevo.llave = "000000001";
  nuevo.nombre = "ACTUALIZADO";
  nuevo.driver = anterior.driver;
  nuevo.servidor = anterior.servidor;
  nuevo.puerto = anterior.puerto;
  nuevo.basedatos = anterior.basedatos;
  nuevo.usuario = anterior.usuario;
  nuevo.clave = anterior.clave;
  nuevo.activo = "1";
  // Written whole, and only where no settings file is yet: one that another
  // session converted meanwhile is kept.
  std::string contenido;
  st = os::KeyedFile(destino, kLargoV2, 0, kLlaveV2).image({*os::encodeRecord(nuevo)}, contenido);
  std::error_code ec;
  // A file that already exists is not an error: the status stays good and the caller reads the
  // file that is there.
  if (st.ok() && !os::writeFile(destino, contenido, ec, 0600, os::Existing::Keep) &&
      ec != std::errc::file_exists)
    st = os::statusOf(ec);
  if (!st.ok())
    return fallo(ConexionLeida::Estado::Ilegible, destino,
                 "No se pudo crear el archivo de conexiones " + destino.string() + " (estado " +
                     st.code() + ").");
  ConexionLeida r;
  r.convertido = true;
  return r;
}

}  // namespace

namespace detail {

void codificar(char32_t* campo, std::size_t ancho, std::string_view valor) {
  std::u32string texto = records::decodeUtf8(valor);
  // Cuts or pads to the width plus two, so the mark can be written even after a full field; the
  // last copy takes just `ancho` characters. With width 6, "abc" becomes "abc;| ", while "abcdef"
  // fills the field and carries no mark.
  texto.resize(ancho + 2, U' ');
  std::size_t largo = ancho;
  while (largo > 0 && texto[largo - 1] == U' ') --largo;
  texto[largo] = U';';
  texto[largo + 1] = U'|';
  std::copy_n(texto.begin(), ancho, campo);
}

std::string decodificar(const char32_t* campo, std::size_t ancho) {
  std::u32string texto(campo, ancho);
  texto += U"  ";
  // Each ";|" becomes two blanks, wherever it stands: "abc;| " gives "abc", and "ab;|cd" keeps its
  // inner blanks. If nothing but blanks remains, npos + 1 wraps to 0 and the erase empties the
  // text.
  for (std::size_t p = 0; p + 1 < texto.size();) {
    if (texto[p] == U';' && texto[p + 1] == U'|') {
      texto[p] = texto[p + 1] = U' ';
      p += 2;
    } else {
      ++p;
    }
  }
  texto.erase(texto.find_last_not_of(U' ') + 1);
  return records::encodeUtf8(texto);
}

std::string hastaLaBarra(const char32_t* campo, std::size_t ancho) {
  // Without a bar the whole field is taken, and blanks before the bar are kept.
  const char32_t* fin = std::find(campo, campo + ancho, U'|');
  return records::encodeUtf8(campo, static_cast<std::size_t>(fin - campo));
}

}  // namespace detail

std::vector<fs::path> carpetasDeConexion() {
  std::vector<fs::path> carpetas;
  // The order is the priority: the folder from the environment, when set and not empty, is
  // searched before the program's and the user's.
  if (const char* dir = std::getenv("TESKAL_CONFIG_DIR"); dir && *dir) carpetas.emplace_back(dir);
  carpetas.push_back(os::programFolder());
  carpetas.push_back(os::userSettingsFolder());
  return carpetas;
}

os::FileStatus leerRegistros(const fs::path& archivo, std::vector<TeskalCONEXV2_T>& registros) {
  registros.clear();
  os::SettingsFile f = os::openSettingsFile(archivo);
  if (f.problem == os::SettingsFileProblem::Missing ||
      f.problem == os::SettingsFileProblem::Unreadable)
    return os::statusOf(f.error);
  // The remaining refusals give a fixed status 37, and `registros` stays empty.
  if (!f) return "37";
  return leerDe(std::move(f.fd), archivo, registros);
}

bool escribirRegistros(const fs::path& archivo, const std::vector<TeskalCONEXV2_T>& registros,
                       std::string& error) {
  std::vector<std::string> bytes;
  std::set<std::string> llaves;
  for (const auto& r : registros) {
    auto b = os::encodeRecord(r);
    if (!b) {
      error = "La conexión \"" + r.nombre.trimmed() +
              "\" tiene caracteres que el archivo de conexiones no admite.";
      return false;
    }
    // The key is compared as encoded, in its first nine bytes, since that is how the file tells
    // records apart. This check and the one before it finish before the file is touched.
    if (!llaves.insert(b->substr(0, kLlaveV2)).second) {
      error = "Dos conexiones tienen el mismo número de fila " + r.llave.str() + ".";
      return false;
    }
    bytes.push_back(std::move(*b));
  }
  // Written whole (a failure leaves the old file), readable by its owner only.
  std::string contenido;
  os::FileStatus st = os::KeyedFile(archivo, kLargoV2, 0, kLlaveV2).image(bytes, contenido);
  std::error_code ec;
  if (st.ok() && !os::writeFile(archivo, contenido, ec)) st = os::statusOf(ec);
  if (!st.ok()) {
    error = "No se pudo escribir el archivo de conexiones " + archivo.string() + " (estado " +
            st.code() + ").";
    return false;
  }
  return true;
}

ConexionLeida leerConexiones(const std::vector<fs::path>& carpetas) {
  // The current format is looked for in all the folders before the old one is considered, so a
  // current file in the last folder wins over a first-generation file in the first.
  auto encontrado = std::find_if(carpetas.begin(), carpetas.end(),
                                 [](const fs::path& c) { return existe(c / kArchivoConexiones); });
  bool convertido = false;
  fs::path archivo;
  if (encontrado != carpetas.end()) {
    archivo = *encontrado / kArchivoConexiones;
  } else {
    auto v1 = std::find_if(carpetas.begin(), carpetas.end(),
                           [](const fs::path& c) { return existe(c / kArchivoConexionV1); });
    if (v1 == carpetas.end()) return sinRegistro();
    archivo = *v1 / kArchivoConexiones;
    ConexionLeida r = convertir(*v1 / kArchivoConexionV1, archivo);
    if (!r.convertido) return r;
    convertido = true;
  }

  os::UniqueFd fd;
  if (ConexionLeida rechazo; !abrir(archivo, fd, rechazo)) return rechazo;
  std::vector<TeskalCONEXV2_T> registros;
  if (os::FileStatus st = leerDe(std::move(fd), archivo, registros); !st.ok())
    return ilegible(archivo, st);
  ConexionLeida r;
  r.archivo = archivo;
  r.convertido = convertido;
  for (const auto& registro : registros) {
    // The first active record in reading order is chosen, even if others are marked active too.
    if (registro.activo == "1") {
      r.estado = ConexionLeida::Estado::Elegida;
      r.registro = registro;
      return r;
    }
  }
  r.estado = ConexionLeida::Estado::SinActiva;
  r.mensaje = "El archivo de conexiones " + archivo.string() +
              " no tiene ninguna conexión activa. Active una con el programa DBLINK.";
  return r;
}

}  // namespace teskal::common
