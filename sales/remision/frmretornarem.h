#pragma once
// FRMRETORNAREM, "Retorno Productos Remisionados": the goods of an open
// delivery note that came back unused, by hand or by barcode, into an
// inventory entry of a return voucher type copied from the note; the note's
// lines and lots take the returned quantities, its kits lose what was
// consumed, and the note turns 'Retorno' (which makes it invoiceable through
// FRMLEGALIZAV).
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

class FRMRETORNAREM : public forms::Form {
 public:
  FRMRETORNAREM();

  void ADICIONAR_BARRAS();
  // False when the save was refused or failed; nothing is then written.
  bool ACTUALIZAR_TABLAS();

 private:
  void abrir();
  void cargarNotas(legaliza::Prueba prueba, long long cliente);
  void elegirNota();
  void elegirRetorno();
  bool numeraRetorno() const;
  void validarCantidad(forms::EventArgs& a);
  void IMPRIMIR_COMPROBANTE();

  data::Connection conexion_;
  int ano_ = 0;
  std::string tipo_;
  long long nota_ = 0;
  std::vector<long long> notas_;
  std::vector<long long> clientes_;  // the ids of Cbocli's entries
  // The voucher the last save wrote.
  std::string tipoRet_, numeroRet_;
  long long cabRet_ = 0;
  unsigned long long fechaRet_ = 0;
};

}  // namespace teskal::sales
