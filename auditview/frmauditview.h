#pragma once
// FRMAUDITVIEW, "Consulta registros de Auditoría": who added, changed or
// deleted which master record or voucher, when and from where, read from the
// audit log through sp_consulta_log. Read-only: the form never writes.
//
// Master mode lists the masters' rows; movement mode lists the vouchers'
// headers and, for the row chosen, the rows of its lines. Every text argument
// reaches the procedure in lower case at its full width, bound.
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

namespace teskal::auditview {

class FRMAUDITVIEW : public forms::Form {
 public:
  FRMAUDITVIEW();

  // The listing of the current mode, from the parameters on the form.
  void MUESTRA_REGISTROS();

 private:
  void abrir();
  void SEGUN_TABLA();
  // Fills a combo box with the first column of a list mode; an empty result
  // leaves it as it was. `llenarLista` reports a failure and answers false.
  void cargarLista(const char* modo, const char* combo);
  bool llenarLista(const char* modo, const char* combo);
  // Whether the procedure goes on after a failed step (told, closing the
  // form, as the failure's kind asks).
  bool sigueTrasFallo(std::string_view metodo, const data::DbError& e);
  void detalle();
  bool modoMaestro() const;

  data::Connection conexion_;
  char flagCarga_ = 'S';
  char flagDetalle_ = ' ';
  std::string parFecha_;      // 10
  std::string parUsuario_;    // 20
  std::string parSeleccion_;  // 20
  std::string parNumero_;     // 20
  std::string parModo_;       // 2
  std::string parTabla_;      // 20
  long long parId_ = 0;       // 11 digits
};

// A text as the procedure takes it: cut or blank-filled to `ancho`
// characters, in lower case.
std::string argumento(std::string_view texto, std::size_t ancho);
// A listing cell's record id: its integer part without sign, at most 11 digits.
long long idDeCelda(std::string_view texto);

}  // namespace teskal::auditview
