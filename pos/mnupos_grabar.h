#pragma once
// The recording of a point-of-sale sale as one unit of work, apart from the
// screen: the sale screen builds the sale and its voucher from its grids and
// hands them here; the benches and the concurrency tests call it directly.
//
// In one transaction on `conn`: the period of the date open, the capture's
// work header locked (given a token when it has none), the number taken from
// the voucher type's locked counter, sp_graba_pos, the payment rows, the
// redeemed vouchers, the accounting voucher (common::grabarComprobante), and
// the capture's work rows deleted; then the commit. A deadlock or lock-wait
// time-out reruns it whole. A refusal throws common::ComprobanteRechazado, a
// voucher number taken twice BonoRepetido, a failure data::DbError; each
// leaves nothing written.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::pos::grabar {

// A row of the payment grid with a payment form.
struct Pago {
  std::string forma;      // "Contado", "Crédito"...
  std::string cuenta;     // the collecting account, 20 characters at most
  std::string tipo;       // the means of a "Contado" row: "Efectivo", "Bono Reg", "Cambio"...
  std::string descr;      // the whole text of the account's cell
  std::string documento;  // approval or voucher number, 50 characters at most
  int dias = 0;           // days of credit of a row that is not "Contado"
  Decimal valor;          // signed: the change is negative
  int vence = 0;          // yyyymmdd, the due date of a row that is not "Contado"
};

struct Venta {
  std::uint32_t empresa = 0;
  std::string caja;     // the register, as LINKAGE-CAJA names it
  std::string usuario;  // the cashier's user id
  int fecha = 0;        // the working date, yyyymmdd
  std::uint64_t tmpId = 0;
  std::vector<Pago> pagos;
  // The voucher's lines in their order; the document's type, number and
  // date, the customer, branch and cost centre are filled here.
  std::vector<common::LineaComprobante> lineas;
};

struct Grabada {
  std::uint32_t cabId = 0;
  std::string tipo;
  std::string numero;
  std::string fecha;  // yyyy/mm/dd
};

// A voucher number met twice by the unique key: twice in the sale, or taken
// by another register's sale.
class BonoRepetido : public std::runtime_error {
 public:
  explicit BonoRepetido(std::string numero)
      : std::runtime_error("El bono " + numero + " ya fue utilizado"), numero(std::move(numero)) {}
  std::string numero;
};

// `token` gets the capture's token before the commit, `paso` the step text
// of the statement running (for the failure's message); `observar` hears
// each step's name ("periodo", "captura", "numero", "sp_graba_pos",
// "movinv_fpg", "pos_bonos", "movctb", "borrar", "COMMIT").
Grabada escribirVenta(data::Connection& conn, const Venta& venta, std::string& token,
                      std::string& paso,
                      const std::function<void(const std::string&)>& observar = {});

// The sale of the year stored under a capture token, if there is one.
std::optional<Grabada> ventaDeToken(data::Connection& conn, std::uint32_t empresa, int ano,
                                    const std::string& token);

}  // namespace teskal::pos::grabar
