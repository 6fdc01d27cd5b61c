/*
 * Writes one work order from the view vmov into a fixed-width data file and reports the outcome
 * through the caller's fields. IMPCOMP connects, creates the file, turns the row into two records
 * with the widths of kCampos, and finishes the file. A failure at any of these steps goes through
 * fallaImpcomp, while the connection's outcome and a row found are also printed on the console.
 * The Impcomp object only unpacks the arguments of a call by name.
 */
#include "workshop/impcomp.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "workshop/frmmov.h"

namespace teskal::workshop {

namespace {

using common::RegistroInforme;

// The view's columns in their order, each as a number of that many digits
// (zero-filled) or a text of that width; lmov_comenta (the 14th) goes alone
// in the second record.
struct CampoImpcomp {
  bool numero;
  std::size_t ancho;
};
// Matched to the view by position, so a column added or moved in vmov needs the same change here.
// The first record takes 8 characters of "|LINEA1|", 358 of fields and 17 separators, 383 in all;
// the second takes 8 + 500 + 1 = 509.
constexpr CampoImpcomp kCampos[] = {
    {true, 14},  {true, 14},   {true, 8},   {false, 20}, {false, 100}, {false, 50},
    {false, 20}, {false, 20},  {false, 20}, {false, 20}, {false, 20},  {true, 8},
    {true, 8},   {false, 500}, {true, 14},  {false, 10}, {true, 8},    {true, 4}};
// Counted from zero: index 13 is the 500-character text.
constexpr std::size_t kComentario = 13;

void fallaImpcomp(records::Text<1>& resultado, records::Text<5>& estado,
                  records::Text<128>& mensaje, const std::string& sqlState,
                  const std::string& texto) {
  // A failure without an SQL state, such as one of the file, is given the general state HY000.
  resultado = "N";
  estado = sqlState.empty() ? "HY000" : sqlState;
  mensaje = texto;
}

// The state and the message of the last statement on the console, as the
// program's callers read them in their logs.
void diagnostico(const char* estado, const char* mensaje, const std::string& sqlState,
                 const std::string& texto) {
  std::cout << estado << records::Text<5>(sqlState).str() << '\n'
            << mensaje << records::Text<128>(texto).str() << std::endl;
}

}  // namespace

void IMPCOMP(const records::Digits<14>& numero, const records::Text<72>& archivo,
             records::Text<1>& resultado, records::Text<5>& estado, records::Text<128>& mensaje) {
  data::Connection conexion;
  try {
    conexion.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    fallaImpcomp(resultado, estado, mensaje, e.sqlState(), e.description());
    // Printed from `estado`, which fallaImpcomp has just filled, so an empty state shows as HY000
    // here too.
    diagnostico("CONNECT SQLSTATE : ", "        SQLMSG   : ", estado.str(), e.description());
    return;
  }
  diagnostico("CONNECT SQLSTATE : ", "        SQLMSG   : ", "00000", "");
  // Success is assumed from here on and each later failure turns it into "N"; on success `estado`
  // and `mensaje` keep what the caller put in them.
  resultado = "S";
  const std::filesystem::path ruta(archivo.trimmed());
  std::error_code ec;
  std::filesystem::remove(ruta, ec);  // the file is written anew
  std::string error;
  common::ArchivoInforme salida;
  if (!salida.crear(ruta, {.ancho = RegistroInforme::kArea}, error)) {
    fallaImpcomp(resultado, estado, mensaje, "", error);
    return;
  }
  try {
    data::Recordset rs(conexion, "SELECT * FROM vmov WHERE mov_id = ?",
                       {static_cast<std::int64_t>(numero.value())});
    if (!rs.eof()) {
      diagnostico("       SQLSTATE : ", "       SQLMSG   : ", "00000", "");
      RegistroInforme linea1, linea2;
      linea1.agregar("|LINEA1|");
      for (std::size_t i = 0; i < std::size(kCampos); ++i) {
        const CampoImpcomp& c = kCampos[i];
        const auto v = rs[static_cast<int>(i)];
        // Numbers are zero-filled to the width: 7 in a field of 4 becomes "0007".
        const std::string texto = c.numero ? textoConCeros(v.int64(), c.ancho) : v.str();
        if (i == kComentario)
          linea2.agregar("|LINEA2|").agregar(texto, c.ancho).agregar("|");
        else
          linea1.agregar(texto, c.ancho).agregar("|");
      }
      salida.escribirEntero(linea1);
      salida.escribirEntero(linea2);
    }
  } catch (const data::DbError& e) {
    // The file half written goes with `salida`.
    fallaImpcomp(resultado, estado, mensaje, e.sqlState(), e.description());
    return;
  }
  // Finishing the file can still fail after both records were written, so this too can change the
  // "S" to "N".
  if (!salida.terminar(error)) fallaImpcomp(resultado, estado, mensaje, "", error);
}

namespace {

class Impcomp : public objects::Object {
 public:
  Impcomp() {
    // The call returns 0 whether the order was written or not; the outcome is in a[3], a[4] and
    // a[5].
    method("IMPCOMP", 6, [](const objects::Args& a) {
      IMPCOMP(a[0].get<records::Digits<14>>(), a[2].get<records::Text<72>>(),
              a[3].get<records::Text<1>>(), a[4].get<records::Text<5>>(),
              a[5].get<records::Text<128>>());
      return 0LL;
    });
  }
};

}  // namespace

void registrarImpcomp() { objects::registerClass<Impcomp>("REPAIRDESK.IMPCOMP"); }

}  // namespace teskal::workshop
