#pragma once
// CLSVALMAE: checks of the master codes a capture form types (account, third
// party, branch, cost centre, project), on the one connection the object
// keeps from CONECTA to DESCONECTA. Every check takes the flag preset to "S"
// by the caller and only ever sets it to "N", with its message, when it
// refuses. A failure of the database, or a check made with no connection
// (before CONECTA, after DESCONECTA), also gives "N", with the standard
// database-error text, and leaves the result record as it was.
//
// By name, each result record may also be the 500-character record of the
// sales checks that lays out the same characters (TERCERO_VAL_T,
// SUCURSAL_VAL_T, CENTRO_VAL_T, PROYECTO_VAL_T): the capture forms share
// those with the sales routines.
#include <functional>
#include <initializer_list>
#include <string_view>

#include "common/session/session_records.h"
#include "common/validacion/cuenta_clsvalmae.h"
#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::mastercheck {

class CLSVALMAE : public objects::Object {
 public:
  CLSVALMAE();

  // Keeps the text and opens the connection with it; a second call opens it
  // again with the new text. A connection that cannot be opened is not
  // reported here: the checks answer it, and each of them tries to open it
  // again until DESCONECTA.
  void CONECTA(const records::Text<200>& conexion);
  void DESCONECTA();
  // The blanks of `cuenta` become "0" in the caller's field before the lookup.
  // A major account ("M") is refused, with its record.
  void VALPUC(const records::Digits<9>& empresa, const records::Text<4>& ano,
              records::Text<20>& cuenta, CUENTA_CLSVALMAE_T& datos, records::Text<1>& valido,
              common::Mensaje& mensaje);
  // "S" in `pide_vendedor` asks for a third party linked as seller.
  void VALTER(const records::Digits<18>& nit, TERCERO_CLSVALMAE_T& datos, records::Text<1>& valido,
              common::Mensaje& mensaje);
  // The code is looked up as passed, blanks included.
  void VALSUC(const records::Digits<9>& empresa, const records::Text<5>& codigo,
              NOMBRE_CLSVALMAE_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);
  void VALCEN(const records::Digits<9>& empresa, const records::Text<5>& codigo,
              NOMBRE_CLSVALMAE_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);
  void VALPROY(const records::Digits<9>& empresa, const records::Text<5>& codigo,
               NOMBRE_CLSVALMAE_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);

 private:
  enum class Consulta { Fila, SinFila, Falla };
  // The first row of `sql`, however many match, goes to `leer`. A failure of
  // the database gives "N" and the standard text in the method's name.
  Consulta consultar(std::string_view metodo, std::string_view sql,
                     std::initializer_list<data::Value> parametros,
                     const std::function<void(const data::Recordset&)>& leer,
                     records::Text<1>& valido, common::Mensaje& mensaje);
  void validarNombre(std::string_view metodo, std::string_view sql, std::string_view noExiste,
                     const records::Digits<9>& empresa, const records::Text<5>& codigo,
                     NOMBRE_CLSVALMAE_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);

  data::Connection conn_;
};

}  // namespace teskal::mastercheck
