#pragma once
// FRMLEGALIZAVSTD, "Facturación de Comprobantes Elaborados": one earlier
// document (delivery note, customer order, quotation or an invoice type
// without electronic class) of the invoice's year or the year before, and
// its pending lines, one row per lot row, with the quantity, unit value and
// warehouse to invoice. "Actualizar Tablas" hands the document's header to
// the caller in LK-LEGALIZA and the chosen lines in the prior-document line
// file (common/documento/linea_previa.h) at the path the caller put there.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

class FRMLEGALIZAVSTD : public forms::Form {
 public:
  FRMLEGALIZAVSTD();

  void CARGAR_CBOCOM();
  void CARGAR_CBOCLI();
  // False when the file could not be written; LK-LEGALIZA is then untouched.
  bool ACTUALIZAR_TABLAS();

 protected:
  // FRMLEGALIZAV: delivery notes in state 'Retorno' only, without the
  // warehouse column.
  explicit FRMLEGALIZAVSTD(bool retornos);

 private:
  void abrir();
  void elegirComprobante();
  void elegirDocumento();
  void cargarDocumentos(long long cliente);
  void validarCantidad(forms::EventArgs& a);

  const bool retornos_;
  data::Connection conexion_;
  int ano_ = 0;
  std::string ruta_, tipo_;
  std::vector<long long> clientes_;  // the ids of Cbocli's entries
  std::vector<legaliza::Documento> documentos_;
  legaliza::Documento elegido_;
  bool hayElegido_ = false;
};

// FRMLEGALIZAV, offered by name: the returned delivery notes, still pending,
// into a new document.
class FRMLEGALIZAV : public FRMLEGALIZAVSTD {
 public:
  FRMLEGALIZAV() : FRMLEGALIZAVSTD(true) {}
};

}  // namespace teskal::sales
