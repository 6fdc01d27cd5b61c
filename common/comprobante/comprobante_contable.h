#pragma once
// The one writer of accounting vouchers into the year's movement tables
// (movctb_cab/det/doc/bas/bco_YYYY), for every document that posts to the
// ledger. It runs inside the caller's transaction, so the caller wraps it,
// with whatever else its save writes, in data::runUnitOfWork:
//
//   common::ComprobanteGrabado grabado;
//   data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
//     grabado = common::grabarComprobante(tx, comprobante);
//     conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {captura});
//   });
//
// It sends the whole voucher as one JSON value to the database's definer
// routine sp_kernel_grabar_comprobante, which checks the caller's rights in
// the company and the type, the period of the date (and, for a change, of the
// stored date), the year's chart, the balance and the number taken from the
// type's counter when asked, all before it writes; then it writes the header,
// the lines and their detail rows and removes the lines taken out. A refusal
// throws ComprobanteRechazado with the text to show; a failure of the
// database throws data::DbError. Either way the caller's transaction is
// rolled back by runUnitOfWork and nothing stays written.
//
// Besides this writer only four routines write vouchers, on the server:
// sp_kernel_recostear_venta, sp_kernel_reversar_consignacion,
// sp_kernel_copiar_niif and sp_kernel_causar_costo_venta (causa_costo.h).
// Each has a test that the vouchers it leaves balance and carry their origin
// and origin id; a routine added to them gets one too.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/transaction.h"
#include "platform/records/decimal.h"

namespace teskal::common {

struct DocumentoControl {
  std::string tipo{};
  std::string numero{};
  int vence = 0;    // due date, yyyymmdd; 0: the voucher's date
  int emision = 0;  // issue date, yyyymmdd; 0: the voucher's date
  // A date 0 is stored blank (no date) instead of the voucher's.
  bool enBlanco = false;
};

struct BaseRetencion {
  Decimal base{};
  Decimal porcentaje{};
};

struct DatosBanco {
  std::string tipo{};
  std::string numero{};  // blank with the voucher's own type: the voucher's number
  int fecha = 0;         // yyyymmdd; 0: the voucher's date
  std::string beneficiario{};
};

struct LineaComprobante {
  std::uint32_t id = 0;  // lmov_id of a stored line being rewritten; 0 new
  // lmov_orden as the document numbers its lines (several may share one);
  // none: the line's place in the list, 1 to N.
  std::optional<int> orden{};
  std::string cuenta{};  // as captured
  std::uint64_t tercero = 0;
  std::string sucursal{};
  std::string centro{};
  std::string proyecto{};
  std::string concepto{};
  Decimal debito{};
  Decimal credito{};
  // A detail missing from a stored line is removed from it.
  std::optional<DocumentoControl> documento{};
  std::optional<BaseRetencion> base{};
  std::optional<DatosBanco> banco{};
  std::string tipoLinea{};  // lmov_tiplin: "det", "pag" (payment counterpart)...
  int formaPago = 0;        // lmov_fpago: DIAN payment means, 0 none
  // lmov_beneficiario: the party the line's income was received for; 0 none
  // (a stored line being rewritten keeps its own).
  std::uint64_t beneficiario = 0;
};

struct Comprobante {
  std::uint32_t empresa = 0;
  std::string origen = "conta";  // module that posts it (mov_origen)
  std::uint64_t origenId = 0;    // the posting document's header id (mov_origen_id); 0 none
  std::string tipo{};            // com_cod of mae_comprobantes
  std::string numero{};          // blank with `numerar`: taken from the type's counter
  bool numerar = false;
  // A typed number another voucher of the type carries in the year, stored
  // again because the user chose to; otherwise the kernel refuses it.
  bool numeroRepetido = false;
  // The counter's number the user chose to store again though a voucher of
  // the year carries it (NumeroDelContadorUsado); blank: none.
  std::string repetirNumero{};
  // With `numerar`, a counter of 0 gives a blank number (and moves to 1);
  // without, a new voucher's blank typed number is kept blank. Otherwise a
  // blank number is refused.
  bool numeroEnBlanco = false;
  int fecha = 0;          // yyyymmdd
  std::uint32_t id = 0;   // the stored voucher being changed; 0 a new one
  int fechaOriginal = 0;  // a change: the stored date, whose year's tables are written
  std::string usuario{};
  std::vector<LineaComprobante> lineas{};     // in their order
  std::vector<std::uint32_t> quitadas{};      // stored lines taken out, with their detail rows
  std::uint64_t tercero = 0;                  // mov_ter_id
  std::string concepto{};                     // mov_concepto
  std::string elaboro{}, reviso{}, aprobo{};  // signatures
  // A new voucher saved on its own: its capture's save token (mov_token,
  // common/comprobante/token_grabacion.h); blank: none.
  std::string token{};
  // A change that posts its source again: every line's account is checked
  // against the chart, those given back as stored too.
  bool todasAlPlan = false;
  // A new voucher posted as its source left it: with no lines its header
  // alone (a closing of a year that leaves no balance), and lines of no value
  // (a production that cost nothing) as they stand.
  bool sinLineas = false;
  // Lines of any value, zero or negative, stored as the capture holds them:
  // the ledger's own capture checks only that debits equal credits.
  bool valoresLibres = false;
  // A voucher of no type stored as the capture gives it (the ledger's capture
  // checks its type box only as it is left); otherwise it is refused. The
  // routine still asks the type's right of whoever is not an administrator.
  bool tipoEnBlanco = false;
};

struct ComprobanteGrabado {
  std::uint32_t id = 0;
  std::string numero;
  std::vector<std::uint32_t> lineas;  // lmov_id of each line, in order
};

class ComprobanteRechazado : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The counter gave a number a voucher of the year already carries (a number
// typed earlier ran ahead of it): nothing was written and the counter did not
// move. A capture that lets the user store it again names it in
// `repetirNumero` and saves again.
class NumeroDelContadorUsado : public ComprobanteRechazado {
 public:
  NumeroDelContadorUsado(std::string numero, std::string fecha)
      : ComprobanteRechazado(
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + fecha),
        numero_(std::move(numero)),
        fecha_(std::move(fecha)) {}
  const std::string& numero() const { return numero_; }
  const std::string& fecha() const { return fecha_; }  // yyyy/mm/dd

 private:
  std::string numero_;
  std::string fecha_;
};

// The refusal of a date whose month is locked or whose year is closed, so a
// document that words it its own way can tell it from the others.
class PeriodoCerrado : public ComprobanteRechazado {
 public:
  using ComprobanteRechazado::ComprobanteRechazado;
};

ComprobanteGrabado grabarComprobante(data::Transaction& tx, const Comprobante& comprobante);

// The numbering of voucher types, inside the save's transaction.
//
// What a counter at 0 gives: nothing (the type has no automatic numbering),
// a blank number, or the number 0 itself.
enum class CeroDelContador { rehusado, enBlanco, cero };

// The next number of the type from its counter row (mae_comprobantes.com_prox),
// locked until the save ends. Refuses a type without automatic numbering,
// and a counter at 0 unless `cero` says otherwise: `enBlanco` answers a blank
// number, which the kernel's save given `numerar` and `numeroEnBlanco` stores
// while it moves the counter to 1; `cero` answers "0", and the header that
// carries it moves the counter to 1 as it moves it for any number it gives.
std::string siguienteNumero(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo,
                            CeroDelContador cero = CeroDelContador::rehusado);

// The next number of the type, refused when a voucher of the year already
// carries it (a number typed earlier ran ahead of the counter).
std::string numerarComprobante(data::Transaction& tx, std::uint32_t empresa,
                               const std::string& tipo, int ano,
                               CeroDelContador cero = CeroDelContador::rehusado);

// Where the numbers of a year are stored: the year's table (placeholder
// YYYY) and its company, type, number and date columns.
struct TablaNumeros {
  const char* tabla;
  const char* tipo;
  const char* numero;
  const char* fecha;
};
inline constexpr TablaNumeros kComprobantesContables{"movctb_cab_YYYY", "mov_tipo", "mov_num",
                                                     "mov_fec"};
inline constexpr TablaNumeros kDocumentosInventario{"movinv_cab_YYYY", "cab_tip", "cab_num",
                                                    "cab_fec"};

// Whether a number of the type is used in the year: the date (yyyy/mm/dd) of
// the voucher or document that carries it, if there is one.
std::optional<std::string> fechaDeNumero(data::Connection& conn, std::uint32_t empresa,
                                         const std::string& tipo, const std::string& numero,
                                         int ano, const TablaNumeros& en = kComprobantesContables);

// Void and delete of posted vouchers, inside the caller's transaction. A
// document names the vouchers it posted by its origin and header id (and,
// where it keys them so, their type and number); a voucher of its own is
// named by its id.
struct ComprobantePosteado {
  std::uint32_t empresa = 0;
  int ano = 0;           // the year whose tables hold it
  std::uint32_t id = 0;  // the voucher itself; 0: by its origin
  std::string origen{};  // mov_origen; blank: whichever module
  std::uint64_t origenId = 0;
  std::string tipo{};  // with `numero`; blank: whichever
  std::string numero{};
};

// Marks the vouchers 'Anulado', stamping the change's date and user. Returns
// how many there were.
std::size_t anularComprobante(data::Transaction& tx, const ComprobantePosteado& cual,
                              const std::string& usuario);

// Deletes the vouchers with their lines and detail rows. Returns how many
// there were.
std::size_t borrarComprobante(data::Transaction& tx, const ComprobantePosteado& cual);

}  // namespace teskal::common
