// FRMMAE: the export of the active rental contracts for the web: one line per
// third party and service number, comma-separated, written at the path the
// user chose, whole or not at all.
#include <string>
#include <system_error>

#include "common/forms/db_error_message.h"
#include "masters/frmmae.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/files.h"

using namespace teskal;

namespace {

constexpr const char* kCampos[] = {"cto_nit",       "lcto_equipo",       "art_nombre",
                                   "lcto_serie",    "lcto_num_servicio", "lcto_contacto",
                                   "lcto_telefono", "lcto_ubicacion"};

// The group's first line (by lcto_id) stands for it.
constexpr const char* kSql =
    "SELECT c.cto_nit, l.lcto_equipo, COALESCE(p.art_nombre, '') AS art_nombre, l.lcto_serie, "
    "l.lcto_num_servicio, l.lcto_contacto, l.lcto_telefono, l.lcto_ubicacion "
    "FROM mae_lumb_contratos_lineas l "
    "JOIN mae_lumb_contratos c ON c.empresa = l.empresa AND c.cto_num = l.cto_num "
    "LEFT OUTER JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = l.lcto_equipo "
    "WHERE c.empresa = ? AND c.cto_estado = 'Activo' AND l.lcto_id = ("
    "SELECT MIN(l2.lcto_id) FROM mae_lumb_contratos_lineas l2 "
    "JOIN mae_lumb_contratos c2 ON c2.empresa = l2.empresa AND c2.cto_num = l2.cto_num "
    "WHERE c2.empresa = c.empresa AND c2.cto_estado = 'Activo' AND c2.cto_nit = c.cto_nit "
    "AND l2.lcto_num_servicio = l.lcto_num_servicio) "
    "ORDER BY l.lcto_num_servicio, c.cto_nit";

// A field as the line carries it: backslashes, commas and line ends behind a
// backslash, so a reader splits the line only where a field ends.
void agregarCampo(std::string& linea, const std::string& valor) {
  for (char ch : valor) {
    if (ch == '\\' || ch == ',' || ch == '\n') linea += '\\';
    linea += ch;
  }
}

}  // namespace

void FRMMAE::exportarContratos() {
  const std::string archivo = forms::saveFileDialog("Archivos para Exportación Contratos a Web",
                                                    "Archivos de Texto|*.txt", archivoContratos_);
  if (archivo.empty()) return;
  archivoContratos_ = archivo;
  forms::setMousePointer(forms::pointer::kHourglass);
  std::string contenido;
  try {
    data::Recordset rs(conexion_, kSql, {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      std::string linea;
      for (const char* campo : kCampos) {
        if (campo != kCampos[0]) linea += ',';
        // A NULL as the server's own escaping writes it.
        if (rs[campo].isNull())
          linea += "\\N";
        else
          agregarCampo(linea, rs[campo].str());
      }
      contenido += linea + '\n';
    }
  } catch (const data::DbError& e) {
    forms::setMousePointer(forms::pointer::kDefault);
    common::reportDbError("Exporta Contratos", e);
    return;
  }
  std::error_code ec;
  const bool escrito = os::writeFile(archivo, contenido, ec, 0644);
  forms::setMousePointer(forms::pointer::kDefault);
  if (!escrito)
    forms::msgBox("No se pudo escribir el archivo " + archivo + ": " + ec.message(),
                  "Teskal - Exportación Contratos a Web", forms::mb::kCritical);
}
