#pragma once
// The machines of the outside work-order system ("zelquor" companies): the
// connection record "TeskalCONEX001ZELQUOR" of the installation's connection
// folders (the first-generation layout, key "1") and the serial numbers of
// table MAQ_MAQUINA, read through ODBC. The password never leaves the
// connection: it is in no message, log or text shown.
#include <optional>
#include <string>
#include <vector>

#include "common/texto_odbc.h"

namespace teskal::stock {

inline constexpr const char* kArchivoZelquor = "TeskalCONEX001ZELQUOR";

// The record's six values, each up to its first "|" without the ";" the
// settings keep before it; a blank port is 1433. Nothing when no folder holds
// the file or the file holds no record "1"; data::DbError with the reason
// when the file is there but cannot be trusted or read.
std::optional<common::ConexionOdbc> leerConexionZelquor();

// One connection to the work-order database, open while it lives.
class OrigenMaquinas {
 public:
  OrigenMaquinas();
  ~OrigenMaquinas();
  OrigenMaquinas(const OrigenMaquinas&) = delete;
  OrigenMaquinas& operator=(const OrigenMaquinas&) = delete;

  // Throws data::DbError (the driver's words, never the password).
  void conectar(const common::ConexionOdbc& c);
  bool conectado() const { return conectado_; }
  // The serials (first 30 characters) of the machines whose observations
  // hold `origen` and whose description holds `producto`, anywhere, both
  // bound; in ascending order.
  std::vector<std::string> series(const std::string& origen, const std::string& producto);

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool conectado_ = false;
  std::string clave_;
};

}  // namespace teskal::stock
