#pragma once
// FRMPRECIOSEXCEL, "Actualización de precios de venta importando de archivo
// xls": sale prices, names, unification and application lists of products
// from the first sheet of a workbook. The user gives the number of the column
// of each field; every data row goes to sp_proceso_preciosxls, the whole
// workbook in one transaction.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMPRECIOSEXCEL : public forms::Form {
 public:
  FRMPRECIOSEXCEL();

 private:
  void abrir();
  void UBICAR_ARCHIVO();
  void cargarTitulos();
  void aceptar();

  data::Connection conexion_;  // CONEXION-ADO
  std::string ruta_;           // the workbook path the dialog last handed back
};

}  // namespace teskal::masters
