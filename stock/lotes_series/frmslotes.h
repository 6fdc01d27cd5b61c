#pragma once
// FRMSLOTES, "Salida Lotes de Producción": the user spreads an issue line's
// quantity over the lots the product has in the line's warehouse, from the
// movements of the voucher's year (LK-ANO-COM). The chosen lots go to
// tmp_sel_lot under the key LK-LOTE names; "S" answers a valid save.
//
// Three builds: the inventory issue's (one row per lot), the sales
// documents' (one row per lot and dates, earliest expiry first) and the
// Quorvantis one (one row per lot and dates, only groups above zero, signs
// dropped).
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMSLOTES : public forms::Form {
 public:
  enum class Variante { Inventario, Ventas, Quorvantis };
  explicit FRMSLOTES(Variante v = Variante::Inventario);

 private:
  void abrir();
  void salvar();
  void cerrar();

  Variante variante_;
  data::Connection conexion_;
  std::string clave_;
};

class FRMSLOTES_VENTAS : public FRMSLOTES {
 public:
  FRMSLOTES_VENTAS() : FRMSLOTES(Variante::Ventas) {}
};

class FRMSLOTESQUOV : public FRMSLOTES {
 public:
  FRMSLOTESQUOV() : FRMSLOTES(Variante::Quorvantis) {}
};

}  // namespace teskal::stock
