/*
 * Offers the print templates of one kind in a drop-down and hands the chosen file name back
 * through a shared record. On opening, patron turns the kind into a file-name pattern and
 * carpetaPlantillas finds the folder; a hidden file list applies both, and its names are copied
 * into the drop-down. Each change of selection writes the name to the record at once, so closing
 * has nothing left to save.
 */
#include "lookups/layoutpick/frmlayoutpickto.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/os/paths.h"
#include "platform/records/fields.h"

namespace teskal::layoutpick {

using namespace forms;

std::string patron(std::string_view tipo) {
  // Both sides go through the same 20-character field, so "BARRAS" is compared with its 14 padding
  // blanks. Case counts: "barras" matches neither kind.
  const std::string campo = records::Text<20>(tipo).str();
  if (campo == records::Text<20>("BARRAS").str()) return "MAEBAR*.KWX";
  if (campo == records::Text<20>("PRODUC").str()) return "PRODETIQ*.KWX";
  return "";
}

std::filesystem::path carpetaPlantillas(std::string_view programa) {
  std::string p(programa);
  // For an all-blank path find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased and the running program's folder is used.
  p.erase(p.find_last_not_of(' ') + 1);
  if (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  const std::filesystem::path base = p.empty() ? os::programFolder() : std::filesystem::path(p);
  // REPORTES as the templates' own lookup finds it: in any case.
  std::error_code ec;
  // With an error_code the iterator does not throw: a folder that cannot be read ends the loop,
  // and the plain name below is returned even if nothing exists there.
  for (auto it = std::filesystem::directory_iterator(base, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string nombre = it->path().filename().string();
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (nombre == "REPORTES" && it->is_directory(ec)) return it->path();
  }
  return base / "REPORTES";
}

FRMLAYOUTPICKTO::FRMLAYOUTPICKTO() : Form("FRMLAYOUTPICKTO") {
  setCaption("Selección de Formatos");
  setSize(380, 150);
  setResizable(false);

  add<Shape>("CmShape1", {8, 8, 364, 132}).setBorderColor(0x7F9DB9);
  auto& titulo = add<Label>("CmStatic1", {18, 18, 344, 20});
  titulo.setCaption("FORMATOS PARA IMPRESION");
  titulo.setAlignment(Align::Center);
  titulo.setFontBold(true);
  add<Label>("lblformato", {18, 56, 200, 18}).setCaption("Seleccione el Formato");
  auto& plantillas = add<ComboBox>("cbo-plant", {18, 78, 344, 24});
  plantillas.setStyle(ComboBox::Style::DropDownList);
  plantillas.setSorted(true);
  plantillas.setToolTip("Seleccione el formato a usar en el reporte");
  add<FileListBox>("FIL-PLANT", {18, 110, 344, 20}).setVisible(false);

  on(Event::Opened, &FRMLAYOUTPICKTO::abrir);
  on("cbo-plant", Event::SelChange, &FRMLAYOUTPICKTO::elegir);
  on(Event::Closed,
     [this] { fileList("FIL-PLANT").setFolder(linkagePathTeskal().ruta.trimmed()); });
}

void FRMLAYOUTPICKTO::abrir() {
  auto& archivos = fileList("FIL-PLANT");
  archivos.setPattern("");
  archivos.setPattern(patron(linkageFormatos().tipo.str()));
  archivos.setFolder(carpetaPlantillas(linkagePathTeskal().ruta.str()).string());
  auto& plantillas = combo("cbo-plant");
  plantillas.clear();
  // The file list counts its items from 1, and at most 9999 names are offered.
  const int n = std::min(archivos.listCount(), 9999);
  for (int i = 1; i <= n; ++i) plantillas.addItem(records::Text<1024>(archivos.item(i)).trimmed());
}

void FRMLAYOUTPICKTO::elegir() {
  const std::string elegido = combo("cbo-plant").text();
  // An empty selection must not wipe the name already in the record.
  if (!elegido.empty()) linkageFormatos().formato = elegido;
}

}  // namespace teskal::layoutpick
