#pragma once
// FRMCAMFEC, "Cambio de Fecha de Comprobantes": an accounting voucher of a
// year and the inventory or sales document of the same type and number given
// another date, as picked, in one unit. Refused when the old or the new
// month is locked, and for a document whose electronic record was already
// sent (its CUFE is stored).
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

inline constexpr const char* kDocumentoEnviado =
    "El documento electrónico ya fue enviado; no se puede cambiar la fecha";

class FRMCAMFEC : public CorreccionComprobante {
 public:
  FRMCAMFEC();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override {
    return comprobantesConFecha(ano, tipo);
  }
  void elegido(const std::string& item) override;
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
  void limpiar() override;
};

}  // namespace teskal::erp
