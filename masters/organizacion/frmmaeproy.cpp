/*
 * Serves two masters with one class: proyecto_, fixed at construction, chooses the table, the
 * captions, the sizes and whether the two extra boxes exist. The base class is given the table and
 * the common controls; this one adds its own columns through mostrarFila and columnas.
 */
#include "masters/organizacion/frmmaeproy.h"

#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

MaestroProyectos::MaestroProyectos(const char* nombre, bool proyecto)
    : MaestroOrganizacion(nombre, proyecto ? "mae_proyectos" : "mae_centros", true, false),
      proyecto_(proyecto) {
  setCaption(proyecto ? "Maestro de Proyectos" : "Maestro de Centros de Costo");
  setSize(600, proyecto ? 250 : 200);
  declararComunes({567, proyecto ? 140 : 90, proyecto ? "BTN-SALVAR" : "CMD-SALVAR", false, true});
  text("TXT-NOM").setMaxLength(30);
  if (proyecto) {
    add<Label>("LBL-placa", {22, 148, 170, 22}).setCaption("Contrato/Placa");
    add<TextBox>("TXT-placa", {192, 148, 120, 22}).setMaxLength(10);
    add<Label>("LBL-nit", {22, 173, 170, 22}).setCaption("Nit Mandante");
    auto& nit = add<TextBox>("TXT-nit", {192, 173, 140, 22});
    nit.setNumeric("ZZZZZZZZZZZZZ9");
    nit.setMaxLength(10);
    nit.setToolTip("Nit mandante del proyecto o contrato si aplica");
  }
}

void MaestroProyectos::mostrarFila(const data::Recordset& rs) {
  // Cost centres have no such boxes, so looking them up by name must be avoided; columnas leaves
  // early for the same reason.
  if (!proyecto_) return;
  text("TXT-placa").setText(rs["placa"].str());
  text("TXT-nit").setValue(rs["nit"].decimal());
}

MaestroProyectos::Columnas MaestroProyectos::columnas() {
  if (!proyecto_) return {};
  // The record fields hold the values to fourteen digits and ten characters.
  records::Digits<14> nit;
  nit = text("TXT-nit").value();
  return {{"placa", records::Text<10>(text("TXT-placa").text()).trimmed()},
          {"nit", static_cast<std::int64_t>(nit.value())}};
}

}  // namespace teskal::masters
