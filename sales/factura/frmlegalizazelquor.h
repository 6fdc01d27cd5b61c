#pragma once
// FRMLEGALIZAZELQUOR, "Facturación de Ordenes de Trabajo Zelquor": the work
// orders in state 27 of the outside work-order system of a "zelquor"
// company, reached through ODBC with the connection record
// TeskalCONEX001ZELQUOR of the installation's connection folders. The
// outside system gives no lines of a work order to invoice: choosing one
// does nothing; the grid and its save keep the prior-document dialog's shape
// for when it does.
#include <memory>
#include <string>

#include "platform/forms/form.h"

namespace teskal::common {
class SesionZelquor;
}

namespace teskal::sales {

class FRMLEGALIZAZELQUOR : public forms::Form {
 public:
  FRMLEGALIZAZELQUOR();
  ~FRMLEGALIZAZELQUOR() override;

 private:
  void abrir();
  void cargarOrdenes();
  void validarCantidad(forms::EventArgs& a);
  bool ACTUALIZAR_TABLAS();

  std::unique_ptr<common::SesionZelquor> sesion_;  // open while the dialog is
  std::string ruta_;
};

}  // namespace teskal::sales
