#pragma once
// FRMCAMCTA, "Cambio de Cuenta en Movimientos": one account replaced by
// another in the lines of the accounting vouchers of a year: of one voucher,
// of every voucher of a type, or of every voucher of the company when neither
// is chosen. Both accounts must be auxiliary accounts of the year's chart and
// differ; no line of a locked month or closed year is touched.
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

inline constexpr const char* kSinCuentas = "Debe digitar la cuenta actual y la cuenta nueva";

// "La cuenta <c> no existe o no es auxiliar en el año".
std::string mensajeCuentaInvalida(const std::string& cuenta);

class FRMCAMCTA : public CorreccionComprobante {
 public:
  FRMCAMCTA();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override;
  void elegido(const std::string& item) override;
  bool revisar(int ano) override;
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
  void limpiar() override;
};

}  // namespace teskal::erp
