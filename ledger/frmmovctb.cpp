#include "ledger/frmmovctb.h"

#include <chrono>

#include "common/capture_records.h"
#include "common/open_form.h"
#include "platform/os/legal_time.h"

namespace teskal::ledger {

FRMMOVCTB::FRMMOVCTB() : Form("FRMMOVCTB") {
  setCaption("Mantenimiento de comprobantes de movimiento contable");
  on(forms::Event::Opened, &FRMMOVCTB::abrir);
}

void FRMMOVCTB::abrir() {
  LINKAGE_FRMMOVCAP_T& l = linkageFrmmovcap();
  l.modo = "N";
  l.id = 0;
  l.fecha = static_cast<unsigned long long>(::os::hoyLegal());
  common::callForm(*this, "FRMMOVCAP");
  close();
}

}  // namespace teskal::ledger
