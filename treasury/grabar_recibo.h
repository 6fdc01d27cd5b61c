#pragma once
// The posting of a treasury capture: exactly the work rows read here
// (tmp_detalle of the capture, 'det' lines and a receipt's 'pag' payments)
// become the voucher's lines through the one voucher writer, numbered from
// the type's locked counter when asked. A cash receipt balances on its payments; a disbursement
// (and an account payable) is given its counterpart line, which takes the difference of the rows
// read and is written last. Runs inside the caller's transaction; a refusal throws
// common::ComprobanteRechazado, a failure data::DbError. The work rows stay: the form's closing
// discards them.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "platform/data/transaction.h"

namespace teskal::treasury {

struct ReciboCaptura {
  long long tmpId = 0;
  std::uint32_t empresa = 0;
  std::string usuario;
  std::string tipo;
  std::string numero;  // blank with `numerar`: the type's next number
  bool numerar = false;
  bool numeroRepetido = false;  // a used number the user chose to store again
  int fecha = 0;                // yyyymmdd
  std::uint32_t id = 0;         // a stored receipt being changed; 0 new
  int fechaOriginal = 0;        // a change: its stored date
  std::uint64_t pagador = 0;
  std::string sucursal;  // a line's branch when its own is blank
  std::string concepto, elaboro, reviso, aprobo;
  std::vector<std::uint32_t> quitadas;  // stored lines taken out
  const char* origen = common::origen::kRecibos;
  // A new voucher's save token (common/comprobante/token_grabacion.h); blank: none.
  std::string token;
  // The bank or cash line of a disbursement: account, third party, bank data
  // and its stored id on a change; its amounts and branch come from the rows.
  std::optional<common::LineaComprobante> contrapartida;
  // A control document left blank (type and number) is the voucher itself
  // (the payable); else only an advance's is.
  bool documentoEnBlancoPropio = false;
  // The one lmov_orden of every line, the counterpart's too; none: each line
  // its place.
  std::optional<int> orden;
  // Told each step the posting enters, so a failure names it.
  std::function<void(const char*)> paso;
};

// The number the type's counter gave is already stored in the year (on the
// date `fecha`): the form asks whether to store it again.
class NumeroExistente : public std::runtime_error {
 public:
  explicit NumeroExistente(std::string f)
      : std::runtime_error("numero existente"), fecha(std::move(f)) {}
  std::string fecha;
};

common::ComprobanteGrabado grabarRecibo(data::Transaction& tx, const ReciboCaptura& r);

// A stored or typed date ("yyyy/mm/dd" or "yyyy-mm-dd") as yyyymmdd; the zero
// date of a missing detail, a shorter or unreadable text reads 0.
int fechaDeTexto(const std::string& texto);

// The digits of a date text run together as yyyymmdd, separators dropped
// ("2024/04/05", "20240405"); no digits or more than eight read 0.
int fechaDeDigitos(const std::string& texto);

// The account's next cheque after `cheque` was drawn: its chart row of the
// year locked and puc_proxcheque set to the greater of its value and the
// cheque plus one, so it never moves back. The one place cheque counters move.
void avanzarCheque(data::Transaction& tx, std::uint32_t empresa, int ano, const std::string& cuenta,
                   long long cheque);

}  // namespace teskal::treasury
