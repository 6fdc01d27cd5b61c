/*
 * Builds the text that opens an ODBC connection and turns a handle's diagnostic into a
 * data::DbError. Both are stateless; the session calls the first once per connection and the
 * second after a failed call, while the handle is still allocated.
 */
#include "common/odbc/texto_odbc.h"

#include <sql.h>

#include "platform/data/db_error.h"

namespace teskal::common {

namespace {

// Wraps a value so that a ";" inside it is plain text: "a}b" becomes "{a}}b}". A NUL is refused
// because the finished text is passed as NUL-terminated and would end there.
std::string entreLlaves(const std::string& valor) {
  std::string out = "{";
  for (char c : valor) {
    if (c == '\0') throw data::DbError::client(0, "Valor de conexión externa no válido");
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

std::string textoOdbc(const ConexionOdbc& c, std::string_view extra, OrdenOdbc orden) {
  // A driver named as the driver lists give it, in its braces, is that name.
  const bool conLlaves = c.driver.size() >= 2 && c.driver.front() == '{' &&
                         c.driver.back() == '}' &&
                         c.driver.find_first_of("{}", 1) == c.driver.size() - 1;
  // Braces come off just when no other brace lies between them: "{a}b}" has one at position 2, so
  // it stays whole and is escaped.
  const std::string driver = conLlaves ? c.driver.substr(1, c.driver.size() - 2) : c.driver;
  std::string texto = "DRIVER=" + entreLlaves(driver) + ";SERVER=" + entreLlaves(c.servidor);
  if (!c.puerto.empty()) texto += ";PORT=" + entreLlaves(c.puerto);
  const std::string base = ";DATABASE=" + entreLlaves(c.db);
  const std::string cuenta = ";UID=" + entreLlaves(c.usuario) + ";PWD=" + entreLlaves(c.clave);
  texto += (orden == OrdenOdbc::BaseAntes ? base + cuenta : cuenta + base) + ";";
  texto += extra;
  return texto;
}

data::DbError errorOdbc(short tipo, void* handle, const std::string& clave,
                        const std::string& sinDiagnostico) {
  // Five SQLSTATE characters and the closing NUL.
  SQLCHAR estado[6] = {0};
  SQLCHAR texto[SQL_MAX_MESSAGE_LENGTH] = {0};
  SQLINTEGER nativo = 0;
  SQLSMALLINT largo = 0;
  std::string descripcion = sinDiagnostico;
  std::string sqlState = "HY000";
  if (SQL_SUCCEEDED(SQLGetDiagRec(tipo, handle, 1, estado, &nativo, texto, sizeof texto, &largo))) {
    descripcion = reinterpret_cast<char*>(texto);
    sqlState = reinterpret_cast<char*>(estado);
  }
  if (!clave.empty())
    for (auto p = descripcion.find(clave); p != std::string::npos; p = descripcion.find(clave))
      descripcion.replace(p, clave.size(), "****");
  // A table that does not exist has the status the data layer gives it.
  const std::int32_t status = sqlState == "42S02" ? data::kStatusTableMissing : data::kStatusFailed;
  // The first argument is the SQLSTATE class: "42S02" gives "42".
  return data::DbError(sqlState.substr(0, 2), static_cast<unsigned>(nativo), sqlState, status,
                       descripcion);
}

}  // namespace teskal::common
