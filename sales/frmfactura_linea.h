#pragma once
// The work rows of one invoice line in the capture's work tables, written as
// one unit: the line row, its serial and lot rows (copied from the picker's
// rows in one statement each) and, for the first line, the capture's header
// row. A failure leaves the work tables as they were.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::sales::linea {

// The capture's header row as the first line creates it.
struct CabezaTmp {
  std::int64_t empresa = 0;
  std::string usuario;
  std::string comp;
  std::string numero;
  std::string fecha;  // yyyy/mm/dd
  std::int64_t nit = 0;
  std::string conc;
  std::string suc, cen, proy, zon;
  std::int64_t ven = 0;
};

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
};

struct Guardado {
  std::int64_t tmpId = 0;
  std::int64_t idDet = 0;
};

// Adds a line under tmpId, or under a new header row when tmpId is 0. The
// pick rows under the keys given (empty: none) become the line's serial and
// lot rows and are deleted.
Guardado adicionar(data::Connection& conn, std::int64_t tmpId, const CabezaTmp& cabeza,
                   const FilaTmp& fila, const std::string& claveSerie,
                   const std::string& claveLote);

// Rewrites a stored line; its serial (lot) rows are replaced by the pick rows
// under claveSerie (claveLote) when that key is not empty, else kept.
void modificar(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet, const FilaTmp& fila,
               const std::string& claveSerie, const std::string& claveLote);

// Deletes a line row; its serial and lot rows go with it.
void eliminar(data::Connection& conn, std::int64_t tmpId, std::int64_t idDet);

// Pick rows of a stopped add or change.
void descartarSeleccion(data::Connection& conn, const std::string& clave);

}  // namespace teskal::sales::linea
