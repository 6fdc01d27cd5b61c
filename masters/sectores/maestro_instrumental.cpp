#include "masters/sectores/maestro_instrumental.h"

#include "common/forms/db_error_message.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

MaestroInstrumental::MaestroInstrumental(std::string nombre, const char* caption,
                                         const char* cajaFrecuencia)
    : MaestroOrganizacion(std::move(nombre), "mae_instrumental", false, false),
      caja_(cajaFrecuencia) {
  setCaption(caption);
  setSize(600, 250);
  declararComunes({567, 140, "BTN-SALVAR", false, false, true, false});
  // Any length is typed: the code is the first 20 characters, the
  // description the first 100.
  anchoCodigo(20);
  text("TXT-COD").setMaxLength(0);
  text("TXT-NOM").setMaxLength(0);
  text("TXT-COD").setWidth(200);
  label("LBL-NOM").setCaption("Descripción");
}

bool MaestroInstrumental::revisar() {
  const TextBox& caja = text(caja_);
  const auto leido = readNumber(caja.text());
  // A text that is no number would store a frequency nobody typed. A blank
  // picture box shows its zero; a blank box without a picture (the address
  // box) shows nothing, so it is no number either.
  const bool vacioSinImagen =
      !caja.numeric() && caja.text().find_first_not_of(" \t") == std::string::npos;
  if (!leido.value || vacioSinImagen) {
    msgBox("La frecuencia de mantenimiento debe ser un número de usos", "Teskal - Valida Comando",
           mb::kCritical);
    text(caja_).setFocus();
    return false;
  }
  // Without sign or fraction, held in eleven digits: a longer number keeps
  // its lowest.
  const std::string digitos = leido.value->abs().truncate(0).toString(0);
  frecuencia_ = std::stoll(digitos.size() > 11 ? digitos.substr(digitos.size() - 11) : digitos);
  return true;
}

void MaestroInstrumental::mostrarFila(const data::Recordset& rs) {
  text(caja_).setText(std::to_string(rs["frecuencia"].int64()));
}

MaestroInstrumental::Columnas MaestroInstrumental::columnas() {
  return {{"frecuencia", frecuencia_}};
}

FRMMAEQUOV::FRMMAEQUOV()
    : MaestroInstrumental("FRMMAEQUOV", "Maestro de Instrumental Quirúrgico", "TXT-FREC") {
  add<Label>("LBL-NOM1", {22, 148, 170, 22}).setCaption("Frecuencia Mantenimiento");
  auto& frec = add<TextBox>("TXT-FREC", {192, 148, 120, 22});
  frec.setNumeric("zzzzzzzzzz9");
  frec.setAlignment(Align::Right);
  frec.setToolTip(
      "Digite la frecuencia con que se debe hacer mantenimiento al equipo expresado en usos");
}

FRMMAEPOS::FRMMAEPOS()
    : MaestroInstrumental("FRMMAEPOS", "Maestro de Puntos de Venta POS", "TXT-DIR") {
  add<Label>("LBL-DIR", {22, 148, 170, 22}).setCaption("Dirección");
  add<TextBox>("TXT-DIR", {192, 148, 380, 22}).setToolTip("Dirección en que se ubica el punto");
  add<Label>("LBL-TEL", {22, 173, 170, 22}).setCaption("Teléfono");
  add<TextBox>("TXT-TEL", {192, 173, 160, 22}).setToolTip("Teléfono para contacto");
}

}  // namespace teskal::masters
