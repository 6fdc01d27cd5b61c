/*
 * Compares the newest patch ids published on an update server with what is installed, and calls
 * the update notice when either is ahead. The server's values travel through the shared record
 * conexionJact(): ARMAR_CONEXION_JACT writes them closed by a bar, and VERIFICAR_ACTUALIZACIONES
 * reads them back up to it, so the first must run before the second. Database errors are caught
 * here, so they do not stop the session start.
 */
#include "erp/menu/patch_check.h"

#include <charconv>
#include <optional>
#include <string>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/menu/sacar_version.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/installation_settings.h"

namespace teskal::erp {
namespace {

// A setting that is present wins over the default even when its text is empty. The added bar marks
// where the value ends for valor(): "3306" is stored as "3306|".
template <std::size_t N>
void ponerValor(records::Text<N>& campo, const char* ajuste, const std::string& porDefecto) {
  std::optional<std::string> valor = os::installationSetting(ajuste);
  campo = (valor ? *valor : porDefecto) + "|";
}

// A value of the update server as the check takes it: its first `ancho`
// characters, up to the bar, without trailing blanks.
template <std::size_t Ancho, std::size_t N>
std::string valor(const records::Text<N>& campo) {
  records::Text<Ancho> corto;
  corto = campo;
  std::string v = common::hastaLaBarra(corto);
  v.erase(v.find_last_not_of(' ') + 1);
  return v;
}

// The query must return the highest id first, since only one row is read. `metodo` is set before
// the column is read, so an error raised by that read is reported with "id" in it.
std::uint64_t ultimoParche(data::Connection& conexion, const char* consulta,
                           records::Text<20>& metodo) {
  records::Digits<11> ultimo;
  data::Recordset rs(conexion, consulta);
  if (!rs.eof()) {
    rs.moveFirst();
    metodo = "id";
    ultimo = rs["id"].int64();
  }
  return ultimo.value();
}

}  // namespace

void ARMAR_CONEXION_JACT(const CONEXION_ELEGIDA_T& elegida) {
  const common::TeskalCONEXV2_T& r = elegida.registro;
  CONEXION_JACT_T& jact = conexionJact();
  ponerValor(jact.servidor, "ACTUALIZA-SERVIDOR", common::decodificarCampo(r.servidor));
  ponerValor(jact.puerto, "ACTUALIZA-PUERTO", common::decodificarCampo(r.puerto));
  ponerValor(jact.basedatos, "ACTUALIZA-BASEDATOS", common::decodificarCampo(r.basedatos));
  ponerValor(jact.usuario, "ACTUALIZA-USUARIO", common::decodificarCampo(r.usuario));
  ponerValor(jact.clave, "ACTUALIZA-CLAVE", common::decodificarCampo(r.clave));
}

void VERIFICAR_ACTUALIZACIONES(forms::Form& menu, const CONEXION_ELEGIDA_T& elegida,
                               records::Text<20>& metodo,
                               const records::Digits<11>& paqueteInstalado) {
  const CONEXION_JACT_T& jact = conexionJact();
  data::ConnectionText destino;
  // Only the driver comes from the chosen connection; the server, database, user, password and
  // port come from the shared record.
  ponerDriver(destino, elegida.registro);
  destino.server = valor<50>(jact.servidor);
  destino.database = valor<50>(jact.basedatos);
  destino.user = valor<30>(jact.usuario);
  destino.password = valor<30>(jact.clave);
  const std::string puerto = valor<5>(jact.puerto);
  auto [fin, ec] = std::from_chars(puerto.data(), puerto.data() + puerto.size(), destino.port);
  // The whole text must be a number: "33a6" stops at the "a" and ends the check, while an empty
  // port passes and leaves destino.port as it was built.
  if (!puerto.empty() && (ec != std::errc() || fin != puerto.data() + puerto.size()))
    return;  // no update server to reach: nothing to offer
  destino.options = {
      {"OPTION", "3"}, {"default command timeout", "6000"}, {"Connection Timeout", "6000"}};

  data::Connection conexion;
  try {
    conexion.open(destino);
  } catch (const data::DbError& e) {
    reportarErrorDeArranque(metodo, e);  // the start goes on to the login
    return;
  }

  std::uint64_t ultimoSql = 0, ultimoFtp = 0;
  try {
    ultimoSql = ultimoParche(
        conexion, "select id FROM parches WHERE PROCESO = 'sql' ORDER BY id DESC LIMIT 1;", metodo);
    ultimoFtp = ultimoParche(
        conexion, "select id FROM parches WHERE proceso = 'ftp' ORDER BY id DESC LIMIT 1;", metodo);
    conexion.close();
  } catch (const data::DbError& e) {
    // A missing table just means this server publishes no patches, so it goes unreported.
    if (e.status() != data::kStatusTableMissing) reportarErrorDeArranque(metodo, e);
    return;
  }

  // One newer side is enough: with package 120 and patch level 44, ids 120 and 45 bring the
  // notice, 120 and 44 do not.
  if (ultimoSql <= paqueteInstalado.value() && ultimoFtp <= linkageVer().parche.value()) return;
  // Cleared before the call, so a "1" left from earlier is not taken for the user's acceptance.
  linkageActualizar().valor = "0";
  // A notice that cannot be shown is told; the start goes on to the login.
  forms::OpenResult aviso = menu.call("FRMACTUALIZAR", kLibrary);
  if (!aviso) forms::msgBox(aviso.message, "TeskalERP - Valida Datos", forms::mb::kCritical);
}

}  // namespace teskal::erp
