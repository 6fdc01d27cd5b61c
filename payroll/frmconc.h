#pragma once
// FRMCONC, "Conceptos de Pagos y Descuentos Nómina": one payroll concept of
// the company (nom_mae_conc): its code, name, kind (ref_nom_tipos), whether
// its value is automatic or the user's, a value, hours or days, recurrent,
// its nature and the base of a novelty. FRMNOM calls it from its concepts'
// list: mode "N" for a new concept, mode "E" with the code for a change. A
// new concept (code 0) takes the company's next code at the save.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMCONC : public forms::Form {
 public:
  FRMCONC();

 private:
  void abrir();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();
  void tipoValor(bool horas);

  data::Connection conexion_;
};

// Fills a list with the concept kinds of ref_nom_tipos by name, each entry
// the name at 1 and the code at 200-204; FRMCONC and FRMCEN share it.
void CARGAR_CBOTNOM(forms::Form& f, data::Connection& conexion);

}  // namespace teskal::payroll
