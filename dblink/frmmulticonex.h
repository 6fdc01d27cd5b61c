#pragma once
// frmMultiConex, the start form of DBLINK: every connection of the settings
// file the main program reads, one row each. The administrator adds (Insert)
// and deletes (Delete) rows, edits them (the row changed last becomes the
// active one), sets a row's user and password through frmUsr (the pop-up
// menu), imports a first-generation file as a new row, and saves the grid
// back into the file, whole or not at all. Closing the form drops what was
// not saved.
#include <filesystem>

#include "dblink/campos_conexion.h"
#include "platform/forms/form.h"

namespace teskal::dblink {

class frmMultiConex : public forms::Form {
 public:
  frmMultiConex();
  // The settings file shown (common::archivoDeConexiones).
  const std::filesystem::path& archivo() const { return archivo_; }
  // The row the next change deactivates; 0 for none.
  int filaActiva() const { return activa_; }

 private:
  void CARGAR();
  void SALVAR();
  void IMPORTAR();
  void USUARIO();
  void cambiada(forms::EventArgs& e);
  void tecla(forms::EventArgs& e);
  // Appends a row numbered by its place, holding these fields.
  int agregar(const std::string& activa, const std::string& nombre, const CamposConexion& c);
  void borrar();

  std::filesystem::path archivo_;
  int activa_ = 0;
};

}  // namespace teskal::dblink
