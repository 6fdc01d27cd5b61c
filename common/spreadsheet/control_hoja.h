#pragma once
// A form's spreadsheet control (never shown): the form opens a workbook in
// it, reads the cells of its first sheet and closes it again.
#include <string>

#include "common/spreadsheet/hoja_calculo.h"
#include "platform/forms/control.h"

namespace teskal::common {

class ControlHoja : public forms::Control {
 public:
  ControlHoja(forms::Form& f, std::string name);
  // False, with the workbook's error, when it cannot be read.
  bool abrir(const std::string& ruta) { return hoja_.abrir(ruta); }
  void cerrar() { hoja_.cerrar(); }
  // The loaded workbook; empty while none is.
  const HojaCalculo& hoja() const { return hoja_; }

 private:
  HojaCalculo hoja_;
};

}  // namespace teskal::common
