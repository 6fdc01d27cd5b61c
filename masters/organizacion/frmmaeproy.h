#pragma once
// FRMMAEPROY, "Maestro de Proyectos" (code, name, contract or plate and the
// principal's NIT) and FRMMAECEN, "Maestro de Centros de Costo" (code and
// name): one form, the cost centres without the project's two fields.
#include "masters/organizacion/maestro_organizacion.h"

namespace teskal::masters {

class MaestroProyectos : public MaestroOrganizacion {
 protected:
  MaestroProyectos(const char* nombre, bool proyecto);

 private:
  void mostrarFila(const data::Recordset& rs) override;
  Columnas columnas() override;

  bool proyecto_;
};

}  // namespace teskal::masters

class FRMMAEPROY : public teskal::masters::MaestroProyectos {
 public:
  FRMMAEPROY() : MaestroProyectos("FRMMAEPROY", true) {}
};

class FRMMAECEN : public teskal::masters::MaestroProyectos {
 public:
  FRMMAECEN() : MaestroProyectos("FRMMAECEN", false) {}
};
