#pragma once
// The frame of the main menu's imports ("Herramientas" > "Importar Datos"):
// what every workbook and legacy-file import shares. An import reads its
// whole source first, checking every row, then writes each document in a
// unit of work of its own through the system's writers; a row that fails a
// check refuses its document, which is listed with the others refused when
// the run ends, while the rest are written. A failure of the database stops
// the run: the document under way is rolled back, the earlier ones stay.
//
//   importar::Marco m(menu, "Archivos para Importación Excel a ...");
//   if (!m.elegirLibro()) return;          // cancelled or unreadable (told)
//   ...read rows with m.libro(), refusing with m.rechazar(fila, razon)...
//   if (!m.grabar("ESCRIBIR-CABEZA", fila, [&](data::Transaction& tx) {...})) return;
//   m.terminar();                          // the refused rows, if any
//
// The pointer, LblReg and the workbook are put back when the frame goes, on
// every path but a failure of the database where the import asks otherwise
// (TrasFalla). See docs/imports.md.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/spreadsheet/hoja_calculo.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/refused_value.h"
#include "platform/data/transaction.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::erp::importar {

inline constexpr const char* kFiltroLibros = "Archivos Excel|*.xl*";
inline constexpr const char* kTituloRechazos = "Teskal - Importar Datos";

// The main menu's spreadsheet control Excel1 (one main menu per program):
// the imports open their workbooks through it, and the session start's
// common end finishes with whatever workbook it holds.
common::HojaCalculo& excel1();

// The main menu's step context: the step or column its procedures set last,
// which every database-error report of its imports and tools names; only
// overwritten, blank until one is set.
std::string& contextoPaso();

// A check a row failed: its document is not written.
struct RechazoFila : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Rechazo {
  int fila = 0;
  std::string razon;
};

// What a run that a failure of the database ended leaves on the screen. The
// Tavrelline and Quorvantis imports leave the hourglass up and LblReg shown,
// as they stood when the report came, until a later import sets them again;
// the others put both back.
enum class TrasFalla { Restaura, Deja };

class Marco {
 public:
  Marco(forms::Form& menu, std::string titulo, TrasFalla trasFalla = TrasFalla::Restaura);
  ~Marco();
  Marco(const Marco&) = delete;
  Marco& operator=(const Marco&) = delete;

  // The file dialog, starting from the last workbook chosen by any import;
  // then the hourglass, LblReg shown, the workbook read and the connection
  // opened. False when the user cancelled (nothing touched) or the workbook
  // or the connection failed (told).
  bool elegirLibro();
  // A legacy import, whose files lie in their fixed folder: the user chooses
  // nothing and the pointer stays as it is; an import that counts its
  // records sets the count as LblReg's caption only, the label's visibility
  // left to the menu. False when the connection failed.
  enum class Contador { Texto, NoToca };
  bool empezarAntiguo(Contador contador = Contador::Texto);

  const common::HojaCalculo& libro() const { return excel1(); }
  data::Connection& conexion() { return conexion_; }
  std::uint32_t empresa() const { return empresa_; }
  const std::string& usuario() const { return usuario_; }

  // LblReg shows the row (or count) being read, repainted at once.
  void mostrarFila(long fila);

  void rechazar(int fila, std::string razon);
  const std::vector<Rechazo>& rechazos() const { return rechazos_; }

  // One document in a unit of work of its own. A refusal of the writer
  // (common::ComprobanteRechazado) or of the frame (RechazoFila) lists `fila`
  // and answers true; a failure of the database is reported under `paso` (the
  // writer may change it) and answers false: the import stops there.
  bool grabar(std::string paso, int fila,
              const std::function<void(data::Transaction&, std::string&)>& trabajo);

  // The refused rows, when there are any, in a list; a clean run is silent.
  void terminar();
  // A failure of the database told under `paso`, which becomes the step
  // context.
  void informar(const std::string& paso, const data::DbError& e);

 private:
  bool conectar();

  forms::Form& menu_;
  std::string titulo_;
  TrasFalla trasFalla_;
  bool fallo_ = false;  // a failure of the database was told
  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::string usuario_;
  std::vector<Rechazo> rechazos_;
  bool empezado_ = false;
  bool contador_ = false;  // LblReg's caption set
  bool muestra_ = false;   // LblReg shown, repainted and hidden
  bool reloj_ = false;     // the hourglass is up
};

// The cell rules of the workbook imports.
//
// A text cell: its first `ancho` characters, trailing blanks dropped (the
// stored form of every text column).
std::string texto(const common::HojaCalculo& h, int fila, int columna, std::size_t ancho);
// A text at its fixed width: its first `ancho` characters, blank-filled
// when shorter.
std::string aSuAncho(const std::string& t, std::size_t ancho);
// A number cell, read from its text with four decimals (never through
// double), then cut, not rounded, to `decimales`; a value with more than
// `enteros` integer digits keeps the last ones (12345 in four digits is
// 2345). Blank is 0. A text that is not a number is refused, naming the
// column. A field kept with its sign keeps a negative value's sign:
Decimal numeroConSigno(const common::HojaCalculo& h, int fila, int columna, int enteros,
                       int decimales);
// one kept without sign takes a negative value as its magnitude (-12.5 gives
// 12.5).
Decimal magnitud(const common::HojaCalculo& h, int fila, int columna, int enteros, int decimales);
// A figure kept in a field of `enteros` integer digits: its last ones, with
// its sign and decimals (a computed total of 15 digits into 14).
Decimal ultimasCifras(const Decimal& v, int enteros);
// The date that the digits at positions 1 to 4, 6 and 7, 9 and 10 of the
// cell's text make, as yyyymmdd, whatever stands at 5 and 8; a month or day
// that is no two digits reads 0 (the writer refuses the date). Refused only
// when the text does not begin with four digits: it names no year.
int fechaPorPosiciones(const common::HojaCalculo& h, int fila, int columna);
// The same for a document whose date names its year's tables: a text that
// does not begin with four digits names no year, a failure of the database
// (the year's tables missing) rather than a refused row.
int fechaDeDocumento(const common::HojaCalculo& h, int fila, int columna);
// The database's answer to a write into a year that has no movement tables.
data::DbError faltanTablasDelAno();

// The strict server's refusal of a date text that makes no day that exists,
// for the column `campo`: a failure of the database, which ends the run.
data::RefusedValue fechaRechazada(const std::string& texto, std::string_view campo);
// A date written as the cell gives it: the digits at their positions when
// they make a day that exists, else fechaRechazada for `campo`.
int fechaComoValor(const common::HojaCalculo& h, int fila, int columna, std::string_view campo);
// The day a date text names when the database takes it as written, year
// first: the digits at their positions when they make a day that exists,
// else a month and a day of one or two digits each after one separator
// ("2020/1/5"), or eight digits ("20201231"); yyyymmdd, or 0 when the text
// names no day that exists.
int fechaDelTexto(const common::HojaCalculo& h, int fila, int columna);

// The average unit cost of the product in the warehouse at the date
// (yyyymmdd), as TRAESALDO gives it, but 0 unless the stock is above zero.
// `cantidadAntes` and `costoAntes` are the stock and cost that lines not yet
// stored move first (the earlier lines of the document being read), counted
// as TRAESALDO counts the stored ones.
Decimal costoPromedio(data::Connection& conn, const std::string& cod, int bodega, int fecha,
                      const Decimal& cantidadAntes = {}, const Decimal& costoAntes = {});

// The first `n` characters (not bytes) of a UTF-8 text.
std::string primeros(const std::string& t, std::size_t n);

// Masters looked up once per run on the import's connection, for the
// session's company. Each refuses with a Spanish text naming what is missing.
class Maestros {
 public:
  Maestros(data::Connection& conn, std::uint32_t empresa) : conn_(conn), empresa_(empresa) {}

  // Whether the year has the movement tables of the family (movctb or movinv).
  bool tieneTablas(int ano, const char* familia);
  // The account of the year's chart (looked up with blanks as "0", widened
  // to 20 with "0"), which must be an auxiliary one, as the chart shows it.
  std::string cuenta(const std::string& cuenta, int ano);
  // The chart's attributes of an account cuenta() gave: document,
  // withholding base, bank.
  struct Atributos {
    bool documento = false, base = false, banco = false;
  };
  Atributos atributos(const std::string& cuentaGuardada, int ano) const;
  void tercero(std::uint64_t nit);
  void tipoComprobante(const std::string& tipo);
  void bodega(int bodega);
  void sucursal(const std::string& cod);
  void centro(const std::string& cod);
  void proyecto(const std::string& cod);
  // art_lote, art_serie and art_controlex of the product.
  struct Producto {
    bool lote = false, serie = false, existencias = true;
  };
  Producto producto(const std::string& codigo);

 private:
  bool existe(const char* sql, std::vector<data::Value> params, std::string clave);

  data::Connection& conn_;
  std::uint32_t empresa_;
  std::map<std::string, bool> vistos_;
  std::map<std::string, std::string> textos_;
  std::map<std::string, Atributos> atributos_;
};

// A product a workbook import adds to the session company's catalogue: the
// columns the customers' product workbooks fill; the rest keep their
// defaults.
struct ProductoNuevo {
  std::string codigo, nombre, familia, grupo, subgrupo, presentacion;
  int minimo = 0, maximo = 0;
  Decimal costo{};
  std::string iva;  // art_iva
  int ivaIncluido = 0;
};
// Adds the product, stock-controlled, without lots and with its three sale
// prices 0, naming no audit column (the server's stamps fill them), without
// looking first: a code the company has is refused by the table's key as a
// failure of the database.
void insertarProducto(data::Transaction& tx, std::uint32_t empresa, const ProductoNuevo& p);

}  // namespace teskal::erp::importar
