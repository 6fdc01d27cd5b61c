#pragma once
// FRMCXP, "Captura/Modifica Cuentas por Pagar": an account payable, new or a
// stored one changed. Its lines (the expense or purchase, the withholdings)
// live in the capture's work rows until the save posts them with the payable
// itself (CapturaPago): one line on the liability account chosen for the
// supplier, with its control document and due date.
#include <string>

#include "treasury/captura_pago.h"

namespace teskal::treasury {

class FRMCXP : public CapturaPago {
 public:
  FRMCXP();

 private:
  void controlesGenerales() override;
  bool CARGAR_CUENTAS() override;  // CARGAR-CBOCTA-CXP: the payable accounts
  void titularApertura() override;
  void iniciarCabecera() override;
  bool contrapartida(ReciboCaptura& r) override;
  bool mostrarContrapartida(const LineaGuardada& k, const std::string& concepto) override;
};

}  // namespace teskal::treasury
