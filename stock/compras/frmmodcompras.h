#pragma once
// FRMMODCOMPRAS, "Liquidación Costo de Importaciones": one purchase voucher's
// lines costed again at the import's final exchange rate, and stored with
// that rate. The save needs a liquidation of the voucher loaded, writes the
// header and every line in one transaction and never into a locked month.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

class FRMMODCOMPRAS : public forms::Form {
 public:
  FRMMODCOMPRAS();

 private:
  struct Comprobante {
    long long id = 0;
    std::string fecha;
    std::string tasa;
  };

  void abrir();
  void listarComprobantes();
  void cargarComprobante();
  void liquidar();
  void salvar();
  void limpiar();

  data::Connection conexion_;
  bool cargando_ = false;
  std::vector<Comprobante> comprobantes_;  // the items of CboNum
  std::string tipo_;
  long long id_ = 0;        // the voucher loaded
  int anio_ = 0;            // its year
  bool tasaLeida_ = false;  // a liquidation has read the rate since the form opened
  Decimal tasa_;            // the rate of the last liquidation
};

}  // namespace teskal::stock
