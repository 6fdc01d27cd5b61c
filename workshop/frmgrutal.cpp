#include "workshop/frmgrutal.h"

#include "platform/forms/backend.h"

namespace teskal::workshop {

using namespace forms;

namespace {

constexpr common::Column kColumnasGrupo[] = {
    {"gru_nombre", 100, "TXT-NOM"},
    {"gru_path", 256, "TXT-PATH"},
};

}  // namespace

FRMGRUTAL::FRMGRUTAL()
    : MaestroTaller("FRMGRUTAL", "Maestro de Grupos",
                    {"taller_grupos", "gru_id", "SALVAR-REGISTRO"}, kColumnasGrupo) {
  setSize(620, 230);
  // The name and the folder take any length; the save keeps their first 100
  // and 256 characters.
  limitaTextos_ = false;
  declararCodigoNombre(40, "Nombre", Encabezado::Etiqueta, false);
  add<Label>("LBL-PATH", {24, 100, 130, 20}).setCaption("Ruta Imágenes");
  add<TextBox>("TXT-PATH", {160, 100, 420, 22})
      .setToolTip(
          "Digite la ruta para almacenar imágenes de vehiculos/equipos de este grupo - <F7> "
          "Selecciona");
  declararSalvar(150, Salvar::BotonImagen);
  on("TXT-PATH", Event::KeyUp, &FRMGRUTAL::UBICAR_PATH);
}

void FRMGRUTAL::mostrarResto(const data::Recordset& rs) { carpeta_ = rs["gru_path"].str(); }

void FRMGRUTAL::UBICAR_PATH(EventArgs& e) {
  if (e.keyCode != vk::kF7) return;
  const std::string carpeta = folderDialog("Ruta archivos fotográficos", carpeta_);
  if (carpeta.empty()) return;
  carpeta_ = carpeta.substr(0, 256);
  text("TXT-PATH").setText(carpeta_);
}

}  // namespace teskal::workshop
