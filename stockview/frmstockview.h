#pragma once
// FRMSTOCKVIEW, the inventory query: one product at a time, found by code or
// barcode (or picked in the search form), with its data, its six sale prices
// before and after VAT, its stock and average cost in every warehouse at a
// cut-off date, its unifications and applications, the lots or serials in
// stock in the selected warehouse, and its stock card. Read-only.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stockview {

class FRMSTOCKVIEW : public forms::Form {
 public:
  FRMSTOCKVIEW();

  void MOSTRAR_PRODUCTO();
  void MOSTRAR_LOTES();
  void MOSTRAR_SERIES();

 private:
  void disenar();
  void abrir();
  void pedirDerechos();
  void buscar();
  void limpiar();
  void fechaCambiada();
  void filaSaldo();
  void kardex();
  // The product's panels blank: texts, flags, prices, balances, lists.
  void limpiarProducto();
  // The warehouse of the selected balance row; false when none is selected.
  bool bodegaElegida(int& bodega) const;
  int corte() const;  // the cut-off date, yyyymmdd, from txtfecha
  // A failed step: a year without tables ends quietly, anything else with
  // the standard message naming the step.
  void falla(const data::DbError& e) const;

  data::Connection conexion_;
  int filaSaldo_ = 0;
  bool lotes_ = true;
  bool series_ = true;
  bool kardex_ = true;
  int corteMostrado_ = 0;  // the cut-off date of the balances shown
  std::string codigo_;     // the product shown
  std::string paso_;       // the step under way, named by a failure's message
};

// Whether the user may use the option: 1 asked of the permission class, and
// "no" when the asking fails.
bool permiso(const char* tipo, const char* opcion, const char* calificador);

// A sale price with VAT: the whole percentage applied and the result cut to
// two decimals, unless the price includes VAT or there is none.
Decimal precioConIva(const Decimal& precio, const Decimal& por, bool incluido);

}  // namespace teskal::stockview
