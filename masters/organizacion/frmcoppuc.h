#pragma once
// FRMCOPPUC, "Copia Cuentas a otro año": after the user confirms, copies the
// chart of accounts ("cpc") or its parameters ("cpp") of the year of
// LINKAGE-ANOPUC to the year typed, through sp_copia_maestros, and closes,
// also after a failed copy (which is told).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

class FRMCOPPUC : public teskal::forms::Form {
 public:
  FRMCOPPUC();

 private:
  void abrir();
  void aceptar();
  void PROCESAR_COPIA_PUC(int ano);

  teskal::data::Connection conexion_;  // CONEXION-ADO
};
