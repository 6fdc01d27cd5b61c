#pragma once
// FRMSQL, "Ejecuta Sentencias SQL": one SQL statement typed by a user who
// holds the tools' right and knows the process's password, run on the form's
// own connection, which is the user's own database account: the statement
// can do only what that account's grants allow. Exactly one statement per
// run, its text and outcome in the audit log.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kConfirmaSql = "Está seguro de ejecutar la sentencia SQL ?";
inline constexpr const char* kSqlMuyLarga = "La sentencia SQL no puede pasar de 8192 caracteres";
inline constexpr std::size_t kLargoSql = 8192;

class FRMSQL : public forms::Form {
 public:
  FRMSQL();

 private:
  void abrir();
  void cerrar();
  void aceptar();

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
};

}  // namespace teskal::erp
