#pragma once
// FRMCAMVEND, "Cambio Vendedor en Factura de Venta": another seller id on one
// sales voucher of a year, on its header and its invoice registry row.
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

inline constexpr const char* kSinVendedor = "Debe digitar el ID del vendedor a colocar";

class FRMCAMVEND : public CorreccionComprobante {
 public:
  FRMCAMVEND();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override;
  void elegido(const std::string& item) override;
  bool revisar(int ano) override;
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
  void limpiar() override;
};

}  // namespace teskal::erp
