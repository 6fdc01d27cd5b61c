#pragma once
// FRMCUOTAS, "Saldo cuotas créditos otorgados": the instalments of the
// account and third party of DUESVIEW-LINKAGE-ENTRADA that still owe
// something, each with its capital, current interest and the credit's
// late-interest rate. The user marks the ones the cash receipt pays (or types
// the amount and lets the form spread it); closing the window, however it is
// closed, hands the marked ones to the caller as rows of tmp_rdc_creditos and
// "S" in DUESVIEW-LINKAGE-SALIDA. There is no accept button.
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::duesview {

// Grid columns of TABDOC.
namespace col {
inline constexpr int kTipo = 0, kNumero = 1, kFecha = 2, kVence = 3, kSuc = 4, kCen = 5, kProy = 6,
                     kSaldo = 7, kDias = 8, kSel = 9, kNat = 10, kCapital = 11, kCorriente = 12,
                     kAPagar = 13, kMora = 14, kCount = 15;
}

// Late interest of an instalment: a yearly rate in percent over a 360-day
// year, every step cut except the last, which rounds to whole units. The rate
// counts in thousandths divided by 100 as whole numbers (1.95 % is 0.019).
Decimal interesMora(const Decimal& capital, const Decimal& tasa, long long dias);

class FRMCUOTAS : public forms::Form {
 public:
  FRMCUOTAS();

 private:
  void abrir();
  void cerrar();
  void MOSTRAR_DOCUMENTOS();
  void GRABAR_TEMPORAL();

  // Marking, late interest and the distribution of a typed amount.
  void antesEditar(forms::EventArgs& e);
  void despuesEditar(forms::EventArgs& e);
  void COMPLETAR_VALORES(int fila);
  void TOTALIZAR_RECIBO();
  void distribuir();
  Decimal tasaEscrita() const;
  bool marcada(int fila) const;

  data::Connection conexion_;
  // The late-interest rate kept from the instalments read: the first one
  // that is not zero stays. Zero at every opening.
  Decimal tasa_;
};

}  // namespace teskal::duesview
