#pragma once
// FRMDESPAINSTRUM, "Despacho de Instrumental Quirúrgico": the company's
// available instruments, the ones ticked dispatched with the delivery note of
// LK-INSTRUMENTAL through sp_movinstrumental, all in one unit of work. The
// list is read again afterwards; a refusal records none and keeps the dialog.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMDESPAINSTRUM : public forms::Form {
 public:
  FRMDESPAINSTRUM();
  void MOSTRAR_INSTRUMENTAL_DISPONIBLE();
  // Whether every ticked instrument was recorded.
  bool ACTUALIZAR_TABLAS();

 private:
  void abrir();

  data::Connection conexion_;
};

}  // namespace teskal::sales
