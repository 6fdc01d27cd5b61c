#pragma once
// The outside work-order system of the "zelquor" companies: its connection
// record "TeskalCONEX001ZELQUOR" in the installation's connection folders
// (the first-generation layout, key "1") and one ODBC session with its
// database. The password never leaves the session: it is in no message, log
// or text shown, and the connection text is wiped once used.
//
//   auto c = common::leerConexionZelquor();   // nothing: no record
//   common::SesionZelquor s;
//   s.conectar(*c);
//   auto filas = s.consultar("SELECT A, B FROM T WHERE C LIKE ?", 2, {"%x%"});
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/texto_odbc.h"

namespace teskal::common {

inline constexpr const char* kArchivoZelquor = "TeskalCONEX001ZELQUOR";

// The record's six values, each up to its first "|" without the ";" the
// settings keep before it; a blank port is 1433. Nothing when no folder holds
// the file or the file holds no record "1"; data::DbError with the reason
// when the file is there but cannot be trusted or read.
std::optional<ConexionOdbc> leerConexionZelquor();

class SesionZelquor {
 public:
  // Throws data::DbError when the driver manager cannot be prepared.
  SesionZelquor();
  ~SesionZelquor();
  SesionZelquor(const SesionZelquor&) = delete;
  SesionZelquor& operator=(const SesionZelquor&) = delete;

  // Throws data::DbError (the driver's words, never the password).
  void conectar(const ConexionOdbc& c);
  bool conectado() const { return conectado_; }
  // The rows of `sql`, each "?" bound to the text of `parametros` in order;
  // the first `columnas` columns of each row as text (a NULL is empty, a
  // value is cut at 511 bytes). Throws data::DbError.
  std::vector<std::vector<std::string>> consultar(const std::string& sql, std::size_t columnas,
                                                  const std::vector<std::string>& parametros = {});

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool conectado_ = false;
  std::string clave_;
};

}  // namespace teskal::common
