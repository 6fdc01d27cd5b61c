/*
 * Finds the stored connection record of an outside database, turns its fields into ODBC values and
 * runs text queries over one session. The session's constructor only prepares the handles;
 * conectar must succeed before consultar can be used, and the destructor undoes both in reverse
 * order. ODBC failures after the constructor go through one helper, which also receives the
 * password kept by the session.
 */
#include "common/conexion_zelquor.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <filesystem>

#include "common/conexion_settings.h"
#include "platform/data/db_error.h"

namespace teskal::common {

namespace fs = std::filesystem;

namespace {

// A stored value as the connection takes it: up to its bar without the ";"
// the settings put before the bar (the connection text brings its own
// separators), trailing blanks dropped.
template <std::size_t W>
std::string valor(const records::Text<W>& campo) {
  std::string v = hastaLaBarra(campo);
  // Only a field with a bar loses its ";": "3306;|" gives "3306", while "clave;" without a bar
  // keeps it as part of the value.
  const bool barra = campo.str().find('|') != std::string::npos;
  // In an all-blank value nothing is found, npos + 1 wraps to 0 and the whole text is erased.
  v.erase(v.find_last_not_of(' ') + 1);
  if (barra && !v.empty() && v.back() == ';') v.pop_back();
  return v;
}

data::DbError fallo(SQLSMALLINT tipo, SQLHANDLE h, const std::string& clave) {
  return errorOdbc(tipo, h, clave, "Error de la conexión Zelquor");
}

}  // namespace

std::optional<ConexionOdbc> leerConexionZelquor() {
  for (const fs::path& carpeta : carpetasDeConexion()) {
    const fs::path archivo = carpeta / kArchivoZelquor;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and goes to the
    // reader instead of being passed over. The first folder with an entry decides; later ones are
    // not tried.
    if (!fs::exists(fs::symlink_status(archivo, ec))) continue;
    TeskalCONEX_T r;
    std::string error;
    const os::FileStatus st = leerRegistroV1(archivo, r, error);
    // "23" is the status for a record not found.
    if (st == "23") return std::nullopt;
    if (!st.ok()) throw data::DbError::client(0, error);
    ConexionOdbc c{valor(r.driver),    valor(r.servidor), valor(r.puerto),
                   valor(r.basedatos), valor(r.usuario),  valor(r.clave)};
    if (c.puerto.empty()) c.puerto = "1433";
    return c;
  }
  return std::nullopt;
}

SesionZelquor::SesionZelquor() {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  // The order matters: ODBC wants the version set on the environment before a connection handle is
  // allocated from it.
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
      !SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                   reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    // A constructor that throws gets no destructor call, so the environment has to be freed here.
    if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    throw data::DbError::client(0, "No se pudo preparar la conexión Zelquor (ODBC)");
  }
  // In seconds, and set before connecting because it governs the login.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
  env_ = env;
  dbc_ = dbc;
}

SesionZelquor::~SesionZelquor() {
  // ODBC requires the disconnect before the connection handle is freed, and that before its
  // environment.
  if (conectado_) SQLDisconnect(static_cast<SQLHDBC>(dbc_));
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
  std::fill(clave_.begin(), clave_.end(), '\0');
}

void SesionZelquor::conectar(const ConexionOdbc& c) {
  clave_ = c.clave;
  std::string texto = textoOdbc(c);
  const auto r = SQLDriverConnect(static_cast<SQLHDBC>(dbc_), nullptr,
                                  reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  // Comes before the result is checked, so a failed login clears the text too.
  std::fill(texto.begin(), texto.end(), '\0');
  if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
  conectado_ = true;
}

std::vector<std::vector<std::string>> SesionZelquor::consultar(
    const std::string& sql, std::size_t columnas, const std::vector<std::string>& parametros) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt)))
    throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
  // Frees the statement on every way out. On a throw the error is built first, while the handle
  // can still be asked for its diagnostics.
  struct Liberar {
    SQLHSTMT s;
    ~Liberar() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
  } liberar{stmt};
  std::string texto = sql;
  if (!SQL_SUCCEEDED(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS)))
    throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  // The driver keeps the addresses of these texts and lengths until SQLExecute, so both vectors
  // get their final size before the first bind and must not grow afterwards.
  std::vector<std::string> valores = parametros;
  std::vector<SQLLEN> largos(valores.size());
  for (std::size_t i = 0; i < valores.size(); ++i) {
    largos[i] = static_cast<SQLLEN>(valores[i].size());
    if (!SQL_SUCCEEDED(SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                        SQL_C_CHAR, SQL_VARCHAR, valores[i].size(), 0,
                                        valores[i].data(), largos[i], &largos[i])))
      throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  }
  if (!SQL_SUCCEEDED(SQLExecute(stmt))) throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  std::vector<std::vector<std::string>> filas;
  for (SQLRETURN r = SQLFetch(stmt); r != SQL_NO_DATA; r = SQLFetch(stmt)) {
    if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_STMT, stmt, clave_);
    std::vector<std::string> fila;
    for (std::size_t n = 1; n <= columnas; ++n) {
      char buf[512] = {0};
      SQLLEN largo = 0;
      // A longer value fills 511 bytes and the terminator and returns SQL_SUCCESS_WITH_INFO, which
      // SQL_SUCCEEDED accepts, so the cut raises no error.
      if (!SQL_SUCCEEDED(
              SQLGetData(stmt, static_cast<SQLUSMALLINT>(n), SQL_C_CHAR, buf, sizeof buf, &largo)))
        throw fallo(SQL_HANDLE_STMT, stmt, clave_);
      fila.emplace_back(largo == SQL_NULL_DATA ? std::string() : std::string(buf));
    }
    filas.push_back(std::move(fila));
  }
  return filas;
}

}  // namespace teskal::common
