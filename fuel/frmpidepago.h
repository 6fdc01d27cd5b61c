#pragma once
// FRMPIDEPAGO of FUELDESK, "Forma de Pago": the payments of one station sale
// (LINKAGE-FORMA-PAGO). The rows the station brought ("EDS") may change
// amount and payment form but stay; Insert adds a row ("Teskal"), Delete
// takes an added row away again. "Salvar" writes every row in one unit once
// the payments add up to what they added up to when the dialog opened.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/records.h"

namespace teskal::fuel {

struct LINKAGE_FORMA_PAGO_T : records::Record<LINKAGE_FORMA_PAGO_T> {
  static constexpr std::string_view kName = "LINKAGE-FORMA-PAGO";
  records::Digits<18> venta;
};
static_assert(records::widthOf<LINKAGE_FORMA_PAGO_T>() == 18);

inline LINKAGE_FORMA_PAGO_T& linkageFormaPago() { return records::bind<LINKAGE_FORMA_PAGO_T>(); }

class FRMPIDEPAGO : public forms::Form {
 public:
  FRMPIDEPAGO();

 private:
  void abrir();
  void COLCOMBO_MAEPAGOSEDS();
  void CARGAR_PAGOS();
  void TOTALIZAR_COMPROBANTE();
  void ELIMINAR_REGISTRO();
  void ALMACENAR_COMPROBANTE();
  void tecla(forms::EventArgs& a);

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::uint64_t venta_ = 0;
};

}  // namespace teskal::fuel
