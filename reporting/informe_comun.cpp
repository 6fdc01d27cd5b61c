#include "reporting/informe_comun.h"

#include <algorithm>
#include <filesystem>

#include "common/report_launcher.h"
#include "common/traetemp.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

// The area holds only what was written so far: the rest of the 900 characters
// is blank, and a report writes a record per line read.
RegistroInforme::RegistroInforme() = default;

RegistroInforme& RegistroInforme::poner(std::size_t columna, std::string_view valor,
                                        std::size_t largo) {
  if (columna < 1 || columna > kArea) return *this;
  const bool ascii =
      std::none_of(valor.begin(), valor.end(), [](char c) { return (c & 0x80) != 0; });
  std::u32string decodificado;
  if (!ascii) decodificado = records::decodeUtf8(valor);
  const std::size_t propio = ascii ? valor.size() : decodificado.size();
  const std::size_t total = largo != std::string_view::npos ? largo : propio;
  const std::size_t n = std::min(total, kArea - (columna - 1));
  const std::size_t desde = columna - 1;
  if (area_.size() < desde + n) area_.resize(desde + n, U' ');
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = U' ';
    if (i < propio) c = ascii ? static_cast<char32_t>(valor[i]) : decodificado[i];
    area_[desde + i] = c;
  }
  siguiente_ = columna + n;
  return *this;
}

RegistroInforme& RegistroInforme::agregar(std::string_view valor) {
  return poner(siguiente_, valor);
}

std::string RegistroInforme::linea() const {
  std::size_t n = std::min(kEscrito, area_.size());
  while (n > 0 && area_[n - 1] == U' ') --n;
  // Most records are plain ASCII: copied as they are, without encoding each character.
  std::string texto(n, ' ');
  for (std::size_t i = 0; i < n; ++i) {
    if (area_[i] >= 0x80) return records::encodeUtf8(area_.data(), n);
    texto[i] = static_cast<char>(area_[i]);
  }
  return texto;
}

bool ejecutarInforme(PanelInformes& f, const Informe& informe,
                     const std::function<std::size_t(ArchivoInforme&)>& escribir) {
  forms::BusyPointer reloj;
  camposInformes().metodoError = informe.metodo;
  records::Text<72> nombre;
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
