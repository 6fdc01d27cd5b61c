#pragma once
// FRMSYNCNIIF, "Proceso sincronización NIIF": carries the vouchers of the
// PCGA company linked to the session's company, over a range of dates, into
// the company's NIIF books (sp_kernel_copiar_niif does the work, in one
// unit of work).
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
