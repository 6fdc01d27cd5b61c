#include "erp/menu/sacar_version.h"

#include <sstream>
#include <string>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace teskal::erp {
namespace {

// Asked before anyone has logged in, on the login account, which reads no
// table itself: the procedure answers the newest version row.
constexpr const char* kConsultaVersion = "CALL SP_INGRESO_VERSION()";

// The patch level of a version line: every "sp" read as "00", the rest a
// decimal number. Nothing when it is not a number.
void leerNivelDeParche(std::string linea) {
  for (std::size_t p = linea.find("sp"); p != std::string::npos; p = linea.find("sp", p + 2))
    linea.replace(p, 2, "00");
  linea.erase(linea.find_last_not_of(' ') + 1);
  if (linea.empty() || linea.find_first_not_of("0123456789") != std::string::npos) return;
  linkageVer().parche = linea;  // the low-order 10 digits
}

// The script's text, empty when there is none. A script that someone else
// could have changed runs nothing (its lines run with the session's rights),
// and the user is told why.
std::string leerScript() {
  const std::filesystem::path ruta = os::programFolder() / std::string(kScriptAjuste);
  os::SettingsFile f = os::openSettingsFile(ruta);
  if (f.problem == os::SettingsFileProblem::Missing) return {};
  std::string texto;
  std::error_code ec;
  if (f && os::readAll(f.fd, texto, ec)) return texto;
  const auto motivo = os::settingsFileReason(f ? os::SettingsFileProblem::Unreadable : f.problem);
  forms::msgBox("El archivo de ajustes de la base de datos " + ruta.string() + " " +
                    std::string(motivo) +
                    ", por eso no se ejecuta. Deje que solo su dueño pueda modificarlo e "
                    "ingrese de nuevo.",
                std::string(data::kErrorTitle), forms::mb::kCritical);
  return {};
}

// Runs the script's statements; false at the first one that fails (a blank
// line is a statement too): the rest of the script and the version query do
// not run.
bool correrScript(data::Connection& conexion, records::Text<20>& metodo,
                  records::Text<10>& lineaVersion) {
  lineaVersion = "X";
  metodo = "Optimizando rendimie";
  std::istringstream script(leerScript());
  std::string linea;
  while (script && std::getline(script, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.starts_with(";")) continue;
    if (linea.starts_with("sp")) {
      lineaVersion = linea;
      leerNivelDeParche(linea);
      continue;
    }
    // Read into a 900-character record: run whole, blanks and all, and
    // whatever lies past it cut off.
    const records::Text<900> registro(linea);
    metodo = linea;
    try {
      conexion.execute(registro.str());
    } catch (const data::DbError& e) {
      reportarErrorDeArranque(metodo, e);
      return false;
    }
  }
  return true;
}

}  // namespace

void reportarErrorDeArranque(const records::Text<20>& metodo, const data::DbError& error) {
  std::string texto;
  if (error.isClientKind()) {
    texto = data::errorMessage(metodo.str(), error);
  } else if (error.code() == 1) {
    std::string descripcion = data::fitText(error.description(), 256);
    descripcion.erase(descripcion.find_last_not_of(' ') + 1);
    texto = "Se generó error en en la conexión al servidor. Error Id. " + descripcion;
  } else {
    return;
  }
  forms::msgBox(texto, std::string(data::kErrorTitle), forms::mb::kCritical);
}

void SACAR_VERSION(forms::Form& menu, records::Text<20>& metodo,
                   records::Digits<11>& paqueteInstalado) {
  data::Connection conexion;
  try {
    conexion.open(conexionAdo().str());
  } catch (const data::DbError& e) {
    reportarErrorDeArranque(metodo, e);
    return;
  }
  records::Text<10> lineaVersion;
  if (!correrScript(conexion, metodo, lineaVersion)) return;

  try {
    data::Recordset rs(conexion, kConsultaVersion);
    if (!rs.eof()) {
      rs.moveFirst();
      LINKAGE_VER_T& ver = linkageVer();
      ver.version.clear();
      metodo = "ver_db";
      static_cast<void>(rs["ver_db"].str());  // read, not used
      metodo = "teskalver";
      ver.version = rs["teskalver"].str();
      ver.version.setSub(20, 11, menu.label("lblversion").caption());
      ver.version.setSub(32, 9, lineaVersion.sub(1, 9));
      metodo = "fecha_act";
      ver.fecha = rs["fecha_act"].str();
      metodo = "paq_install";
      paqueteInstalado = rs["paq_install"].int64();
    }
  } catch (const data::DbError& e) {
    reportarErrorDeArranque(metodo, e);
  }
}

}  // namespace teskal::erp
