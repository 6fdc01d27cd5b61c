#pragma once
// FRMCDE, "Captura/Modifica Comprobantes de Egreso": a disbursement voucher,
// new or a stored one changed. Its lines (what is paid, the withholdings)
// live in the capture's work rows (tmp_cabeza, tmp_detalle 'det') until the
// save posts them with one counterpart line on the bank or cash account paid
// from (CapturaPago); a new voucher's cheque moves the account's next cheque.
#include <string>

#include "treasury/captura_pago.h"

namespace teskal::treasury {

class FRMCDE : public CapturaPago {
 public:
  FRMCDE();

 private:
  void controlesGenerales() override;
  bool CARGAR_CUENTAS() override;  // the bank and paying cash accounts
  void iniciarCabecera() override;
  bool contrapartida(ReciboCaptura& r) override;
  void trasGrabar(data::Transaction& tx, const ReciboCaptura& r) override;
  bool mostrarContrapartida(const LineaGuardada& k, const std::string& concepto) override;
  void proximoCheque();
  void prellenarPaguese();
  void paguesePorDefecto();
  void rellenarPaguese();
};

}  // namespace teskal::treasury
