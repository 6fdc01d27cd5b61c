#pragma once
// FRMSYNCNIIF, "Proceso sincronización NIIF": carries the vouchers of the
// PCGA company linked to the session's company, over a range of dates, into
// the company's NIIF books (sp_proceso_syncniif does the work, in one
// transaction).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::ledger {

class FRMSYNCNIIF : public forms::Form {
 public:
  FRMSYNCNIIF();

 private:
  void aceptar();
  void PROCESAR_IMPORTACION_PCGA();

  data::Connection conexion_;
};

}  // namespace teskal::ledger
