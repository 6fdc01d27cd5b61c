#include "pos/conexion_pos.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "common/session/conexion_settings.h"
#include "platform/data/connection_text.h"
#include "platform/os/files.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"

namespace teskal::pos {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargoTexto = 200;

// A field's value: up to its "|", trailing blanks and the ";" dropped.
template <std::size_t W>
std::string valor(const records::Text<W>& campo) {
  std::string v = common::hastaLaBarra(campo);
  v.erase(v.find_last_not_of(' ') + 1);
  if (!v.empty() && v.back() == ';') v.pop_back();
  return v;
}

// The driver without the braces the record keeps around it ("}}" a brace):
// the text is written with its own quoting.
std::string sinLlaves(const std::string& v) {
  if (v.size() < 2 || v.front() != '{' || v.back() != '}') return v;
  std::string nombre;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    nombre += v[i];
    if (v[i] == '}' && v[i + 1] == '}') ++i;
  }
  return nombre;
}

std::size_t caracteres(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char b) {
    return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  }));
}

ConexionPos rechazo(std::string mensaje) {
  ConexionPos c;
  c.estado = ConexionPos::Estado::Rechazada;
  c.mensaje = std::move(mensaje);
  return c;
}

}  // namespace

std::string textoConexionPos(const TeskalCONEX001POS_T& r, std::string& error) {
  data::ConnectionText c;
  c.driver = sinLlaves(valor(r.driver));
  c.server = valor(r.servidor);
  c.database = valor(r.basedatos);
  c.user = valor(r.usuario);
  c.password = valor(r.clave);
  std::string puerto = valor(r.puerto);
  if (puerto.empty()) puerto = "3306";
  auto [fin, ec] = std::from_chars(puerto.data(), puerto.data() + puerto.size(), c.port);
  if (ec != std::errc() || fin != puerto.data() + puerto.size() || c.port == 0 || c.port > 65535) {
    error = "El puerto \"" + puerto + "\" del archivo de conexión " +
            std::string(kArchivoConexionPos) + " no es un número de puerto.";
    return {};
  }
  c.options.emplace_back("OPTION", "3");
  std::string texto = data::formatConnectionText(c);
  // Cut, the text would name another password or database than the file's.
  if (caracteres(texto) > kLargoTexto) {
    error = "La conexión del archivo " + std::string(kArchivoConexionPos) + " pasa de " +
            std::to_string(kLargoTexto) +
            " caracteres y no puede usarse. Acorte el controlador, el servidor, la base de datos, "
            "el usuario o la contraseña.";
    return {};
  }
  return texto;
}

ConexionPos leerConexionPos(const fs::path& archivo) {
  os::SettingsFile f = os::openSettingsFile(archivo);
  if (f.problem == os::SettingsFileProblem::Missing) {
    ConexionPos c;
    std::error_code ec;
    os::writeFile(archivo, "", ec, 0600, os::Existing::Keep);
    c.mensaje = "No existe registro de Conexión ADO!";
    return c;
  }
  if (f.problem == os::SettingsFileProblem::Unreadable)
    return rechazo("No se pudo leer el archivo de conexión " + archivo.string() + ".");
  if (!f)
    return rechazo("El archivo de conexión " + archivo.string() + " " +
                   std::string(os::settingsFileReason(f.problem)) +
                   ", por eso no se usa. Deje que solo su dueño pueda modificarlo (chmod 600) e "
                   "inicie de nuevo.");

  os::KeyedFile archivoPos(archivo, kFormatoConexionPos);
  os::FileStatus st = archivoPos.open(std::move(f.fd), os::OpenMode::Input);
  if (!st.ok())
    return rechazo("No se pudo leer el archivo de conexión " + archivo.string() + " (estado " +
                   st.code() + ").");
  ConexionPos c;
  std::string bytes;
  if (archivoPos.read("1", bytes) == "00") os::decodeRecord(bytes, c.registro);
  archivoPos.close();

  std::string error;
  c.texto = textoConexionPos(c.registro, error);
  if (!error.empty()) return rechazo(error);

  records::Text<20> caja = c.registro.caja;
  for (std::size_t i = 0; i + 1 < 20; ++i) {
    if (caja.c[i] == U';' && caja.c[i + 1] == U'|') {
      caja.c[i] = caja.c[i + 1] = U' ';
      ++i;
    }
  }
  c.caja = caja.str();
  c.estado = ConexionPos::Estado::Leida;
  return c;
}

}  // namespace teskal::pos
