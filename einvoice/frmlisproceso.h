#pragma once
// FRMLISPROCESO, "Lista eventos del proceso": the result of a load from the
// authority's spreadsheet, one line per row, read from the file named in
// LINKAGE-LISTA-ARCHIVO; a file it cannot open is said, the list left empty.
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMLISPROCESO : public forms::Form {
 public:
  FRMLISPROCESO();
};

}  // namespace teskal::einvoice
