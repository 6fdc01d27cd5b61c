#pragma once
// FRMMAECOMF, "Comprobantes Para Ventas": a sales voucher type (quotation,
// customer order, delivery note, invoice, debit or credit note) with its
// options and the DIAN invoicing resolution.
#include "masters/comprobantes/tipo_comprobante.h"

namespace teskal::masters {

class FRMMAECOMF : public TipoComprobante {
 public:
  FRMMAECOMF();

 private:
  void alAbrir() override;
  void mostrarPropio(const data::Recordset& rs) override;
  void valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) override;
  void mostrado() override;

  // What the chosen document kind enables.
  void reglasTipo();
  void cambioImpuesto();
};

}  // namespace teskal::masters
