#pragma once
// What every report procedure does around its own work, once:
// the hourglass for the whole run (always put back), METODO-ERROR named in the
// message of a failed database step, a new data file under the name TRAETEMP
// gives (its template line first), the records the procedure writes, the
// no-rows message when it wrote none, and the report program started on the
// file without waiting for it.
//
//   ejecutarInforme(f, Informe("REPORTE MAESTROS", "MAEPUC"), [&](ArchivoInforme& a) {
//     data::Recordset rs(f.conexion(), "select ... where empresa = ?", {empresa});
//     std::size_t n = 0;
//     for (; !rs.eof(); rs.moveNext(), ++n)
//       a.escribir(RegistroInforme().agregar("|CUENTA|").agregar(rs["puc_cod"].str()));
//     return n;
//   });
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/report_data_file.h"

namespace teskal::reporting {

class PanelInformes;

inline constexpr const char* kSinRegistros = "No hay registros en la consulta";

// One record of the data file, built in a 900-character area: values placed
// at a column or appended where the last one ended. Written as its first 700
// characters without trailing blanks. The area keeps only the characters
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
  // The same in UTF-8.
  std::string linea() const;

 private:
  std::array<char, kArea> area_{};
  std::size_t escritos_ = 0;  // characters of the area written so far
  std::size_t siguiente_ = 1;
};

class ArchivoInforme {
 public:
  explicit ArchivoInforme(common::ArchivoDatosReporte& archivo) : archivo_(archivo) {}
  void escribir(const RegistroInforme& r) { archivo_.lineaWindows1252(r.escrito()); }

 private:
  common::ArchivoDatosReporte& archivo_;
};

struct Informe {
  Informe(std::string metodo_, std::string plantilla_)
      : metodo(std::move(metodo_)), plantilla(std::move(plantilla_)) {}
  std::string metodo;     // METODO-ERROR while it runs
  std::string plantilla;  // the template of the first record
  std::string sinRegistros = kSinRegistros;
  std::string tituloSinRegistros;  // empty: the reports' title
  int estiloSinRegistros = 64;     // information icon
  std::string orux;                // the window place given to the report program, if any
};

// Runs one report; `escribir` answers how many data records it wrote. True
// when the report program was started.
bool ejecutarInforme(PanelInformes& f, const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir);

}  // namespace teskal::reporting
