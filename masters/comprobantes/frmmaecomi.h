#pragma once
// FRMMAECOMI, "Comprobantes Para Inventarios": an inventory voucher type with
// its movement kind, informant, cost rule and process flags.
#include "masters/comprobantes/tipo_comprobante.h"

namespace teskal::masters {

class FRMMAECOMI : public TipoComprobante {
 public:
  FRMMAECOMI();

 private:
  void mostrarPropio(const data::Recordset& rs) override;
  void valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) override;
};

}  // namespace teskal::masters
