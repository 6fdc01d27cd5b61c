#include "pos/frmpwd.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/ingreso_usuario.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/installation_settings.h"
#include "pos/frmclaveinicial.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;
using forms::mb::kCritical;

namespace {

constexpr const char* kTituloUsuario = "TeskalPOS - Valida Usuario";
constexpr const char* kTituloClave = "TeskalPOS - Valida Contraseña";
constexpr int kColorProducto = 0x1F4E79;
// The installation's first passwords, written in its settings file: the
// register's cashier's, and the administrator's while it was not replaced.
constexpr const char* kClavesIniciales[] = {"CLAVE-CAJERO-INICIAL", "CLAVE-ADMIN-INICIAL"};

}  // namespace

FRMPWD::FRMPWD() : Form("FRMPWD") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Teskal - Autenticación");
  setSize(460, 260);
  setResizable(false);
  setBackColor(0xFFFFFF);

  auto& banda = add<Shape>("SHP-BANDA", {0, 0, 460, 64});
  banda.setFilled(true);
  banda.setBackColor(0xEAF1F8);
  banda.setBorderColor(0xEAF1F8);
  auto& producto = add<Label>("LBL-PRODUCTO", {20, 14, 300, 36});
  producto.setCaption("TeskalPOS");
  producto.setTransparent(true);
  producto.setFont({"DejaVu Sans", 20, true});
  producto.setForeColor(kColorProducto);
  auto& candado = add<Image>("IMG-CANDADO", {396, 8, 48, 48});
  candado.setPicture(common::picture("candado.png"));
  candado.setStretch(true);

  add<Label>("LBL-USUARIO", {40, 96, 100, 20}).setCaption("USUARIO");
  add<TextBox>("TXT-USUARIO", {150, 94, 250, 24}).setMaxLength(20);
  add<Label>("LBL-CLAVE", {40, 136, 100, 20}).setCaption("CONTRASEÑA");
  auto& clave = add<TextBox>("TXT-CLAVE", {150, 134, 250, 24});
  clave.setPasswordChar('*');
  clave.setMaxLength(20);
  auto& aceptar = add<CommandButton>("cmd-Aceptar", {214, 190, 90, 30});
  aceptar.setCaption("Aceptar");
  aceptar.setDefault(true);
  auto& salir = add<CommandButton>("cmd-salir", {310, 190, 90, 30});
  salir.setCaption("Salir");
  salir.setCancel(true);

  on(Event::Opened, &FRMPWD::opened);
  on("cmd-Aceptar", Event::Click, &FRMPWD::aceptar);
  on("cmd-salir", Event::Click, [this] { close(); });
  on(Event::Closed, &FRMPWD::closed);
}

void FRMPWD::opened() {
  aceptado_ = 'N';
  text("TXT-USUARIO").setFocus();
  conectar();
}

bool FRMPWD::conectar() {
  if (conexion_.isOpen()) return true;
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    return true;
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    return false;
  }
}

void FRMPWD::aceptar() {
  // A server that was down when the form opened may be back.
  if (!conectar()) return;
  if (!VERIFICAR_USUARIO()) return;
  auto& usuario = linkageUsuario();
  usuario.usuario = common::normalUserId(text("TXT-USUARIO").text());
  usuario.nombre = nombre_;
  usuario.tipo = tipo_;
  usuario.nit = nit_;
  aceptado_ = 'S';
  close();
}

bool FRMPWD::VERIFICAR_USUARIO() {
  const std::string id = common::normalUserId(text("TXT-USUARIO").text());
  clave_ = text("TXT-CLAVE").text();
  try {
    bool hayUsuarios = false, cuenta = false;
    std::string sal;
    long long bloqueo = 0;
    {
      data::Recordset rs(conexion_, "CALL SP_INGRESO_USUARIO(?)", {id});
      hayUsuarios = rs["hay_usuarios"].int64() != 0;
      cuenta = rs["cuenta"].int64() != 0;
      sal = rs["sal"].str();
      bloqueo = rs["bloqueo"].int64();
    }
    if (!hayUsuarios) {
      forms::msgBox(
          "No hay usuarios en el sistema. Los usuarios se crean en el programa principal "
          "TeskalERP - Contacte al administrador del sistema",
          kTituloUsuario, kCritical);
      return false;
    }
    if (id.empty()) {
      forms::msgBox(common::kUsuarioOClaveInvalidos, kTituloClave, kCritical);
      text("TXT-CLAVE").setFocus();
      return false;
    }
    // The server checks the password first, on the user's own account; the
    // user then reads its own row and hash there. Without an account the
    // password cannot be checked, and that is told as a wrong one.
    data::Connection propia;
    const auto ingreso = common::ingresarCuenta(
        conexion_, propia, data::parseConnectionText(conexionAdo().texto.trimmed()), id,
        clave_.trimmed(), sal, bloqueo);
    if (ingreso.resultado != common::Ingreso::Aceptado) {
      forms::msgBox(ingreso.resultado == common::Ingreso::Bloqueado
                        ? common::mensajeBloqueo(ingreso.minutos)
                        : std::string(common::kUsuarioOClaveInvalidos),
                    kTituloClave, kCritical);
      text("TXT-CLAVE").setFocus();
      return false;
    }
    // The password matched: only now is a user told that its account may not
    // use this database.
    if (!cuenta) {
      propia.close();
      forms::msgBox("No Existe Usuario en BD - Contacte al administrador del sistema", kTituloClave,
                    kCritical);
      return false;
    }
    data::Recordset rs(propia, "SELECT nombre, tipo, nit FROM usuarios WHERE id = ?", {id});
    if (rs.eof()) {
      forms::msgBox(common::kUsuarioOClaveInvalidos, kTituloClave, kCritical);
      text("TXT-CLAVE").setFocus();
      return false;
    }
    nombre_ = rs["nombre"].str();
    tipo_ = rs["tipo"].str();
    nit_ = rs["nit"].int64();
    claveCuenta_ = ingreso.claveCuenta;
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Usuario", e);
    return false;
  }
  if (!CAMBIAR_CLAVE_INICIAL(id)) return false;
  auto& bd = linkageBd();
  bd.usuario = id;
  // The sale goes on under the account's password, never the typed one.
  bd.clave = claveCuenta_;
  return true;
}

bool FRMPWD::CAMBIAR_CLAVE_INICIAL(const std::string& id) {
  const char* ajuste = nullptr;
  for (const char* a : kClavesIniciales) {
    const auto inicial = os::installationSetting(a);
    if (inicial && records::Text<20>(*inicial).trimmed() == clave_.trimmed()) ajuste = a;
  }
  if (!ajuste) return true;
  forms::msgBox("La contraseña es la inicial de la instalación: debe cambiarla antes de continuar",
                kTituloClave, forms::mb::kInformation);
  auto texto = data::parseConnectionText(conexionAdo().texto.trimmed());
  texto.user = id;
  texto.password = claveCuenta_;
  auto cambio = std::make_shared<FRMCLAVEINICIAL>(
      FRMCLAVEINICIAL::Inicial{id, data::formatConnectionText(texto), clave_.trimmed()});
  call(cambio);
  if (!cambio->cambiada()) {
    text("TXT-CLAVE").setFocus();
    return false;
  }
  claveCuenta_ = cambio->claveCuenta();
  // Changed: the settings file no longer holds it.
  os::forgetInstallationSetting(ajuste);
  return true;
}

void FRMPWD::closed() {
  linkageUsuario().aceptado = std::string(1, aceptado_);
  conexion_.close();
}

}  // namespace teskal::pos
