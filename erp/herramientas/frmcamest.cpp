#include "erp/herramientas/frmcamest.h"

#include "platform/data/recordset.h"

namespace teskal::erp {

FRMCAMEST::FRMCAMEST() : CorreccionComprobante("FRMCAMEST", "Cambio de Estado de Coprobante", "") {
  dibujarMarco(520, 90, "TxtFecha");
  combo("CboTDoc").setToolTip("Seleccione el tipo de comprobante en el que desea hacer el cambio");
  combo("CboNDoc").setToolTip(
      "Seleccione el número de comprobante en el que desea hacer el cambio ");
}

Cambio FRMCAMEST::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string numero = campo(item, 0, 20);
  if (numero.empty()) return {};
  // Without its voucher the document's inventory header is still made
  // active: the kernel changes each of the two it finds.
  for (const auto& h : cabezasContables(ano, tipo, numero, "mov_estado")) periodoAbierto(h.fecha);
  // The vouchers and the headers, by the kernel's operation, which checks
  // the right and the month again.
  Cambio c;
  {
    data::Recordset rs(conexion_, "CALL sp_kernel_reactivar(?, ?, ?, ?)",
                       {empresa_, ano, tipo, numero});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  }
  return c;
}

}  // namespace teskal::erp
