#pragma once
// FRMCREAVINCULO, "Crea Vínculos de Terceros": adds one link type to
// ref_tervinculos; the database gives it its id. Nothing goes back to the caller.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

class FRMCREAVINCULO : public teskal::forms::Form {
 public:
  FRMCREAVINCULO();

 private:
  void opened();
  void closed();
  void CMD_ACEPTAR_Click();
  void SALVAR_DATOS();

  teskal::data::Connection conexion_;
};
