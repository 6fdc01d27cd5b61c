#pragma once
// FRMLEDGERVIEW, the accounting query: one account's balances month by month
// for a year, optionally narrowed to a third party, branch, cost centre or
// project; a month's movement lines; for an account with control documents
// the documents' balances at the month's end and each document's movements;
// and a copy of the voucher behind a movement line. Read-only: the form never
// writes to the books.
//
// Every query reads the boxes as they stand when it runs: a drill-down after
// a new account or year was typed, but not confirmed, lists that account's
// or year's lines under the balances shown.
#include <memory>
#include <string>
#include <string_view>

#include "common/validacion/cuenta_clsvalmae.h"
#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"

namespace teskal::ledgerview {

class FRMLEDGERVIEW : public forms::Form {
 public:
  FRMLEDGERVIEW();

  void INICIALIZA_TABLA();
  void VALIDA_CUENTA();
  void MOSTRAR_SALDOS();
  void MOSTRAR_AUXILIAR();
  void VALIDA_TERCERO();
  void MOSTRAR_SALDOSDOC();
  void MOSTRAR_AUXDOC();
  void IMPRIMIR_COMPROBANTE();

 private:
  void disenar();
  void abrir();
  void cerrar();
  void mesElegido();
  void buscar();
  void filtroConfirmado(bool tercero);
  // Enables or disables a filter box with its label and name box; a disabled
  // one is blanked.
  void filtro(char marca, const char* chk, const char* lbl, const char* txt, const char* nom);
  void rotularDetalle();
  // The account the calls pass: the one last validated, or the box's text
  // without blanks before any; blank when the box is blank.
  std::string cuentaConsulta() const;
  long long tercero() const;
  // Calls a method of the validation object; when the object could not be
  // made, or the call fails, the answer is "N" with the notice that the
  // module is not installed.
  void validar(std::string_view metodo, const objects::Args& args, records::Text<1>& valido,
               common::Mensaje& mensaje);
  // A database failure of a query step, as every query of the form takes it:
  // true when it is a server warning (code word 1), passed over so the
  // procedure goes on with its next step; a year without tables ends the
  // procedure quietly, anything else with the standard message under `paso`.
  static bool sigue(const std::string& paso, const data::DbError& e);

  data::Connection conexion_;
  std::unique_ptr<objects::Object> validador_;  // MASTERCHECK.CLSVALMAE
  std::string busqueda_;                        // the search kind; blank until a box had focus
  int ano_ = 0;                                 // the query date
  int mes_ = 0;
  int dia_ = 0;
  std::string corte_;  // cut-off date text, yyyy/mm/dd
  CUENTA_CLSVALMAE_T datosCuenta_;
};

// The last day of a month, February's 29th in every year that 4 divides.
int ultimoDia(int ano, int mes);
// A text argument as the procedures take it: cut or blank-filled to `ancho`
// characters, in lower case, with trailing blanks removed unless `relleno`.
std::string argumento(std::string_view texto, std::size_t ancho, bool relleno);

}  // namespace teskal::ledgerview
