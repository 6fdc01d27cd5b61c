#pragma once
// FRMINFORMA, "Información de Procesos": the title and text that explain a
// bulk process, read from ref_informa by the key its caller leaves in
// LINKAGE-AYUDA. It only shows; the user closes it with the close box.
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/records.h"

namespace teskal::masters {

struct LINKAGE_AYUDA_T : records::Record<LINKAGE_AYUDA_T> {
  static constexpr std::string_view kName = "LINKAGE-AYUDA";
  records::Text<20> clave;
};
inline LINKAGE_AYUDA_T& linkageAyuda() { return records::bind<LINKAGE_AYUDA_T>(); }

// The explanation of `clave`, shown and waited for.
void informarProceso(forms::Form& caller, std::string_view clave);

class FRMINFORMA : public forms::Form {
 public:
  FRMINFORMA();

 private:
  void abrir();
  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
