#pragma once
// FRMDEVVENAV, "Nota Débito/Crédito AV": the travel agency's credit or debit
// note, the sales note (FRMDEVVEN) with a grid of 32 columns (the invoice's
// lot as "IATA Prv" and its expiry as "Tiquete", the principal and the ticket
// stock of each line, the product's name) and the customer's invoices of the
// note's year and the year before. The sales browser calls it by name for
// class "DFC" in a company of kind "zaraveva".
#include "sales/devolucion/frmdevven.h"

namespace teskal::sales {

extern const VarianteDevolucion kVarianteDevVenAv;

class FRMDEVVENAV : public FRMDEVVEN {
 public:
  FRMDEVVENAV() : FRMDEVVEN(kVarianteDevVenAv) {}
};

}  // namespace teskal::sales
