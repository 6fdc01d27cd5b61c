/*
 * Builds report records in a fixed byte area, writes them to a data file that can be created late,
 * and runs a whole report around a caller's writing routine. A run takes a file name, defers
 * creation, and calls the routine, whose first write creates the file and its template line. It
 * then closes the file before deciding, from the returned count, between the no-rows path and
 * starting the report program. The running report is kept in a file-level pointer, so row moves
 * made deep inside the routine can apply that report's own rule for passing errors over.
 */
#include "common/report/informe_comun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/report/report_launcher.h"
#include "common/report/traetemp.h"
#include "platform/forms/backend.h"
#include "platform/os/legal_time.h"
#include "platform/os/paths.h"
#include "platform/records/cp1252.h"

namespace teskal::common {

namespace {

// The hundredths come from the epoch milliseconds: 1234567 ms / 10 = 123456, and % 100 leaves 56.
std::string nombrePorReloj(std::chrono::system_clock::time_point t) {
  const auto centesimas =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() / 10 %
      100;
  const std::tm tm = ::os::horaLegal(std::chrono::system_clock::to_time_t(t));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%02d.KWD", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  return buf;
}

}  // namespace

RegistroInforme& RegistroInforme::poner(std::size_t columna, std::string_view valor,
                                        std::size_t largo) {
  // A column outside 1 to 900 leaves the record as it was, so once the area is full (next column
  // 901) further appends are dropped.
  if (columna < 1 || columna > kArea) return *this;
  // Most values are plain ASCII, the same bytes in both encodings.
  char bits = 0;
  for (const char c : valor) bits |= c;
  // Declared outside the branch because `valor` may be pointed at it and is read until the copy
  // below.
  std::string codificado;
  if (bits & 0x80) {
    codificado = records::encode1252(valor);
    valor = codificado;
  }
  const std::size_t desde = columna - 1;
  // Clamped to what is left of the area: five characters at column 899 give desde = 898 and n = 2,
  // so two are kept.
  const std::size_t n =
      std::min(largo != std::string_view::npos ? largo : valor.size(), kArea - desde);
  const std::size_t propios = std::min(n, valor.size());
  char* const en = area_.data() + desde;
  // The area starts as zero bytes, so a gap must be blanked before it counts as written. On a new
  // record, "AB" at column 5 blanks offsets 0 to 3, then leaves escritos_ = 6 and siguiente_ = 7.
  if (desde > escritos_) std::memset(area_.data() + escritos_, ' ', desde - escritos_);
  if (propios > 0) std::memcpy(en, valor.data(), propios);
  std::memset(en + propios, ' ', n - propios);
  // Rewriting an earlier column must not shorten the record, hence the maximum; the append
  // position does move back to just after the value placed last.
  escritos_ = std::max(escritos_, desde + n);
  siguiente_ = columna + n;
  return *this;
}

RegistroInforme& RegistroInforme::agregar(std::string_view valor, std::size_t largo) {
  return poner(siguiente_, valor, largo);
}

std::string_view RegistroInforme::escrito() const {
  std::string_view r(area_.data(), std::min(kEscrito, escritos_));
  // For an all-blank record find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an
  // empty view.
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

std::string_view RegistroInforme::escritoEntero() const {
  std::string_view r(area_.data(), escritos_);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

std::string RegistroInforme::linea() const { return records::decode1252(escrito()); }

ArchivoInforme::~ArchivoInforme() {
  if (!abierto_) return;
  std::string error;
  archivo_.cerrar(error);
  std::error_code ec;
  std::filesystem::remove(ruta_, ec);
}

bool ArchivoInforme::crear(const std::filesystem::path& ruta,
                           const ArchivoDatosReporte::Formato& formato, std::string& error) {
  // The path and the open flag are set after creation succeeds, so the destructor cannot remove a
  // file that already stood under that name.
  if (!archivo_.crear(ruta, formato, error)) return false;
  ancho_ = std::min(formato.ancho, RegistroInforme::kArea);
  ruta_ = ruta;
  abierto_ = true;
  return true;
}

void ArchivoInforme::crearPorReloj(const ArchivoDatosReporte::Formato& formato,
                                   std::chrono::system_clock::time_point ahora) {
  namespace fs = std::filesystem;
  const fs::path carpeta = os::sharedTempFolder("teskalkwx");
  std::error_code ec;
  if (!fs::is_directory(carpeta, ec) && !os::makeSharedTempFolders(ec))
    throw data::DbError::client(
        0, "No se pudo crear la carpeta de los reportes " + carpeta.string() + ": " + ec.message());
  // Each try moves the name 10 ms on, so 6000 tries cover one minute of names.
  for (int intento = 0; intento < 6000; ++intento) {
    const fs::path ruta = carpeta / nombrePorReloj(ahora + std::chrono::milliseconds(10 * intento));
    std::string error;
    if (crear(ruta, formato, error)) return;
    // Nothing at the path means the failure was not a taken name, and other names are not tried.
    // symlink_status does not follow links, so a dangling link still counts as taken.
    if (!fs::exists(fs::symlink_status(ruta, ec))) throw data::DbError::client(0, error);
  }
  throw data::DbError::client(
      0, "No se pudo crear el archivo de datos del informe en " + carpeta.string());
}

void ArchivoInforme::diferir(std::filesystem::path ruta,
                             const ArchivoDatosReporte::Formato& formato, std::string plantilla,
                             std::function<void()> alCrear, bool plantillaArchivo) {
  pendiente_ = std::move(ruta);
  formato_ = formato;
  plantilla_ = std::move(plantilla);
  plantillaArchivo_ = plantillaArchivo;
  alCrear_ = std::move(alCrear);
}

void ArchivoInforme::abrirPendiente() {
  std::string error;
  // Emptying `pendiente_` first makes this a single attempt: after a failed creation, or once
  // `terminar` has closed the file, a later write finds no pending path and does not create it
  // again.
  const std::filesystem::path ruta = std::exchange(pendiente_, {});
  if (!crear(ruta, formato_, error)) throw NoCreado(error);
  if (alCrear_) alCrear_();
  if (plantilla_.empty())
    archivo_.linea("");
  else if (plantillaArchivo_)
    archivo_.plantillaArchivo(plantilla_);
  else
    archivo_.plantilla(plantilla_);
}

bool ArchivoInforme::terminar(std::string& error) {
  if (!abierto_) return true;
  // Cleared before closing so the destructor does not close or remove the file again; `cerrado_`
  // keeps `creado()` true afterwards, even when closing fails.
  abierto_ = false;
  cerrado_ = true;
  if (archivo_.cerrar(error)) return true;
  std::error_code ec;
  std::filesystem::remove(ruta_, ec);
  return false;
}

std::filesystem::path nombreArchivoInforme(char tipo) {
  records::Text<256> nombre;
  TRAETEMP(records::Text<1>(std::string(1, tipo)), nombre);
  return nombre.trimmed();
}

namespace {

// The report running now: reports run one at a time, on the forms' thread.
const Informe* enCurso = nullptr;

// A failed run left the hourglass up (`relojQuedaSiFalla`).
bool relojDejado = false;

// Code 1 is passed over for errors not of client kind; a client error with that code still needs
// the report's own hook to accept it.
bool pasaPorAlto(const Informe& informe, const data::DbError& e) {
  return (!e.isClientKind() && e.code() == 1) || (informe.pasaPorAlto && informe.pasaPorAlto(e));
}

}  // namespace

void filaSiguiente(data::Recordset& rs) {
  try {
    rs.moveNext();
  } catch (const data::DbError& e) {
    if (!pasaPorAltoEnCurso(e)) throw;
  }
}

// With no report running this is false, so `filaSiguiente` rethrows the error.
bool pasaPorAltoEnCurso(const data::DbError& e) { return enCurso && pasaPorAlto(*enCurso, e); }

bool ejecutarInforme(const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir,
                     const std::function<void(const data::DbError&)>& fallo) {
  // The hourglass a failed run left is not this run's pointer to go back to.
  if (std::exchange(relojDejado, false)) forms::setMousePointer(forms::pointer::kDefault);
  std::optional<forms::BusyPointer> reloj;
  if (informe.reloj == Informe::Reloj::desdeElInicio) reloj.emplace();
  const std::filesystem::path ruta =
      informe.nombreTomado.empty() ? nombreArchivoInforme() : informe.nombreTomado;
  if (ruta.empty()) {
    reloj.reset();
    forms::msgBox(kSinNombreArchivo, kTituloReportes, forms::mb::kCritical);
    return false;
  }
  if (informe.reloj == Informe::Reloj::trasElNombre) reloj.emplace();
  ArchivoInforme archivo;
  archivo.diferir(
      ruta, {.ancho = std::min(informe.ancho, RegistroInforme::kArea)}, informe.plantilla,
      [&reloj, &informe] {
        // The optional may already hold the hourglass from an earlier stage, and a second emplace
        // would replace it.
        if (!reloj && informe.reloj != Informe::Reloj::propio) reloj.emplace();
      },
      informe.plantillaArchivo);
  std::string error;
  std::size_t registros = 0;
  try {
    const Informe* antes = std::exchange(enCurso, &informe);
    // Restores the previous report on return or throw, which also covers a run started inside
    // another. It has already run when the handlers below start, so they pass `informe` explicitly
    // instead of relying on `enCurso`.
    struct Restaura {
      const Informe* antes;
      ~Restaura() { enCurso = antes; }
    } restaura{antes};
    registros = escribir(archivo);
  } catch (const ArchivoInforme::NoCreado& e) {
    reloj.reset();
    forms::msgBox(e.what(), kTituloReportes, forms::mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    if (!pasaPorAlto(informe, e)) {
      // Closing first takes the file out of the destructor's hands, so the two flags below decide
      // whether it stays.
      archivo.terminar(error);
      std::error_code ec;
      if (!informe.conservarArchivo && !informe.dejaArchivoSiFalla)
        std::filesystem::remove(ruta, ec);
      // Read before the reset, which empties the optional; a routine that manages its own
      // hourglass therefore does not set `relojDejado`.
      const bool conReloj = reloj.has_value();
      reloj.reset();
      if (informe.relojQuedaSiFalla && conReloj) {
        forms::setMousePointer(forms::pointer::kHourglass);
        relojDejado = true;
      }
      fallo(e);
      return false;
    }
    // The file comes with the first row's records: a run that made it has
    // rows to show.
    registros = archivo.creado() ? 1 : 0;
  }
  // Closed before the report program starts, so that program does not open a file still being
  // written.
  const bool cerrado = archivo.terminar(error);
  reloj.reset();
  if (!cerrado) {
    forms::msgBox(error, kTituloReportes, forms::mb::kCritical);
    return false;
  }
  const ArranqueReportes arranque{.cmdde = informe.cmdde,
                                  .largoRuta = informe.largoRuta,
                                  .orux = informe.orux,
                                  .sinArchivoInicia = false,
                                  .avisaSiNoInicia = informe.avisaSiNoInicia};
  // The routine's count decides, not the file's existence: a file holding a template or headings
  // but counted as 0 is treated as having no rows.
  if (registros == 0) {
    if (informe.programaSinRegistros) return iniciarProgramaReportes(ruta.string(), arranque);
    std::error_code ec;
    if (!informe.conservarArchivo) std::filesystem::remove(ruta, ec);
    if (informe.sinRegistros.empty()) return false;  // a report that ends silently
    forms::msgBox(informe.sinRegistros,
                  informe.tituloSinRegistros.empty() ? kTituloReportes : informe.tituloSinRegistros,
                  informe.estiloSinRegistros);
    return false;
  }
  return iniciarProgramaReportes(ruta.string(), arranque);
}

}  // namespace teskal::common
