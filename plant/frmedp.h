#pragma once
// FRMEDP, "Captura Entradas de Producción / Fabricación" (also reached as
// FRMCHKEDP, below): the legalisation of a production order, called by the
// manufacturing desk with LINKAGE-FRMMOVCAP (mode "N", id 0 and the list's
// date). The user chooses an order in process, types what was produced of
// each of its products and sees, for the row worked on, the raw materials its
// formula needs against their stock; saving posts the finished-product entry
// voucher and the raw-material exit voucher (grabar_edp.h), marks the order
// "Fabrica", offers the entry's print and closes the form.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::plant {

class FRMEDP : public forms::Form {
 public:
  FRMEDP() : FRMEDP(false) {}

  unsigned ordenId() const { return ordenId_; }
  int fechaTrabajo() const { return fechaTrabajo_; }

 protected:
  explicit FRMEDP(bool chk);

 private:
  void abrir();
  void cerrar();
  void cargarListas();
  void CARGAR_CBOODP();
  void validarOrden();
  void MOSTRAR_ORDENPRODUCCION();
  // The materials of row filaActual_, which set its "Fab" and its cost.
  void MUESTRA_MATERIAS_PRIMAS();
  int fechaDelSelector() const;  // yyyymmdd

  // The posting and the print (frmedp_grabar.cpp).
  void GENERAR_MOVIMIENTO_INVENTARIOS();

  data::Connection conexion_;
  int fechaTrabajo_ = 0;  // yyyymmdd
  // The order chosen, in its own year's tables.
  std::string tipoOrden_, numeroOrden_;
  unsigned ordenId_ = 0;
  int anoOrden_ = 0;
  int filaActual_ = 0;
  // The failure context the last posting left: a failure before the first
  // header of the next one is reported under it.
  std::string pasoFalla_;
  // Reached as FRMCHKEDP: the raw materials leave any warehouse of the
  // company, whatever its kind or the user's grants.
  bool chk_ = false;
};

// FRMCHKEDP, the same capture under the name an older desk calls it by.
class FRMCHKEDP : public FRMEDP {
 public:
  FRMCHKEDP() : FRMEDP(true) {}
};

}  // namespace teskal::plant
