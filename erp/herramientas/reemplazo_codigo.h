#pragma once
// The code replacement tools FRMCAMTER (a third party id) and FRMCAMPROD (a
// product code): the code to replace, the code to put and the year; after the
// question, one unit of work over the year's tables (and the master, for a
// product), with the tools' audit row in the same unit. Empty or unknown
// codes are refused after the question.
#include <string>

#include "erp/herramientas/correccion_comprobante.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class ReemplazoCodigo : public forms::Form {
 protected:
  // `uno` and `dos`: the names of the boxes of the code to replace and to put.
  ReemplazoCodigo(std::string name, std::string caption, std::string uno, std::string dos);

  // The checks of the two codes for the year; false after showing the refusal.
  virtual bool revisar(int ano) = 0;
  // The statements, inside the unit; throws CambioRechazado to refuse.
  virtual Cambio cambiar(int ano) = 0;

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::string uno_, dos_;
  // The step `cambiar` has reached, named in the message of a failure.
  std::string paso_;

 private:
  void abrir();
  void aceptar();
};

}  // namespace teskal::erp
