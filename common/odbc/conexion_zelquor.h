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

#include "common/odbc/sesion_odbc.h"
#include "common/odbc/texto_odbc.h"

namespace teskal::common {

inline constexpr const char* kArchivoZelquor = "TeskalCONEX001ZELQUOR";

// The record's six values, each up to its first "|" without the ";" the
// settings keep before it; a blank port is 1433. Nothing when no folder holds
// the file or the file holds no record "1"; data::DbError with the reason
// when the file is there but cannot be trusted or read. crearSiFalta leaves
// an empty file in the first folder when none holds one.
std::optional<ConexionOdbc> leerConexionZelquor(bool crearSiFalta = false);

// Its session: errors worded "Error de la conexión Zelquor".
class SesionZelquor : public SesionOdbc {
 public:
  SesionZelquor() : SesionOdbc("Zelquor") {}
};

}  // namespace teskal::common
