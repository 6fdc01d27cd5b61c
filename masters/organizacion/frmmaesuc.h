#pragma once
// FRMMAESUC, "Maestro de Sucursales": one branch of the company with what it
// brings to a document (warehouse, cost centre, zone, seller, price list,
// department and municipality, permanent invoice voucher type). The lists are
// pick-only; a list left without a choice stores a blank code, or 0.
#include "masters/organizacion/maestro_organizacion.h"

class FRMMAESUC : public teskal::masters::MaestroOrganizacion {
 public:
  FRMMAESUC();

 private:
  void cargarListas() override;
  void mostrarFila(const teskal::data::Recordset& rs) override;
  Columnas columnas() override;
  void cargarMunicipios();
};
