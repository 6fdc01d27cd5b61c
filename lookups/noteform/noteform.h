#pragma once
// NOTEFORM, "Eventos TeskalERP": shows the event of LINKAGE-EVENTOS (type,
// table, code and a first text) and lets the user complete the comment.
// Closing it, however it is closed, records the event as one row of
// Teskal_eventos; there is no button and nothing goes back to the caller.
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::noteform {

// What of the comment box is recorded: its first 8192 characters, trailing
// blanks cut; leading blanks and line breaks stay.
std::string comentario(std::string_view texto);

class NOTEFORM : public forms::Form {
 public:
  NOTEFORM();

 private:
  void abrir();
  void SALVAR_EVENTO();

  data::Connection conexion_;
};

}  // namespace teskal::noteform
