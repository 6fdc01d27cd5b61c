#pragma once
// FRMMOVCTB, "Movimiento Contable": the accounting module's entry form. It
// lists the company's vouchers of a day or a month by type and number, with
// their sums; starts new, copied and changed vouchers in the capture form;
// annuls, deletes and prints the selected one; and opens the fiscal
// reconciliation, the adjustments generator and the NIIF synchronisation. At
// every listing the commands follow the user's option rights and the month's
// lock.
#include <array>
#include <string>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::ledger {

class FRMMOVCTB : public forms::Form {
 public:
  FRMMOVCTB();

  void MOSTRAR_MOVCTB();
  bool bloqueado() const { return bloqueado_; }

 private:
  void abrir();
  bool VALIDA_PERMISO(const char* opcion);
  void MOSTRAR_CBOCOM();
  void VERIFICAR_BLOQUEADO();
  // The governed commands by the rights of the opening and the month's lock.
  void aplicarEstado();
  void tomarFila(bool alCambiarCelda);
  void nuevo();
  void copiar();
  void MODIFICAR_COMPROBANTE();
  void ANULA_COMPROBANTE();
  void ELIMINAR_COMPROBANTE();
  void IMPRIMIR_COMPROBANTE();

  data::Connection conexion_;
  // A data-access failure, a lost connection too, is told and closes the list;
  // a fault found on this side is told with its error record and it stays.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .columns = {"activa"},
                                .wholeErrorRecord = true,
                                .lostClosesForm = true,
                                .onlyLossCloses = true}};
  bool cargandoTipos_ = true;  // until the opening fills the voucher types
  bool cargandoLista_ = false;
  bool bloqueado_ = false;
  int fechaLista_ = 0;  // yyyymmdd, day 00 for a whole month
  // Options "21" new, "22" change, "23" annul, "24" delete, "25" copy.
  std::array<bool, 6> derechos_{true, true, true, true, true, true};
};

}  // namespace teskal::ledger
