#pragma once
// FRMVERPED, "Información para Producción": what production needs to know of
// one customer-order line (LINKAGE-VER-PEDIDO: year, order header, line):
// the production details captured for it, up to two reference photographs
// from the image bank, and the order's delivery data. It writes nothing; a
// double click on a photograph opens it in FRMFOTO.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

namespace teskal::plant {

class FRMVERPED : public forms::Form {
 public:
  FRMVERPED();

 private:
  void abrir();
  bool hayTablas() const;
  bool detalles();
  bool fotografias();
  bool entrega();
  // Whether the opening goes on after this failure of `paso`.
  bool sigue(const char* paso, const data::DbError& e);
  void verFoto(const char* imagen);

  data::Connection banco_;  // the image bank
  data::Connection conexion_;
  int ano_ = 0;
  long long cabId_ = 0;
  long long detId_ = 0;
};

}  // namespace teskal::plant
