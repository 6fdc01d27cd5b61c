#include "erp/frmcamest.h"

#include "platform/data/year.h"

namespace teskal::erp {

FRMCAMEST::FRMCAMEST() : CorreccionComprobante("FRMCAMEST", "Cambio de Estado de Coprobante", "") {
  dibujarMarco(520, 90);
  combo("CboTDoc").setToolTip("Seleccione el tipo de comprobante en el que desea hacer el cambio");
  combo("CboNDoc").setToolTip(
      "Seleccione el número de comprobante en el que desea hacer el cambio ");
}

Cambio FRMCAMEST::cambiar(int ano, const std::string& tipo, const std::string& item) {
  const std::string numero = campo(item, 0, 20);
  const auto cabezas = cabezasContables(ano, tipo, numero, "mov_estado");
  if (cabezas.empty()) throw CambioRechazado(kYaNoExiste);
  for (const auto& h : cabezas) periodoAbierto(h.fecha);
  Cambio c;
  c.filas += conexion_.execute("UPDATE " + data::yearTable("movctb_cab_", ano) +
                                   " SET mov_estado = 'Activo' WHERE empresa = ? AND mov_tipo = ? "
                                   "AND mov_num = ?",
                               {empresa_, tipo, numero});
  c.filas += conexion_.execute("UPDATE " + data::yearTable("movinv_cab_", ano) +
                                   " SET cab_estado = 'Activo' WHERE empresa = ? AND cab_tip = ? "
                                   "AND cab_num = ?",
                               {empresa_, tipo, numero});
  c.descripcion = "Estado " + cabezas.front().valor + " por Activo en " + tipo + " " + numero +
                  " de " + std::to_string(ano);
  return c;
}

}  // namespace teskal::erp
