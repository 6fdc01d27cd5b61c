#pragma once
// What the treasury captures do alike: the line fields, their checks and the
// master search of the cash receipt and the disbursement, the work rows of a
// capture, and (with the deposit) the capture's clean-up and the print.
#include <exception>
#include <functional>
#include <string>

#include "common/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::treasury {

// A capture form of module `modulo` ("rdc", "cde") over its own connection,
// kept alive; its line fields are TxtCta, TxtTer, TxtSuc, TxtCen, TxtProy,
// TxtDocCtr, TxtBPBase, TxtBPPor and TxtValor with their name labels, its
// payer TxtRecDe, its capture id TxtTmpId.
class CapturaTesoreria : public forms::Form {
 public:
  long long temporal() const;
  int fecha() const { return fecha_; }
  const std::string& campo() const { return campo_; }

 protected:
  CapturaTesoreria(std::string nombre, const char* modulo);

  // A failure the form reports and survives; `titulo` names a payment's.
  bool reportarFalla(const char* metodo, const std::exception& e, const char* titulo = nullptr);
  // Runs `escribir` (one work row, given the capture's id; answers the row's
  // id) in one transaction with the capture's header when it has none yet;
  // 0 after a failure, reported under the step that failed. The header takes
  // the payer and the concept (TxtConcepto) when asked.
  long long guardarFila(bool conTerceroYConcepto, const char* titulo,
                        const std::function<long long(long long captura)>& escribir);

  // The field checks, each acting only while its field is the one entered.
  void VALIDA_CUENTA();
  void VALIDA_MAESTRO(const char* codigo);
  void CALCULAR_BASEPOR();
  void terceroPorDefecto();
  // F7: the master search of the field entered; in the control document the
  // form's own document search.
  void buscarEnMaestros();
  virtual void buscarDocumento() = 0;

  data::Connection conexion_;
  common::KeepAlive keepAlive_{*this, "KeepAlive", conexion_};
  std::string campo_;          // the field last entered: "CTA", "TER", "VAL", "NO"...
  int fecha_ = 0;              // voucher date, yyyymmdd
  std::string cuentaAbierta_;  // the account whose fields the panel shows
  bool validandoCuenta_ = false;
  int bancoCuenta_ = 0;  // that account's bank flag
  bool anticipoImpuesto_ = false;

 private:
  const char* modulo_;
};

// The capture header `captura` of the form's TxtTmpId removed with its lines
// (tmp_detalle's key cascades) and the box set to 0; nothing without one or
// without a connection; a database fault shown.
void eliminarTemporal(forms::Form& f, data::Connection& conexion, long long captura);

// A saved voucher printed in the cash receipt's layout.
void imprimirRecibo(long long idComprobante, const std::string& tipo, const std::string& numero,
                    int fecha);

}  // namespace teskal::treasury
