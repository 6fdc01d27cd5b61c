#pragma once
// FRMLAYOUTPICKTO, "Selección de Formatos": the templates of the kind named in
// LINKAGE-FORMATOS ("BARRAS" barcode labels, "PRODUC" product labels) among
// the files of the program folder's "REPORTES"; the last one picked goes back
// in the same record as its bare file name. No button: closing ends it, and a
// closing without a pick leaves the name as the caller left it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/forms/form.h"

namespace teskal::layoutpick {

// The file-name pattern of a kind, compared over its whole 20-character
// field; any other kind has none, and lists nothing.
std::string patron(std::string_view tipo);
// The template folder of a program folder given with or without one trailing
// separator; a blank one is the running program's folder.
std::filesystem::path carpetaPlantillas(std::string_view programa);

class FRMLAYOUTPICKTO : public forms::Form {
 public:
  FRMLAYOUTPICKTO();

 private:
  void abrir();
  void elegir();
};

}  // namespace teskal::layoutpick
