/*
 * Builds a small fixed-size prompt whose one box hands its number to the caller through
 * linkageCantidad() when End is released, then closes itself.
 */
#include "stock/escritorio/frmpidecantidad.h"

#include <string>

#include "common/records/document_records.h"
#include "platform/forms/controls.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;

FRMPIDECANTIDAD::FRMPIDECANTIDAD() : Form("FrmPideCantidad") {
  setCaption("Entrada Lotes de Producción Tipo V");
  setIcon("ICO-INV");
  setSize(240, 80);
  setResizable(false);
  add<Shape>("CmShape1", {8, 8, 224, 60});
  add<Label>("LblFVen", {16, 30, 70, 16}).setCaption("Cantidad");
  auto& cantidad = add<TextBox>("TxtCantidad", {90, 26, 130, 22});
  cantidad.setToolTip("Presione <Fin> Para aceptar el valor dado");
  cantidad.setNumeric("zzz,zzz,zz9.99");
  on("TxtCantidad", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode != vk::kEnd) return;
    const Decimal v = cantidadCelda(text("TxtCantidad").text()).abs().truncate(2);
    // The record takes cents as bare digits: 1,234.56 gives "1234.56" here, then 123456 without
    // the point.
    std::string centavos = v.toString(2);
    std::erase(centavos, '.');
    // Only the last 14 digits, the record's width, are kept; a longer run could also make stoull
    // throw.
    if (centavos.size() > 14) centavos.erase(0, centavos.size() - 14);
    linkageCantidad().cantidad = std::stoull(centavos);
    close();
  });
}

}  // namespace teskal::stock
