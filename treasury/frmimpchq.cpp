/*
 * Offers two exclusive print formats and, on closing, writes the pick to the shared linkage record
 * as a one-letter code, which the caller reads afterwards.
 */
#include "treasury/frmimpchq.h"

#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;

FRMIMPCHQ::FRMIMPCHQ() : Form("FRMIMPCHQ") {
  setCaption("TeskalERP - Selección Formato");
  setSize(300, 150);
  add<Label>("CmStatic6", {10, 10, 280, 17}).setCaption("Seleccione Comprobante o Cheque");
  add<Shape>("CmShape1", {5, 35, 290, 80});
  add<OptionButton>("optComp", {20, 45, 250, 20}).setCaption("Formato Comprobante");
  option("optComp").setToolTip("Seleccione para imprimir formato de comprobante");
  add<OptionButton>("optCheque", {20, 75, 250, 20}).setCaption("Formato Cheque");
  option("optCheque").setToolTip("Seleccione para imprimir formato de cheque");
  // With the voucher format preselected, closing the dialog untouched leaves "C".
  option("optComp").setValue(true);
  // The cheque button is not consulted: whenever optComp is off, the code is "H".
  on(Event::Closed,
     [this] { linkageTipoFormato().formato = option("optComp").value() ? "C" : "H"; });
}

}  // namespace teskal::treasury
