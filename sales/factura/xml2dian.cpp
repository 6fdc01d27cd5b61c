#include "sales/factura/xml2dian.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/forms/db_error_message.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/os/paths.h"

namespace teskal::sales {

namespace fs = std::filesystem;

namespace {

std::string mensaje(const std::string& contexto, std::string_view detalle) {
  std::string c = contexto.substr(0, 20);
  c.resize(20, ' ');
  return "Se generó error en el Método " + c + "-  Error Id. " + std::string(detalle);
}

// Characters of a UTF-8 text (its bytes that do not continue a character).
std::size_t caracteres(const std::string& texto) {
  std::size_t n = 0;
  for (unsigned char b : texto) n += (b & 0xC0) != 0x80;
  return n;
}

// The stored name's last path piece, up to its first blank.
std::string nombreArchivo(std::string nombre) {
  if (const auto barra = nombre.find_last_of("/\\"); barra != std::string::npos)
    nombre.erase(0, barra + 1);
  nombre.erase(0, nombre.find_first_not_of(' '));
  if (const auto blanco = nombre.find(' '); blanco != std::string::npos) nombre.erase(blanco);
  return nombre == "." || nombre == ".." ? std::string() : nombre;
}

}  // namespace

std::string XML2DIAN(std::string_view conexion, std::uint64_t id, records::Text<256>& ruta) {
  std::string contexto;
  std::string nombre, xml;
  std::size_t largo = 0;
  // A failure whose short code is 1 is passed over and the routine goes on
  // with its next step, what that step would have read left as it was; any
  // other ends it with its message (a missing table too: the caller has no
  // other word that no file was written).
  constexpr common::DbErrorReport kCursos{.passOverCode1 = true};
  const auto paso = [&](auto&& leer) { common::runStep(kCursos, leer); };
  try {
    data::Connection conn(conexion);
    data::Recordset rs;
    paso([&] {
      rs.open(conn,
              "SELECT fe_xml_nom, fe_xml, LENGTH(fe_xml) AS fe_length FROM movinv_cab_fe "
              "WHERE id = ?",
              {id});
    });
    if (rs.eof())
      return mensaje(contexto, "No existe el documento electrónico " + std::to_string(id));
    contexto = "fe_xml_nom";
    paso([&] { nombre = nombreArchivo(rs["fe_xml_nom"].str()); });
    contexto = "fe_xml";
    paso([&] { xml = rs["fe_xml"].str(); });
    contexto = "fe_length";
    paso([&] { largo = static_cast<std::size_t>(rs["fe_length"].int64()); });
  } catch (const data::DbError& e) {
    return data::errorMessage(contexto, e);
  }
  if (nombre.empty())
    return mensaje(contexto, "El documento electrónico no tiene nombre de archivo");

  std::error_code ec;
  os::makeSharedTempFolders(ec);
  const fs::path archivo = os::sharedTempFolder("teskalxml") / nombre;
  if (ec) return mensaje(contexto, "No se pudo crear la carpeta " + archivo.parent_path().string());
  if (records::Text<256>(archivo.string()).trimmed() != archivo.string())
    return mensaje(contexto, "La ruta del archivo excede 256 caracteres: " + archivo.string());
  {
    std::ofstream out(archivo, std::ios::binary | std::ios::trunc);
    // The length the database gives counts bytes: a text with characters of
    // several bytes is written with as many blanks as it has bytes more.
    out << xml << std::string(largo - std::min(largo, caracteres(xml)), ' ') << '\n';
    if (!out.flush())
      return mensaje(contexto, "No se pudo escribir el archivo " + archivo.string());
  }
  ruta = archivo.string();
  return {};
}

}  // namespace teskal::sales
