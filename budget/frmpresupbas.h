#pragma once
// FRMPRESUPBAS, "Creación de Presupuestos": one budget of the company for
// its year, a header (name, responsible, date) and a grid of account lines
// with the year's amount and the twelve months'. A typed year is spread over
// the months and typed months add up to the year; every change of a line is
// carried into the major accounts above it. Accounts come from the account
// pick; a stored line's changes from the changes form. The save writes the
// header, the lines and the lines deleted since the last save in one unit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::budget {

class FRMPRESUPBAS : public forms::Form {
 public:
  // Grid columns.
  static constexpr int kId = 0, kCodigo = 1, kNombre = 2, kEd = 3, kAnual = 4, kEnero = 5,
                       kDiciembre = 16, kCodpuc = 17, kMa = 18, kNivel = 19;

  FRMPRESUPBAS();

  void ACTUALIZAR_TABLAS();
  void cargarCuentas();  // the accounts of the latest pick into the grid

 private:
  using Importes = std::array<Decimal, 13>;  // the year and its twelve months

  void abrir();
  void cerrar();
  bool MOSTRAR_CBONIT();
  void MOSTRAR_PRESUPUESTO();
  void agregarFila(int fila, std::int64_t id, const std::string& mskcta, const std::string& nombre,
                   const std::string& cta, const std::string& ma, int nivel);
  void antesDeEditar(forms::EventArgs& a);
  void despuesDeEditar(forms::EventArgs& a);
  void menuLinea(forms::EventArgs& a);
  void borrarLinea(forms::EventArgs& a);
  void novedades();
  Importes importes(int fila) const;
  // Adds `cambio` (one amount per column) to each major account above `fila`.
  void acumularPadres(int fila, const Importes& cambio);

  data::Connection conexion_;  // CONEXION-ADO
  // A connection lost under a tick is opened again without a word.
  std::uint32_t empresa_ = 0;
  std::uint64_t cabId_ = 0;  // the budget shown; 0 until a new one is saved
  int ano_ = 0;              // the budget's own year
  std::string corrida_;      // the run of this form's account picks
  Importes antes_{};         // the edited line's amounts when its edit began
};

}  // namespace teskal::budget
