#pragma once
// FRMMAECOM, "Comprobantes de Contabilidad": an accounting voucher type with
// its operative kinds, accounting process, NIIF options and the DIAN
// resolution of electronic support documents.
#include "masters/comprobantes/tipo_comprobante.h"

namespace teskal::masters {

class FRMMAECOM : public TipoComprobante {
 public:
  FRMMAECOM();

 private:
  void alAbrir() override;
  void mostrarPropio(const data::Recordset& rs) override;
  void valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) override;
  void mostrado() override;

  void VALIDAR_CHKCTB();
  void VALIDAR_CHKCXP();
};

}  // namespace teskal::masters
