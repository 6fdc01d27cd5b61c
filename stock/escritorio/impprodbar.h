#pragma once
// IMPPRODBAR: the data file of the barcode labels of one inventory voucher,
// for the label template the user picked: one label per whole unit of each
// line (a part of a unit takes none), two to a record, each with the
// product's code, barcode (the code when it has none), name, first sale
// price and subgroup. Its path comes back blank-padded in `ruta`; the caller
// starts the report program. It is set as soon as the file is made, so after
// a failure it names what was written so far. A server warning (code 1) is
// passed over; a year without movement tables gives the records written;
// any other database failure is thrown as objects::ObjectError with the
// standard text, naming the column being read.
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::stock {

class IMPPRODBAR : public objects::Object {
 public:
  IMPPRODBAR();

  void escribir(const std::string& conexion, const records::Digits<9>& empresa,
                const records::Text<4>& ano, const records::Digits<11>& id,
                records::Text<256>& ruta, const records::Text<256>& plantilla);
};

}  // namespace teskal::stock
