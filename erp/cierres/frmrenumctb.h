#pragma once
// FRMRENUMCTB, "Renumera comprobantes de Contabilidad": the accounting
// vouchers of one type in one year of the session's company numbered again
// from a start, in date order, annulled ones included (sp_kernel_renumerar).
// The type's counter is held while it runs and left at the greater of its
// value and the last number given plus one, through the counters' definer
// procedures: an administrator's tool only. A year with a locked month is
// refused. The form closes after every click of "Aceptar".
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class FRMRENUMCTB : public forms::Form {
 public:
  FRMRENUMCTB();

 private:
  void abrir();
  void cerrar();
  void CARGA_COMPROBANTES();
  void aceptar();
  void PROCESO_RENUMERA(int ano, const std::string& tipo, long long inicio);

  data::Connection conexion_;
};

}  // namespace teskal::erp
