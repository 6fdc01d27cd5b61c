#pragma once
// The delivery note save of FRMREMISION once its checks have passed: the
// note read from the capture and the form, then written in one transaction.
//
//   grabar::Remision rem = ...;           // checks passed
//   const auto hecha = grabar::escribirRemision(conexion, rem, contexto);
//
// escribirRemision locks the capture and writes through the inventory
// document kernel (common/documento/documento_inventario.h) the numbered header, the
// lines with their sale, tax, serial and lot rows (issued quantity and cost
// negative, sale values and lot quantities as captured) and the delivery row;
// then what only a delivery note does: the moved quantities taken off the
// notes they came from, the orders of a group marked, the patient row, the
// capture's work rows deleted; then it commits. On a refusal
// (common::ComprobanteRechazado) or a database failure (data::DbError)
// nothing stays written; `contexto` names the step in progress.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar {

struct Remision {
  std::uint32_t empresa = 0;
  long long tmpId = 0;
  std::string tipo;
  std::string numero;    // typed; replaced by the counter's when `numerar`
  bool numerar = false;  // com_controla 1
  int fecha = 0;         // yyyymmdd, the work header's date
  std::uint64_t nit = 0;
  std::string concepto, suc, cen, proy, zon;
  std::uint64_t vendedor = 0;
  std::string elaboro, reviso, aprobo;
  std::string usuario;
  std::string moneda;  // ven_mon of every line: the currency of lines moved in, else blank
  std::vector<Linea> lineas;
  // Per line, the det_id of the saved note's line it was moved from (0: none).
  std::vector<std::uint64_t> origenes;
  Entrega entrega;
  Legalizacion legaliza;  // the orders of a group (grupo, grupoAnterior)
  std::optional<Paciente> paciente;
  // What the travel agency's note stores besides: the customer's delivery
  // branch, its purchase order, the work order it legalises, the electronic
  // sending counter advanced with an automatic number, and the comments'
  // print lines.
  std::uint64_t nitSuc = 0;
  std::string odc, odcFec, legTip, legNum;
  bool avanzaEnvio = false;
  bool usaKwx = false;
  Decimal anchoKwx;
  // The travel note keeps the unit price's four decimals and 150 characters
  // of the line's comment, and works each line's base out at the save.
  bool viajes = false;
  // The capture's save token (common/comprobante/token_grabacion.h); blank: none.
  std::string token;
};

struct RemisionGrabada {
  std::uint32_t cabId = 0;
  std::string numero;
  bool antes = false;  // stored by an earlier try of the same capture (its token)
};

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering (tipo, numero, fecha, suc, cen, zon, numerar). With `deLaZona`
// the branch and cost centre are those of the header's zone in mae_zonas
// as it stands now, blank when it has none or is not there.
enum class Captura { Leida, NoExiste, SinComprobante };
Captura leerCabeza(data::Connection& conn, Remision& r, bool deLaZona = false);

// The capture's lines as the note stores them, with the line each was moved
// from: at the cost in force of each product (sp_costear_captura), or,
// `recostear` false, at the unit cost and cost total the capture holds.
// With `contexto`, each column read names it there first.
void leerLineas(data::Connection& conn, Remision& r, bool recostear = true,
                std::string* contexto = nullptr);

inline constexpr const char* kOrigenSinCantidad =
    "La remisión de origen ya no tiene la cantidad trasladada";

// The tables of the note's year the save writes into, present or not; the
// save refuses a year without them in the kernels' words.
bool tablasDelAno(data::Connection& conn, int ano);
inline constexpr const char* kAnoSinTablas = "Año Sin Tablas de Movimiento";

RemisionGrabada escribirRemision(data::Connection& conn, const Remision& r, std::string& contexto);

// The same save inside the caller's transaction, which commits it (no
// token: the caller's unit is its own retry).
RemisionGrabada escribirRemisionEn(data::Transaction& tx, const Remision& r, std::string& contexto);

}  // namespace teskal::sales::grabar
