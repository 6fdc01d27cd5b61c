#pragma once
// FRMMOVTES, "Comprobantes de Tesorería": the treasury voucher browser. It
// lists the vouchers of one module (cash receipts, bank deposits, payables,
// disbursements) for a voucher type and a day or a month, calls the module's
// capture form for a new voucher or a change, voids, deletes and prints the
// selected voucher, and generates a payables voucher's support document. At
// every listing the commands follow the module's rights and the month's lock.
#include <array>
#include <string>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::treasury {

class FRMMOVTES : public forms::Form {
 public:
  FRMMOVTES();

  void MOSTRAR_CBOCOM();
  void MOSTRAR_MOVCTB();
  const std::string& modulo() const { return modulo_; }
  bool bloqueado() const { return bloqueado_; }

 private:
  // TxtHoy's day as the yyyymmdd its readers take.
  std::string hoy() const;
  void abrir();
  void elegirModulo(const char* modulo);
  bool VALIDA_PERMISO(const char* grupo, const char* accion);
  void VERIFICAR_BLOQUEADO();
  // The governed commands by the module's rights and the month's lock.
  void aplicarEstado();
  // The actions' buttons and menu options by the module's rights, open or locked.
  void aplicarDerechos(bool abierto);
  void nuevo();
  void tomarFila();
  void ANULA_COMPROBANTE();
  void ELIMINAR_COMPROBANTE();
  void MODIFICAR_COMPROBANTE();
  void IMPRIMIR_COMPROBANTE();
  void IMPRIMIR_CHEQUE();
  void imprimir(const char* metodo, bool cheque);
  void menuElectronico(forms::EventArgs& a);
  void GENERAR_DOCUMENTO_ELECTRONICO();
  // Whether the selected row carries an electronic document; says so.
  bool esElectronico(const char* mensaje, const char* titulo);
  int anioLista() const { return fechaLista_ / 10000; }

  data::Connection conexion_;
  // A failure the server reports, a lost connection or an answer without
  // activa, is told and
  // closes the browser.
  // A fault found on this side is told with its error record and it stays.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .columns = {"activa"},
                                .wholeErrorRecord = true,
                                .textWidth = 512,
                                .lostClosesForm = true,
                                .onlyLossCloses = true,
                                .reopenClosed = false}};
  std::string modulo_ = "RDC";
  bool cargandoTipos_ = true;  // until the opening fills the voucher types
  bool cargandoGrilla_ = false;
  bool bloqueado_ = false;
  int fechaLista_ = 0;  // yyyymmdd, day 00 for a whole month
  // Actions "1" new, "2" change, "3" void, "4" delete, "5" print, "6" system date.
  std::array<bool, 7> derechos_{};
};

}  // namespace teskal::treasury
