// SALESDESK: the sales library. FRMVEN, the sales document browser, is the
// form the main menu opens; FRMVENAV, the second browser, is offered by name.
// The browsers' tools call the invoice check and the release of an invoice
// number by name; FRMFACTURA captures an invoice.
#include <utility>

#include "platform/forms/registry.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "sales/devolucion/frmdevvenav.h"
#include "sales/dialogos_captura.h"
#include "sales/frmautoriza.h"
#include "sales/frmchekfactura.h"
#include "sales/frmcotiza.h"
#include "sales/frmdespainstrum.h"
#include "sales/frmdevven.h"
#include "sales/frmentrega.h"
#include "sales/frmfacfinanciado.h"
#include "sales/frmfacsumarem.h"
#include "sales/frmfactura.h"
#include "sales/frmkitsel.h"
#include "sales/frmlegaliza.h"
#include "sales/frmlegalizavstd.h"
#include "sales/frmlegalizazelquor.h"
#include "sales/frmliberafac.h"
#include "sales/frmlistaprecios_venta.h"
#include "sales/frmmaelumbfac1.h"
#include "sales/frmmaelumbnov.h"
#include "sales/frmmedidas1.h"
#include "sales/frmmonitorped.h"
#include "sales/frmpasarem.h"
#include "sales/frmpedido.h"
#include "sales/frmpedido2.h"
#include "sales/frmpedidop1.h"
#include "sales/frmquorvantis.h"
#include "sales/frmremision.h"
#include "sales/frmretornarem.h"
#include "sales/frmsmandato1.h"
#include "sales/frmven.h"
#include "sales/frmverped1.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::sales::FRMVEN>("SALESDESK", "FRMVEN");
  registrar<teskal::sales::FRMVENAV>("SALESDESK", "FRMVENAV");
  registrar<teskal::sales::FrmChekFactura>("SALESDESK", "FrmChekFactura");
  registrar<teskal::sales::FrmLiberaFac>("SALESDESK", "FrmLiberaFac");
  registrar<teskal::sales::FRMFACTURA>("SALESDESK", "FRMFACTURA");
  registrar<teskal::sales::FRMREMISION>("SALESDESK", "FRMREMISION");
  registrar<teskal::sales::FRMPEDIDO2>("SALESDESK", "FRMPEDIDO2");
  registrar<teskal::sales::FRMDEVVEN>("SALESDESK", "FRMDEVVEN");
  registrar<teskal::sales::FRMDEVVENAV>("SALESDESK", "FRMDEVVENAV");
  registrar<teskal::sales::FRMCOTIZA>("SALESDESK", "FRMCOTIZA");
  registrar<teskal::sales::FRMPEDIDO>("SALESDESK", "FRMPEDIDO");
  registrar<teskal::sales::FRMMEDIDAS1>("SALESDESK", "FRMMEDIDAS1");
  registrar<teskal::sales::FRMFACSUMAREM>("SALESDESK", "FRMFACSUMAREM");
  registrar<teskal::sales::FRMLEGALIZAVSTD>("SALESDESK", "FRMLEGALIZAVSTD");
  registrar<teskal::sales::FRMLEGALIZAV>("SALESDESK", "FRMLEGALIZAV");
  registrar<teskal::sales::FRMLEGALIZA>("SALESDESK", "FRMLEGALIZA");
  registrar<teskal::sales::FRMPASAREM>("SALESDESK", "FRMPASAREM");
  registrar<teskal::sales::FRMLEGALIZAZELQUOR>("SALESDESK", "FRMLEGALIZAZELQUOR");
  registrar<teskal::sales::FRMRETORNAREM>("SALESDESK", "FRMRETORNAREM");
  registrar<teskal::sales::FRMFACFINANCIADO>("SALESDESK", "FRMFACFINANCIADO");
  registrar<teskal::sales::FRMCAMBIO>("SALESDESK", "FRMCAMBIO");
  registrar<teskal::sales::FRMAUTORIZA>("SALESDESK", "FrmAutoriza");
  registrar<teskal::sales::FRMENTREGA>("SALESDESK", "FRMENTREGA");
  registrar<teskal::sales::FRMSMANDATO1>("SALESDESK", "FRMSmandato1");
  registrar<teskal::sales::FRMQUORVANTIS>("SALESDESK", "FRMQUORVANTIS");
  registrar<teskal::sales::FRMKITSEL>("SALESDESK", "FRMKITSEL");
  registrar<teskal::sales::FRMLISTAPRECIOSVENTA>("SALESDESK", "frmlistaprecios");
  registrar<teskal::sales::FRMDESPAINSTRUM>("SALESDESK", "FRMDESPAINSTRUM");
  registrar<teskal::sales::FRMVCOSTOVENTA>("SALESDESK", "FrmVCostoVenta");
  registrar<teskal::sales::FRMPIDEPESO>("SALESDESK", "FrmPidePeso");
  registrar<teskal::sales::FRMDESCUENTOFAC>("SALESDESK", "FrmDescuentoFac");
  registrar<teskal::sales::FRMMONITORPED>("SALESDESK", "FRMMONITORPED");
  registrar<teskal::sales::FRMVERPED1>("SALESDESK", "FRMVERPED1");
  registrar<teskal::sales::FRMPEDIDOP1>("SALESDESK", "FRMPEDIDOP1");
  registrar<teskal::sales::FRMMAELUMBFAC1>("SALESDESK", "FRMMAELUMBFAC1");
  registrar<teskal::sales::FRMMAELUMBNOV>("SALESDESK", "FRMMAELUMBNOV");
  // The lot and serial pickers are the inventory library's, reached by name.
  for (const auto& [nombre, deInventario] :
       {std::pair{"FRMSLOTES", "FRMSLOTES_VENTAS"}, std::pair{"FRMSLOTESQUOV", "FRMSLOTESQUOV"},
        std::pair{"FRMSSERIES", "FRMSSERIES"}})
    teskal::forms::registerForm("SALESDESK", nombre, [deInventario] {
      return teskal::forms::createForm("STOCKDESK", deInventario).form;
    });
}
