#pragma once
// The object SALESDESK.GRABARVENTA, the implementation of the published call
// record sales/contract/documento_venta_llamada.h.

namespace teskal::sales {

// Registers the object under its id.
void registrarGrabadorVentas();

}  // namespace teskal::sales
