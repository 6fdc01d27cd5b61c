#pragma once
// FrmChekFactura, "Chequeo de Facturas de Venta": a clerk confirms the day's
// sales invoices one by one by reading the barcode of each. The grid lists
// the invoices of the date picked with their accounting and line totals and
// is read again every 10 seconds; a scanned invoice that is consistent,
// active and not yet validated is marked (cab_bod2 = 1) and its row turns the
// validated colour. Row colours are taken from the legend's swatches.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FrmChekFactura : public forms::Form {
 public:
  FrmChekFactura();

  // Rebuilds the grid for the date of FecFac.
  void MOSTRAR_FACTURAS();
  // Paints columns 0 to 9 of filaActual_ from the current invoice's state.
  void COLOREAR_FILA();

 private:
  void abrir();
  void leerCodigo();
  void validar(int fila);
  // The row's invoice marked validated; false (said) when the row did not change.
  bool marcar(long long id);

  data::Connection conexion_;
  int anioFacturas_ = 0;
  // The invoice in hand, as the list and the scan leave it.
  int filaActual_ = 0;
  std::string estadoFactura_;
  Decimal diferenciaBase_;
  Decimal diferenciaFactura_;
  long long vistoBueno_ = 0;
};

}  // namespace teskal::sales
