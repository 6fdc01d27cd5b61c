// The receipt's detail-account list (the field checks and the Edit-menu
// copies are every capture's: captura_tesoreria_campos.cpp and
// captura_tesoreria_lineas.cpp).
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "treasury/frmrdc.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

void FRMRDC::elegirCuentaDetalle() {
  posicionCtaDet_ = combo("CboCtaDet").listIndex() + 1;
  text("TxtCta").setText(sinBlancosFinales(common::posiciones(combo("CboCtaDet").text(), 101, 20)));
  if (sinBlancosFinales(text("TxtCta").text()).empty()) return;
  campo_ = "CTA";
  VALIDA_CUENTA();
}

void FRMRDC::cuentaDeCuota(const std::string& cuenta) {
  auto& lista = combo("CboCtaDet");
  if (text("TxtCta").visible() || posicionCtaDet_ < 1 || posicionCtaDet_ > lista.listCount())
    return CapturaTesoreria::cuentaDeCuota(cuenta);
  if (lista.listIndex() != posicionCtaDet_ - 1)
    lista.setListIndex(posicionCtaDet_ - 1);  // its change takes the account in
  else
    elegirCuentaDetalle();
}

}  // namespace teskal::treasury
