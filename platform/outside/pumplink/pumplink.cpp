/*
 * Answers one logged query from a folder of JSON files and records the outcome in the database.
 * ejecutar first settles the folder and the arguments, then checks that the eds_consultas row
 * agrees with the query id, company and service it was given. Only then does it load the service's
 * file, put the date in, store the text in eds_respuestas and write a summary on the query's row.
 * Bad arguments return 2 before any connection is opened; later failures return 1.
 */
#include "platform/outside/pumplink/pumplink.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::pumplink {

namespace {

// The address's nodes, tried in order, with the account.
std::optional<data::ConnectionText> conexionDe(const std::string& direccion,
                                               const std::string& usuario) {
  auto c = data::parseJdbcAddress(direccion);
  if (!c) return std::nullopt;
  c->user = usuario;
  // When the variable is not set, the password stays as the parsed address left it.
  if (const char* clave = std::getenv("TESKAL_DB_PASSWORD")) c->password = clave;
  return c;
}

// Nothing means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> leer(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int ejecutar(const std::vector<std::string>& argumentos, std::string& error) {
  // A copy, because the option is erased from its front: the positions below are then the same
  // with or without it.
  std::vector<std::string> a = argumentos;
  std::filesystem::path carpeta;
  if (const char* e = std::getenv("PUMPLINK_RESPUESTAS")) carpeta = e;
  // The option is read after the environment variable and so wins over it.
  if (a.size() >= 2 && a[0] == "--respuestas") {
    carpeta = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.size() != 8 || carpeta.empty()) {
    error =
        "uso: PUMPLINK [--respuestas <carpeta>] "
        "<jdbc:mysql://servidor:puerto[,servidor:puerto...]/base> <usuario> "
        "\"\" <empresa> <id consulta> <servicio> <fecha inicial> <fecha final>";
    return 2;
  }
  const auto texto = conexionDe(a[0], a[1]);
  if (!texto) {
    error = "dirección de conexión inválida";
    return 2;
  }
  const std::string& servicio = a[5];
  const std::string& fecha = a[6];
  unsigned long long empresa = 0, consulta = 0;
  // stoull throws both for text that does not start with a number and for a number too large;
  // either ends as a bad argument.
  try {
    empresa = std::stoull(a[3]);
    consulta = std::stoull(a[4]);
  } catch (const std::exception&) {
    error = "la empresa y el id de la consulta son números";
    return 2;
  }
  data::Connection conn;
  try {
    conn.open(*texto);
    // Searching by id and company together means another company's query counts as not found.
    data::Recordset fila(conn,
                         "SELECT eds_servicio FROM eds_consultas WHERE id = ? AND empresa = ?",
                         {consulta, empresa});
    // eof goes first, since an empty result has no field to compare.
    if (fila.eof() || fila[0].str() != servicio) {
      error = "la consulta " + a[4] + " no es del servicio " + servicio + " de la empresa " + a[3];
      return 1;
    }
    auto respuesta = leer(carpeta / (servicio + ".json"));
    if (!respuesta) {
      error = "el proveedor no respondió al servicio " + servicio;
      // From here on the row is known to be the right one, so the reason is also written there;
      // the failures above leave it untouched.
      conn.execute("UPDATE eds_consultas SET eds_consulta = ? WHERE id = ?",
                   {"Error: " + error, consulta});
      return 1;
    }
    // 7 is the length of "{fecha}". The search goes on from where the date was put in, until no
    // mark is left.
    for (std::size_t p = 0; (p = respuesta->find("{fecha}", p)) != std::string::npos;)
      respuesta->replace(p, 7, fecha);
    // Where an answer is already stored under the same key, its text is replaced instead of the
    // insert failing.
    conn.execute(
        "INSERT INTO eds_respuestas (consulta, empresa, respuesta) VALUES (?, ?, ?) "
        "ON DUPLICATE KEY UPDATE respuesta = VALUES(respuesta)",
        {consulta, empresa, *respuesta});
    // This comes after the insert, so the row reports success only once the answer is stored.
    // JSON_LENGTH counts the top-level elements: an array of three gives "Consulta exitosa: 3
    // registros".
    conn.execute(
        "UPDATE eds_consultas SET eds_consulta = CONCAT('Consulta exitosa: ', "
        "JSON_LENGTH(?), ' registros') WHERE id = ?",
        {*respuesta, consulta});
  } catch (const data::DbError& e) {
    error = e.what();
    return 1;
  }
  return 0;
}

}  // namespace teskal::pumplink
