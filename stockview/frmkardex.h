#pragma once
// FrmKardex, the stock card of one product in one warehouse for one year
// (LK-KARDEX): every movement with its running balance, the year's balances
// and average cost; F3 on a row edits its lot or serial row and fills the
// card again when the edit closes.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stockview {

class FrmKardex : public forms::Form {
 public:
  FrmKardex();

  void MOSTRAR_MOVIMIENTOS();

 private:
  void disenar();
  void abrir();
  void seleccion();
  void editar();

  data::Connection conexion_;
  bool cargando_ = true;
  int siser_ = 0;
  int silote_ = 0;
  long long idCab_ = 0;
  long long idDet_ = 0;
  long long idLot_ = 0;
  long long idSer_ = 0;
  std::string paso_;
};

}  // namespace teskal::stockview
