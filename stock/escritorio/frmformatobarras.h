#pragma once
// FrmFormatoBarras, "Formato para código de barras de productos": the layout
// of a label format chooser that nothing opens (the desk picks the label
// template with the print-format picker); offered by name, without behaviour.
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMFORMATOBARRAS : public forms::Form {
 public:
  FRMFORMATOBARRAS();
};

}  // namespace teskal::stock
