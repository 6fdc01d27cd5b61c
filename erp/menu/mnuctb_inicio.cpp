// MNUCTB: the session start, run when the main menu opens. It fails closed:
// the session goes on only when the login and the company choice answered
// exactly "S", and any failure before a company is chosen ends the program
// with its message. From the rights step on, a database failure takes its
// own course (fallaInicio).
#include <exception>
#include <functional>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "erp/importar/importar_marco.h"
#include "erp/menu/mnuctb.h"
#include "erp/menu/patch_check.h"
#include "erp/menu/sacar_version.h"
#include "platform/data/db_error.h"
#include "platform/data/server_clock.h"
#include "platform/forms/backend.h"
#include "platform/forms/server_today.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

using namespace teskal;

void MNUCTB::INICIAR_SESION() {
  // The common end: the spreadsheet control finishes with whatever workbook
  // it holds. A start that ends without settings, on an accepted update or
  // on a failure leaves it as it is.
  const auto finComun = [] { erp::importar::excel1().cerrar(); };
  try {
    linkagePathTeskal().ruta = os::getEnv("TeskalERP");
    menuEnInicio_ = 'S';
    if (!erp::LEER_CONEXION(*this, elegida_)) {
      cerrando_ = true;  // it has told the user and asked the menu to close
      return;
    }
    fijarParametrosSesion();
    erp::ARMAR_CONEXION_JACT(elegida_);
    erp::SACAR_VERSION(*this, metodo_, paqueteInstalado_);  // goes on whatever happens

    if (!llamarFormulario("FRMBV")) return;

    // The patch check writes "1" only when the user accepts an update there.
    linkageActualizar().valor = "0";
    erp::VERIFICAR_ACTUALIZACIONES(*this, elegida_, metodo_, paqueteInstalado_);
    if (linkageActualizar().valor == "1") return cerrar();

    // The login: its answer is preset to "N", so a form that closes without
    // answering refuses.
    linkageUsuario().aceptado = "N";
    if (!llamarFormulario("FRMPWD")) return;
    erp::ARMAR_CONEXION_USUARIO(elegida_);
    if (linkageUsuario().aceptado != "S") {
      cerrar();
      return finComun();
    }

    linkageEmpresa().elegida = "N";
    if (!llamarFormulario("FRMLEMP")) return;
    if (linkageEmpresa().elegida != "S") {
      cerrar();
      return finComun();
    }

    if (!pasoInicio([this] { VESTIR_VENTANA(); })) return;
    derechosEnCurso_ = true;
    bool seguir = true;
    if (!pasoInicio([&] { seguir = APLICAR_PERMISOS(); }) || !seguir) return;
    if (!pasoInicio([this] {
          conexionKeepAlive_.open(conexionAdo().texto.trimmed());
          // Every form's today is the server's from here on: the dates it
          // proposes and the years it reads constants for agree with the
          // stamps and locks the server writes.
          forms::followServerClock(data::instanteDelServidor(conexionKeepAlive_));
          keepAlive_.start(2000);
        }))
      return;
    if (!pasoInicio([this] { ORGANIZAR_BARRA(); })) return;
    CARGAR_ALERTAS();
    finComun();
  } catch (const data::DbError& e) {
    fallaInicio(e);
  } catch (const std::exception& e) {
    fallaInicio(e.what());
  }
}

bool MNUCTB::pasoInicio(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const data::DbError& e) {
    return fallaInicio(e);
  }
}

// The database's date order, an installation setting ("DMA" or "AMD").
void MNUCTB::fijarParametrosSesion() {
  const auto orden = os::installationSetting("FORMATO-FECHA");
  linkageFormatoFec().orden = orden && *orden == "DMA" ? "DMA" : "AMD";
}

bool MNUCTB::llamarFormulario(const char* form) {
  const forms::OpenResult r = call(form);
  if (!r) fallaInicio(r.message);
  return static_cast<bool>(r);
}

void MNUCTB::fallaInicio(const std::string& mensaje) {
  forms::msgBox("Se generó error en el Método " + metodo_.str() + "-  Error Id. " + mensaje,
                std::string(data::kErrorTitle), forms::mb::kCritical);
  cerrar();
}

bool MNUCTB::fallaInicio(const data::DbError& e) {
  // A failure before the server answered is told with "-  Error No." and
  // leaves the menu as far as it was set up; a warning of code 1 is passed
  // over; a missing table ends the start quietly; anything else closes.
  constexpr common::DbErrorReport kInicio{.passOverCode1 = true, .silentMissingTable = true};
  const common::DbErrorCourse curso = common::reportDbError(kInicio, metodo_.str(), e);
  if (curso == common::DbErrorCourse::GoOn) return true;
  // A menu left open before its rights step began would grant every option
  // unasked: it closes.
  if (!derechosEnCurso_ || (curso == common::DbErrorCourse::Shown && !e.isClientKind())) cerrar();
  return false;
}

void MNUCTB::cerrar() {
  cerrando_ = true;
  close();
}
