#pragma once
// FRMTOMAFOTO, "Toma fotografía": one photo of the equipment being received,
// taken with the capture device into the folder the reception names
// (LINKAGE-FOTOS), under the prefix, the slot code, "_", the date and the
// time (hundredths) of the dialog's opening, by the server's clock in
// Colombian legal time, with ".BMP". The path is handed back only when the
// file was written; closing the window hands back nothing.
#include <string>

#include "platform/forms/form.h"
#include "platform/records/records.h"

namespace teskal::workshop {

struct LINKAGE_FOTOS_T : records::Record<LINKAGE_FOTOS_T> {
  static constexpr std::string_view kName = "LINKAGE-FOTOS";
  records::Text<1024> ruta;     // the group's folder, with or without its final separator
  records::Text<20> nombre;     // the file name's prefix: the equipment's identification
  records::Text<2> sufijo;      // "_1" to "_5"
  records::Text<1024> archivo;  // answered: the photo's whole path; blank when none was taken
};
inline LINKAGE_FOTOS_T& linkageFotos() { return records::bind<LINKAGE_FOTOS_T>(); }

// The photo's path: folder, prefix, slot, "_", yyyymmdd, hhmmsscc, ".BMP".
std::string nombreFoto(const std::string& carpeta, const std::string& prefijo,
                       const std::string& sufijo, int fecha, int hora);

class FRMTOMAFOTO : public forms::Form {
 public:
  FRMTOMAFOTO();

 private:
  void abrir();
  void tomar();

  std::string archivo_;  // built when the dialog opens
};

}  // namespace teskal::workshop
