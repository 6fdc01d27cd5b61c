/*
 * Lays out report lines by column in Windows-1252, writes them to a temporary file and starts the
 * report program on it. ejecutarInforme leads the sequence: name, create, let the callback write,
 * close, launch. Until terminar is called the ArchivoInforme owns the file and its destructor
 * deletes it, so an exception during writing leaves no partial report behind.
 */
#include "common/informe_comun.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/report_launcher.h"
#include "common/traetemp.h"
#include "platform/forms/backend.h"
#include "platform/records/cp1252.h"

namespace teskal::common {

// Columns count from 1, and one outside the area changes nothing. On an empty record poner(5,
// "AB", 4) blanks bytes 0 to 3, puts AB in 4 and 5 and blanks 6 and 7; escritos_ becomes 8 and
// siguiente_ 9.
RegistroInforme& RegistroInforme::poner(std::size_t columna, std::string_view valor,
                                        std::size_t largo) {
  if (columna < 1 || columna > kArea) return *this;
  // Most values are plain ASCII, the same bytes in both encodings.
  char bits = 0;
  for (const char c : valor) bits |= c;
  std::string codificado;
  if (bits & 0x80) {
    // valor now views codificado, which is declared outside this block so that it lives until the
    // copy below.
    codificado = records::encode1252(valor);
    valor = codificado;
  }
  const std::size_t desde = columna - 1;
  const std::size_t n =
      std::min(largo != std::string_view::npos ? largo : valor.size(), kArea - desde);
  const std::size_t propios = std::min(n, valor.size());
  char* const en = area_.data() + desde;
  // Bytes past escritos_ are not taken to be blank, so a jump to a later column has to fill the
  // gap first.
  if (desde > escritos_) std::memset(area_.data() + escritos_, ' ', desde - escritos_);
  if (propios > 0) std::memcpy(en, valor.data(), propios);
  std::memset(en + propios, ' ', n - propios);
  escritos_ = std::max(escritos_, desde + n);
  siguiente_ = columna + n;
  return *this;
}

RegistroInforme& RegistroInforme::agregar(std::string_view valor, std::size_t largo) {
  return poner(siguiente_, valor, largo);
}

std::string_view RegistroInforme::escrito() const {
  // An all-blank record gives an empty view, since npos + 1 is 0.
  std::string_view r(area_.data(), std::min(kEscrito, escritos_));
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

std::string RegistroInforme::linea() const { return records::decode1252(escrito()); }

ArchivoInforme::~ArchivoInforme() {
  if (!abierto_) return;
  std::string error;
  archivo_.cerrar(error);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove(ruta_, ec);
}

bool ArchivoInforme::crear(const std::filesystem::path& ruta,
                           const ArchivoDatosReporte::Formato& formato, std::string& error) {
  if (!archivo_.crear(ruta, formato, error)) return false;
  ruta_ = ruta;
  abierto_ = true;
  return true;
}

bool ArchivoInforme::terminar(std::string& error) {
  // Cleared first, so the destructor neither closes the file again nor deletes a finished report.
  abierto_ = false;
  if (archivo_.cerrar(error)) return true;
  std::error_code ec;
  std::filesystem::remove(ruta_, ec);
  return false;
}

std::filesystem::path nombreArchivoInforme() {
  records::Text<256> nombre;
  TRAETEMP(records::Text<1>("R"), nombre);
  return nombre.trimmed();
}

bool ejecutarInforme(const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir,
                     const std::function<void(const data::DbError&)>& fallo) {
  forms::BusyPointer reloj;
  const std::filesystem::path ruta = nombreArchivoInforme();
  if (ruta.empty()) {
    forms::msgBox("No se pudo crear el archivo del informe", kTituloReportes, forms::mb::kCritical);
    return false;
  }
  ArchivoInforme archivo;
  std::string error;
  if (!archivo.crear(ruta, {.ancho = RegistroInforme::kEscrito, .sinBlancosFinales = true},
                     error)) {
    forms::msgBox(error, kTituloReportes, forms::mb::kCritical);
    return false;
  }
  archivo.plantilla(informe.plantilla);
  std::size_t registros = 0;
  try {
    registros = escribir(archivo);
  } catch (const data::DbError& e) {
    // The file is closed and removed before fallo runs. Exceptions of other types are not caught
    // here; they leave the cleanup to the destructor of archivo.
    archivo.terminar(error);
    std::filesystem::remove(ruta);
    fallo(e);
    return false;
  }
  if (!archivo.terminar(error)) {
    forms::msgBox(error, kTituloReportes, forms::mb::kCritical);
    return false;
  }
  // The count returned by escribir decides this, not the size of the file.
  if (registros == 0) {
    std::filesystem::remove(ruta);
    forms::msgBox(informe.sinRegistros,
                  informe.tituloSinRegistros.empty() ? kTituloReportes : informe.tituloSinRegistros,
                  informe.estiloSinRegistros);
    return false;
  }
  return iniciarProgramaReportes(ruta.string(), informe.orux);
}

}  // namespace teskal::common
