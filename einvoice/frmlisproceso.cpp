/*
 * Builds a window with one list box and, on opening, fills it line by line from the text file
 * whose path the caller left in the linkage record.
 */
#include "einvoice/frmlisproceso.h"

#include <fstream>
#include <string>

#include "einvoice/einvoice_records.h"
#include "platform/forms/backend.h"

namespace teskal::einvoice {

using namespace forms;

FRMLISPROCESO::FRMLISPROCESO() : Form("FRMLISPROCESO") {
  setCaption("Lista eventos del proceso");
  setSize(388, 488);
  add<MenuBar>("CfMenu1");
  add<Shape>("CmShape1", {5, 3, 377, 479});
  add<Label>("CmStatic1", {12, 15, 356, 28}).setCaption("Resultado del proceso de importación");
  add<ListBox>("txtlista", {12, 48, 357, 422});

  on(Event::Opened, [this] {
    // The path is trimmed because padding blanks would be taken as part of the file name. It is
    // read at opening, so it must be set before then.
    const std::string ruta = linkageListaArchivo().ruta.trimmed();
    std::ifstream in(ruta);
    if (!in) {
      msgBox("No se pudo abrir la lista de resultados " + ruta + ".", "Lista eventos del proceso",
             mb::kExclamation);
      return;
    }
    auto& lista = list("txtlista");
    for (std::string linea; std::getline(in, linea);) lista.addItem(linea);
  });
}

}  // namespace teskal::einvoice
