#pragma once
// FRMVERPED1, "Consulta Pedidos de Clientes": one saved customer order
// (LINKAGE-VER-PEDIDO: year and header id), read once and shown read only:
// voucher, customer, branch, seller, delivery data, lines with their taxes,
// totals, the advances and payments received and the balance. A line's
// production information opens in FRMVERPED of the manufacturing library.
// When the user typed another invoice or delivery-note number, closing
// writes both back with the states that follow from them, unless another
// user changed the order meanwhile.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FRMVERPED1 : public forms::Form {
 public:
  FRMVERPED1();

 private:
  void abrir();
  void MOSTRAR_COMPROBANTE();
  void adicionarLinea(const data::Recordset& rs);
  void mostrarTotales();
  void verProduccion(bool soloFabricados);
  void cerrar();

  data::Connection conexion_;
  int ano_ = 0;
  std::uint32_t cabId_ = 0;
  bool cargado_ = false;
  // The header as loaded, which the closing writes back over.
  std::string numFac_, numRem_, estado_, estadoFab_;
  Decimal subtotal_, iva_, inc_, anticipos_;
  int elegida_ = 0;
};

}  // namespace teskal::sales
