/*
 * Edits one first-generation connection in six boxes. The constructor builds the boxes from a
 * table and ties the two menu entries to their handlers. Opening goes from the file through
 * leerRegistroV1 and decodificar to the boxes; saving goes back through revisar, codificar and
 * escribirRegistroV1. The handlers find the boxes by name, so a name changed in the table must
 * change in them too.
 */
#include "dblink/frmconex.h"

#include <filesystem>
#include <string_view>

#include "common/session/conexion_settings.h"
#include "dblink/campos_conexion.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::dblink {

using namespace forms;

FrmConex::FrmConex() : Form("FRMCONEX") {
  setCaption("Creación de Conexiones a Bases de Datos Teskal");
  setSize(520, 250);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MnuArchivo", "Archivo", "CfMenu1");
  addMenu("MnuAbrir", "Abrir", "MnuArchivo");
  addMenu("MnuSalvar", "Salvar", "MnuArchivo");

  add<Frame>("FraGen", {10, 10, 500, 228}).setCaption(" Datos Generales");
  struct Caja {
    const char *etiqueta, *nombreEtiqueta, *caja;
    int ancho;
  };
  // The widths repeat those in revisar and have to change together with them. TxtPuerto, with 10,
  // takes 8 typed characters.
  const Caja cajas[] = {
      {"Driver", "LblDriver", "CboDriver", 100}, {"Servidor", "LblServidor", "TxtServidor", 90},
      {"Puerto", "LblPuerto", "TxtPuerto", 10},  {"Base de Datos", "LblDB", "TxtDataBase", 100},
      {"Usuario", "LblUsuario", "TxtUID", 50},   {"Clave", "LblClave", "TxtPWD", 50}};
  // Each box takes what its field keeps with the ";|" after it.
  int top = 26;
  for (const auto& c : cajas) {
    add<Label>(c.nombreEtiqueta, {16, top + 2, 110, 20}, "FraGen").setCaption(c.etiqueta);
    // Wrapped in string_view to compare the text; == between two const char* would compare
    // addresses.
    if (std::string_view(c.caja) == "CboDriver") {
      auto& driver = add<ComboBox>(c.caja, {130, top, 350, 22}, "FraGen");
      driver.setStyle(ComboBox::Style::DropDown);
      driver.setMaxLength(c.ancho - 2);
    } else {
      add<TextBox>(c.caja, {130, top, std::string_view(c.caja) == "TxtPuerto" ? 90 : 350, 22},
                   "FraGen")
          .setMaxLength(c.ancho - 2);
    }
    // Six rows 33 apart put the tops at 26 to 191; the last box ends at 213, within the frame's
    // height of 228.
    top += 33;
  }
  text("TxtPuerto").setToolTip("Digite el número de puerto por el que se conectará al servidor");
  text("TxtPWD").setPasswordChar('*');
  for (const auto& d : listaDeDrivers()) combo("CboDriver").addItem(d);

  on("MnuAbrir", Event::Click, &FrmConex::abrirArchivo);
  on("MnuSalvar", Event::Click, &FrmConex::salvarArchivo);
}

// The record "1" of the file picked into the boxes; a file without it leaves
// them as they were.
void FrmConex::abrirArchivo() {
  const std::string nombre = openFileDialog("Abrir", kFiltro);
  if (nombre.empty()) return;
  archivo_ = nombre;
  common::TeskalCONEX_T r;
  std::string error;
  os::FileStatus st = common::leerRegistroV1(nombre, r, error);
  // Tested before st.ok() so that a file without the record ends quietly instead of with an error
  // message.
  if (st == "23") return;
  if (!st.ok()) {
    msgBox(error, kTitulo, mb::kCritical);
    return;
  }
  const CamposConexion c = decodificar(r);
  ComboBox& driver = combo("CboDriver");
  // The text is set last, so a driver that is not in the list still shows as the file has it.
  if (int i = driver.find(c.driver); i >= 0) driver.setListIndex(i);
  driver.setText(c.driver);
  text("TxtServidor").setText(c.servidor);
  text("TxtPuerto").setText(c.puerto);
  text("TxtDataBase").setText(c.basedatos);
  text("TxtUID").setText(c.usuario);
  text("TxtPWD").setText(c.clave);
}

// The six boxes as the file's one record, the file written whole. A file
// that is there but holds no first-generation connection is not written
// over.
void FrmConex::salvarArchivo() {
  const std::string nombre = saveFileDialog("Salvar", kFiltro);
  if (nombre.empty()) return;
  archivo_ = nombre;
  std::string error;
  std::error_code ec;
  // symlink_status does not follow a link, so one whose target is gone still counts as present and
  // goes through the reading check.
  if (std::filesystem::exists(std::filesystem::symlink_status(nombre, ec))) {
    common::TeskalCONEX_T anterior;
    os::FileStatus st = common::leerRegistroV1(nombre, anterior, error);
    // A "23" is let through: a readable file that merely lacks the record may receive one.
    if (!st.ok() && st != "23") {
      msgBox(error + " No se guardó la conexión.", kTitulo, mb::kCritical);
      return;
    }
  }
  const CamposConexion c{combo("CboDriver").text(), text("TxtServidor").text(),
                         text("TxtPuerto").text(),  text("TxtDataBase").text(),
                         text("TxtUID").text(),     text("TxtPWD").text()};
  // The boxes limit length but do not keep "|" out; that is caught here, before anything is
  // written.
  if (std::string problema = revisar(c); !problema.empty()) {
    msgBox(problema, kTitulo, mb::kCritical);
    return;
  }
  common::TeskalCONEX_T r;
  codificar(c, r);
  if (!common::escribirRegistroV1(nombre, r, error)) msgBox(error, kTitulo, mb::kCritical);
}

}  // namespace teskal::dblink
