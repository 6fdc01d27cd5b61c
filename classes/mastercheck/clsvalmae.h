#pragma once
// CLSVALMAE: checks of the master codes a capture form types (account, third
// party, branch, cost centre, project), on the connection the object opened
// with CONECTA. Every check takes the flag preset to "S" by the caller and
// sets it to "N" with its message when it refuses; a failure of the database
// also gives "N", with the standard database-error text.
#include <memory>

#include "common/cuenta_clsvalmae.h"
#include "common/session_records.h"
#include "common/val_organizacion.h"
#include "common/valcen.h"
#include "common/validacion.h"
#include "common/valter.h"
#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::mastercheck {

class CLSVALMAE : public objects::Object {
 public:
  CLSVALMAE();

  void CONECTA(const records::Text<200>& conexion);
  void DESCONECTA();
  // The blanks of `cuenta` become "0" in the caller's field before the lookup.
  void VALPUC(const records::Digits<9>& empresa, const records::Text<4>& ano,
              records::Text<20>& cuenta, CUENTA_CLSVALMAE_T& datos, records::Text<1>& valido,
              common::Mensaje& mensaje);
  // "S" at position 229 of `datos` asks for a third party linked as seller.
  void VALTER(const records::Digits<18>& nit, TERCERO_VAL_T& datos, records::Text<1>& valido,
              common::Mensaje& mensaje);
  void VALSUC(const records::Digits<9>& empresa, const records::Text<5>& codigo,
              SUCURSAL_VAL_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);
  void VALCEN(const records::Digits<9>& empresa, const records::Text<5>& codigo,
              CENTRO_VAL_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);
  void VALPROY(const records::Digits<9>& empresa, const records::Text<5>& codigo,
               PROYECTO_VAL_T& datos, records::Text<1>& valido, common::Mensaje& mensaje);

 private:
  records::Text<200> conexion_;
  std::unique_ptr<data::Connection> conn_;
};

}  // namespace teskal::mastercheck
