#pragma once
// FRMLEGALIZAVSTD, "Facturación de Comprobantes Elaborados": one earlier
// document (delivery note, customer order, quotation or an invoice type
// without electronic class) of the invoice's year or the year before, and
// its pending lines, one row per line, with the quantity, unit value and
// warehouse to invoice. "Actualizar Tablas" hands the document's header to
// the caller in LK-LEGALIZA and the chosen lines in the prior-document line
// file (common/documento/linea_previa.h) at the path the caller put there.
#include <string>
#include <vector>

#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

class FRMLEGALIZAVSTD : public legaliza::Dialogo {
 public:
  FRMLEGALIZAVSTD();

  void CARGAR_CBOCOM() override;
  // False when the file could not be written; LK-LEGALIZA is then untouched.
  bool ACTUALIZAR_TABLAS() override;

 protected:
  // FRMLEGALIZAV: delivery notes in state 'Retorno' only, without the
  // warehouse column.
  explicit FRMLEGALIZAVSTD(bool retornos);

 private:
  void cargarDocumentos(long long cliente) override;
  void elegirDocumento() override;
  void validarCantidad(forms::EventArgs& a) override;

  const bool retornos_;
};

// FRMLEGALIZAV, offered by name: the returned delivery notes, still pending,
// into a new document.
class FRMLEGALIZAV : public FRMLEGALIZAVSTD {
 public:
  FRMLEGALIZAV() : FRMLEGALIZAVSTD(true) {}
};

}  // namespace teskal::sales
