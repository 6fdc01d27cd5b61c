#pragma once
// Stores an accounting capture: its work rows (vctb_tmpmov) become the
// voucher through common::grabarComprobante, and the work rows go, all in
// the caller's transaction:
//
//   data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
//     grabado = ledger::grabarCaptura(tx, captura, paso);
//   });
//
// A capture started from a stored voucher (tmp_mov_id, tmp_mov_ano of its
// work header) rewrites that voucher in its year's tables; the stored lines
// removed from its grid go with their detail rows, and the voucher's other
// stored lines stay as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/transaction.h"

namespace teskal::ledger {

struct CapturaContable {
  std::int64_t tmpId = 0;
  std::uint32_t empresa = 0;
  std::string usuario;
  std::string origen = "conta";
  std::string tipo;
  std::string numero;
  bool numerar = false;         // a blank number is taken from the type's counter
  bool numeroRepetido = false;  // a used number the user chose to store again
  // The counter's number, used in the year, the user chose to store again.
  std::string repetirNumero;
  int fecha = 0;  // yyyymmdd
  // The stored voucher changed, when the work header names none.
  std::uint32_t movId = 0;
  int movAno = 0;
  std::string token;  // a new voucher's save token (common/comprobante/token_grabacion.h)
  // The stored lines removed from the grid, as the form listed them (0: none).
  std::vector<std::uint32_t> borradas;
  // Resumed from a change another session left: its removals are only the
  // stored lines its work rows no longer name.
  bool retomada = false;
};

// Throws common::ComprobanteRechazado for a refusal (a capture no longer
// there included) and data::DbError for a failure of the database; `paso`
// then names the step of the save in progress ("SACAR-PROXIMO-COMPRO",
// "VERIFICAR-EXISTE-NUM", "ACTUALIZAR-CABECERA-", "EXTRAER-DETALLE-TEMP",
// "ACTUALIZAR-DETALLE-C"), the removal of lines under the last of them.
common::ComprobanteGrabado grabarCaptura(data::Transaction& tx, const CapturaContable& captura,
                                         std::string& paso);

}  // namespace teskal::ledger
