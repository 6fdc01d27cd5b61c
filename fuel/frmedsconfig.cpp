#include "fuel/frmedsconfig.h"

#include <stdexcept>

#include "common/abrir_conexion.h"
#include "common/db_error_message.h"
#include "common/pictures.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"
#include "platform/records/utf8.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Entrada";

// The five settings: box, column, label, its caption and tool tips.
struct Ajuste {
  const char* caja;
  const char* columna;
  const char* etiqueta;
  const char* caption;
  const char* ayudaEtiqueta;
  const char* ayudaCaja;
};
constexpr Ajuste kAjustes[] = {
    {"txtClientId", "client_id", "lblClientId", "Client ID", "ID Cliente IA", "Client ID IA"},
    {"txtClientSecret", "client_secret", "lblClientSecret", "Client Secret", "Clave IA",
     "Client Secret IA"},
    {"txtGrantType", "grant_type", "lblGrantType", "Grant Type", "Grant Type IA", "Grant Type IA"},
    {"txtScope", "scope", "lblScope", "Scope", "Scope Redevaz", "Scope IA"},
    {"txtBranchId", "branch_id", "lblBranchId", "Branch ID", "Branch ID IA", "Branch ID IA"},
};
constexpr std::size_t kAncho = 250;

}  // namespace

FRMEDSCONFIG::FRMEDSCONFIG() : Form("FRMEDSCONFIG") {
  setCaption("Configuración IA");
  setSize(520, 330);
  add<Label>("lblTitulo", {20, 12, 480, 24}).setCaption("CONFIGURACION EDS");
  auto& lid = add<Label>("lblClientId1", {20, 50, 110, 20});
  lid.setCaption("ID");
  lid.setToolTip("ID Cliente IA");
  auto& id = add<TextBox>("txtId", {140, 48, 100, 22});
  id.setNumeric("ZZZZZZZZZZ9");
  id.setReadOnly(true);
  int top = 82;
  for (const Ajuste& a : kAjustes) {
    auto& l = add<Label>(a.etiqueta, {20, top + 2, 110, 20});
    l.setCaption(a.caption);
    l.setToolTip(a.ayudaEtiqueta);
    auto& t = add<TextBox>(a.caja, {140, top, 360, 22});
    t.setToolTip(a.ayudaCaja);
    top += 32;
  }
  text("txtClientSecret").setPasswordChar('*');
  auto& acepta = add<PictureButton>("CMD-ACEPTAR", {440, 250, 60, 60});
  acepta.setPictures(common::picture("guardar.png"));
  acepta.setToolTip("Guardar");
  on(Event::Opened, [this] {
    if (common::abrirConexion(*this, conexion_)) MOSTRAR_REGISTRO();
  });
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMEDSCONFIG::SALVAR_REGISTRO);
}

void FRMEDSCONFIG::MOSTRAR_REGISTRO() {
  text("txtId").setText("0");
  try {
    data::Recordset rs(conexion_,
                       "SELECT ID, client_id, grant_type, scope, branch_id FROM eds_config "
                       "WHERE empresa = ?",
                       {linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    text("txtId").setText(std::to_string(rs["ID"].int64()));
    for (const Ajuste& a : kAjustes)
      if (std::string_view(a.columna) != "client_secret") text(a.caja).setText(rs[a.columna].str());
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-REGISTRO", e);
  }
}

void FRMEDSCONFIG::SALVAR_REGISTRO() {
  std::vector<std::string> valores;
  for (const Ajuste& a : kAjustes) {
    valores.push_back(common::sinBlancosFinales(text(a.caja).text()));
    if (records::decodeUtf8(valores.back()).size() > kAncho) {
      msgBox(std::string(a.caption) + " admite hasta 250 caracteres.", kTitulo, mb::kExclamation);
      text(a.caja).setFocus();
      return;
    }
  }
  // A blank secret box keeps what is stored.
  const bool nuevoSecreto = !valores[1].empty();
  try {
    if (nuevoSecreto) valores[1] = os::sealSecret(valores[1]);
    conexion_.execute(
        "INSERT INTO eds_config (empresa, client_id, client_secret, grant_type, scope, branch_id) "
        "VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE client_id = VALUES(client_id), "
        "client_secret = IF(?, VALUES(client_secret), client_secret), "
        "grant_type = VALUES(grant_type), scope = VALUES(scope), branch_id = VALUES(branch_id)",
        {linkageEmpresa().codigo.value(), valores[0], valores[1], valores[2], valores[3],
         valores[4], nuevoSecreto ? 1 : 0});
  } catch (const data::DbError& e) {
    common::reportDbError("SALVAR-REGISTRO", e);
    return;
  } catch (const std::runtime_error& e) {
    msgBox(std::string("No se pudo sellar la clave: ") + e.what(), kTitulo, mb::kCritical);
    return;
  }
  close();
}

}  // namespace teskal::fuel
