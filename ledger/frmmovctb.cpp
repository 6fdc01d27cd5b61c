#include "ledger/frmmovctb.h"

#include <chrono>

#include "common/capture_records.h"
#include "common/open_form.h"

namespace teskal::ledger {

FRMMOVCTB::FRMMOVCTB() : Form("FRMMOVCTB") {
  setCaption("Mantenimiento de comprobantes de movimiento contable");
  on(forms::Event::Opened, &FRMMOVCTB::abrir);
}

void FRMMOVCTB::abrir() {
  const auto hoy = std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  LINKAGE_FRMMOVCAP_T& l = linkageFrmmovcap();
  l.modo = "N";
  l.id = 0;
  l.fecha = static_cast<unsigned long long>(int(hoy.year())) * 10000 + unsigned(hoy.month()) * 100 +
            unsigned(hoy.day());
  common::callForm(*this, "FRMMOVCAP");
  close();
}

}  // namespace teskal::ledger
