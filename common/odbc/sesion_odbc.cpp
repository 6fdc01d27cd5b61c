/*
 * Runs parameterised statements over one ODBC connection and returns their rows as text. The
 * constructor prepares the handles, conectar must then succeed, and both query methods go through
 * ejecutar, which hands them an executed statement to fetch from and free. A failed call becomes a
 * data::DbError through errorOdbc, which also receives the password kept in clave_ to mask it in
 * the driver's text. Statement handles are held by a small guard, so an exception halfway through
 * a fetch still frees them.
 */
#include "common/odbc/sesion_odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/data/db_error.h"

namespace teskal::common {

namespace {

// Owns a statement handle for one scope. Setting s to null gives the handle up without freeing it.
struct Liberar {
  SQLHSTMT s;
  ~Liberar() {
    if (s) SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
};

}  // namespace

// Compares byte by byte with tolower, the cast keeping bytes above 127 from reaching it as
// negative numbers. With duplicate names the first position wins. Check for -1 before using the
// result as an index.
int ResultadoOdbc::columna(const std::string& nombre) const {
  const auto igual = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (igual(columnas[i], nombre)) return static_cast<int>(i);
  return -1;
}

SesionOdbc::SesionOdbc(std::string nombre) : nombre_(std::move(nombre)) {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
      !SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                   reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    // The destructor does not run when a constructor throws, so the environment is freed here. The
    // connection handle needs no release, being the last thing allocated.
    if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    throw data::DbError::client(0, "No se pudo preparar la conexión " + nombre_ + " (ODBC)");
  }
  // A login timeout, in seconds, has to be set before connecting. Its result is not checked: a
  // driver that refuses it does not stop the session.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
  env_ = env;
  dbc_ = dbc;
}

SesionOdbc::~SesionOdbc() {
  // ODBC wants this order: disconnect, then free the connection, then the environment it was
  // allocated from.
  if (conectado_) SQLDisconnect(static_cast<SQLHDBC>(dbc_));
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
  std::fill(clave_.begin(), clave_.end(), '\0');
}

void SesionOdbc::conectar(const ConexionOdbc& c, std::string_view extra, OrdenOdbc orden) {
  // Kept before the attempt, because the error of a failed connection already needs it for
  // masking.
  clave_ = c.clave;
  std::string texto = textoOdbc(c, extra, orden);
  const auto r = SQLDriverConnect(static_cast<SQLHDBC>(dbc_), nullptr,
                                  reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  // Cleared before the result is looked at, so a refused connection leaves no password in this
  // buffer either.
  std::fill(texto.begin(), texto.end(), '\0');
  if (!SQL_SUCCEEDED(r))
    throw errorOdbc(SQL_HANDLE_DBC, dbc_, clave_, "Error de la conexión " + nombre_);
  // Set just on success; after a failed attempt the destructor skips SQLDisconnect.
  conectado_ = true;
}

// The statement prepared, its values bound and run; the caller frees it.
void* SesionOdbc::ejecutar(const std::string& sql, std::vector<std::string>& valores) {
  const std::string error = "Error de la conexión " + nombre_;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt)))
    throw errorOdbc(SQL_HANDLE_DBC, dbc_, clave_, error);
  Liberar liberar{stmt};
  std::string texto = sql;
  if (!SQL_SUCCEEDED(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS)))
    throw errorOdbc(SQL_HANDLE_STMT, stmt, clave_, error);
  // The driver keeps pointers to these lengths and to the texts in valores and reads them at
  // SQLExecute. Neither vector may be resized after binding, and the statement must not be
  // executed again once this method returns, as largos is gone by then.
  std::vector<SQLLEN> largos(valores.size());
  for (std::size_t i = 0; i < valores.size(); ++i) {
    largos[i] = static_cast<SQLLEN>(valores[i].size());
    // Parameters count from 1. An empty text still declares a column size of 1, since a size of 0
    // can be rejected as invalid.
    if (!SQL_SUCCEEDED(SQLBindParameter(
            stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
            std::max<SQLULEN>(valores[i].size(), 1), 0, valores[i].data(), largos[i], &largos[i])))
      throw errorOdbc(SQL_HANDLE_STMT, stmt, clave_, error);
  }
  if (!SQL_SUCCEEDED(SQLExecute(stmt))) throw errorOdbc(SQL_HANDLE_STMT, stmt, clave_, error);
  // Ownership passes to the caller here; on the earlier throws the guard still frees the
  // statement.
  liberar.s = SQL_NULL_HSTMT;
  return stmt;
}

std::vector<std::vector<std::string>> SesionOdbc::consultar(
    const std::string& sql, std::size_t columnas, const std::vector<std::string>& parametros) {
  // A copy, because binding needs writable buffers and the caller's list is const.
  std::vector<std::string> valores = parametros;
  Liberar stmt{static_cast<SQLHSTMT>(ejecutar(sql, valores))};
  std::vector<std::vector<std::string>> filas;
  for (SQLRETURN r = SQLFetch(stmt.s); r != SQL_NO_DATA; r = SQLFetch(stmt.s)) {
    if (!SQL_SUCCEEDED(r))
      throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, "Error de la conexión " + nombre_);
    std::vector<std::string> fila;
    // Columns are read in ascending order, which some drivers require of SQLGetData. Asking for
    // more columns than the query yields ends in an error.
    for (std::size_t n = 1; n <= columnas; ++n) {
      // One byte goes to the closing NUL. A longer value returns SQL_SUCCESS_WITH_INFO, which
      // SQL_SUCCEEDED accepts, and its remainder is not fetched.
      char buf[512] = {0};
      SQLLEN largo = 0;
      if (!SQL_SUCCEEDED(SQLGetData(stmt.s, static_cast<SQLUSMALLINT>(n), SQL_C_CHAR, buf,
                                    sizeof buf, &largo)))
        throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, "Error de la conexión " + nombre_);
      fila.emplace_back(largo == SQL_NULL_DATA ? std::string() : std::string(buf));
    }
    filas.push_back(std::move(fila));
  }
  return filas;
}

ResultadoOdbc SesionOdbc::consultarTodo(const std::string& sql,
                                        const std::vector<std::string>& parametros) {
  const std::string error = "Error de la conexión " + nombre_;
  std::vector<std::string> valores = parametros;
  Liberar stmt{static_cast<SQLHSTMT>(ejecutar(sql, valores))};
  ResultadoOdbc r;
  SQLSMALLINT n = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(stmt.s, &n)))
    throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, error);
  for (SQLSMALLINT c = 1; c <= n; ++c) {
    SQLCHAR nombre[256] = {0};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(SQLDescribeCol(stmt.s, static_cast<SQLUSMALLINT>(c), nombre, sizeof nombre,
                                      &largo, nullptr, nullptr, nullptr, nullptr)))
      throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, error);
    r.columnas.emplace_back(reinterpret_cast<char*>(nombre));
  }
  for (SQLRETURN f = SQLFetch(stmt.s); f != SQL_NO_DATA; f = SQLFetch(stmt.s)) {
    if (!SQL_SUCCEEDED(f)) throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, error);
    std::vector<std::string> fila(static_cast<std::size_t>(n));
    for (SQLSMALLINT c = 1; c <= n; ++c) {
      std::string& v = fila[static_cast<std::size_t>(c - 1)];
      // A long value comes in pieces, each but the last filling the buffer
      // less its closing NUL.
      for (;;) {
        char buf[4096];
        SQLLEN largo = 0;
        const SQLRETURN g =
            SQLGetData(stmt.s, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buf, sizeof buf, &largo);
        // Tested ahead of the error check because SQL_NO_DATA does not count as success. A NULL
        // leaves v empty.
        if (g == SQL_NO_DATA || largo == SQL_NULL_DATA) break;
        if (!SQL_SUCCEEDED(g)) throw errorOdbc(SQL_HANDLE_STMT, stmt.s, clave_, error);
        // Plain success means the last piece, with largo its length. For 5000 bytes the first call
        // reports truncation and adds 4095, and the second succeeds with largo 905.
        if (g == SQL_SUCCESS) {
          v.append(buf, static_cast<std::size_t>(largo));
          break;
        }
        v.append(buf, sizeof buf - 1);
      }
    }
    r.filas.push_back(std::move(fila));
  }
  return r;
}

}  // namespace teskal::common
