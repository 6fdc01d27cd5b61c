#pragma once
// What the two count forms share: a count line between the grid and the
// database, the rule that picks a line's count and difference, the
// recalculation of a sheet, and the adjustment vouchers of a count.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

struct LineaConteo {
  long long id = 0;
  Decimal saldo;
  Decimal c[4];
  Decimal diferencia;
  int coldif = 0;
  std::string concepto;  // 100 characters
};

// A grid row as the line fields read it (numbers with four decimals).
LineaConteo leerLinea(const forms::Grid& g, int fila);
// Adds a row at the end filled from a line of the sheet queries.
void llenarFila(forms::Grid& g, data::Recordset& rs);
// The difference is the count of column `col` (4 to 7) minus the stock, and
// "Col" the count's number; "Ajustar" marks a difference that is not zero.
void aplicarConteo(forms::Grid& g, int fila, int col);
// "Ajustar" set again from the row's difference.
void marcarAjuste(forms::Grid& g, int fila);

// The largest difference a line holds: 8 integer digits.
bool diferenciaCabe(const Decimal& d);

// The deciding count of a line (1 to 4) by agreement with the stock: the
// second of two counts equal to it; with no count taken, the fourth; else
// the last count taken (a zero count is one not taken).
int conteoDecisivo(const Decimal& saldo, const Decimal (&c)[4]);

// Every data row's difference and chosen count, from the count column `col`
// (4, 5 or 6; kDecisivo: the deciding count; any other keeps each row's),
// stored in one transaction. A row whose difference does not fit is left
// out; their numbers come back.
inline constexpr int kDecisivo = -1;
std::vector<int> recalcularConteo(data::Connection& c, forms::Grid& g, int col);

// The count forms' Archivo menu: the recalculation, leaving and the
// adjustment vouchers; with `conTeclas`, their keys F5, Ctrl+X and Ctrl+S.
void menuConteo(forms::Form& f, bool conTeclas);

// recalcularConteo under a busy pointer: a database fault is shown as
// "RECALCULO-DIFERENCIAS", and the rows left out are named to the user.
void recalcularDiferencias(data::Connection& c, forms::Grid& g, int col);

struct Ajuste {
  std::string tipoEntrada, tipoSalida;  // com_cod
  // The count date and warehouse of a voucher: its date, the tables of its
  // year and the warehouse of its number and of a line without its own.
  struct Conteo {
    int anio = 0, mes = 0, dia = 0;
    long long bodega = 0;
  };
  Conteo entrada, salida;
  int digitosBodega = 5;  // of the warehouse code in the voucher number
  // The issue voucher's number with the code's first digits, not its last.
  bool salidaPrimeros = false;
  struct Fila {
    std::string codigo;
    Decimal diferencia;
    long long bodega = 0;  // the line's own warehouse; 0: the voucher's
  };
  std::vector<Fila> filas;
};

struct ResultadoAjuste {
  std::string fase;     // the step that failed
  std::string rechazo;  // a refusal of the save (a closed period, a type gone): its text
  std::optional<data::DbError> error;
  long long entrada = 0, salida = 0;  // the vouchers written (0: none)
};

// "FIS-" + yyyymmdd + "-" + digits of the nine-digit warehouse code: its
// last ones, or on the issue voucher with `salidaPrimeros` its first ones.
std::string numeroAjuste(const Ajuste& a, bool entra);
// Writes the entry voucher of the surpluses and the issue voucher of the
// shortages in one unit of work; refused when a date's period takes no
// movements. A second run writes a second pair.
ResultadoAjuste generarAjuste(data::Connection& c, const Ajuste& a);

// The adjustment voucher types picked in CboCOMPENT and CboCOMPSAL, in `a`;
// a type not picked is refused with its message (false).
bool tiposDeAjuste(forms::Form& f, Ajuste& a);

// generarAjuste under a busy pointer; a count adjusted already, or a
// database fault, is shown (false).
bool ajustar(data::Connection& c, const Ajuste& a);

}  // namespace teskal::stock
