/*
 * Constructs the spreadsheet control and takes it out of the tab order.
 */
#include "common/spreadsheet/control_hoja.h"

namespace teskal::common {

ControlHoja::ControlHoja(forms::Form& f, std::string name)
    : forms::Control(f, forms::Kind::Spreadsheet, std::move(name)) {
  setTabStop(false);
}

}  // namespace teskal::common
