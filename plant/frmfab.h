#pragma once
// FRMFAB, "Producción": the manufacturing desk. It lists the production
// vouchers (production orders or production entries) of one voucher type or
// all, of a day or a whole month, and from it the user starts a new voucher,
// annuls, deletes and prints the selected one, prints its production labels,
// and opens the production monitor and the batch-plant import. Every listing
// ends with the month's lock, which disables new, delete and annul.
#include <string>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/backend.h"
#include "platform/forms/form.h"

namespace teskal::plant {

class FRMFAB : public forms::Form {
 public:
  FRMFAB();

  const std::string& clase() const { return clase_; }
  bool bloqueado() const { return bloqueado_; }
  // The company's defaults where the user has none (DATOS-EMPRESA).
  const std::string& bodega() const { return bodega_; }
  const std::string& sucursal() const { return sucursal_; }
  const std::string& centro() const { return centro_; }

  void MOSTRAR_MOVINV();

 private:
  struct Seleccion {
    std::string tipo;
    std::string numero;  // as listed, right-justified
    std::string fecha;   // yyyy-mm-dd as listed
    std::string estado;
    long long id = 0;
    std::string origen;
    int fila = 0;
  };

  void abrir();
  void cerrar();
  void elegirClase(const char* clase);
  void MOSTRAR_CBOCOM();
  void DATOS_EMPRESA();
  void VERIFICAR_BLOQUEADO(int ano, int mes);
  void seleccionar();
  void nuevo();
  void monitor();

  // The voucher actions (frmfab_acciones.cpp).
  // Delete and annul act on the id of TxtId: none, and the notice says so.
  bool haySeleccion();
  long long idDeTxtId();
  bool confirmar(const std::string& pregunta);
  // The selected voucher, once the user says yes to `pregunta`, voided or
  // deleted by the document kernel after its checks; false when it was not,
  // the reason told (a failure named `metodo`).
  bool cambiarComprobante(const char* pregunta, const char* metodo, bool anular);
  void ELIMINAR_COMPROBANTE();
  void ANULA_COMPROBANTE();
  void IMPRIMIR_COMPROBANTE();
  void imprimirEtiquetas();

  data::Connection conexion_;
  // The step a failure is told under: the one the last procedure named.
  std::string metodo_;
  // A failing tick other than a missing table, a lost connection too, is told
  // and closes the desk; a fault found on this side is told with its error
  // record and the desk stays. A connection found closed is asked as it is:
  // its failure is told and closes the desk, never mended in silence.
  common::KeepAlive keepAlive_{
      *this, "KeepAlive", conexion_,
      common::KeepAliveCall{.routine = "sp_keepalive",
                            .answer = {},
                            .reopened = {},
                            .failure = common::KeepAliveFailure::CloseOnServerError,
                            .columns = {"activa"},
                            .wholeErrorRecord = true,
                            .textWidth = 512,
                            .lostClosesForm = true,
                            .onlyLossCloses = true,
                            .reopenClosed = false,
                            .stepNamed = [this](const std::string& paso) { metodo_ = paso; },
                            .failed = [this] { estilo_ = forms::mb::kCritical; }}};
  std::string clase_ = "ODP";
  bool listando_ = false;
  bool llenandoTipos_ = false;  // MOSTRAR_CBOCOM at work
  bool bloqueado_ = false;
  Seleccion seleccion_;
  // The style of the form's last message box: the stop icon after a database
  // error, the question after a confirmation; the notice of no selection takes
  // it as it stands.
  int estilo_ = 0;
  std::string bodega_, sucursal_, centro_;
};

}  // namespace teskal::plant
