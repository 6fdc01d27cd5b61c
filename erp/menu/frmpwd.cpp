#include "erp/menu/frmpwd.h"

#include "common/forms/pictures.h"
#include "common/session/account_procedures.h"
#include "common/session/ingreso_usuario.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "erp/erp_forms.h"
#include "erp/menu/db_failure.h"
#include "erp/menu/frmcambioclave.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/installation_settings.h"

using namespace teskal;
using forms::Event;
using forms::mb::kCritical;
using forms::mb::kInformation;

namespace {

constexpr const char* kTituloAdministrador = "Teskal - Actualiza Tabla de Datos";
constexpr const char* kTituloClave = "Teskal - Valida Contraseña";
constexpr int kColorProducto = 0x1F4E79;
constexpr int kColorEtiqueta = 0x404040;

std::string hasta(const std::string& s, std::size_t n) { return s.substr(0, n); }

}  // namespace

FRMPWD::FRMPWD() : Form("FRMPWD") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("");
  setSize(560, 330);
  setResizable(false);
  setBackColor(0xFFFFFF);

  // The product band on the left.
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
  etiqueta("LBL-USUARIO", "Usuario", {250, 100, 90, 20}, 10, false, kColorEtiqueta);
  add<TextBox>("TXT-USUARIO", {350, 98, 180, 24});
  etiqueta("LBL-CLAVE", "Contraseña", {250, 140, 90, 20}, 10, false, kColorEtiqueta);
  auto& clave = add<TextBox>("TXT-CLAVE", {350, 138, 180, 24});
  clave.setPasswordChar('*');
  auto& aceptar = add<CommandButton>("cmd-Aceptar", {350, 190, 86, 30});
  aceptar.setCaption("Aceptar");
  aceptar.setDefault(true);
  add<CommandButton>("cmd-salir", {444, 190, 86, 30}).setCaption("Salir");

  etiqueta("TxtVer", "VERSION", {250, 262, 300, 18}, 8, false, kColorEtiqueta);
  etiqueta("lblConexion", "CONEXION", {250, 284, 300, 18}, 8, false, kColorEtiqueta);

  on(Event::Opened, &FRMPWD::opened);
  on("cmd-Aceptar", Event::Click, &FRMPWD::aceptar);
  on("cmd-salir", Event::Click, [this] { close(); });
  on(Event::Closed, &FRMPWD::closed);
  on("cmd-Aceptar", Event::MouseMove, [this] { resaltar("cmd-Aceptar", "LBL-PRODUCTO"); });
  on("cmd-salir", Event::MouseMove, [this] { resaltar("cmd-salir", "LBL-PRODUCTO"); });
  on(Event::MouseMove, [this] {
    resaltar("cmd-Aceptar", "LBL-CLAVE");
    resaltar("cmd-salir", "LBL-CLAVE");
  });
}

void FRMPWD::resaltar(const std::string& boton, const std::string& etiqueta) {
  button(boton).setForeColor(label(etiqueta).foreColor());
}

void FRMPWD::opened() {
  label("TxtVer").setCaption(linkageVer().version.str());
  label("lblConexion").setCaption(linkageConexion().str());
  try {
    conexion_.open(conexionAdo().str());
  } catch (const data::DbError& e) {
    if (erp::reportDbError("Conecta al Servidor", e) == erp::DbOutcome::Close) close();
  }
}

template <class F>
bool FRMPWD::paso(F&& step) {
  try {
    step();
    return true;
  } catch (const data::DbError& e) {
    switch (erp::reportDbError(hasta(sentencia_, 20), e)) {
      case erp::DbOutcome::GoOn:
        return true;
      case erp::DbOutcome::Close:
        aceptado_ = 'N';
        close();
        return false;
      default:
        return false;
    }
  }
}

void FRMPWD::aceptar() {
  CALL_CHECK_ID();
  if (aceptado_ != 'S') return;
  auto& usuario = linkageUsuario();
  usuario.usuario = common::normalUserId(usuario_.str());
  usuario.nombre = nombre_;
  usuario.tipo = tipo_;
  usuario.nit = nit_;
  auto& defecto = linkageDefaultInv();
  defecto.sucursal = suc_;
  defecto.nit = nit_;
  close();
}

bool FRMPWD::CREAR_ADMINISTRADOR() {
  auto inicial = os::installationSetting("CLAVE-ADMIN-INICIAL");
  if (!inicial) {
    // Without an installation password no administrator is made: there is
    // no password built into the program.
    forms::msgBox("Error al crear usuario admin", kTituloAdministrador, kCritical);
    return false;
  }
  // The password is the typed one: the first 20 characters, up to the last non-blank.
  const std::string clave = records::Text<20>(*inicial).trimmed();

  // Row and account in one procedure, which checks in the server that
  // usuarios is still empty and takes the row out again when the account fails.
  sentencia_ = "CALL SP_CREAR_ADMINISTRADOR(?, ?)";
  try {
    const std::string hash = common::hashPassword(clave);
    conexion_.execute(sentencia_, {hash, common::accountPasswordHash(common::sessionPassword(
                                             clave, common::hashSalt(hash)))});
  } catch (const data::DbError& e) {
    if (e.number() == common::kAccountUndoFailed) {
      if (erp::reportDbError(hasta(sentencia_, 20), e) == erp::DbOutcome::Close) {
        aceptado_ = 'N';
        close();
      }
      return false;
    }
    forms::msgBox(e.number() == common::kAccountNotMade ? "Error al crear usuario admin en BD"
                                                        : "Error al crear usuario admin",
                  kTituloAdministrador, kCritical);
    return false;
  }
  forms::msgBox("Se ha creado el usuario Administrador con el Id. admin", kTituloAdministrador,
                kInformation);
  return true;
}

void FRMPWD::CALL_CHECK_ID() {
  usuario_ = text("TXT-USUARIO").text();
  clave_ = text("TXT-CLAVE").text();
  const std::string id = common::normalUserId(usuario_.str());

  // The login account only asks whether there are users, whether this one's
  // database account is missing, its salt and its lock: it reads no table,
  // and its answer for an unknown id looks like a user's.
  bool hayUsuarios = false, cuenta = false;
  std::string sal;
  long long bloqueo = 0;
  auto preguntar = [&] {
    data::Recordset rs(conexion_, sentencia_, {id});
    hayUsuarios = rs["hay_usuarios"].int64() != 0;
    cuenta = rs["cuenta"].int64() != 0;
    sal = rs["sal"].str();
    bloqueo = rs["bloqueo"].int64();
  };
  sentencia_ = "CALL SP_INGRESO_USUARIO(?)";
  if (!paso(preguntar)) return;
  if (!hayUsuarios) {
    if (!CREAR_ADMINISTRADOR()) return;
    sentencia_ = "CALL SP_INGRESO_USUARIO(?)";
    if (!paso(preguntar)) return;
  }
  if (id.empty()) {
    forms::msgBox(common::kUsuarioOClaveInvalidos, kTituloClave, kCritical);
    text("TXT-CLAVE").setFocus();
    return;
  }

  // The server checks the password first, on the user's own account; the
  // user then reads its own row and Argon2id hash there. Without an account
  // the password cannot be checked, and that is told as a wrong one.
  data::Connection propia;
  common::Ingreso ingreso;
  sentencia_ = "CALL SP_CLAVE_USUARIO(?)";
  if (!paso([&] {
        ingreso = common::ingresarCuenta(conexion_, propia,
                                         data::parseConnectionText(conexionAdo().str()), id,
                                         clave_.trimmed(), sal, bloqueo);
      }))
    return;
  if (ingreso.resultado != common::Ingreso::Aceptado) {
    forms::msgBox(ingreso.resultado == common::Ingreso::Bloqueado
                      ? common::mensajeBloqueo(ingreso.minutos)
                      : std::string(common::kUsuarioOClaveInvalidos),
                  kTituloClave, kCritical);
    text("TXT-CLAVE").setFocus();
    return;
  }
  // The password matched: only now is a user told that its account may not
  // use this database.
  if (!cuenta) {
    propia.close();
    forms::msgBox("No Existe Usuario en BD - Contacte al administrador del sistema", kTituloClave,
                  kCritical);
    text("TXT-CLAVE").setFocus();
    return;
  }
  sentencia_ = "SELECT * FROM usuarios WHERE id = ?";
  bool fila = false;
  if (!paso([&] {
        data::Recordset rs(propia, "SELECT nombre, tipo, nit, suc FROM usuarios WHERE id = ?",
                           {id});
        if (rs.eof()) return;
        fila = true;
        nombre_ = rs["nombre"].str();
        tipo_ = rs["tipo"].str();
        nit_ = rs["nit"].int64();
        suc_ = rs["suc"].str();
      }))
    return;
  // An account whose user row is gone is no user: refused like an unknown id.
  if (!fila) {
    propia.close();
    forms::msgBox(common::kUsuarioOClaveInvalidos, kTituloClave, kCritical);
    text("TXT-CLAVE").setFocus();
    return;
  }

  // The installation's first password is known to whoever may read its
  // settings file: the user sets a new one before going on.
  std::string claveCuenta = ingreso.claveCuenta;
  if (CLAVE_INICIAL() && !CAMBIAR_CLAVE_INICIAL(id, claveCuenta)) return;

  auto& bd = linkageBd();
  bd.usuario = id;
  // The session goes on under the account's password, never the typed one.
  bd.clave = claveCuenta;
  aceptado_ = 'S';
}

bool FRMPWD::CLAVE_INICIAL() const {
  const auto inicial = os::installationSetting("CLAVE-ADMIN-INICIAL");
  return inicial && records::Text<20>(*inicial).trimmed() == clave_.trimmed();
}

bool FRMPWD::CAMBIAR_CLAVE_INICIAL(const std::string& id, std::string& claveCuenta) {
  forms::msgBox("La contraseña es la inicial de la instalación: debe cambiarla antes de continuar",
                kTituloClave, kInformation);
  auto texto = data::parseConnectionText(conexionAdo().str());
  texto.user = id;
  texto.password = claveCuenta;
  auto cambio = std::make_shared<FRMCAMBIOCLAVE>(
      FRMCAMBIOCLAVE::Inicial{id, data::formatConnectionText(texto), clave_.trimmed()});
  call(cambio);
  if (!cambio->cambiada()) {
    text("TXT-CLAVE").setFocus();
    return false;
  }
  claveCuenta = cambio->claveCuenta();
  // Changed: the settings file no longer holds it.
  os::forgetInstallationSetting("CLAVE-ADMIN-INICIAL");
  return true;
}

void FRMPWD::closed() {
  linkageUsuario().aceptado = std::string(1, aceptado_);
  try {
    conexion_.close();
  } catch (const data::DbError& e) {
    erp::reportDbError("Cierra Formulario", e);
  }
}
