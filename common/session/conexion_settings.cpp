#include "common/session/conexion_settings.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/record_codec.h"

namespace teskal::common {
namespace {

namespace fs = std::filesystem;

bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

ConexionLeida fallo(ConexionLeida::Estado estado, fs::path archivo, std::string mensaje) {
  ConexionLeida r;
  r.estado = estado;
  r.archivo = std::move(archivo);
  r.mensaje = std::move(mensaje);
  return r;
}

// Why a file others may change is not used; the callers end the sentence.
std::string rechazado(const fs::path& archivo, os::SettingsFileProblem problema) {
  return "El archivo de conexiones " + archivo.string() + " " +
         std::string(os::settingsFileReason(problema)) +
         ", por eso no se usa. Deje que solo su dueño pueda modificarlo (chmod 600)";
}

std::string noSeLee(const fs::path& archivo, os::FileStatus st) {
  return "No se pudo leer el archivo de conexiones " + archivo.string() + " (estado " + st.code() +
         ").";
}

ConexionLeida ilegible(const fs::path& archivo, os::FileStatus st) {
  return fallo(ConexionLeida::Estado::Ilegible, archivo, noSeLee(archivo, st));
}

// Opens a settings file through the one checked open: "35" when it is
// missing, "37" when it is refused, with the Spanish reason in `error` (a
// refusal's ending with `cierre`).
os::FileStatus abrir(const fs::path& archivo, os::UniqueFd& fd, std::string& error,
                     std::string_view cierre = ".") {
  os::SettingsFile f = os::openSettingsFile(archivo);
  switch (f.problem) {
    case os::SettingsFileProblem::None:
      fd = std::move(f.fd);
      return "00";
    case os::SettingsFileProblem::Missing:
    case os::SettingsFileProblem::Unreadable:
      error = noSeLee(archivo, os::statusOf(f.error));
      return os::statusOf(f.error);
    default:
      error = rechazado(archivo, f.problem) + std::string(cierre);
      return "37";
  }
}

// The same open for the session start, whose refusal asks to log in again.
bool abrir(const fs::path& archivo, os::UniqueFd& fd, ConexionLeida& rechazo) {
  std::string error;
  os::FileStatus st = abrir(archivo, fd, error, " e ingrese de nuevo.");
  if (st.ok()) return true;
  rechazo = fallo(st == "37" ? ConexionLeida::Estado::Inseguro : ConexionLeida::Estado::Ilegible,
                  archivo, error);
  return false;
}

// The record "1" of a first-generation file open on `fd`.
os::FileStatus leerV1De(os::UniqueFd fd, const fs::path& archivo, TeskalCONEX_T& registro) {
  os::KeyedFile viejo(archivo, kFormatoConexionV1);
  os::FileStatus st = viejo.open(std::move(fd), os::OpenMode::Input);
  if (!st.ok()) return st;
  std::string bytes;
  st = viejo.read("1", bytes);
  viejo.close();
  if (st.ok()) os::decodeRecord(bytes, registro);
  return st;
}

// Writes a keyed file holding exactly these records, whole or not at all
// (a failure leaves the old file), readable by its owner only. With
// Existing::Keep a file already there is left as it is, and that is no failure.
os::FileStatus escribirImagen(const fs::path& archivo, const os::KeyedLayout& formato,
                              const std::vector<std::string>& registros,
                              os::Existing existente = os::Existing::Replace) {
  std::string contenido;
  os::FileStatus st = os::KeyedFile(archivo, formato).image(registros, contenido);
  std::error_code ec;
  if (st.ok() && !os::writeFile(archivo, contenido, ec, 0600, existente) &&
      !(existente == os::Existing::Keep && ec == std::errc::file_exists))
    st = os::statusOf(ec);
  return st;
}

std::string noSeEscribe(const fs::path& archivo, os::FileStatus st) {
  return "No se pudo escribir el archivo de conexiones " + archivo.string() + " (estado " +
         st.code() + ").";
}

os::FileStatus leerDe(os::UniqueFd fd, const fs::path& archivo,
                      std::vector<TeskalCONEXV2_T>& registros, bool hastaActivo = false) {
  registros.clear();
  os::KeyedFile f(archivo, kFormatoConexiones);
  os::FileStatus st = f.open(std::move(fd), os::OpenMode::Input);
  if (!st.ok()) return st;
  std::string bytes;
  while ((st = f.readNext(bytes)) == "00") {
    os::decodeRecord(bytes, registros.emplace_back());
    // The start reads no further than the connection it takes: a record
    // after it that fails to read does not keep the program from starting.
    if (hastaActivo && registros.back().activo == "1") break;
  }
  f.close();
  return st == "10" ? os::FileStatus("00") : st;
}

ConexionLeida sinRegistro() {
  return fallo(ConexionLeida::Estado::SinArchivo, {}, "No existe registro de Conexión ADO!");
}

// Nothing to convert: the settings file is made empty, so that the next
// start finds it (and no active record in it) and says nothing. One another
// session made meanwhile is kept; a file that cannot be made is passed over.
ConexionLeida sinRegistroCreando(const fs::path& archivo) {
  static_cast<void>(escribirImagen(archivo, kFormatoConexiones, {}, os::Existing::Keep));
  return sinRegistro();
}

// The first-generation record copied into a new settings file beside it.
ConexionLeida convertir(const fs::path& v1, const fs::path& destino) {
  os::UniqueFd fd;
  if (ConexionLeida rechazo; !abrir(v1, fd, rechazo)) return rechazo;
  TeskalCONEX_T anterior;
  os::FileStatus st = leerV1De(std::move(fd), v1, anterior);
  // A file without its record "1" converts all the same, with blank values:
  // the connection it chooses then fails where it is first opened, and says so.
  if (!st.ok() && st != "23") return ilegible(v1, st);

  TeskalCONEXV2_T nuevo;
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
  st = escribirImagen(destino, kFormatoConexiones, {*os::encodeRecord(nuevo)}, os::Existing::Keep);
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
  const char32_t* fin = std::find(campo, campo + ancho, U'|');
  return records::encodeUtf8(campo, static_cast<std::size_t>(fin - campo));
}

}  // namespace detail

std::vector<fs::path> carpetasDeConexion() {
  std::vector<fs::path> carpetas;
  if (const char* dir = std::getenv("TESKAL_CONFIG_DIR"); dir && *dir) carpetas.emplace_back(dir);
  carpetas.push_back(os::programFolder());
  carpetas.push_back(os::userSettingsFolder());
  return carpetas;
}

fs::path archivoDeConexiones(const std::vector<fs::path>& carpetas) {
  for (const auto& c : carpetas)
    if (existe(c / kArchivoConexiones)) return c / kArchivoConexiones;
  for (const auto& c : carpetas)
    if (existe(c / kArchivoConexionV1)) return c / kArchivoConexiones;
  return carpetas.empty() ? fs::path() : carpetas.front() / kArchivoConexiones;
}

os::FileStatus leerRegistros(const fs::path& archivo, std::vector<TeskalCONEXV2_T>& registros) {
  std::string error;
  return leerRegistros(archivo, registros, error);
}

os::FileStatus leerRegistros(const fs::path& archivo, std::vector<TeskalCONEXV2_T>& registros,
                             std::string& error) {
  registros.clear();
  os::UniqueFd fd;
  os::FileStatus st = abrir(archivo, fd, error);
  if (!st.ok()) return st;
  st = leerDe(std::move(fd), archivo, registros);
  if (st == "39")
    error = "El archivo " + archivo.string() + " no es un archivo de conexiones.";
  else if (!st.ok())
    error = noSeLee(archivo, st);
  return st;
}

bool escribirRegistros(const fs::path& archivo, const std::vector<TeskalCONEXV2_T>& registros,
                       std::string& error, os::Existing existente) {
  std::vector<std::string> bytes;
  std::set<std::string> llaves;
  for (const auto& r : registros) {
    auto b = os::encodeRecord(r);
    if (!b) {
      error = "La conexión \"" + r.nombre.trimmed() +
              "\" tiene caracteres que el archivo de conexiones no admite.";
      return false;
    }
    if (!llaves.insert(b->substr(0, kFormatoConexiones.keyLength)).second) {
      error = "Dos conexiones tienen el mismo número de fila " + r.llave.str() + ".";
      return false;
    }
    bytes.push_back(std::move(*b));
  }
  os::FileStatus st = escribirImagen(archivo, kFormatoConexiones, bytes, existente);
  if (!st.ok()) error = noSeEscribe(archivo, st);
  return st.ok();
}

os::FileStatus leerRegistroV1(const fs::path& archivo, TeskalCONEX_T& registro,
                              std::string& error) {
  os::UniqueFd fd;
  os::FileStatus st = abrir(archivo, fd, error);
  if (!st.ok()) return st;
  st = leerV1De(std::move(fd), archivo, registro);
  if (st == "39")
    error = "El archivo " + archivo.string() + " no es un archivo de conexión de la versión 1.";
  else if (!st.ok() && st != "23")
    error = noSeLee(archivo, st);
  return st;
}

bool escribirRegistroV1(const fs::path& archivo, const TeskalCONEX_T& registro,
                        std::string& error) {
  TeskalCONEX_T r = registro;
  r.llave = "1";
  auto bytes = os::encodeRecord(r);
  if (!bytes) {
    error = "La conexión tiene caracteres que el archivo de conexión no admite.";
    return false;
  }
  os::FileStatus st = escribirImagen(archivo, kFormatoConexionV1, {*bytes});
  if (!st.ok()) error = noSeEscribe(archivo, st);
  return st.ok();
}

ConexionLeida leerConexiones(const std::vector<fs::path>& carpetas) {
  const fs::path archivo = archivoDeConexiones(carpetas);
  if (archivo.empty()) return sinRegistro();
  bool convertido = false;
  if (!existe(archivo)) {
    const fs::path v1 = archivo.parent_path() / kArchivoConexionV1;
    if (!existe(v1)) return sinRegistroCreando(archivo);
    ConexionLeida r = convertir(v1, archivo);
    if (!r.convertido) return r;
    convertido = true;
  }

  os::UniqueFd fd;
  if (ConexionLeida rechazo; !abrir(archivo, fd, rechazo)) return rechazo;
  std::vector<TeskalCONEXV2_T> registros;
  if (os::FileStatus st = leerDe(std::move(fd), archivo, registros, true); !st.ok())
    return ilegible(archivo, st);
  ConexionLeida r;
  r.archivo = archivo;
  r.convertido = convertido;
  for (const auto& registro : registros) {
    if (registro.activo == "1") {
      r.estado = ConexionLeida::Estado::Elegida;
      r.registro = registro;
      return r;
    }
  }
  r.estado = ConexionLeida::Estado::SinActiva;  // nothing is built, nothing is told
  return r;
}

}  // namespace teskal::common
