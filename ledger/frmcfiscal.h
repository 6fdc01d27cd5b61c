#pragma once
// FRMCFISCAL, "Conciliación Fiscal": for a year and down to an account level,
// each account's book balance, fiscal adjustment and fiscal balance
// (sp_reporte_balfiscal); a postable account's adjustments are kept in
// FRMCFISCALMOV, and the menu prints the reconciliation (IMPFISCAL).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::ledger {

class FRMCFISCAL : public forms::Form {
 public:
  FRMCFISCAL();

 private:
  // The year and level as typed: digits only, the last four and two kept.
  int ano() const;
  int nivel() const;
  void MOSTRAR_BALANCE();
  void ajustar(bool mostrar);
  void IMPRIMIR_REPORTE();

  data::Connection conexion_;
};

}  // namespace teskal::ledger
