#pragma once
// FRMMODLIQ, "Modifica Comprobante de Pago Nómina": one employee's payslip of
// a settlement (LINKAGE-MOD-PAGO), earnings in TABMOV and deductions in
// TABMOV1, kept in step with nom_liqempl_det from the keyboard: Insert adds a
// row, End stores the current one and Delete deletes it. Each store or
// delete is one unit of work with the payslip's total line ("T"), whose net
// is recomputed from the grids' totals; the grids keep what was typed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {

class FRMMODLIQ : public forms::Form {
 public:
  FRMMODLIQ();

 private:
  void abrir();
  void cerrar();
  void CARGAR_CBOCONCEPTOS();
  void MOSTRAR_REGISTRO();
  void antesDeEditar(forms::EventArgs& a);
  void despuesDeEditar(forms::EventArgs& a);
  void diasKeyUp(forms::EventArgs& a);
  void teclaDevengados(forms::EventArgs& a) { tecla(a, "TABMOV"); }
  void teclaDeducciones(forms::EventArgs& a) { tecla(a, "TABMOV1"); }
  void tecla(forms::EventArgs& a, const char* rejilla);
  void agregarFila(const char* rejilla);
  void almacenarLinea(const char* rejilla);
  void eliminarLinea(const char* rejilla);
  // Sums both grids (but the row `fila` of `sin`, about to go) and writes
  // their net into the total line, inside the caller's unit.
  void TOTALIZAR_COMPROBANTE(const char* sin = nullptr, int fila = 0);
  // The sums and the net into TxtTotDev, TxtTotDed and TxtTotal.
  void mostrarTotales();

  data::Connection conexion_;
  std::int64_t cab_ = 0;
  std::int64_t empleado_ = 0;
  std::int64_t totalId_ = 0;  // det_id of the total line; 0 none
  Decimal sumas_[3];          // earnings, deductions, net: whole amounts
  Decimal diasAnterior_;
  // What every line of the payslip shares, from its earnings lines.
  struct Comunes {
    std::optional<std::string> fecingreso;
    std::string tipocto, suc, cenc;
    Decimal basico;
  } comunes_;
};

}  // namespace teskal::payroll
