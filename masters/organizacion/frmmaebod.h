#pragma once
// FRMMAEBOD, "Maestro de Bodegas": a warehouse of the company, its code of 1
// to 9999, its name and its flags (documents, provisional stock, stock
// control, linked customer, sales to production, production roles).
#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

class FRMMAEBOD : public teskal::forms::Form {
 public:
  FRMMAEBOD();

 private:
  void abrir();
  void salir();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  teskal::data::Connection conexion_;  // CONEXION-ADO
  teskal::VARIABLES_A_ENVIAR_T entrada_;
  teskal::VARIABLES_EXTERNAS_T resultado_;
};
