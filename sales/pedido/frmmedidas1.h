#pragma once
// FRMMEDIDAS1, "Formulario Medidas": the manufacturing measures of one order
// line sold by area. It works out the line's square metres against the
// product's minimums, keeps the measures as one tmp_detalle_med row (a new
// one, or the row LK-MED-ID names) and hands the row and the measures back
// through LINKAGE-FORMATO-MEDIDAS. Both order captures call it by name
// ("frmMedidas1"); the caller ties the row to its line.
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FRMMEDIDAS1 : public forms::Form {
 public:
  FRMMEDIDAS1();

  // The square metres of pieces of width by height, each piece taken at
  // least at the minimums (widths and heights cut to 2 decimals).
  struct Medidas {
    Decimal ancho, alto, piezas;
    Decimal anchoMinimo, altoMinimo, areaMinima;
  };
  static Decimal metrosCuadrados(const Medidas& m);
  // Ctrl+L: the slats of a width (13 a metre, half up) and the cut of a height.
  static int lamas(const Decimal& ancho);
  static Decimal corteLama(const Decimal& alto);

 protected:
  void abrir();

 private:
  void cerrar();
  void TOTALIZAR_M2();
  void SALVAR_DATOS();
  void cargarColores();

  data::Connection conexion_;
};

}  // namespace teskal::sales
