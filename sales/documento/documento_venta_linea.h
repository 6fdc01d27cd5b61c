#pragma once
// The work rows of one invoice line in the capture's work tables, written as
// one unit: the line row, its serial and lot rows (copied from the picker's
// rows in one statement each) and, for the first line, the capture's header
// row. A failure leaves the work tables as they were.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::sales::linea {

// The columns of a line row a form's adding writes besides its product,
// quantity, unit cost, cost total, taxes, comment, warehouse and flags:
// each form's own, the others left to the table.
inline constexpr const char* kColumnasTrabajo[] = {"tmp_valoru",      "tmp_valort",  "tmp_baseimp",
                                                   "tmp_pordesc",     "tmp_valdesc", "tmp_peso",
                                                   "tmp_nit_mandante"};
// An order's and a quotation's: their price and total are the unit cost and
// cost total; the base is kept, as the totals take the taxes from it (and
// the order's save stores it).
inline constexpr const char* kColumnasTrabajoPedido[] = {"tmp_baseimp"};
inline constexpr const char* kColumnasTrabajoCotizacion[] = {"tmp_baseimp"};
// A delivery note's: its sale values and its base (no discount, weight or
// principal).
inline constexpr const char* kColumnasTrabajoRemision[] = {"tmp_valoru", "tmp_valort",
                                                           "tmp_baseimp"};

// A line row of tmp_detalle_inv.
struct FilaTmp {
  std::int64_t idLdet = 0;  // the line shown when the storing began
  std::string cod;
  Decimal cantidad, cosuni, total, valoru, valort;
  std::string pordesc;  // edited as the grid shows it
  Decimal valdesc;
  std::string codiva;
  Decimal poriva;
  int inciva = 0;
  std::string comenta;
  int bod = 0, inv = 0, ser = 0, lot = 0;
  std::string codico;
  Decimal porico;
  int incico = 0;
  Decimal baseimp, peso;
  std::string dproy;
  // The prior document's line it was loaded from (0: a typed line).
  int legAno = 0;
  std::int64_t legCab = 0, legDet = 0, legLot = 0;
  // The kit product and kit number a kit's component line belongs to.
  std::string kit, numKit;
  std::string mon;  // the currency id a quotation line is priced in ("" the local one)
  // The principal a travel service is sold on behalf of (tmp_nit_mandante; 0: none).
  std::uint64_t mandante = 0;
  // What the adding writes of kColumnasTrabajo.
  std::span<const char* const> columnas = kColumnasTrabajo;
};

struct Guardado {
  std::int64_t tmpId = 0;
  std::int64_t idDet = 0;
};

// Adds a line under tmpId, or under the header row crearCabeza adds (and
// whose id it returns) when tmpId is 0. The pick rows under the keys given
// (empty: none) become the line's serial and lot rows and are deleted.
// `ademas` writes the caller's own rows of the line in the same unit.
Guardado adicionar(data::Connection& conn, std::int64_t tmpId,
                   const std::function<std::int64_t()>& crearCabeza, const FilaTmp& fila,
                   const std::string& claveSerie, const std::string& claveLote,
                   const std::function<void(const Guardado&)>& ademas = {});

// A stored line as its row holds it; none when it is gone.
std::optional<FilaTmp> leer(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet);

// Rewrites a stored line; its serial (lot) rows are replaced by the pick rows
// under claveSerie (claveLote) when that key is not empty, else kept.
void modificar(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet, const FilaTmp& fila,
               const std::string& claveSerie, const std::string& claveLote);

// A line edited in a travel grid: only its quantity, unit value, value,
// taxable base, comment and principal, all without sign (the unit value cut
// to cents); its cost total the
// row's own unit cost times the quantity. A line that is gone changes nothing.
struct Editada {
  Decimal cantidad, valoru, valort, baseimp;
  std::string comenta;
  std::uint64_t mandante = 0;
};
void reescribirEditada(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet,
                       const Editada& e);

// The serials (lots) picked again for a stored line, under their keys; an
// empty key keeps the line's rows.
struct SeleccionLinea {
  std::int64_t idDet = 0;
  std::string claveSerie, claveLote;
};

// Rewrites stored lines, each under its id, in one statement and one unit;
// their serial and lot rows are kept, but for the lines picked again.
void modificar(data::Connection& conn, std::int64_t tmpId,
               const std::vector<std::pair<std::int64_t, FilaTmp>>& filas,
               const std::vector<SeleccionLinea>& selecciones = {});

// Deletes a line row; its serial and lot rows go with it.
void eliminar(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet);

// Pick rows of a stopped add or change.
void descartarSeleccion(data::Connection& conn, const std::string& clave);

}  // namespace teskal::sales::linea
