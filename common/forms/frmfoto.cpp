#include "common/forms/frmfoto.h"

#include <fstream>
#include <string>

#include "common/records/production_records.h"
#include "platform/forms/backend.h"

namespace teskal::common {

FRMFOTO::FRMFOTO() : Form("FRMFOTO") {
  using namespace forms;
  setCaption("Imagen de Fotografía");
  setSize(816, 616);
  add<Image>("foto", {8, 8, 800, 600}).setStretch(true);
  on(Event::Opened, [this] {
    const std::string ruta = linkageFoto().ruta.trimmed();
    if (ruta.empty()) return;
    // A file that cannot be read leaves the box empty, and says so.
    if (!std::ifstream(ruta, std::ios::binary).good()) {
      msgBox("No se puede mostrar la imagen", "Imagen de Fotografía", mb::kExclamation);
      return;
    }
    image("foto").setPicture(ruta);
  });
}

}  // namespace teskal::common
