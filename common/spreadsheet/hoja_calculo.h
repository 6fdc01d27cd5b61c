#pragma once
// The system's spreadsheet reader: the first sheet of a workbook, Excel 97-2003
// (.xls) or Office Open XML (.xlsx), read whole when opened. Cells are taken
// by row and column from 1, as a person numbers them: as text (a number in its
// shortest form, a date as YYYY-MM-DD) or as a number (0 for an empty cell or
// a text that is not one). Outside the sheet a cell is empty.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace teskal::common {

class HojaCalculo {
 public:
  // Reads the workbook, by its content rather than its name's ending. False,
  // with error() telling why, when it cannot be read; the reader is then empty.
  bool abrir(const std::string& ruta);
  void cerrar();

  bool abierta() const { return abierta_; }
  const std::string& error() const { return error_; }

  std::string texto(int fila, int columna) const;
  double numero(int fila, int columna) const;
  // The cell as a number's text with a decimal point ("2500.5"): a number
  // cell in its shortest form, an empty cell "0", a text cell as a Colombian
  // clerk types it (see cifraDeTexto). Empty when the text is no number.
  std::optional<std::string> cifra(int fila, int columna) const;
  // The cell's cifra, or CeldaNoNumerica naming its row, column and value.
  std::string cifraValidada(int fila, int columna) const;
  // The last row holding a cell (0 for an empty sheet).
  int ultimaFila() const { return ultimaFila_; }

  struct Celda {
    std::string texto;
    double numero = 0;
    bool esNumero = false;
  };
  // For the readers of each format.
  void poner(int fila, int columna, Celda c);

 private:
  std::map<std::pair<int, int>, Celda> celdas_;
  bool abierta_ = false;
  int ultimaFila_ = 0;
  std::string error_;
};

// A cell an import must read as a number and cannot.
struct CeldaNoNumerica : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A typed amount as a number's text with a decimal point, blanks around it
// and a leading "-" allowed. Digits grouped by "." every three digits, with
// an optional "," decimal part ("320.000", "1.500.000", "2500,50",
// "1.500,25"), are read the Colombian way; one "." followed by one, two, or
// four or more digits ("2500.5") is a decimal point. Anything else ("1,500.00",
// "nan", a letter) is no number.
std::optional<std::string> cifraDeTexto(const std::string& texto);
// A column as a sheet names it: 1 "A", 27 "AA".
std::string letraColumna(int columna);

// A date serial of a sheet (days from 1900-01-00, 1900 taken as leap) as YYYY-MM-DD.
std::string fechaHoja(double serial);
// A number as a sheet shows it in general format: no trailing zeros.
std::string numeroHoja(double n);

}  // namespace teskal::common
