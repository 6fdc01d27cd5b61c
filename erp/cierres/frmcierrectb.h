#pragma once
// FRMCIERRECTB, "Generación Cierre Anual Contable": the accounting year-end
// closing of the session's company. For the year typed it finds the closing
// and opening voucher types, the company's tax id and the profit and loss
// accounts, then in one unit removes the vouchers of an earlier run and
// writes the closing voucher (31 December: the result classes brought to zero
// against the profit or loss account, lines from sp_proceso_ctbcierre) and the
// opening voucher of the next year (1 January: the final balances of classes
// 1 to 3, from sp_proceso_ctbsaldos), both through common::grabarComprobante.
// After a confirmed run the form closes, whatever the outcome.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class FRMCIERRECTB : public forms::Form {
 public:
  FRMCIERRECTB();

 private:
  void abrir();
  void cerrar();
  void aceptar();
  bool PROCESAR_CIERRE_CONTABLE(int ano);

  data::Connection conexion_;
};

}  // namespace teskal::erp
