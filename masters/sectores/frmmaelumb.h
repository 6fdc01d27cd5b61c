#pragma once
// FRMMAELUMB, "Maestro de Contratos Lumbrasca": a rental contract of copying
// equipment, its header and one grid line per machine. The save writes the
// header and replaces the lines in one unit of work and closes without a
// message or an answer; a failure shows the standard message and leaves the
// form as it was. A combo left without a choice keeps the stored value; a
// line whose last reading was not changed here takes the stored reading of
// its serial inside the save, since contract billing advances it meanwhile.
#include <map>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::masters {

class FRMMAELUMB : public forms::Form {
 public:
  FRMMAELUMB();

 private:
  void abrir();
  void cargarLista(const char* lista, const char* sql, const char* columna);
  void teclaCodigo(forms::EventArgs& e);
  void teclaGrilla(forms::EventArgs& e);
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  // The shown contract's combo values and each serial's reading as shown.
  std::map<std::string, std::string> guardados_;
  std::map<std::string, std::string> lecturas_;
  // The column a line loop handled last, named by the database-error message:
  // blank until a loop has run, kept while the form is open.
  records::Text<20> columna_;
};

}  // namespace teskal::masters
