#pragma once
// The lot captures of receipts (FRMENTRADA, FRMCOMPRA), each handing its
// lots back in tmp_captura_lot under the key LK-LOTE names:
// - FRMELOTES, "Entrada Lotes de Producción": a grid of lots, dates and
//   quantities adding up to the line;
// - FRMELOTESV (Tavrelline companies): one expiry date, the whole line as
//   one lot without code;
// - FRMELOTESQUOV (Quorvantis companies): one lot with its dates, prefilled
//   from the line's stored lot or from the barcode read (LINKAGE-BARRAS).
// They read the line's earlier lots from tmp_detalle_lot and never write it.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

// The lot rows a receipt capture hands back.
struct LoteCapturado {
  std::string lote, fecprod, fecven;  // dates "yyyy-mm-dd"
  Decimal cantidad;
};

// Base of the three: the key, the connection, the line's stored lots, the
// save of the key's rows in one transaction and the clean-up.
class CapturaLotes : public forms::Form {
 protected:
  explicit CapturaLotes(std::string nombre);

  // Opens the connection and reads the line's stored lots (dates as
  // yyyymmdd); nothing when the database failed (reported).
  std::optional<std::vector<LoteCapturado>> iniciar();
  // Replaces the key's rows; answers "S" and closes on success.
  void grabar(const std::vector<LoteCapturado>& lotes);
  // A date box or cell as the work table takes it: the whole number yyyymmdd
  // it holds (typed as yyyy/mm/dd too) written yyyy/mm/dd, unchecked.
  static std::string fechaDeCaja(const std::string& texto);

  data::Connection conexion_;
  std::string clave_;

 private:
  void cerrar();
};

class FRMELOTES : public CapturaLotes {
 public:
  FRMELOTES();

 private:
  void abrir();
  void salvar();
};

class FRMELOTESV : public CapturaLotes {
 public:
  FRMELOTESV();

 private:
  void abrir();
  void almacenar();
};

class FRMELOTESQUOV : public CapturaLotes {
 public:
  FRMELOTESQUOV();

 private:
  void abrir();
  void almacenar();
};

}  // namespace teskal::stock
