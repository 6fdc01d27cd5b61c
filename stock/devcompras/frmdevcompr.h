#pragma once
// FRMDEVCOMPR, the purchase return: goods of a supplier's purchase invoice
// (of the return's year or the year before) sent back to the supplier. The
// form keeps no work rows: its state is the product grid TABMOV (one row per
// invoice line, lot and serial, with the quantity to return), the accounting
// grid VsFlexContab drawn from the lines the returned rows feed (an edit
// takes out what its row fed and puts in what it feeds now), and its combos. The save
// writes the inventory voucher and its accounting voucher in one transaction,
// prints the return and closes. The inventory desk calls it by name for a new
// voucher of class "DCM" and waits until it closes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

// What a row can send back: its "Cant.Fact.", one unit for a serial's row.
Decimal facturadaDeFila(const forms::Grid& g, int fila);

class FRMDEVCOMPR : public forms::Form {
 public:
  FRMDEVCOMPR();

  // MOSTRAR-DETALLES-FACTURA: the chosen invoice's rows, then the accounting
  // grid and the totals.
  void MOSTRAR_DETALLES_FACTURA();
  // CONTABILIZAR-DEVOLUCION and TOTALIZAR-COMPROBANTE: the accounting grid
  // built from every returned row, then valued with the note's totals.
  void CONTABILIZAR_DEVOLUCION();
  void TOTALIZAR_COMPROBANTE();
  // ACTUALIZAR-TABLAS: checks, the one transaction, the printout, closing.
  void ACTUALIZAR_TABLAS();

  int retencionesFuente() const { return retfte_; }
  std::uint32_t cabGrabada() const { return cabId_; }
  const std::string& numeroGrabado() const { return numero_; }

 private:
  void controles();
  void rejillas();
  void eventos();
  void abrir();
  void CARGAR_CBOCOM();
  void CARGAR_CBOPUC();
  void CARGAR_CBOFAC();
  void tipoElegido();
  void validarDia();
  void VALIDA_TERCERO();
  void buscarMaestro();
  void cantidadEditada(int fila);
  void MOSTRAR_DATOS_DETALLE();
  // An accounting line: account, kind (ST, IV, RF, RV, RC) and, for VAT and
  // its withholding, the rate that tells lines apart; what each row adds to
  // it, and their sum. Its threshold and rate shown are its first row's.
  struct Aporte {
    Decimal total;
    Decimal tope;
    Decimal porc;
    std::string porcTexto;  // the VAT rate as the row shows it
  };
  struct LineaContable {
    std::string cuenta;
    int tipo = 0;  // index in kTiposContables
    Decimal tasa;
    Decimal suma;
    std::map<int, Aporte> filas;
  };
  void ADICIONAR_A_TABCTB(int fila);
  void dibujarTabctb();
  bool grabar();
  void IMPRIMIR_COMPROBANTE();

  data::Connection conexion_;
  std::string fecha_;  // yyyymmdd of the return
  std::string campo_;  // the header field last entered
  std::string tipo_;   // the chosen voucher type's code
  bool numerar_ = false;
  std::uint64_t nit_ = 0;  // the supplier last validated
  TERCERO_VAL_T tercero_;
  int retfte_ = 0;                                   // "RF" lines of the invoice's own voucher
  std::vector<LineaContable> tabctb_;                // the accounting grid's lines
  std::map<std::string, CUENTAS_ART_T> cuentasArt_;  // by product, read once per build
  std::string contexto_;
  std::uint32_t cabId_ = 0;
  std::string numero_;
  int fechaGrabada_ = 0;
  std::string tipoGrabado_;
};

}  // namespace teskal::stock
