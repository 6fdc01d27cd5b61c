#pragma once
// The machines of the outside work-order system ("zelquor" companies): the
// serial numbers of table MAQ_MAQUINA, read through the work-order session of
// common/odbc/conexion_zelquor.h. The password never leaves the session.
#include <string>
#include <vector>

#include "common/odbc/conexion_zelquor.h"

namespace teskal::stock {

using common::kArchivoZelquor;
using common::leerConexionZelquor;

// One connection to the work-order database, open while it lives.
class OrigenMaquinas {
 public:
  // Throws data::DbError (the driver's words, never the password).
  void conectar(const common::ConexionOdbc& c) { sesion_.conectar(c); }
  bool conectado() const { return sesion_.conectado(); }
  // The serials (first 30 characters) of the machines whose observations
  // hold `origen` and whose description holds `producto`, anywhere, both
  // bound; in ascending order.
  std::vector<std::string> series(const std::string& origen, const std::string& producto);

 private:
  common::SesionZelquor sesion_;
};

}  // namespace teskal::stock
