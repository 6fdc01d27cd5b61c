#pragma once
// FRMFACTURAAV, "Captura Facturas de Venta" of a travel agency (company kind
// "zaraveva"): the invoice capture with its travel variant, which the sales
// browser opens in place of FRMFACTURA. Each line may be sold on behalf of a
// principal (a third party linked as "Mandante"), chosen in cbomandante or in
// the grid's "Mandante" column, and a line's quantity, price, comment and
// principal may be edited in the grid.
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

class FRMFACTURAAV : public FRMFACTURA {
 public:
  FRMFACTURAAV() : FRMFACTURA(kVarianteFacturaAv) {}
};

}  // namespace teskal::sales
