#pragma once
// FRMMAECOE, "Modelos de Inmuebles y Coeficientes": a condominium unit model
// with its unit kind, area, ownership coefficient and administration value.
// Nothing typed is checked and no sum of coefficients is asked for; a shown
// model keeps its code open, so saving under another code adds or changes
// that one and leaves the first as it was.
#include "masters/organizacion/maestro_organizacion.h"

namespace teskal::masters {

class FRMMAECOE : public MaestroOrganizacion {
 public:
  FRMMAECOE();

 private:
  void cargarListas() override;
  void mostrarFila(const data::Recordset& rs) override;
  Columnas columnas() override;
};

}  // namespace teskal::masters
