#pragma once
// FRMLEGALIZA, "Legalización de Comprobantes Previos": one earlier document
// of the caller's year with quantities pending, and how much of each pending
// line to take over. The customer orders call it; "Actualizar Tablas" hands
// the document's header back in LK-LEGALIZA and one record per line with a
// quantity in the work file whose path the caller put there (key: the line
// id, bytes 12-22; quantity in bytes 54-69). FRMPASAREM, the delivery note's
// transfer of earlier notes, is the same dialog with its own columns (the
// line's lot shown), the zone in place of the branch, and the note's layout.
#include <string>

#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

class FRMLEGALIZA : public legaliza::Dialogo {
 public:
  FRMLEGALIZA();

  void CARGAR_CBOCOM() override;
  bool ACTUALIZAR_TABLAS() override;

 protected:
  // The transfer into a delivery note.
  explicit FRMLEGALIZA(bool traslado);

 private:
  void cargarDocumentos(long long cliente) override;
  void elegirDocumento() override;
  void validarCantidad(forms::EventArgs& a) override;
  bool escribirArchivo();

  const bool traslado_;
  const int colPendiente_, colCantidad_, colMarca_, colId_;
};

}  // namespace teskal::sales
