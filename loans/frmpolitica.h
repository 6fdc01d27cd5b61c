#pragma once
// FRMPOLITICA, "Políticas con Accionistas": the company's shareholder
// policies, each a named split of a credit's capital among shareholders that
// adds up to 100 per cent. The upper grid lists the policies (double click
// opens one, Insert starts a new one, Delete removes one); the lower half
// edits the open policy's name and shareholder lines and saves them. FRMCRED
// calls it by name from its menu and waits; nothing passes either way.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

namespace teskal::loans {

class FRMPOLITICA : public forms::Form {
 public:
  FRMPOLITICA();

  void MOSTRAR_POLITICAS();
  void CARGAR_ACCIONISTAS();

 private:
  void abrir();
  void cerrar();
  void TABPOL_DblClick();
  void TABPOL_KeyUp(forms::EventArgs& a);
  void TABACCION_KeyUp(forms::EventArgs& a);
  void TABACCION_ValidateEdit(forms::EventArgs& a);
  void NUEVA_POLITICA();
  void BORRAR_POLITICA();
  void CMD_SALVAR_Click();
  // Unlocks the editing area (the editing colour, the focus on the name) or
  // locks it, blank, with the focus on the list.
  void editar(bool abierta);
  // Locks the editing area as it stands: the name and lines stay on show.
  void bloquear();

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::uint64_t idPolitica_ = 0;  // the policy edited; 0 a new one
};

}  // namespace teskal::loans
