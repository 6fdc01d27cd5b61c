#pragma once
// What the product subgroup, group and family forms share: a row of the
// company's class table keyed by a 20-character code, with its name, the
// "Contabilizar" switch and the account panels (purchases, sales and, for
// groups and families, production). The save decides add or change by the
// code, writes the row and what the form adds in one unit of work on the
// form's own connection, hands the browser name, code and "S" or "E",
// confirms and closes; a failure shows the standard message and leaves the
// form as typed.
#include <string>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"

namespace teskal::masters {

// One account field: its caption label, its box, its column, its caption.
struct CampoCuenta {
  const char* etiqueta;
  const char* caja;
  const char* columna;
  const char* caption;
  int panel;  // 1 purchases, 2 sales, 3 production
  int fila;   // row and column in its panel, from 1
  int col;
};

class ClaseProducto : public forms::Form {
 protected:
  // `tabla` is the program's constant; `produccion` adds the third panel.
  ClaseProducto(std::string nombre, const char* tabla, bool produccion);

  // The top of each panel, as the form lays it out, the width of the name box
  // and, where the form gives them, the top of the first account row of the
  // sales and production panels (0: 33 below the panel's top), the heights
  // of the purchase and sales frames and the left of the sales and production
  // frames.
  struct Paneles {
    int general, compras, ventas, produccion;
    int anchoNombre = 380;
    int filaVentas = 0, filaProduccion = 0;
    int altoCompras = 115, altoVentas = 134, izquierdaVentas = 14;
  };
  void declararComunes(const Paneles& p);
  // The tab order the group and family forms give: the general panel, the
  // purchase and sales accounts, the save button, then `resto` in its order.
  void ordenarTabulacion(const std::vector<const char*>& resto);

  void HABILITA_CUENTAS();
  void INHABILITA_CUENTAS();

  // The form's own part of the opening (before the show), of the show (the row
  // found, or none), of the save (inside its unit of work) and of the closing
  // (before the connection closes, and after it).
  virtual void alAbrir() {}
  virtual void mostrarResto(const data::Recordset* fila) { (void)fila; }
  // Columns of the row besides code, name, contab and the accounts.
  using Columnas = std::vector<std::pair<std::string, data::Value>>;
  virtual Columnas columnasResto() { return {}; }
  virtual void salvarResto(const std::string& codigo) { (void)codigo; }
  virtual void alCerrar() {}
  virtual void trasCerrar() {}

  std::string codigo() const;  // TXT-COD as saved: 20 characters, trailing blanks off
  std::int64_t empresa() const;

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  bool mostrando_ = false;

 private:
  void abrir();
  void salir();
  void clickContab();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  const char* tabla_;
  bool produccion_;
  VARIABLES_EXTERNAS_T resultado_;
};

}  // namespace teskal::masters
