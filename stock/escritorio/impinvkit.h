#pragma once
// IMPINVKIT: the data file of the composition of one kit (kit code and kit
// number of movinv_kit) for the COMINVKIT template: the company, the kit,
// one line per component lot with what the kit's bill of materials asks and
// what is still pending after that lot, and a closing record. Its path comes
// back blank-padded in `ruta`; the caller starts the report program. A
// database failure is thrown as objects::ObjectError with the standard text.
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::stock {

class IMPINVKIT : public objects::Object {
 public:
  IMPINVKIT();

  void escribir(const std::string& conexion, const records::Digits<9>& empresa,
                const records::Text<20>& kit, const records::Text<20>& numero,
                records::Text<256>& ruta);
};

}  // namespace teskal::stock
