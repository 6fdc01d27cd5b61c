#pragma once
// FRMCFISCALMOV, "Ajuste Fiscal": the fiscal adjustment lines of one account
// and balance year (movctb_cab_fiscal), added (Insert), stored (End) and
// deleted (Delete) in the grid one at a time; at closing it hands back, in
// LINKAGE-FISCAL, the total of the grid's lines, stored or not.
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::ledger {

class FRMCFISCALMOV : public forms::Form {
 public:
  FRMCFISCALMOV();

 private:
  void abrir();
  void cerrar();
  void tecla(forms::EventArgs& a);
  void CARGAR_REGISTROS();
  void TOTALIZAR_TABMOV();
  bool guardar(int fila);
  bool borrar(int fila);

  data::Connection conexion_;
  Decimal total_;
};

}  // namespace teskal::ledger
