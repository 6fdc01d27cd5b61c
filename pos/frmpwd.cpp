#include "pos/frmpwd.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/account_procedures.h"
#include "common/session/ingreso_usuario.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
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

constexpr const char* kTituloClave = "Teskal - Valida Contraseña";
constexpr const char* kTituloAdministrador = "Teskal - Actualiza Tabla de Datos";
constexpr int kColorProducto = 0x1F4E79;
constexpr int kColorEtiqueta = 0x404040;
// The installation's first passwords, written in its settings file: the
// register's cashier's, and the administrator's while it was not replaced.
constexpr const char* kClavesIniciales[] = {"CLAVE-CAJERO-INICIAL", "CLAVE-ADMIN-INICIAL"};

std::string hasta(const std::string& s, std::size_t n) { return s.substr(0, n); }

}  // namespace

FRMPWD::FRMPWD() : Form("FRMPWD") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Teskal - Autenticación");
  setSize(560, 330);
  setResizable(false);
  setBackColor(0xFFFFFF);

  // The product band on the left, as in the main program's login.
  auto& banda = add<Shape>("SHP-BANDA", {0, 0, 220, 330});
  banda.setFilled(true);
  banda.setBackColor(0xEAF1F8);
  banda.setBorderColor(0xEAF1F8);
  auto etiqueta = [this](const char* name, const char* caption, Rect r, double size, bool bold,
                         int color) -> Label& {
    auto& l = add<Label>(name, r);
    l.setCaption(caption);
    l.setTransparent(true);
    Font f;
    f.name = "Arial";
    f.size = size;
    f.bold = bold;
    l.setFont(f);
    l.setForeColor(color);
    return l;
  };
  etiqueta("LBL-PRODUCTO", "Teskal", {20, 30, 180, 40}, 24, true, kColorProducto);
  etiqueta("LBL-ERP", "ERP", {20, 72, 180, 26}, 16, true, kColorProducto);
  etiqueta("LBL-SOFTWARE", "Software Contable y", {20, 120, 190, 20}, 10, false, kColorEtiqueta);
  etiqueta("LBL-ADMINISTRATIVO", "Administrativo", {20, 140, 190, 20}, 10, false, kColorEtiqueta);
  etiqueta("LBL-NIIF", "NIIF", {20, 180, 190, 20}, 10, true, kColorProducto);
  etiqueta("LBL-FE", "FACTURACIÓN ELECTRÓNICA", {20, 202, 195, 20}, 9, true, kColorProducto);

  auto& candado = add<Image>("IMG-CANDADO", {478, 22, 56, 56});
  candado.setPicture(common::picture("candado.png"));
  candado.setStretch(true);

  etiqueta("LBL-AUTENTICACION", "Autenticación", {250, 36, 220, 30}, 16, true, kColorProducto);
  etiqueta("LBL-USUARIO", "USUARIO", {250, 100, 90, 20}, 10, false, kColorEtiqueta);
  add<TextBox>("TXT-USUARIO", {350, 98, 180, 24});
  etiqueta("LBL-CLAVE", "CONTRASEÑA", {250, 140, 95, 20}, 10, false, kColorEtiqueta);
  auto& clave = add<TextBox>("TXT-CLAVE", {350, 138, 180, 24});
  clave.setPasswordChar('*');
  // Picture buttons whose captions change while the mouse is over them.
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {350, 190, 86, 30});
  aceptar.setCaption("Aceptar");
  aceptar.setOverCaption("Ingresar");
  aceptar.setDefault(true);
  auto& salir = add<PictureButton>("CMD-SALIR", {444, 190, 86, 30});
  salir.setCaption("Salir");
  salir.setOverCaption("Cerrar");

  on(Event::Opened, &FRMPWD::opened);
  on("CMD-ACEPTAR", Event::Click, &FRMPWD::aceptar);
  on("CMD-SALIR", Event::Click, [this] { close(); });
  on(Event::Closed, &FRMPWD::closed);
}

void FRMPWD::opened() {
  aceptado_ = 'N';
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    if (informar("Conecta al Servidor", e)) close();
  }
}

bool FRMPWD::informar(const std::string& metodo, const data::DbError& e) {
  // A code-1 warning is passed over and a missing table ends quietly (both
  // leave the form open); a failure the server reported closes the login,
  // one raised before it answered leaves it open.
  constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};
  if (common::reportDbError(kInforme, metodo, e) != common::DbErrorCourse::Shown) return false;
  if (e.isClientKind()) return false;
  aceptado_ = 'N';
  return true;
}

void FRMPWD::aceptar() {
  bool cerrar = false;
  const bool aceptado = VERIFICAR_USUARIO(cerrar);
  if (cerrar) {
    close();
    return;
  }
  if (!aceptado) return;
  auto& usuario = linkageUsuario();
  usuario.usuario = common::normalUserId(text("TXT-USUARIO").text());
  usuario.nombre = nombre_;
  usuario.tipo = tipo_;
  usuario.nit = nit_;
  aceptado_ = 'S';
  close();
}

bool FRMPWD::CREAR_ADMINISTRADOR() {
  auto inicial = os::installationSetting("CLAVE-ADMIN-INICIAL");
  if (!inicial) {
    forms::msgBox("Error al crear usuario admin", kTituloAdministrador, kCritical);
    return false;
  }
  const std::string clave = records::Text<20>(*inicial).trimmed();
  // Row and its database account in one procedure, which checks in the server
  // that usuarios is still empty: the cashier's session runs on that account.
  const std::string hash = common::hashPassword(clave);
  conexion_.execute(
      sentencia_ = "CALL SP_CREAR_ADMINISTRADOR(?, ?)",
      {hash, common::accountPasswordHash(common::sessionPassword(clave, common::hashSalt(hash)))});
  forms::msgBox("Se ha creado el usuario Administrador con el Id. admin", kTituloAdministrador,
                forms::mb::kInformation);
  return true;
}

bool FRMPWD::VERIFICAR_USUARIO(bool& cerrar) {
  const std::string id = common::normalUserId(text("TXT-USUARIO").text());
  clave_ = text("TXT-CLAVE").text();
  try {
    bool hayUsuarios = false, cuenta = false;
    std::string sal;
    long long bloqueo = 0;
    auto preguntar = [&] {
      data::Recordset rs(conexion_, sentencia_ = "CALL SP_INGRESO_USUARIO(?)", {id});
      hayUsuarios = rs["hay_usuarios"].int64() != 0;
      cuenta = rs["cuenta"].int64() != 0;
      sal = rs["sal"].str();
      bloqueo = rs["bloqueo"].int64();
    };
    preguntar();
    if (!hayUsuarios) {
      try {
        if (!CREAR_ADMINISTRADOR()) return false;
      } catch (const data::DbError&) {
        forms::msgBox("Error al crear usuario admin", kTituloAdministrador, kCritical);
        return false;
      }
      preguntar();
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
    sentencia_ = "CALL SP_CLAVE_USUARIO(?)";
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
    // use this database (the sale runs on that account).
    if (!cuenta) {
      propia.close();
      forms::msgBox("No Existe Usuario en BD - Contacte al administrador del sistema", kTituloClave,
                    kCritical);
      text("TXT-CLAVE").setFocus();
      return false;
    }
    data::Recordset rs(propia, sentencia_ = "SELECT nombre, tipo, nit FROM usuarios WHERE id = ?",
                       {id});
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
    cerrar = informar(hasta(sentencia_, 20), e);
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
  try {
    conexion_.close();
  } catch (const data::DbError& e) {
    common::reportDbError("Cierra Formulario", e);
  }
}

}  // namespace teskal::pos
