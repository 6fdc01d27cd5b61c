/*
 * Builds report records in a fixed area and runs one report from its new data file to the start of
 * the report program. The callback writes records through an ArchivoInforme over the open file,
 * and the count it returns decides what follows. The file is closed before it is removed or handed
 * to the report program.
 */
#include "reporting/informe_comun.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/report_launcher.h"
#include "common/traetemp.h"
#include "platform/forms/backend.h"
#include "platform/records/cp1252.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

RegistroInforme& RegistroInforme::poner(std::size_t columna, std::string_view valor,
                                        std::size_t largo) {
  // A column outside 1 to 900 leaves the record and the append position untouched, so appends to a
  // full area, where the next column is 901, do nothing.
  if (columna < 1 || columna > kArea) return *this;
  // Most values are plain ASCII, the same bytes in both encodings.
  char bits = 0;
  for (const char c : valor) bits |= c;
  std::string codificado;
  if (bits & 0x80) {
    codificado = records::encode1252(valor);
    valor = codificado;
  }
  const std::size_t desde = columna - 1;
  const std::size_t n =
      std::min(largo != std::string_view::npos ? largo : valor.size(), kArea - desde);
  const std::size_t propios = std::min(n, valor.size());
  char* const en = area_.data() + desde;
  // Bytes past escritos_ were never blanked, so a jump must fill the gap. After "|DETALLE|" (9
  // written), "Año" at column 12 with length 5 blanks offsets 9 and 10, copies 3 bytes, adds 2
  // blanks and leaves 16 written.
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
  std::string_view r(area_.data(), std::min(kEscrito, escritos_));
  // For an all-blank record the search gives npos, and npos + 1 wraps to 0: an empty view. The
  // view points into this record and must not outlive it.
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

std::string RegistroInforme::linea() const { return records::decode1252(escrito()); }

bool ejecutarInforme(PanelInformes& f, const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir) {
  forms::BusyPointer reloj;
  camposInformes().metodoError = informe.metodo;
  records::Text<256> nombre;
  TRAETEMP(records::Text<1>("R"), nombre);
  if (nombre.isBlank()) {
    forms::msgBox("No se pudo crear el archivo del informe", common::kTituloReportes,
                  forms::mb::kCritical);
    return false;
  }
  const std::filesystem::path ruta = nombre.trimmed();
  common::ArchivoDatosReporte archivo;
  std::string error;
  if (!archivo.crear(ruta, {.ancho = RegistroInforme::kEscrito, .sinBlancosFinales = true},
                     error)) {
    forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
    return false;
  }
  archivo.plantilla(informe.plantilla);
  std::size_t registros = 0;
  try {
    ArchivoInforme a(archivo);
    registros = escribir(a);
  } catch (const data::DbError& e) {
    archivo.cerrar(error);
    std::filesystem::remove(ruta);
    f.reportarFallo(e);
    return false;
  }
  if (!archivo.cerrar(error)) {
    forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
    return false;
  }
  // The callback's count decides, not the lines in the file: a report that wrote a heading but
  // returned 0 ends here too.
  if (registros == 0) {
    std::filesystem::remove(ruta);
    forms::msgBox(
        informe.sinRegistros,
        informe.tituloSinRegistros.empty() ? common::kTituloReportes : informe.tituloSinRegistros,
        informe.estiloSinRegistros);
    return false;
  }
  return common::iniciarProgramaReportes(ruta.string(), informe.orux);
}

}  // namespace teskal::reporting
