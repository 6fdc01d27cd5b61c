#pragma once
// FRMSmandato1, "Distribución de Proyectos": the value of one invoice line
// (LK-MANDATO) spread over projects, each with its principal's tax id and an
// account, kept in tmp_detalle_proy for the save. Insert adds a project
// through the search, Delete removes a row (a stored one at once), "Actualizar
// Tablas" stores every row in one unit of work once all are complete.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMSMANDATO1 : public forms::Form {
 public:
  FRMSMANDATO1();
  void SUMAR_VALORES();
  void guardar();  // CMD-SALVAR

 private:
  void abrir();
  void MOSTRAR_DE_TEMPORAL();
  void SACAR_CUENTA_MANDATO();
  void MOSTRAR_FILA_PROYECTO(int fila);
  void tecla(forms::EventArgs& a);

  data::Connection conexion_;
  std::string cuenta_;   // the current account
  bool intacto_ = true;  // no key released on the grid yet
};

}  // namespace teskal::sales
