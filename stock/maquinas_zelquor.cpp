/*
 * Finds the connection record among the installation's folders and reads machine serials through
 * plain ODBC handles. leerConexionZelquor gives the values, conectar opens the connection with
 * them, and series may run only after that. The environment and connection handles live as long as
 * the object, while each series call owns its statement handle. Driver failures in conectar and
 * series become a DbError through fallo, which masks the password kept in clave_.
 */
#include "stock/maquinas_zelquor.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

#include "common/conexion_settings.h"
#include "platform/data/db_error.h"

namespace teskal::stock {

namespace fs = std::filesystem;

namespace {

// A stored value as the connection takes it: up to its bar without the ";"
// the settings put before the bar (the connection text brings its own
// separators), trailing blanks dropped.
template <std::size_t W>
std::string valor(const records::Text<W>& campo) {
  std::string v = common::hastaLaBarra(campo);
  // The bar is looked for in the raw field because hastaLaBarra has already cut it from the value.
  const bool barra = campo.str().find('|') != std::string::npos;
  // For an all-blank value find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  v.erase(v.find_last_not_of(' ') + 1);
  // Just one ";" goes, and only when a bar followed: "abc;|" gives "abc", while "abc;" without a
  // bar stays as it is.
  if (barra && !v.empty() && v.back() == ';') v.pop_back();
  return v;
}

// Builds the error from the handle's first diagnostic record, or from the general text and HY000
// when there is none. The handle must still be allocated; in series the exception is built before
// unwinding frees the statement.
data::DbError fallo(SQLSMALLINT tipo, SQLHANDLE h, const std::string& clave) {
  SQLCHAR estado[6] = {0};
  SQLCHAR texto[SQL_MAX_MESSAGE_LENGTH] = {0};
  SQLINTEGER nativo = 0;
  SQLSMALLINT largo = 0;
  std::string descripcion = "Error de la conexión Zelquor";
  std::string sqlState = "HY000";
  if (SQL_SUCCEEDED(SQLGetDiagRec(tipo, h, 1, estado, &nativo, texto, sizeof texto, &largo))) {
    descripcion = reinterpret_cast<char*>(texto);
    sqlState = reinterpret_cast<char*>(estado);
  }
  // Should a driver echo the password, it is not passed on.
  if (!clave.empty())
    for (auto p = descripcion.find(clave); p != std::string::npos; p = descripcion.find(clave))
      descripcion.replace(p, clave.size(), "****");
  // The first argument is the state's class, its first two characters: "08001" gives "08".
  return data::DbError(sqlState.substr(0, 2), static_cast<unsigned>(nativo), sqlState,
                       data::kStatusFailed, descripcion);
}

// A LIKE pattern matching `texto` anywhere, its own % and _ taken literally.
std::string contiene(const std::string& texto) {
  std::string p = "%";
  for (char c : texto) {
    // "!" is the escape character the query in series declares, so it must be escaped too, and "["
    // opens a character set in SQL Server patterns. "A_1%" becomes "%A!_1!%%".
    if (c == '%' || c == '_' || c == '!' || c == '[') p += '!';
    p += c;
  }
  return p + "%";
}

}  // namespace

std::optional<common::ConexionOdbc> leerConexionZelquor() {
  for (const fs::path& carpeta : common::carpetasDeConexion()) {
    const fs::path archivo = carpeta / kArchivoZelquor;
    std::error_code ec;
    // The link itself is tested, not its target: a dangling link counts as found and goes on to
    // the read instead of passing to the next folder.
    if (!fs::exists(fs::symlink_status(archivo, ec))) continue;
    common::TeskalCONEX_T r;
    std::string error;
    const os::FileStatus st = common::leerRegistroV1(archivo, r, error);
    // Status "23" means the record is not in the file. The first folder that has the file decides,
    // so later folders are not tried.
    if (st == "23") return std::nullopt;
    if (!st.ok()) throw data::DbError::client(0, error);
    common::ConexionOdbc c{valor(r.driver),    valor(r.servidor), valor(r.puerto),
                           valor(r.basedatos), valor(r.usuario),  valor(r.clave)};
    if (c.puerto.empty()) c.puerto = "1433";
    return c;
  }
  return std::nullopt;
}

OrigenMaquinas::OrigenMaquinas() {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  // The order matters: ODBC wants the version set on the environment before a connection handle is
  // allocated from it.
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
      !SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                   reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    // A constructor that throws gets no destructor call, so the environment is freed here.
    if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    throw data::DbError::client(0, "No se pudo preparar la conexión Zelquor (ODBC)");
  }
  // Login timeout in seconds; it has to be set before connecting to take effect.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
  env_ = env;
  dbc_ = dbc;
}

OrigenMaquinas::~OrigenMaquinas() {
  // ODBC refuses to free a connection handle that is still connected, or an environment that still
  // has connections, so the teardown runs in this order.
  if (conectado_) SQLDisconnect(static_cast<SQLHDBC>(dbc_));
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
}

void OrigenMaquinas::conectar(const common::ConexionOdbc& c) {
  // Kept before connecting, so that fallo can already mask it if the connection fails.
  clave_ = c.clave;
  std::string texto = common::textoOdbc(c);
  const auto r = SQLDriverConnect(static_cast<SQLHDBC>(dbc_), nullptr,
                                  reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  // The text is overwritten before the result is examined, so it is wiped on failure as well.
  std::fill(texto.begin(), texto.end(), '\0');
  if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
  conectado_ = true;
}

std::vector<std::string> OrigenMaquinas::series(const std::string& origen,
                                                const std::string& producto) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt)))
    throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
  // Frees the statement on every way out, the throws below included.
  struct Liberar {
    SQLHSTMT s;
    ~Liberar() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
  } liberar{stmt};
  std::string sql =
      "SELECT MAQ_NSERIAL FROM MAQ_MAQUINA WHERE MAQ_OBSERVACIONES LIKE ? ESCAPE '!' AND "
      "MAQ_DESCRIPCION LIKE ? ESCAPE '!' ORDER BY MAQ_NSERIAL";
  if (!SQL_SUCCEEDED(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
    throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  // ODBC reads bound buffers at SQLExecute, not when they are bound, so valores and largos must
  // stay alive and unmoved until then. An empty argument gives "%%", which matches any text that
  // is not null.
  std::string valores[2] = {contiene(origen), contiene(producto)};
  SQLLEN largos[2];
  for (int i = 0; i < 2; ++i) {
    largos[i] = static_cast<SQLLEN>(valores[i].size());
    if (!SQL_SUCCEEDED(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                        SQL_C_CHAR, SQL_VARCHAR, valores[i].size(), 0,
                                        valores[i].data(), largos[i], &largos[i])))
      throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  }
  if (!SQL_SUCCEEDED(SQLExecute(stmt))) throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  std::vector<std::string> series;
  for (SQLRETURN r = SQLFetch(stmt); r != SQL_NO_DATA; r = SQLFetch(stmt)) {
    if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_STMT, stmt, clave_);
    char buf[256] = {0};
    SQLLEN n = 0;
    // A serial longer than 255 bytes is cut with SQL_SUCCESS_WITH_INFO, which still counts as
    // success; no more than 30 are kept anyway.
    if (!SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_CHAR, buf, sizeof buf, &n)))
      throw fallo(SQL_HANDLE_STMT, stmt, clave_);
    // A null serial stays in the list as an empty string.
    std::string s = n == SQL_NULL_DATA ? std::string() : std::string(buf);
    series.push_back(s.substr(0, 30));
  }
  return series;
}

}  // namespace teskal::stock
