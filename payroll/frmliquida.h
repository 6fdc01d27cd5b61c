#pragma once
// FRMLIQUIDA, "Liquidación de Nómina": a frequency, a period, a year and a
// payment date; "Ejecutar" settles the period by sp_nom_liquida (the bonuses,
// periods 31 and 32, by sp_nom_liquida_prima) in one transaction that first
// takes the period's lock row, so a period is settled once even from two
// sessions at a time. The dialog stays open for the next period.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMLIQUIDA : public forms::Form {
 public:
  FRMLIQUIDA();

 private:
  void abrir();
  void periodos();
  void ejecutar();

  data::Connection conexion_;
};

}  // namespace teskal::payroll
