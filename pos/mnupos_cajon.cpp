// MNUPOS: the cash drawer, opened by the register's own command, never
// through a shell and never waited for.
#include "common/records/pos_records.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/process.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using forms::mb::kCritical;

void MNUPOS::ABRIR_CAJA() {
  if (pwdCajon_ == 'S') {
    // The register keeps an Argon2id hash of the 20-character password; blank: none.
    std::string guardada;
    paso_ = "clavecaja";
    try {
      data::Recordset rs(
          conexion_, "SELECT caja_pwd_cajon FROM mae_cajapos WHERE empresa = ? AND id = ?",
          {static_cast<long long>(linkageEmpresa().codigo.value()), linkageCaja().caja.trimmed()});
      paso_ = "caja_pwd_cajon";
      if (!rs.eof()) guardada = rs["caja_pwd_cajon"].str();
    } catch (const data::DbError& e) {
      // Ended here the flag stays S: the next opening asks again.
      if (!fallaDatos(paso_, e)) return;
    }
    pwdCajon_ = 'N';
    lkClave().clear();
    call("FRMPWDCAJON");
    const std::string tecleada = lkClave().clave.str();  // all 20 characters, blanks count
    const bool igual = guardada.find_first_not_of(' ') == std::string::npos
                           ? tecleada == std::string(20, ' ')
                           : common::verifyPassword(guardada, tecleada);
    lkClave().clear();
    if (!igual) {
      forms::msgBox("Contraseña Incorrecta", "TeskalPOS - Valida Contraseña", kCritical);
      return;
    }
  }
  pwdCajon_ = 'N';
  const auto partes = os::splitCommandLine(caja_.com_abrecaja.trimmed());
  if (partes.empty()) return;
  os::ProcessOptions opciones;
  opciones.searchPath = true;
  // What the command does, started or not, is not looked at.
  os::startProcess(partes[0], std::vector<std::string>(partes.begin() + 1, partes.end()), opciones);
}

}  // namespace teskal::pos
