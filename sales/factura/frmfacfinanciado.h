#pragma once
// FRMFACFINANCIADO, "Liquidación Factura Diferida": the invoice of
// DATOS-FINANCIAR paid with a down payment and the rest in fixed monthly-rate
// instalments. "Calcular" builds the schedule; "Aceptar" hands the terms back
// in DATOS-FINANCIADO with its flag 1. Closed another way, the flag stays 0.
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FRMFACFINANCIADO : public forms::Form {
 public:
  FRMFACFINANCIADO();

  // MOVER-VARIABLES: the fields taken in, the schedule emptied.
  void MOVER_VARIABLES();
  void calcular();
  void aceptar();

 private:
  void abrir();

  // The values as last taken in.
  Decimal total_, inicial_;
  int cuotas_ = 0;  // two digits
  long long fecha_ = 0;
  int dias_ = 0;
};

}  // namespace teskal::sales
