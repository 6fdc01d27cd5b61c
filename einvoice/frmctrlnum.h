#pragma once
// FRMCTRLNUM, "Control de numeración": the numbering figures of a voucher
// type over a date range (LINKAGE-CONTROL-CONSECUTIVO) and its missing
// numbers, as sp_fe_control_consecutivo answers them.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMCTRLNUM : public forms::Form {
 public:
  FRMCTRLNUM();

 private:
  void abrir();
  void MOSTRAR_REGISTRO();

  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::einvoice
