#pragma once
// FRMGENAJU, "Teskal - Generador de Ajustes": an adjustment voucher built out
// of account balances. The selection (account, third party, branch, cost
// centre, project and balance date) lists the open balances
// (sp_consulta_saldoctb) in VSFDET; each balance double-clicked there moves
// into VSFAJU as the entry that cancels it; the amounts may be changed; the
// voucher is stored, balanced, through the one voucher writer.
#include <memory>
#include <string>

#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"

namespace teskal::ledger {

class FRMGENAJU : public forms::Form {
 public:
  FRMGENAJU();

 private:
  void abrir();
  void cerrar();
  // TxtFecha as it stands: yyyymmdd, 0 when it is not such a number.
  int fechaSaldo() const;
  void CARGAR_CBOCOM();
  void elegirTipo();
  void buscar();
  void validar(const char* metodo, const objects::Args& args, records::Text<1>& valido,
               common::Mensaje& mensaje);
  void VALIDA_CUENTA();
  void VALIDA_TERCERO();
  void MOSTRAR_SALDOS();
  void filaDetalle(forms::EventArgs& a);
  void moverSaldo();
  void editarAjuste(forms::EventArgs& a);
  void ajusteEditado(forms::EventArgs& a);
  void quitarAjuste(forms::EventArgs& a);
  void TOTALIZAR_COMPROBANTE();
  void ACTUALIZAR_TABLAS();
  // Each line's account takes postings; says which one does not.

  data::Connection conexion_;
  std::unique_ptr<objects::Object> validador_;  // MASTERCHECK.CLSVALMAE
  std::string tipo_;                            // W-TIPO-COMPRO
  std::string busqueda_ = "NAD";
  int filaAju_ = 0;
  int filaDet_ = 0;
  int fechaDeApertura_ = 0;  // W-FECHA-SALDO: the date box at opening, again when storing
  bool cargando_ = false;
  Decimal totalDebito_;
  Decimal totalCredito_;
};

}  // namespace teskal::ledger
