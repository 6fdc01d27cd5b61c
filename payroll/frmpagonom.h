#pragma once
// FRMPAGONOM, "Contabilizar Pago de Nómina": the payment of the settlement of
// LINKAGE-LIQUIDACION posted under a disbursement voucher type from a bank or
// paying cash account of the settlement's year. The posting itself
// (contabilizarPago) is one voucher of origin "nompg" per settlement.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

// Inside the caller's transaction: locks the settlement's header, deletes
// its earlier payment voucher and writes the new one, dated the settlement's
// date: each employee's net pay debited to the account its posting credited
// it to, and credited to the paying account (its code as teskalmskcod2 gives
// it), the employee the third party of both. A refusal throws
// common::ComprobanteRechazado with the text to show.
common::ComprobanteGrabado contabilizarPago(data::Transaction& tx, std::uint32_t empresa,
                                            std::uint32_t cabId, const std::string& tipo,
                                            const std::string& cuentaPago,
                                            const std::string& usuario);

class FRMPAGONOM : public forms::Form {
 public:
  FRMPAGONOM();

 private:
  void abrir();
  void cerrar();
  void CARGAR_CBOTIPO();
  void CARGAR_CBOBANCO();
  void contabilizar();

  data::Connection conexion_;
  std::vector<std::string> tipos_, cuentas_;  // codes by list index
};

}  // namespace teskal::payroll
