#pragma once
// FRMOFI, "Datos oficiales de nómina": the company's official payroll data of
// one year (nom_fijos) and its incapacity bands (nom_fijos_incap). FRMNOM
// calls it from its official data's list: mode "N" for a new year, mode "E"
// with the year. A typed year shows its stored row; one without a row leaves
// the boxes as they are. "Fechas de Pago" opens FRMFECPRIMA on the year.
#include <map>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMOFI : public forms::Form {
 public:
  FRMOFI();

 private:
  void abrir();
  void validarAno();
  void MOSTRAR_REGISTRO(int ano);
  void cargarIncapacidades(int ano);
  void SALVAR_REGISTRO();
  void fechasDePago();
  void filaIncapacidad();

  data::Connection conexion_;
  bool claveGuardada_ = false;  // the row holds a mail password
  std::string anoAlEntrar_;     // the year box's text when it took the focus
};

}  // namespace teskal::payroll
