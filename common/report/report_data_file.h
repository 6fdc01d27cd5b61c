#pragma once
// A report data file as the report program reads it (platform/report/data_file.h),
// written the way the system's reports and print classes write theirs:
//
//   common::ArchivoDatosReporte kwd;
//   if (!kwd.crear(ruta, {.ancho = 700}, error)) ...
//   kwd.plantilla("CTBAUXG");                      // TEMPLATE=REPORTES\CTBAUXG.KWX
//   kwd.registro("EMPRESA", {nombre, desde, hasta}); // |EMPRESA|...|...|...|
//   kwd.comando("W=2;LINE=100,15400,0;W=1;\\N");   // >{W=2;LINE=100,15400,0;W=1;\N}
//   if (!kwd.cerrar(error)) ...                   // before the program starts
//
// Every line is its record blank-padded or cut to the record width, counted
// in characters; the file is created anew (never over an existing file or
// through a link), readable by its user only.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::common {

class ArchivoDatosReporte {
 public:
  enum class Codificacion { Windows1252, Utf8 };
  struct Formato {
    std::size_t ancho = 700;    // characters of every line
    char32_t separador = U'|';  // or U'¬'
    Codificacion codificacion = Codificacion::Windows1252;
    bool sinBlancosFinales = false;  // each line cut to the width, then its trailing blanks dropped
  };

  ArchivoDatosReporte() = default;
  ~ArchivoDatosReporte();
  ArchivoDatosReporte(const ArchivoDatosReporte&) = delete;
  ArchivoDatosReporte& operator=(const ArchivoDatosReporte&) = delete;

  // False with a Spanish message when the file exists or cannot be made.
  bool crear(const std::filesystem::path& ruta, const Formato& formato, std::string& error);
  // The template line; ".KWX" is added to a name without extension.
  void plantilla(std::string_view nombre);
  // The template line naming a template file the user chose, as it stands:
  // its own extension, or none.
  void plantillaArchivo(std::string_view archivo);
  // A record: separator, section, separator, then each field and a separator.
  void registro(std::string_view seccion, const std::vector<std::string>& campos);
  // A record the caller assembled itself (fixed positions).
  void linea(std::string_view texto);
  // A record already in Windows-1252, a byte a character (a report's record
  // built in the file's own encoding): written as it is to such a file.
  void lineaWindows1252(std::string_view bytes);
  // The same, cut at `ancho` characters instead of the file's width.
  void lineaWindows1252(std::string_view bytes, std::size_t ancho);
  // A layout command line: ">{" + verbs + "}".
  void comando(std::string_view verbos);
  // Closes the file; false when any line could not be written.
  bool cerrar(std::string& error);

 private:
  void escribir(std::string_view texto);
  // The line in the file's encoding, already cut to the width; `blancos` more after it.
  void volcar(std::string_view bytes, std::size_t blancos);

  std::FILE* file_ = nullptr;
  // Kept between lines so a line costs no allocation.
  std::vector<char> bufferArchivo_;
  std::u32string caracteres_;
  std::string linea_;
  std::filesystem::path ruta_;
  Formato formato_;
  bool fallo_ = false;
};

}  // namespace teskal::common
