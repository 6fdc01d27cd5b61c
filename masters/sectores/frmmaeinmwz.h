#pragma once
// FRMMAEINMWZ, "Asistente creación inmuebles": a block of condominium units,
// one per number of a range on each floor of a floor range, for every marked
// zone and of one model. "Generar inmuebles" only fills the grid; "Actualizar
// Tablas" stores the whole grid by one sp_graba_inm1 call a unit, all in one
// unit of work, so a unit already stored refuses the block and nothing is
// stored.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEINMWZ : public forms::Form {
 public:
  FRMMAEINMWZ();

 private:
  void abrir();
  void CARGAR_ZONAS();
  void CARGAR_MODELOS();
  void GENERAR_INMUEBLES();
  void ACTUALIZAR_TABLAS();

  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
