#include "reporting/informe_comun.h"

#include <algorithm>
#include <filesystem>

#include "common/report_launcher.h"
#include "common/traetemp.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

RegistroInforme::RegistroInforme() : area_(kArea, U' ') {}

RegistroInforme& RegistroInforme::poner(std::size_t columna, std::string_view valor,
                                        std::size_t largo) {
  std::u32string v = records::decodeUtf8(valor);
  if (largo != std::string_view::npos) v.resize(largo, U' ');
  if (columna < 1 || columna > kArea) return *this;
  const std::size_t n = std::min(v.size(), kArea - (columna - 1));
  std::copy_n(v.begin(), n, area_.begin() + static_cast<std::ptrdiff_t>(columna - 1));
  siguiente_ = columna + n;
  return *this;
}

RegistroInforme& RegistroInforme::agregar(std::string_view valor) {
  return poner(siguiente_, valor);
}

std::string RegistroInforme::linea() const {
  std::size_t n = kEscrito;
  while (n > 0 && area_[n - 1] == U' ') --n;
  return records::encodeUtf8(area_.data(), n);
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
