/*
 * Asks for the type, number and year of the invoice to copy, passing them through the shared
 * LK-COPIA record. opened proposes the record's type and year, the scroll bar writes its year into
 * the year box, and aceptar reads the boxes, not the bar. The record is replaced as a whole or not
 * at all.
 */
#include "pos/frmcopia.h"

#include <string>

#include "common/records/pos_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/types.h"
#include "platform/records/records.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMCOPIA::FRMCOPIA() : Form("FRMCOPIA") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Imprimir copia de factura");
  setSize(400, 150);
  setResizable(false);
  setBackColor(0xFFFFFF);
  auto etiqueta = [this](const char* name, const char* caption, Rect r) {
    auto& l = add<Label>(name, r);
    l.setCaption(caption);
    l.setFont({"DejaVu Sans", 10, true});
    l.setForeColor(0x1F4E79);
  };
  etiqueta("LblEPS2", "Tipo de Factura", {20, 22, 150, 22});
  auto& tipo = add<TextBox>("TxtTipo", {180, 18, 80, 26});
  // As many characters as the Text<5> that aceptar reads the type into.
  tipo.setMaxLength(5);
  tipo.setToolTip("Digite el tipo de factura a imprimir copia");
  etiqueta("LblEPS", "Número de Factura", {20, 62, 150, 22});
  auto& numero = add<TextBox>("TxtNumero", {180, 58, 200, 26});
  numero.setToolTip("Digite el número de la factura de la que desea obtener copia");
  etiqueta("LblEPS1", "Año de la Factura", {20, 102, 150, 22});
  auto& anio = add<TextBox>("TxtAno", {180, 98, 80, 26});
  anio.setNumeric("ZZZ9");
  anio.setAlignment(Align::Right);
  anio.setToolTip("Digite el año de creación de la factura");
  auto& barra = add<ScrollBar>("scAno", {262, 98, 20, 26});
  barra.setVertical(true);
  barra.setRange(2000, 9999);
  barra.setToolTip("Desplace para seleccionar el año");
  on(Event::Opened, &FRMCOPIA::opened);
  // One direction only: typing a year does not move the bar, which is why aceptar takes the year
  // from the box.
  on("scAno", Event::Change,
     [this] { text("TxtAno").setText(std::to_string(scrollBar("scAno").value())); });
  on("TxtNumero", Event::KeyUp, &FRMCOPIA::aceptar);
}

void FRMCOPIA::opened() {
  const auto& copia = lkCopia();
  auto& barra = scrollBar("scAno");
  barra.setValue(static_cast<int>(copia.anio.value()));
  // Takes the year back from the bar, so that box and bar start on the same number.
  text("TxtAno").setText(std::to_string(barra.value()));
  text("TxtTipo").setText(copia.tipo.str());
  // Without the permission the proposed type cannot be edited, yet aceptar still reads it from the
  // box.
  if (copia.permiso_tipo.value() == 0) text("TxtTipo").setEnabled(false);
  // The number starts empty even if the record holds one, so an earlier invoice is not accepted by
  // mistake.
  text("TxtNumero").setText("");
  text("TxtNumero").setFocus();
}

void FRMCOPIA::aceptar(forms::EventArgs& e) {
  if (e.keyCode != forms::vk::kEnd) return;
  // The whole part without sign, its last four digits; a text that is no number is 0.
  const Decimal anio = Decimal::parse(text("TxtAno").text()).value_or(Decimal()).truncate(0).abs();
  records::Digits<4> ano;
  // 12024 gives 2024, while 20000 gives 0 and is refused below as a missing year.
  ano = anio.toInt64() % 10000;
  const records::Text<5> tipo(text("TxtTipo").text());
  // Longer input is cut to 18 characters; the trimmed test below treats a number of blanks only as
  // missing.
  const records::Text<18> numero(text("TxtNumero").text());

  // Each failing check replaces the message of the one before; the record is
  // written only when all pass, so a dialog closed after a refusal prints nothing.
  std::string mensaje;
  if (ano.value() == 0) mensaje = "Debe seleccionar el año de la factura";
  if (tipo.trimmed().empty()) mensaje = "Debe dar un tipo de factura";
  if (numero.trimmed().empty()) mensaje = "Debe dar un número de factura";
  if (!mensaje.empty()) {
    forms::msgBox(mensaje, "TeskalPOS - Valida datos", forms::mb::kCritical);
    return;
  }
  auto& copia = lkCopia();
  copia.anio = ano;
  copia.tipo = tipo;
  copia.numero = numero;
  close();
}

}  // namespace teskal::pos
