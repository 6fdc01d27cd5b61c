#pragma once
// FRMPEDIDO, "Captura Pedidos de Clientes": the customer order capture of
// the sales browser. It is FRMPEDIDO2's capture (work rows, checks, dialogs,
// save) with the order's zone and project, the totals the tax engine gives
// for the work lines, quantities and unit values changed in the grid, and
// its connection kept alive. The browser fills LINKAGE-FRMMOVVEN first.
#include "sales/pedido/frmpedido2.h"

namespace teskal::sales {

class FRMPEDIDO : public FRMPEDIDO2 {
 public:
  FRMPEDIDO();

 private:
  void controlesPedido();
  void eventosPedido();

  bool chequearLinea(linea::FilaTmp& f) override;
  // The engine's totals of the work lines; the arguments (the line just
  // added or taken off) are not needed.
  void TOTALIZAR_COMPROBANTE(const Decimal&, const Decimal&, int, const Decimal&, int,
                             int) override;
  void TOTALIZAR_COMPROBANTE();

  void VALIDA_TERCERO() override;
  void VALIDA_ZONA();
  void VALIDA_PROYECTO();
  void antesDeEditar(forms::EventArgs& e);
  void despuesDeEditar(forms::EventArgs& e);
  void otrosDatos(int fila);

  // The cells of the row being edited, put back when its work row cannot be
  // written.
  std::string cantidadAntes_, unitarioAntes_;
};

}  // namespace teskal::sales
