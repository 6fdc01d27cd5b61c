/*
 * Builds an ODBC connection text by wrapping each value in braces and joining the keywords in a
 * fixed order.
 */
#include "common/texto_odbc.h"

#include "platform/data/db_error.h"

namespace teskal::common {

namespace {

std::string entreLlaves(const std::string& valor) {
  std::string out = "{";
  for (char c : valor) {
    // A zero character would end the text early wherever it is read as a C string.
    if (c == '\0') throw data::DbError::client(0, "Valor de conexión externa no válido");
    out += c;
    // Doubled, a brace does not close the value: a}b becomes {a}}b}.
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

std::string textoOdbc(const ConexionOdbc& c, std::string_view extra) {
  std::string texto = "DRIVER=" + entreLlaves(c.driver) + ";SERVER=" + entreLlaves(c.servidor);
  if (!c.puerto.empty()) texto += ";PORT=" + entreLlaves(c.puerto);
  texto += ";DATABASE=" + entreLlaves(c.db) + ";UID=" + entreLlaves(c.usuario) +
           ";PWD=" + entreLlaves(c.clave) + ";";
  // Added without braces or a separator, so it must bring its own semicolons.
  texto += extra;
  return texto;
}

}  // namespace teskal::common
