#pragma once
// FRMCEN, "Centros de Costo Nómina": the accounts a concept kind posts to in
// one cost centre (nom_mae_ctbcen). FRMNOM calls it from its centres' list:
// mode "N" for a new row, mode "E" with the centre (1-5) and the kind (6-10)
// for a change, whose key then stays. The form shows the debit account; the
// credit account is kept as stored.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMCEN : public forms::Form {
 public:
  FRMCEN();

 private:
  void abrir();
  void CARGAR_CBOCEN();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  data::Connection conexion_;
  // VARIABLES-EXTERNAS as Salir hands it back: a save blanks it with the
  // year "0000"; nothing sets its flag.
  std::string resultado_ = std::string(87, ' ');
};

}  // namespace teskal::payroll
