/*
 * Sends one saved third party to an outside database as a single INSERT. exportarTercero takes the
 * company's connection settings, opens the stored password, maps the record to fourteen values and
 * hands them to an Odbc object, which connects, then prepares, binds and executes. Settings and
 * password are settled before any ODBC handle exists, so a problem there leaves the outside system
 * untouched. ODBC failures leave through fallo as data::DbError.
 */
#include "party/exportar_tercero.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

#include "common/odbc/texto_odbc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"

namespace teskal::party {

namespace {

// ODBC keeps diagnostics per handle, so h must be the one that holds those of the failed call.
data::DbError fallo(SQLSMALLINT tipo, SQLHANDLE h, const std::string& clave) {
  return common::errorOdbc(tipo, h, clave, "Error de la conexión externa");
}

// ODBC handles freed in reverse order whatever happens.
class Odbc {
 public:
  Odbc() {
    // The order matters: ODBC wants the version set on the environment before a connection handle
    // can be allocated from it.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_)))
      throw data::DbError::client(0, "No se pudo preparar la conexión externa (ODBC)");
  }
  ~Odbc() {
    // A connection must be disconnected before its handle is freed, and conectado_ skips that step
    // when the connection never opened.
    if (stmt_) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    if (conectado_) SQLDisconnect(dbc_);
    if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }
  Odbc(const Odbc&) = delete;
  Odbc& operator=(const Odbc&) = delete;

  void conectar(const ConexionExterna& c) {
    // Kept because the later statement failures pass it to fallo too.
    clave_ = c.clave;
    std::string texto = textoOdbc(c);
    auto r = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS,
                              nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    std::fill(texto.begin(), texto.end(), '\0');
    if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
    conectado_ = true;
  }

  // One statement with its values bound: numbers as 64-bit integers, texts as UTF-8.
  void ejecutar(const std::string& sql, const std::vector<data::Value>& valores) {
    // When this allocation fails there is no statement to ask, so the error is read from its
    // parent, the connection.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_)))
      throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
    std::string texto = sql;
    if (!SQL_SUCCEEDED(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS)))
      throw fallo(SQL_HANDLE_STMT, stmt_, clave_);
    // SQLBindParameter stores addresses, and the values are read only at SQLExecute. The three
    // vectors therefore get their full size before the loop and must neither grow nor go away
    // until the statement has run.
    std::vector<std::string> textos(valores.size());
    std::vector<SQLBIGINT> numeros(valores.size());
    std::vector<SQLLEN> largos(valores.size());
    for (std::size_t i = 0; i < valores.size(); ++i) {
      const auto n = static_cast<SQLUSMALLINT>(i + 1);
      SQLRETURN r;
      if (valores[i].kind() == data::Value::Kind::Integer) {
        numeros[i] = valores[i].integer();
        largos[i] = 0;
        r = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                             &numeros[i], 0, &largos[i]);
      } else {
        textos[i] = valores[i].text();
        largos[i] = static_cast<SQLLEN>(textos[i].size());
        // An empty text is declared with size 1, as drivers may refuse a VARCHAR parameter of size
        // zero; its real length, 0, still goes in largos.
        r = SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             std::max<SQLULEN>(textos[i].size(), 1), 0, textos[i].data(), largos[i],
                             &largos[i]);
      }
      if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_STMT, stmt_, clave_);
    }
    if (!SQL_SUCCEEDED(SQLExecute(stmt_))) throw fallo(SQL_HANDLE_STMT, stmt_, clave_);
  }

 private:
  std::string clave_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  SQLHSTMT stmt_ = SQL_NULL_HSTMT;
  bool conectado_ = false;
};

}  // namespace

std::string textoOdbc(const ConexionExterna& c) {
  return common::textoOdbc({c.driver, c.servidor, c.puerto, c.db, c.usuario, c.clave},
                           "OPTION=3;default command timeout=6000; Connection Timeout=6000;");
}

bool exportarTercero(data::Connection& conexion, std::uint64_t empresa,
                     const PARTYFORM::Registro& t) {
  ConexionExterna c;
  {
    // Only the first row is used, so with several settings rows the lowest av_id wins.
    data::Recordset rs(conexion,
                       "SELECT av_driver, av_servidor, av_puerto, av_db, av_user, av_pwd "
                       "FROM av_conex WHERE empresa = ? ORDER BY av_id",
                       {empresa});
    if (rs.eof()) return false;
    // The password is sealed under the installation's key; one stored before
    // that is taken as it stands.
    auto clave = os::openSecret(rs["av_pwd"].str());
    if (!clave)
      throw data::DbError::client(0,
                                  "La contraseña de la conexión externa no se puede abrir con "
                                  "la clave de esta instalación");
    c = {rs["av_driver"].str(), rs["av_servidor"].str(), rs["av_puerto"].str(),
         rs["av_db"].str(),     rs["av_user"].str(),     *clave};
  }
  // Class 31 goes out as type 4, Juridica, with the business name and an empty last name; any
  // other class goes as type 1, Natural, with first name and surname.
  const bool nit = t.TER_CLASE_NIT == "31";
  auto primeros50 = [](const auto& campo) { return records::Text<50>(campo.str()).trimmed(); };
  // The order must match the column list of the INSERT below, since values are bound by position.
  // Department 05 and municipality 001 join as 05001.
  const std::vector<data::Value> valores = {
      static_cast<std::int64_t>(t.TER_NIT.value()),
      std::int64_t{nit ? 4 : 1},
      nit ? primeros50(t.TER_RSOCIAL) : primeros50(t.TER_1NOMBRE),
      nit ? std::string() : primeros50(t.TER_1APELLIDO),
      t.TER_TEL.trimmed(),
      t.TER_DIR.trimmed(),
      t.TER_TEL2.trimmed(),
      t.TER_EMAIL.trimmed(),
      records::Text<5>(t.TER_DEPTO.str() + t.TER_MUNI.str()).trimmed(),
      std::string("35"),
      t.TER_ACTIVIDAD.trimmed(),
      std::string(nit ? "Juridica" : "Natural"),
      std::int64_t{3},
      std::string("BOG"),
  };
  Odbc odbc;
  odbc.conectar(c);
  odbc.ejecutar(
      "INSERT INTO ThirdParties (DocumentNumber, DocumentTypeID, FirstName, LastName, "
      "PhoneNumber, Address, MobilePhoneNumber, Email, CodeDANE, CountryID, ActividadEconomica, "
      "Naturaleza, TaxPayerTypeID, CityIataCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      valores);
  // Reached only when ejecutar has not thrown; ODBC connections start in autocommit, so the row is
  // already stored.
  forms::msgBox("El registro se ha exportado con éxito", "Teskal - Valida Comando     ",
                forms::mb::kInformation);
  return true;
}

}  // namespace teskal::party
