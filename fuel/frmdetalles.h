#pragma once
// FRMDETALLES of FUELDESK, "Detalle de ...": a sale's detail viewer kept as
// an empty shell. It opens its own connection and closes it, its grid holds
// only its "Fila" header, and it is bound to LINKAGE-EDS-DETALLE, which
// nothing fills yet. No form opens it; the library offers it by name.
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/records.h"

namespace teskal::fuel {

struct LINKAGE_EDS_DETALLE_T : records::Record<LINKAGE_EDS_DETALLE_T> {
  static constexpr std::string_view kName = "LINKAGE-EDS-DETALLE";
  records::Text<49> datos;
};
static_assert(records::widthOf<LINKAGE_EDS_DETALLE_T>() == 49);

class FRMDETALLES : public forms::Form {
 public:
  FRMDETALLES();

 private:
  data::Connection conexion_;
};

}  // namespace teskal::fuel
