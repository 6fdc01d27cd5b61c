#pragma once
// The report core every program and module writes its report data files
// with. A data file of one run (`ArchivoInforme`): created anew, its template
// line first, records written, closed whole or removed, never left half
// written. A report run (`ejecutarInforme`), what every report procedure does
// around its own work, once: the name TRAETEMP gives, the data file created
// with the first record the procedure writes (a run without rows makes none)
// and the hourglass from then until it is closed, every line 700 characters
// (or the width the report asks), the no-rows message when it wrote none, and the report program
// started on the file without waiting for it.
//
//   ejecutarInforme(Informe("REPORTE MAESTROS", "MAEPUC"), [&](ArchivoInforme& a) {
//     data::Recordset rs(conexion, "select ... where empresa = ?", {empresa});
//     std::size_t n = 0;
//     for (; !rs.eof(); rs.moveNext(), ++n)
//       a.escribir(RegistroInforme().agregar("|CUENTA|").agregar(rs["puc_cod"].str()));
//     return n;
//   }, fallo);
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/report/report_data_file.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::forms {
class DataExchange;
}

namespace teskal::common {

inline constexpr const char* kSinRegistros = "No hay registros en la consulta";
// TRAETEMP gave no name: its counter could not be read or advanced.
inline constexpr const char* kSinNombreArchivo = "No se pudo crear el archivo del informe";

// One record of the data file, built in a 900-character area: values placed
// at a column or appended where the last one ended. Written as its first 700
// characters, or as many as its file's lines hold (the file pads the line
// with blanks to its width). The area keeps only the characters
// written so far (the rest is blank), without allocating, in the data file's
// Windows-1252, a byte a character: a record costs no decoding or encoding
// when written, and a character the code page has not becomes '?' as the
// file would have it.
class RegistroInforme {
 public:
  static constexpr std::size_t kArea = 900;
  static constexpr std::size_t kEscrito = 700;

  RegistroInforme() = default;
  // The value (UTF-8) at column `columna` (from 1), cut or blank-filled to
  // `largo` when given; the next appended value follows it (and may be given
  // its length too).
  RegistroInforme& poner(std::size_t columna, std::string_view valor,
                         std::size_t largo = std::string_view::npos);
  RegistroInforme& agregar(std::string_view valor, std::size_t largo = std::string_view::npos);
  // What is written, in Windows-1252.
  std::string_view escrito() const;
  // The same past the 700th character, up to the whole area (the export
  // lines that are longer than a record).
  std::string_view escritoEntero() const;
  // The same in UTF-8.
  std::string linea() const;

 private:
  std::array<char, kArea> area_{};
  std::size_t escritos_ = 0;  // characters of the area written so far
  std::size_t siguiente_ = 1;
};

// The data file of one report run. The destructor closes and removes a file
// `terminar` did not close whole, so a run that fails or throws half way
// leaves nothing behind.
class ArchivoInforme {
 public:
  // The file could not be made at its first line (the Spanish message).
  struct NoCreado : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  ArchivoInforme() = default;
  ~ArchivoInforme();
  ArchivoInforme(const ArchivoInforme&) = delete;
  ArchivoInforme& operator=(const ArchivoInforme&) = delete;

  // False with a Spanish message when the file exists or cannot be made.
  bool crear(const std::filesystem::path& ruta, const ArchivoDatosReporte::Formato& formato,
             std::string& error);
  // A new file in the user's shared "teskalkwx" folder named by the clock,
  // in Colombian legal time (yyyymmdd, hhmmss and hundredths, ".KWD"),
  // created exclusively: a name taken moves on to the next hundredth.
  // data::DbError when the folder or the file cannot be made.
  void crearPorReloj(const ArchivoDatosReporte::Formato& formato,
                     std::chrono::system_clock::time_point ahora);
  // The file made only when its first line is written: then created under
  // `ruta`, its template line first (a blank line for no template), and
  // `alCrear` run. A file that cannot be made throws NoCreado.
  void diferir(std::filesystem::path ruta, const ArchivoDatosReporte::Formato& formato,
               std::string plantilla, std::function<void()> alCrear, bool plantillaArchivo = false);
  bool creado() const { return abierto_ || cerrado_; }
  void plantilla(std::string_view nombre) {
    abrirSiFalta();
    archivo_.plantilla(nombre);
  }
  // Cut at the file's width.
  void escribir(const RegistroInforme& r) {
    abrirSiFalta();
    archivo_.lineaWindows1252(r.escritoEntero(), ancho_);
  }
  // A record written whole, past the file's width.
  void escribirEntero(const RegistroInforme& r) {
    abrirSiFalta();
    archivo_.lineaWindows1252(r.escritoEntero(), RegistroInforme::kArea);
  }
  // A record longer than a line written at its own length; a shorter one as
  // any line.
  void escribirLargo(const RegistroInforme& r) {
    abrirSiFalta();
    archivo_.lineaWindows1252(r.escritoEntero(), std::max(ancho_, r.escritoEntero().size()));
  }
  void registro(std::string_view seccion, const std::vector<std::string>& campos) {
    abrirSiFalta();
    archivo_.registro(seccion, campos);
  }
  void linea(std::string_view texto) {
    abrirSiFalta();
    archivo_.linea(texto);
  }
  void comando(std::string_view verbos) {
    abrirSiFalta();
    archivo_.comando(verbos);
  }
  // Closes the file (none made: nothing to close); false with the message
  // when it could not be written whole, and then it is removed.
  bool terminar(std::string& error);
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  void abrirSiFalta() {
    if (!abierto_ && !pendiente_.empty()) abrirPendiente();
  }
  void abrirPendiente();

  ArchivoDatosReporte archivo_;
  std::filesystem::path ruta_;
  std::size_t ancho_ = RegistroInforme::kEscrito;  // the file's width, at most the area
  bool abierto_ = false;
  bool cerrado_ = false;
  std::filesystem::path pendiente_;
  ArchivoDatosReporte::Formato formato_;
  std::string plantilla_;
  bool plantillaArchivo_ = false;
  std::function<void()> alCrear_;
};

// A new report data file's name from TRAETEMP of the kind given ("R" a
// ".KWD" name, "D" a ".KWE" one, the named-figure file); empty when the
// counter could not give one.
std::filesystem::path nombreArchivoInforme(char tipo = 'R');

struct Informe {
  Informe(std::string metodo_, std::string plantilla_)
      : metodo(std::move(metodo_)), plantilla(std::move(plantilla_)) {}
  std::string metodo;     // METODO-ERROR while it runs; empty: left as it was
  std::string plantilla;  // the template of the first record; empty: a blank first line
  // The template is the name of a file the user chose, written as it stands
  // (no ".KWX" added to a name without one).
  bool plantillaArchivo = false;
  std::string sinRegistros = kSinRegistros;
  std::string tituloSinRegistros;  // empty: the reports' title
  int estiloSinRegistros = 64;     // information icon
  std::string orux;                // the window place given to the report program, if any
  // The form's data-exchange control that starts the report program (none:
  // started directly) and the length the path is cut at (0: whole).
  const forms::DataExchange* cmdde = nullptr;
  std::size_t largoRuta = 0;
  // A report program that does not start is told ("No se pudo iniciar el
  // programa de reportes ..."); the reports that do not look at the start
  // pass it over.
  bool avisaSiNoInicia = false;
  // Characters of every line of the data file (at most the record's area).
  std::size_t ancho = RegistroInforme::kEscrito;
  // The name the run took itself before anything else; empty: the run takes
  // one from TRAETEMP.
  std::filesystem::path nombreTomado;
  // When the hourglass goes up: once the first record is written, from the
  // start of the run, once the run has its file's name (before the routine
  // is called), or never: the routine puts it up itself.
  enum class Reloj { alPrimerRegistro, desdeElInicio, trasElNombre, propio };
  Reloj reloj = Reloj::alPrimerRegistro;
  // A run that wrote no rows, or failed, leaves its data file (closed, with
  // what it holds) where it is.
  bool conservarArchivo = false;
  // A run that fails leaves what it wrote of its data file (closed) under the
  // name it took.
  bool dejaArchivoSiFalla = false;
  // A run that wrote no rows starts the report program all the same, on the
  // name it took, with no message.
  bool programaSinRegistros = false;
  // A database failure told leaves the pointer as it stood: the hourglass
  // when the rows were being written. The next report run puts the default
  // back.
  bool relojQuedaSiFalla = false;
  // A failure the report passes over besides those of short code 1: true
  // when it is untold and the run goes on (the hook may mend what failed
  // first, as a connection opened again).
  std::function<bool(const data::DbError&)> pasaPorAlto;
};

// Runs one report; `escribir` answers how many data records it wrote, and a
// database failure it throws goes to `fallo` (the file removed unless the report leaves it), the
// hourglass put back first. One of short code 1 (or one `pasaPorAlto`
// takes) is untold and the run goes on: at a move (`filaSiguiente`) the walk
// goes on; elsewhere the writer it stopped cannot, so what it wrote is closed
// and the run ends as after its last row. True when the report program was
// started.
bool ejecutarInforme(const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir,
                     const std::function<void(const data::DbError&)>& fallo);

// The move to the next row of a running report's walk. A failure the run
// passes over (short code 1, or the report's own) is untold and the walk goes
// on with its end test: a failed fetch leaves the rows at their end, so the
// walk ends there and what the report writes after it is written.
void filaSiguiente(data::Recordset& rs);
// Whether the running report passes `e` over, untold (short code 1, or the
// report's own): a query opened inside the walk that fails so reads as one
// at its end, and the walk goes on.
bool pasaPorAltoEnCurso(const data::DbError& e);

}  // namespace teskal::common
