#pragma once
// FRMLIQCTO, "Liquidción Contrato de Trabajo": a payroll concept
// (nom_mae_conc) edited and stored under the code typed, by insert or update
// of that code. Mode "E" of VARIABLES-A-ENVIAR shows the concept of its code
// first. Its one check is the kind; unlike the concepts master (FRMCONC) it
// computes no code and asks nothing else. "&Salir" hands back the result
// record; a store closes the form without it.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMLIQCTO : public forms::Form {
 public:
  FRMLIQCTO();

 private:
  void abrir();
  void cerrar();
  void CARGAR_CBOTNOM();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();
  void salir();
  void tipoValor();

  data::Connection conexion_;
  bool mostrando_ = false;  // a stored concept being shown
};

}  // namespace teskal::payroll
