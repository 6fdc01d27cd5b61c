#pragma once
// FrmMora, "TeskalERP - Cálculo intereses": the late-payment interest on one
// overdue document. FRMMORA-LINKAGE-ENTRADA brings the debtor, the document's
// value, number and days in arrears; for a credit instalment ("credit-
// instalment") the instalment's capital and the credit's late rate are
// proposed and the interest computed at once. Enter in the rate computes it
// again; closing, in whatever way, returns the interest shown in
// FRMMORA-LINKAGE-SALIDA (the dialog has no buttons and no cancel).
#include <string>
#include <utility>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::treasury {

// The interest in whole pesos: the rate counts in whole percent over a year
// of 360 days, the daily amount cut to 4 decimals, the days' amount cut to
// cents, then half up: 1,000,000.00 at 24.50 for 30 days gives 20,000.
Decimal interesMora(const Decimal& base, const Decimal& tasa, long long dias);

// A document number split into the credit (17) and the instalment (3) it
// names: "123-5" gives "123" and "5"; no instalment gives "0".
std::pair<std::string, std::string> creditoYCuota(const std::string& numero);

class FrmMora : public forms::Form {
 public:
  FrmMora();

 private:
  void abrir();
  void cerrar();
  void BUSCAR_CUOTA_CREDITO();
  void CALCULAR_INTERES();

  data::Connection conexion_;
};

}  // namespace teskal::treasury
