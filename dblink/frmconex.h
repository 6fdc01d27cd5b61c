#pragma once
// FrmConex, "Creación de Conexiones a Bases de Datos Teskal": one connection
// of a first-generation file (a single record under the key "1"), opened
// under any name, edited in six boxes and saved back or into a new file.
// DBLINK starts on the grid; this form is offered by its name alone
// (`DBLINK FrmConex`).
#include <string>

#include "platform/forms/form.h"

namespace teskal::dblink {

class FrmConex : public forms::Form {
 public:
  FrmConex();
  // The file last opened or saved; empty before.
  const std::string& archivo() const { return archivo_; }

 private:
  void abrirArchivo();
  void salvarArchivo();

  std::string archivo_;
};

}  // namespace teskal::dblink
