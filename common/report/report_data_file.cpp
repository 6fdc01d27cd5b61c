/*
 * Turns report records into the fixed-width lines of a data file. The methods that add a line
 * build its text in UTF-8 and pass it to escribir, which fits it to the width and converts it to
 * the file's encoding; volcar then adds padding and CR LF and writes. A Windows-1252 record bound
 * for a Windows-1252 file skips escribir. Write failures are not reported line by line: they set
 * fallo_, which cerrar turns into its answer, so a caller needs a successful crear first and must
 * check cerrar last.
 */
#include "common/report/report_data_file.h"

#include <algorithm>

#include "platform/os/files.h"
#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"

namespace teskal::common {

// Reached with file_ set when cerrar was not called; the file stays on disk. The body runs before
// the members are destroyed, so bufferArchivo_ still exists while fclose flushes it.
ArchivoDatosReporte::~ArchivoDatosReporte() {
  if (file_) std::fclose(file_);
}

bool ArchivoDatosReporte::crear(const std::filesystem::path& ruta, const Formato& formato,
                                std::string& error) {
  std::error_code ec;
  os::UniqueFd fd = os::createNewFile(ruta, ec);
  if (ec) {
    error = "No se pudo crear el archivo de datos del informe " + ruta.string() + ": " +
            (ec == std::errc::file_exists ? "ya existe" : ec.message());
    return false;
  }
  // release() passes the descriptor to the stream, so from here fclose closes it.
  file_ = ::fdopen(fd.release(), "wb");
  if (!file_) {
    error = "No se pudo crear el archivo de datos del informe " + ruta.string();
    return false;
  }
  // Large files of long lines: few, large writes.
  bufferArchivo_.resize(1 << 20);
  // setvbuf has to come before any other use of the stream, and the stream keeps pointing into
  // bufferArchivo_: resizing that vector while the file is open would leave it a dangling buffer.
  std::setvbuf(file_, bufferArchivo_.data(), _IOFBF, bufferArchivo_.size());
  ruta_ = ruta;
  formato_ = formato;
  fallo_ = false;
  return true;
}

void ArchivoDatosReporte::plantilla(std::string_view nombre) {
  std::string n(nombre);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  const std::size_t barra = n.find_last_of("\\/");
  // The dot is looked for from the last slash on, so one in a folder name does not count:
  // "v1.2\CTBAUXG" still becomes "v1.2\CTBAUXG.KWX".
  if (n.find('.', barra == std::string::npos ? 0 : barra) == std::string::npos) n += ".KWX";
  escribir("TEMPLATE=REPORTES\\" + n);
}

void ArchivoDatosReporte::plantillaArchivo(std::string_view archivo) {
  escribir("TEMPLATE=REPORTES\\" + std::string(archivo));
}

void ArchivoDatosReporte::registro(std::string_view seccion,
                                   const std::vector<std::string>& campos) {
  std::string sep;
  // The separator joins the text as UTF-8 because escribir converts the whole line later: U'¬' is
  // two bytes here and one in a Windows-1252 file.
  records::appendUtf8(sep, formato_.separador);
  std::string texto = sep + std::string(seccion) + sep;
  for (const std::string& c : campos) texto += c + sep;
  escribir(texto);
}

void ArchivoDatosReporte::linea(std::string_view texto) { escribir(texto); }

void ArchivoDatosReporte::comando(std::string_view verbos) {
  escribir(">{" + std::string(verbos) + "}");
}

void ArchivoDatosReporte::lineaWindows1252(std::string_view bytes) {
  if (formato_.codificacion != Codificacion::Windows1252) {
    escribir(records::decode1252(bytes));
    return;
  }
  lineaWindows1252(bytes, formato_.ancho);
}

void ArchivoDatosReporte::lineaWindows1252(std::string_view bytes, std::size_t ancho) {
  if (formato_.codificacion != Codificacion::Windows1252) {
    escribir(records::decode1252(bytes));
    return;
  }
  bytes = bytes.substr(0, std::min(bytes.size(), ancho));
  // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an
  // empty line. Trimming follows the cut, so blanks uncovered by the cut go too.
  if (formato_.sinBlancosFinales) bytes = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
  volcar(bytes, formato_.sinBlancosFinales ? 0 : ancho - bytes.size());
}

void ArchivoDatosReporte::escribir(std::string_view texto) {
  const std::size_t ancho = formato_.ancho;
  char bits = 0;
  // OR-ing the bytes together leaves the high bit set if even one of them is not ASCII.
  for (const char c : texto) bits |= c;
  if (!(bits & 0x80)) {
    // Plain ASCII, as most report lines are: a byte a character in either encoding.
    texto = texto.substr(0, std::min(texto.size(), ancho));
    if (formato_.sinBlancosFinales) texto = texto.substr(0, texto.find_last_not_of(' ') + 1);
    volcar(texto, formato_.sinBlancosFinales ? 0 : ancho - texto.size());
    return;
  }
  std::string linea;
  std::size_t blancos = 0;
  // A trimmed file takes npos to force the decoding branch, where trailing blanks are removed
  // after the cut.
  const std::size_t largo =
      formato_.sinBlancosFinales ? std::string_view::npos : records::wellFormedLength(texto);
  if (largo <= ancho) {
    // Well-formed and short enough: kept as it is, padded with blanks.
    linea.assign(texto);
    blancos = ancho - largo;
  } else {
    // One character past the width tells whether the text fits.
    caracteres_.resize(ancho + 1);
    // At width 5, "ñandú123" decodes to 6 characters and fin becomes 5, giving "ñandú".
    const std::size_t n = records::decodeUtf8(texto, caracteres_.data(), ancho + 1);
    std::size_t fin = std::min(n, ancho);
    if (formato_.sinBlancosFinales) {
      while (fin > 0 && caracteres_[fin - 1] == U' ') --fin;
    } else {
      // Short text lands here when it is malformed: "a", a bad byte and "b" decode to 3
      // characters, and positions 3 and 4 are filled. blancos stays 0, so volcar does not pad
      // again.
      std::fill(caracteres_.begin() + static_cast<std::ptrdiff_t>(fin),
                caracteres_.begin() + static_cast<std::ptrdiff_t>(ancho), U' ');
      fin = ancho;
    }
    linea = records::encodeUtf8(caracteres_.data(), fin);
  }
  // Converted after the cut, so the width has counted characters and not UTF-8 bytes.
  if (formato_.codificacion == Codificacion::Windows1252) linea = records::encode1252(linea);
  volcar(linea, blancos);
}

void ArchivoDatosReporte::volcar(std::string_view bytes, std::size_t blancos) {
  if (!file_) {
    fallo_ = true;
    return;
  }
  linea_.assign(bytes);
  linea_.append(blancos, ' ');
  linea_ += "\r\n";
  if (std::fwrite(linea_.data(), 1, linea_.size(), file_) != linea_.size()) fallo_ = true;
}

bool ArchivoDatosReporte::cerrar(std::string& error) {
  bool ok = file_ && !fallo_;
  // fclose flushes what is still buffered, so a full disk may show up only here. Clearing file_
  // afterwards keeps the destructor from closing it twice, and makes a second cerrar answer false.
  if (file_ && std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (!ok) error = "No se pudo escribir el archivo de datos del informe " + ruta_.string();
  return ok;
}

}  // namespace teskal::common
