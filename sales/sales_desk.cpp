// SALESDESK: the sales library. FRMVEN, the sales document browser, is the
// form the main menu opens; FRMVENAV, the second browser, is offered by name.
// The browsers' tools call the invoice check and the release of an invoice
// number by name; FRMFACTURA captures an invoice, FRMFACTURAAV a travel
// agency's.
#include <utility>

#include "common/forms/frmfoto.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "sales/contratos/frmmaelumbfac1.h"
#include "sales/contratos/frmmaelumbnov.h"
#include "sales/cotizacion/frmcotiza.h"
#include "sales/devolucion/frmdevven.h"
#include "sales/devolucion/frmdevvenav.h"
#include "sales/documento/dialogos_captura.h"
#include "sales/documento/documento_venta_llamada.h"
#include "sales/documento/frmautoriza.h"
#include "sales/documento/frmentrega.h"
#include "sales/documento/frmkitsel.h"
#include "sales/documento/frmlegaliza.h"
#include "sales/documento/frmlistaprecios_venta.h"
#include "sales/documento/frmquorvantis.h"
#include "sales/factura/frmfacfinanciado.h"
#include "sales/factura/frmfacsumarem.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/frmfacturaav.h"
#include "sales/factura/frmlegalizavstd.h"
#include "sales/factura/frmlegalizazelquor.h"
#include "sales/factura/frmsmandato1.h"
#include "sales/navegador/frmchekfactura.h"
#include "sales/navegador/frmliberafac.h"
#include "sales/navegador/frmven.h"
#include "sales/pedido/frmmedidas1.h"
#include "sales/pedido/frmmonitorped.h"
#include "sales/pedido/frmpedido.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/frmpedidop1.h"
#include "sales/pedido/frmverped1.h"
#include "sales/remision/frmdespainstrum.h"
#include "sales/remision/frmpasarem.h"
#include "sales/remision/frmremision.h"
#include "sales/remision/frmremisionav.h"
#include "sales/remision/frmretornarem.h"
#include "sales/viaje/frmtiquetea.h"
#include "sales/viaje/valpasajero.h"

// Ties the form names callers ask for to the classes that answer them, so a form opens by library
// and name without its header. It runs as the library's entry point and builds no form itself.
// Most entries pair a class with a name through registrar; two plain calls make registrations of
// their own; the last entries answer for SALESDESK but have STOCKDESK create the form. A form
// missing here can still be built directly in C++, as the picture tests do, but not by name
// through these entries.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  // The two strings are the key callers use, so a class can be renamed freely while a changed
  // string breaks whoever opens the form by name. The picture tests' mostrar sets the same
  // "SALESDESK" by hand on forms it gets ready made; keep both equal.
  registrar<teskal::sales::FRMVEN>("SALESDESK", "FRMVEN");
  registrar<teskal::sales::FRMVENAV>("SALESDESK", "FRMVENAV");
  registrar<teskal::sales::FrmChekFactura>("SALESDESK", "FrmChekFactura");
  registrar<teskal::sales::FrmLiberaFac>("SALESDESK", "FrmLiberaFac");
  registrar<teskal::sales::FRMFACTURA>("SALESDESK", "FRMFACTURA");
  registrar<teskal::sales::FRMFACTURAAV>("SALESDESK", "FRMFACTURAAV");
  registrar<teskal::sales::FRMREMISION>("SALESDESK", "FRMREMISION");
  registrar<teskal::sales::FRMREMISIONAV>("SALESDESK", "FRMREMISIONAV");
  registrar<teskal::sales::FRMPEDIDO2>("SALESDESK", "FRMPEDIDO2");
  registrar<teskal::sales::FRMDEVVEN>("SALESDESK", "FRMDEVVEN");
  registrar<teskal::sales::FRMDEVVENAV>("SALESDESK", "FRMDEVVENAV");
  registrar<teskal::sales::FRMCOTIZA>("SALESDESK", "FRMCOTIZA");
  registrar<teskal::sales::FRMPEDIDO>("SALESDESK", "FRMPEDIDO");
  registrar<teskal::sales::FRMMEDIDAS1>("SALESDESK", "FRMMEDIDAS1");
  registrar<teskal::sales::FRMFACSUMAREM>("SALESDESK", "FRMFACSUMAREM");
  // Four names start with FRMLEGALIZA and belong to four classes: with VSTD, with V, with nothing
  // and with ZELQUOR after it. A caller that drops the ending asks for a different form instead of
  // an unknown one.
  registrar<teskal::sales::FRMLEGALIZAVSTD>("SALESDESK", "FRMLEGALIZAVSTD");
  registrar<teskal::sales::FRMLEGALIZAV>("SALESDESK", "FRMLEGALIZAV");
  registrar<teskal::sales::FRMLEGALIZA>("SALESDESK", "FRMLEGALIZA");
  registrar<teskal::sales::FRMPASAREM>("SALESDESK", "FRMPASAREM");
  registrar<teskal::sales::FRMLEGALIZAZELQUOR>("SALESDESK", "FRMLEGALIZAZELQUOR");
  registrar<teskal::sales::FRMRETORNAREM>("SALESDESK", "FRMRETORNAREM");
  registrar<teskal::sales::FRMFACFINANCIADO>("SALESDESK", "FRMFACFINANCIADO");
  registrar<teskal::sales::FRMCAMBIO>("SALESDESK", "FRMCAMBIO");
  // The name is not always spelled as the class: here, and for FrmTiqueteA, FRMSmandato1,
  // FrmVCostoVenta, FrmPidePeso and FrmDescuentoFac, the case differs. Copy the string, not the
  // class name, when opening one.
  registrar<teskal::sales::FRMAUTORIZA>("SALESDESK", "FrmAutoriza");
  registrar<teskal::sales::FRMENTREGA>("SALESDESK", "FRMENTREGA");
  registrar<teskal::sales::FRMTIQUETEA>("SALESDESK", "FrmTiqueteA");
  registrar<teskal::sales::FRMSMANDATO1>("SALESDESK", "FRMSmandato1");
  registrar<teskal::sales::FRMQUORVANTIS>("SALESDESK", "FRMQUORVANTIS");
  registrar<teskal::sales::FRMKITSEL>("SALESDESK", "FRMKITSEL");
  // The registered name lacks the VENTA of the class, so a request for FRMLISTAPRECIOSVENTA does
  // not match this entry.
  registrar<teskal::sales::FRMLISTAPRECIOSVENTA>("SALESDESK", "frmlistaprecios");
  registrar<teskal::sales::FRMDESPAINSTRUM>("SALESDESK", "FRMDESPAINSTRUM");
  registrar<teskal::sales::FRMVCOSTOVENTA>("SALESDESK", "FrmVCostoVenta");
  registrar<teskal::sales::FRMPIDEPESO>("SALESDESK", "FrmPidePeso");
  registrar<teskal::sales::FRMDESCUENTOFAC>("SALESDESK", "FrmDescuentoFac");
  registrar<teskal::sales::FRMMONITORPED>("SALESDESK", "FRMMONITORPED");
  registrar<teskal::sales::FRMVERPED1>("SALESDESK", "FRMVERPED1");
  registrar<teskal::sales::FRMPEDIDOP1>("SALESDESK", "FRMPEDIDOP1");
  // A class of the common namespace, entered under this library's name so that a request for
  // SALESDESK's FRMFOTO is answered here.
  registrar<teskal::common::FRMFOTO>("SALESDESK", "FRMFOTO");
  registrar<teskal::sales::FRMMAELUMBFAC1>("SALESDESK", "FRMMAELUMBFAC1");
  registrar<teskal::sales::FRMMAELUMBNOV>("SALESDESK", "FRMMAELUMBNOV");
  // These two take no library or form name, so renaming SALESDESK in the lines above does not
  // reach them.
  teskal::sales::registrarValpasajero();
  teskal::sales::registrarGrabadorVentas();
  // The lot and serial pickers are the inventory library's, reached by name.
  for (const auto& [nombre, deInventario] :
       {std::pair{"FRMSLOTES", "FRMSLOTES_VENTAS"}, std::pair{"FRMSLOTESQUOV", "FRMSLOTESQUOV"},
        std::pair{"FRMSSERIES", "FRMSSERIES_VENTAS"}})
    teskal::forms::registerForm("SALESDESK", nombre, [deInventario] {
      // Runs when the factory is called, not during the loop: asking SALESDESK for FRMSLOTES
      // creates STOCKDESK's FRMSLOTES_VENTAS. The captured pointer is copied and points to a
      // string literal, so it stays valid after the loop ends.
      return teskal::forms::createForm("STOCKDESK", deInventario).form;
    });
}
