#pragma once
// One ODBC session with an outside database (unixODBC). The password never
// leaves the session: it is in no message, log or text shown, and the
// connection text is wiped once used.
//
//   common::SesionOdbc s("de origen");
//   s.conectar(c);                                   // common::ConexionOdbc
//   auto r = s.consultarTodo("{CALL p(?, ?)}", {"a", "b"});
//   r.filas[0][r.columna("Total")]
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/odbc/texto_odbc.h"

namespace teskal::common {

// The rows of a query, every column as text (a NULL is empty), with the
// columns' names.
struct ResultadoOdbc {
  std::vector<std::string> columnas;
  std::vector<std::vector<std::string>> filas;
  // The position of the column `nombre` (letter case aside); -1 none.
  int columna(const std::string& nombre) const;
};

class SesionOdbc {
 public:
  // `nombre` words the session in its messages ("la conexión " + nombre).
  // Throws data::DbError when the driver manager cannot be prepared.
  explicit SesionOdbc(std::string nombre = "externa");
  ~SesionOdbc();
  SesionOdbc(const SesionOdbc&) = delete;
  SesionOdbc& operator=(const SesionOdbc&) = delete;

  // Throws data::DbError (the driver's words, never the password).
  void conectar(const ConexionOdbc& c, std::string_view extra = {},
                OrdenOdbc orden = OrdenOdbc::BaseAntes);
  bool conectado() const { return conectado_; }
  // The rows of `sql`, each "?" bound to the text of `parametros` in order;
  // the first `columnas` columns of each row as text (a NULL is empty, a
  // value is cut at 511 bytes). Throws data::DbError.
  std::vector<std::vector<std::string>> consultar(const std::string& sql, std::size_t columnas,
                                                  const std::vector<std::string>& parametros = {});
  // Every column of the first result of `sql`, whole. Throws data::DbError.
  ResultadoOdbc consultarTodo(const std::string& sql,
                              const std::vector<std::string>& parametros = {});

 private:
  void* ejecutar(const std::string& sql, std::vector<std::string>& parametros);
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool conectado_ = false;
  std::string nombre_;
  std::string clave_;
};

}  // namespace teskal::common
