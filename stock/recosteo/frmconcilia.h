#pragma once
// FRMCONCILIA, "Conciliación Costos en Inventrario vs Contabilidad": for a
// date range, each voucher's cost on the stock side against its accounting
// voucher, per account (sp_reporte_costosinvctb), and the re-posting of the
// invoices listed (sp_kernel_recostear_venta): each invoice once, its rows
// ticked "Listo" only when it went through, the failures told at the end.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMCONCILIA : public forms::Form {
 public:
  FRMCONCILIA();

  void MOSTRAR_COMPROBANTES();
  void CONTABILIZA_FACTURAS();

 private:
  void abrir();

  data::Connection conexion_;
  bool cargando_ = false;
};

}  // namespace teskal::stock
