#pragma once
// FRMMAEZON, "Maestro de Zonas de Venta": one sales zone with its branch, cost
// centre and seller. A blank code is refused; the lists are pick-only and a
// list left without a choice stores a blank code, or 0.
#include "masters/organizacion/maestro_organizacion.h"

class FRMMAEZON : public teskal::masters::MaestroOrganizacion {
 public:
  FRMMAEZON();

 private:
  void cargarListas() override;
  void mostrarFila(const teskal::data::Recordset& rs) override;
  Columnas columnas() override;
};
