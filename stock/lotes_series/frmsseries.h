#pragma once
// FRMSSERIES, "Salida Series de Productos": the user ticks which serials in
// stock (product and warehouse of LK-SERIE, the voucher year's movements)
// leave with an issue line; exactly as many as the line's units. The ticked
// serials go to tmp_sel_ser under the key LK-SERIE names.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMSSERIES : public forms::Form {
 public:
  // The sales library's build differs only in its serial column's width.
  explicit FRMSSERIES(int anchoSerie = 2325);

 private:
  void abrir();
  void salvar();
  void cerrar();

  data::Connection conexion_;
  std::string clave_;
};

class FRMSSERIES_VENTAS : public FRMSSERIES {
 public:
  FRMSSERIES_VENTAS() : FRMSSERIES(2580) {}
};

}  // namespace teskal::stock
