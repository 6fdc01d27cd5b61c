#pragma once
// BALANCEPICK of BALANCEPICKX, "Saldo de Cuentas por Documento de Control":
// the open control documents of one account and third party for a cash
// receipt ("rdc") or a disbursement ("cde"), signed as the calling module
// settles them. The user marks several (Enter or Space; the last one confirmed
// this way also goes to BALANCEPICK-LINKAGE-SALIDA), lowers the value to apply
// of each, marks those of a pasted list (FRMLISTA) and types a comment. On
// closing (Ctrl+X or the close box) the marked documents replace this account,
// user and module's rows of tmp_rdc_creditos, and DUESVIEW-LINKAGE-SALIDA
// becomes "S" when there were any and they were written.
#include <string>

#include "lookups/contract/seekform_llamada.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::balancepickx {

class BALANCEPICK : public forms::Form, public lookups::Eleccion {
 public:
  BALANCEPICK();
  // A document was confirmed with Enter or Space (BALANCEPICK-LINKAGE-SALIDA written).
  bool elegido() const override { return elegido_; }

 private:
  void opened();
  void closed();
  void MOSTRAR_DOCUMENTOS();
  void SELECCIONAR_DOCUMENTO();
  void TOTALIZAR_COMPROBANTE();
  void validarEdicion(forms::EventArgs& e);
  void crearLista();
  void GRABAR_TEMPORAL();
  void teclaTabla(forms::EventArgs& e);
  bool marcada(int fila) const;

  data::Connection conexion_;
  std::string lista_;  // the list applied; empty: every document
  bool elegido_ = false;
};

}  // namespace teskal::balancepickx
