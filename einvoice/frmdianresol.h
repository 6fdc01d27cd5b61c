#pragma once
// FRMDIANRESOL, "Resoluciones DIAN de factura electrónica": for the prefix
// the desk hands over (LINKAGE-FE-PREFIJO), the numbering resolutions the
// authority answered (sp_fe_resolucion, newest first) beside the resolution
// the company's voucher types of that prefix hold; one button copies the
// first resolution answered onto those voucher types. The technical key is
// shown masked.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMDIANRESOL : public forms::Form {
 public:
  FRMDIANRESOL();

 private:
  struct Resolucion {
    std::string numero, prefijo, clave;
    long long desde = 0, hasta = 0;
    long long fecha = 0, vence = 0;  // yyyymmdd
    bool leida = false;              // false: the record cleared, its dates blank
  };
  void abrir();
  void MOSTRAR_RESOLUCION_ACTUAL();
  void MOSTRAR_RESOLUCIONES_DIAN();
  void ACTUALIZA_MAESTRO();
  void panel(const Resolucion& r);

  data::Connection conexion_;        // CONEXION-ADO
  std::string prefijo_;              // without trailing blanks
  std::vector<std::string> claves_;  // the technical key of each grid row, unmasked
};

}  // namespace teskal::einvoice
