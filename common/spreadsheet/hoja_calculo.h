#pragma once
// The system's spreadsheet reader: the first sheet of a workbook, Excel 97-2003
// (.xls) or Office Open XML (.xlsx), read whole when opened. Cells are taken
// by row and column from 1, as a person numbers them: as text (a number in its
// shortest form, a date as YYYY-MM-DD) or as a number (0 for an empty cell or
// a text that is not one). Outside the sheet a cell is empty.
#include <map>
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

// A date serial of a sheet (days from 1900-01-00, 1900 taken as leap) as YYYY-MM-DD.
std::string fechaHoja(double serial);
// A number as a sheet shows it in general format: no trailing zeros.
std::string numeroHoja(double n);

}  // namespace teskal::common
