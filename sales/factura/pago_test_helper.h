#pragma once
// The payment cell's entry of an account, as the cell's list offers it.
#include <string>

#include "sales/factura/frmfactura.h"

namespace teskal::sales::testing {

// The whole entry (name and code) of the payment account with that code; a
// code of no payment account comes back as it is.
inline std::string cuentaDePago(const forms::Form& f, const std::string& codigo) {
  const auto& st = static_cast<const FRMFACTURA&>(f).st;
  for (const auto* lista : {&st.cuentasCaja, &st.cuentasCxc, &st.cuentasAnticipo})
    for (const auto& e : *lista)
      if (FRMFACTURA::cuentaDePago(e) == codigo) return FRMFACTURA::primeraCuentaDePago({e});
  return codigo;
}

// The account code a payment cell holds.
inline std::string codigoDePago(const std::string& celda) {
  return FRMFACTURA::cuentaDePago(celda);
}

}  // namespace teskal::sales::testing
