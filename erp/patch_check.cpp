/*
 * Decides whether the update form has to open, by comparing the newest patch ids on an update
 * server with the installed ones. ARMAR_CONEXION_JACT must run first: it fills the shared record
 * conexionJact(), from which VERIFICAR_ACTUALIZACIONES builds its connection text. An unreachable
 * server, a failed query or no newer patch gives true; false means that the update form could not
 * be opened.
 */
#include "erp/patch_check.h"

#include <optional>
#include <string>

#include "common/installation_settings.h"
#include "common/session_records.h"
#include "erp/erp_forms.h"
#include "erp/sacar_version.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::erp {
namespace {

// A setting that is present wins over porDefecto, even when empty. The closing bar marks where
// valor() stops: "3307" is stored as "3307|" and read back as "3307".
template <std::size_t N>
void ponerValor(records::Text<N>& campo, const char* ajuste, const std::string& porDefecto) {
  std::optional<std::string> valor = common::installationSetting(ajuste);
  campo = (valor ? *valor : porDefecto) + "|";
}

// A value of the update server as the check takes it: its first `ancho`
// characters, up to the bar.
template <std::size_t Ancho, std::size_t N>
std::string valor(const records::Text<N>& campo) {
  records::Text<Ancho> corto;
  corto = campo;
  return common::hastaLaBarra(corto);
}

// The queries sort by descending id, so the first row holds the highest. With no row, metodo is
// left alone; otherwise it is set before the column is read, so that a failed read is reported
// under that name.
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

bool VERIFICAR_ACTUALIZACIONES(forms::Form& menu, const CONEXION_ELEGIDA_T& elegida,
                               records::Text<20>& metodo,
                               const records::Digits<11>& paqueteInstalado) {
  const CONEXION_JACT_T& jact = conexionJact();
  records::Text<200> texto;
  texto = "DRIVER=" + common::hastaLaBarra(elegida.registro.driver) +
          ";SERVER=" + valor<50>(jact.servidor) + ";PORT=" + valor<5>(jact.puerto) +
          ";DATABASE=" + valor<50>(jact.basedatos) + ";UID=" + valor<30>(jact.usuario) +
          ";PWD=" + valor<30>(jact.clave) +
          ";OPTION=3;default command timeout=6000; Connection Timeout=6000;";

  data::Connection conexion;
  try {
    data::ConnectionText destino = data::parseConnectionText(texto.str());
    // The text's own 6000 seconds would hold the start up for as long.
    destino.options.emplace_back("CONN_TIMEOUT", std::to_string(kEsperaServidorActualizaciones));
    conexion.open(destino);
  } catch (const data::DbError&) {
    return true;  // no update server: nothing to offer
  }

  std::uint64_t ultimoSql = 0, ultimoFtp = 0;
  try {
    ultimoSql = ultimoParche(
        conexion, "select id FROM parches WHERE PROCESO = 'sql' ORDER BY id DESC LIMIT 1;", metodo);
    ultimoFtp = ultimoParche(
        conexion, "select id FROM parches WHERE proceso = 'ftp' ORDER BY id DESC LIMIT 1;", metodo);
    conexion.close();
  } catch (const data::DbError& e) {
    // A server without the patches table is passed over silently; other errors are reported, but
    // the result is true either way.
    if (e.status() != data::kStatusTableMissing) reportarErrorDeArranque(metodo, e);
    return true;
  }

  // One newer patch of either kind is enough: with sql 120 against 120 and ftp 45 against 44, the
  // form opens.
  if (ultimoSql <= paqueteInstalado.value() && ultimoFtp <= linkageVer().parche.value())
    return true;
  linkageActualizar().valor = "0";
  forms::OpenResult aviso = menu.call("FRMACTUALIZAR", kLibrary);
  if (!aviso) {
    forms::msgBox(aviso.message, "TeskalERP - Valida Datos", 16);
    return false;
  }
  return true;
}

}  // namespace teskal::erp
