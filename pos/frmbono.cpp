/*
 * Takes a gift voucher through the card dialog it derives from, adding only its own texts and its
 * own check. The check reads the typed number from the shared card record and looks it up with
 * POSVALBONO; a blank, already used or uncheckable voucher is refused with a message.
 */
#include "pos/frmbono.h"

#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "common/validacion/posvalbono.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::pos {

namespace {

constexpr const char* kTitulo = "Teskal - Valida Forma de Pago";
constexpr const char* kAyuda =
    "Digite el número del bono así: La letra inicial del cliente (P-Policia, A-Alcaldia, etc) y "
    "el número que está en el bono tal como aparece (Ej. 0024)";

}  // namespace

FRMBONO::FRMBONO() : FRMTCRED("FRMBONO", "Recibo pagos con Bonos de Regalo", "Bono No.", kAyuda) {
  label("LblVal1").setToolTip(kAyuda);
}

std::string mensajeBonoUsado(const LK_VALBONO_T& bono) {
  return "El Bono de Pago YA FUE UTILIZADO: \r\nCaja - " + bono.caja.str() + "\r\nTipo Fac - " +
         bono.tipo.str() + "\r\nNum Fac - " + bono.factura.str() + "\r\nFec Fac - " +
         bono.fecha.str() + "\r\n";
}

// True accepts the voucher. The blank test comes first, so an empty number costs no database call.
bool FRMBONO::revisar() {
  const auto& t = lkTarjeta();
  LK_VALBONO_T bono;
  bono.numero = t.texto;
  bono.fecha = "0000/00/00";
  // Starts at 0 so that a 1 seen after the call can only come from POSVALBONO.
  bono.hallado = 0;
  if (t.texto.trimmed().empty()) {
    forms::msgBox("El número de Bono debe ser diferente de espacios", kTitulo,
                  forms::mb::kCritical);
    return false;
  }
  try {
    common::POSVALBONO(conexionAdo().texto, linkageEmpresa().codigo, bono);
  } catch (const data::DbError& e) {
    // A voucher that cannot be checked is not taken.
    common::reportDbError("POSVALBONO", e);
    return false;
  }
  // A 1 means the voucher was used before; the lookup's register, invoice and date then go into
  // the message.
  if (bono.hallado.value() == 1) {
    forms::msgBox(mensajeBonoUsado(bono), kTitulo, forms::mb::kCritical);
    return false;
  }
  return true;
}

}  // namespace teskal::pos
