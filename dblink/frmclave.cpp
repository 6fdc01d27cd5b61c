/*
 * Asks for the program's password, or has one chosen when no hash was loaded. Opening the form
 * runs abrir, which loads the hash into hash_ and shows or hides the confirmation box to suit;
 * aceptar then takes its path from that same hash_. The outcome goes to the caller through
 * lkClaveDblink().aceptada, which has to be read after the dialog closes.
 */
#include "dblink/frmclave.h"

#include <system_error>

#include "common/session/conexion_settings.h"
#include "common/session/password_hash.h"
#include "common/text/text_routines.h"
#include "dblink/campos_conexion.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/files.h"

namespace teskal::dblink {

using namespace forms;

namespace {

constexpr const char* kTituloClave = "Teskal - Contraseña de DBLINK";

}  // namespace

std::filesystem::path archivoDeClave() {
  return common::archivoDeConexiones(common::carpetasDeConexion()).parent_path() / "dblink.clave";
}

frmClave::frmClave() : Form("FRMCLAVE") {
  setCaption("Contraseña de DBLINK");
  setSize(400, 170);
  setResizable(false);
  add<Label>("lblAviso", {16, 12, 370, 34});
  add<Label>("lblClave", {16, 54, 150, 20}).setCaption("Contraseña");
  auto& clave = add<TextBox>("txtClave", {170, 52, 210, 22});
  clave.setPasswordChar('*');
  clave.setMaxLength(64);
  add<Label>("lblConfirma", {16, 86, 150, 20}).setCaption("Confirme la contraseña");
  auto& confirma = add<TextBox>("txtConfirma", {170, 84, 210, 22});
  confirma.setPasswordChar('*');
  confirma.setMaxLength(64);
  auto& ok = add<CommandButton>("cmdOk", {270, 124, 110, 30});
  ok.setCaption("Aceptar");
  ok.setDefault(true);

  on(Event::Opened, &frmClave::abrir);
  on("cmdOk", Event::Click, &frmClave::aceptar);
}

void frmClave::abrir() {
  // Reset at each opening, so an "S" left by an earlier use does not count for this one.
  lkClaveDblink().aceptada = "N";
  hash_.clear();
  std::error_code ec;
  if (os::UniqueFd fd = os::openForRead(archivoDeClave(), ec)) {
    if (!os::readAll(fd, hash_, ec)) hash_.clear();
    // One line: the hash and its end of line.
    while (!hash_.empty() && (hash_.back() == '\n' || hash_.back() == '\r' || hash_.back() == ' '))
      hash_.pop_back();
  }
  const bool primera = hash_.empty();
  label("lblAviso")
      .setCaption(primera ? "DBLINK no tiene contraseña: escoja una y digítela dos "
                            "veces. Se pedirá cada vez que lo use."
                          : "Digite la contraseña de DBLINK.");
  // The later-use path of aceptar never reads the confirmation, so its box and label are hidden
  // together.
  label("lblConfirma").setVisible(primera);
  text("txtConfirma").setVisible(primera);
}

void frmClave::aceptar() {
  // Final blanks are dropped here both when the password is set and when it is checked, so the
  // text hashed and the text verified are formed alike.
  const std::string clave = common::sinBlancosFinales(text("txtClave").text());
  // With a hash loaded the password is only verified: a wrong one empties the box and leaves the
  // dialog open for another try, and the file is not touched.
  if (!hash_.empty()) {
    if (!common::verifyPassword(hash_, clave)) {
      msgBox("Contraseña incorrecta.", kTituloClave, mb::kCritical);
      text("txtClave").setText("");
      return;
    }
    lkClaveDblink().aceptada = "S";
    close();
    return;
  }
  // Measured after the blanks are dropped: "abc" followed by five blanks counts 3 and is refused.
  if (clave.size() < 8) {
    msgBox("La contraseña debe tener al menos 8 caracteres.", kTituloClave, mb::kCritical);
    return;
  }
  if (clave != common::sinBlancosFinales(text("txtConfirma").text())) {
    msgBox("Las contraseñas no coinciden.", kTituloClave, mb::kCritical);
    text("txtConfirma").setText("");
    return;
  }
  std::error_code ec;
  // Mode 0600 lets only the owner read and write the file. The "S" is set after the write
  // succeeds, so a password that could not be stored does not open the program.
  if (!os::writeFile(archivoDeClave(), common::hashPassword(clave) + "\n", ec, 0600)) {
    msgBox("No se pudo guardar la contraseña en " + archivoDeClave().string() + ".", kTituloClave,
           mb::kCritical);
    return;
  }
  lkClaveDblink().aceptada = "S";
  close();
}

}  // namespace teskal::dblink
