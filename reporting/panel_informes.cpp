#include "reporting/panel_informes.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "common/report/report_launcher.h"
#include "platform/forms/backend.h"

namespace teskal::reporting {

CamposInformes& camposInformes() {
  static CamposInformes campos;
  return campos;
}

DatosEmpresaInforme& datosEmpresaInforme() {
  static DatosEmpresaInforme datos;
  return datos;
}

namespace {

// The name the running procedure took before it read the panel (blank: the
// counter gave none); none when it took none.
std::optional<std::filesystem::path>& nombreDeLaCorrida() {
  static std::optional<std::filesystem::path> nombre;
  return nombre;
}

}  // namespace

std::function<void(PanelInformes&)> nombreAntesDelPanel(std::function<void(PanelInformes&)> correr,
                                                        char tipo) {
  return [correr = std::move(correr), tipo](PanelInformes& f) {
    nombreDeLaCorrida() = common::nombreArchivoInforme(tipo);
    struct Suelta {
      ~Suelta() { nombreDeLaCorrida().reset(); }
    } suelta;
    correr(f);
  };
}

bool ejecutarInforme(PanelInformes& f, const common::Informe& informe,
                     const std::function<std::size_t(common::ArchivoInforme&)>& escribir) {
  if (!informe.metodo.empty()) camposInformes().metodoError = informe.metodo;
  // The panel's control starts the report program: "KWX " and the name's
  // first 252 characters, or the whole name before a window switch.
  common::Informe propio = informe;
  if (propio.nombreTomado.empty()) {
    if (const auto tomado = std::exchange(nombreDeLaCorrida(), std::nullopt)) {
      if (tomado->empty()) {
        forms::msgBox(common::kSinNombreArchivo, common::kTituloReportes, forms::mb::kCritical);
        return false;
      }
      propio.nombreTomado = *tomado;
    }
  }
  if (f.has("CmDDE1")) {
    propio.cmdde = &f.get<forms::DataExchange>("CmDDE1");
    if (propio.orux.empty()) propio.largoRuta = 252;
  }
  return common::ejecutarInforme(propio, escribir,
                                 [&f](const data::DbError& e) { f.reportarFallo(e); });
}

std::string editarNit(const records::Digits<18>& nit) {
  const std::string d = nit.str().substr(2);  // its last 16 digits
  std::string s = d.substr(0, 4);
  for (std::size_t i = 4; i < 16; i += 3) s.append(1, ',').append(d, i, 3);
  for (char& c : s) {
    if (c != '0' && c != ',') break;
    c = ' ';
  }
  return s;
}

}  // namespace teskal::reporting
