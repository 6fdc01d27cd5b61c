#pragma once
// What the production monitor's save does with the marked order lines: the
// production order of the products not yet in production, the advance of
// each line to its next production state and, for a line that reaches the
// finished state, the posting of its finished goods, the issue of what it
// consumed and their accounting voucher.
//
// The order is one unit of work; each line's advance is another, and a line
// that finishes is posted inside its own advance, so no line is left
// finished and unposted. A refusal is a common::ComprobanteRechazado, a
// failure of the database a data::DbError with `paso` naming the step; both
// leave nothing of that unit written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "plant/grabar_odp.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::plant {

inline constexpr long long kEstadoTerminado = 999999;

// A slot of the monitor's state panel: the state it holds (999999 none), its
// raw-material flag (estp_inout) and the filter values it applies to.
struct SlotEstado {
  long long codigo = kEstadoTerminado;
  bool enUso = false;
  int flag = 0;
  std::vector<std::string> filtros{};
};
using PanelEstados = std::array<SlotEstado, 15>;

struct EstadoSiguiente {
  long long estado = 0;
  int flag = 0;  // the raw-material flag of the next state
};

// A line without filter value goes to the next slot in use, or finishes
// when its own slot is the last one in use; one with a filter value to the
// first later slot that applies to it, or finishes. A state no slot holds
// goes to 0 without filter value.
EstadoSiguiente siguienteEstado(long long actual, const std::string& filtro,
                                const PanelEstados& panel);

// A line's share by weight of a material's real quantity: `real` times
// `peso` over `total`, the quotient cut to 8 decimals and the product
// rounded half away from zero to 4. Quantities of 4 decimals; `total` not 0.
Decimal cantidadPorPeso(const Decimal& real, const Decimal& peso, const Decimal& total);

// A product of the monitor's order and its summed quantity.
struct ProductoOdp {
  std::string codigo{};
  Decimal cantidad{};
};

struct OrdenMonitor {
  std::uint32_t empresa = 0;
  std::string usuario{}, nombreUsuario{};
  std::uint64_t nitUsuario = 0;
  std::string tipo{};
  // com_controla 1: numbered from the type's counter; otherwise no number
  // is taken and the order's number is blank.
  bool numerar = true;
  int fecha = 0;  // yyyymmdd
  std::vector<ProductoOdp> productos{};
};

// One order "Activo", numbered from its type's counter when the type numbers
// its orders, each product with its tax data (VALART "INV"); a product
// VALART refuses refuses the order.
OdpGrabada crearOdpMonitor(data::Connection& conn, const OrdenMonitor& orden, std::string& paso);

// A component a line consumed, from a lot of the raw-material grid.
struct ConsumoLinea {
  std::string codigo{};
  int bodega = 0;
  Decimal cantidad{}, cosuni{}, costo{};    // the unit cost as the grid gives it
  std::string lote{}, fecprod{}, fecven{};  // 'yyyy/mm/dd', blank when none
  int simp = 1;                             // 1 the raw-material account, else work in process
};

struct AvanceLinea {
  std::uint32_t empresa = 0;
  std::string usuario{};
  int ano = 0;  // of the line's tables
  std::uint32_t idDet = 0;
  int fila = 0;  // in the grid, for the messages
  std::string producto{};
  long long estadoGrid = 0;  // as the grid shows it
  EstadoSiguiente siguiente{};
  // The form's production-order type and number as it holds them, for the
  // history row; the line's own order ("Tipo", "Número"), for its needs rows.
  std::string tipoOdp{}, numeroOdp{};
  std::string tipoPedido{}, numeroPedido{};
  std::vector<ConsumoLinea> consumos{};
  // The posting of a line that finishes.
  int fecha = 0;  // yyyymmdd
  std::string tipoEntrada{}, tipoSalida{};
  int bodegaPt = 0, bodegaProceso = 0;
};

struct AvanceHecho {
  std::uint32_t entradaId = 0, salidaId = 0;
  std::string entradaNumero{}, salidaNumero{};
};

// Another user moved the line since the grid was read.
class EstadoCambiado : public common::ComprobanteRechazado {
 public:
  using ComprobanteRechazado::ComprobanteRechazado;
};

// The line locked and its state read again; its consumption rows and its
// history row, in a unit of work of its own.
void avanzarLinea(data::Connection& conn, const AvanceLinea& linea, std::string& paso);

// The lines an advance finishes, advanced as avanzarLinea does and posted
// together in one unit of work: one entry of the finished goods, one issue
// of what they consumed and one accounting voucher.
AvanceHecho REGISTRAR_SALIDA_PRODUCCION(data::Connection& conn,
                                        const std::vector<AvanceLinea>& lineas, std::string& paso);

}  // namespace teskal::plant
