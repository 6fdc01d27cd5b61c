#pragma once
// FRMPUCLEG, "PUC Estándar": accounts marked in the standard chart of the
// company's accounting standard (ref_puc_com for "PCGA", ref_puc_niif
// otherwise) created in the chart of the year of LINKAGE-PUC-ANO. An account
// the year already has only takes the standard name. All the marked accounts
// are written in one unit of work: a failure leaves none written.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

class FRMPUCLEG : public teskal::forms::Form {
 public:
  FRMPUCLEG();

 private:
  void abrir();
  void CARGAR_LISTA_PUC();
  void PROCESO_ADICIONAR_CUENTAS();

  teskal::data::Connection conexion_;  // CONEXION-ADO
};
