#pragma once
// FRMVERSALDO, "Saldos del Producto": the stock of the product of
// LK-SEEKFORM-SALDO in each warehouse at its date. Called from the search
// form's pop-up; it returns nothing and has no button (the close box ends it).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::lookups {

class FRMVERSALDO : public forms::Form {
 public:
  FRMVERSALDO();

 private:
  void opened();

  data::Connection conexion_;
};

}  // namespace teskal::lookups
