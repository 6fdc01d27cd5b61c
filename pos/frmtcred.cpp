/*
 * Runs a payment dialog over the shared LK-TARJETA record: opening shows its amount and text, the
 * End key stores what was typed and asks revisar(), and closing clears both unless the payment was
 * accepted. A derived dialog gives its texts to the protected constructor and its own rule by
 * overriding revisar(), which runs once the record is filled and can read it there.
 */
#include "pos/frmtcred.h"

#include "common/records/pos_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/types.h"
#include "pos/dialogo_valor.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

namespace {

// The amount typed, read with 4 decimals and kept with 2.
Decimal leerValor(const forms::TextBox& caja) { return caja.value().truncate(4).truncate(2); }

// A signed figure of 12 integer digits: the higher ones are dropped.
Decimal doceDigitos(const Decimal& v) {
  // The field holds 12 integer digits and 2 decimals, so 1234567890123.45 comes back as
  // 234567890123.45.
  records::Num<14, 2> campo;
  campo = v;
  return campo.value();
}

}  // namespace

FRMTCRED::FRMTCRED()
    : FRMTCRED("FRMTCRED", "Recibo pagos con Tarjeta Débito/Crédito", "Concepto/Aprob",
               "Digite el concepto, númer o aprobación de la transacción") {}

FRMTCRED::FRMTCRED(const char* nombre, const char* caption, const char* etiqueta, const char* ayuda)
    : Form(nombre) {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption(caption);
  setSize(420, 190);
  setResizable(false);
  setBackColor(0xFFFFFF);
  auto& val = add<Label>("LblVal", {20, 20, 130, 24});
  val.setCaption("Valor Recibido");
  val.setFont({"DejaVu Sans", 11, true});
  val.setForeColor(0x1F4E79);
  auto& valor = add<TextBox>("TxtValor", {160, 16, 240, 30});
  valor.setNumeric("$$$,$$$,$$$,$$9.99");
  valor.setAlignment(Align::Right);
  valor.setFont({"DejaVu Sans", 13, true});
  valor.setToolTip("Digite el valor recibido en efectivo. Solo separe los decimales con un punto.");
  auto& val1 = add<Label>("LblVal1", {20, 64, 130, 24});
  val1.setCaption(etiqueta);
  val1.setFont({"DejaVu Sans", 11, true});
  val1.setForeColor(0x1F4E79);
  auto& concepto = add<TextBox>("TxtConcepto", {160, 60, 240, 30});
  concepto.setMaxLength(50);
  concepto.setToolTip(ayuda);
  auto& pie = add<Label>("CmStatic1", {20, 116, 380, 22});
  pie.setCaption("Presione la tecla <Fin> para aceptar el pago");
  pie.setForeColor(0x7F7F7F);
  on(Event::Opened, &FRMTCRED::opened);
  on(Event::Closed, &FRMTCRED::cerrado);
  on("TxtValor", Event::KeyUp, &FRMTCRED::aceptar);
  on("TxtConcepto", Event::KeyUp, &FRMTCRED::aceptar);
}

void FRMTCRED::opened() {
  const auto& t = lkTarjeta();
  text("TxtValor").setText(t.valor.value().abs().toString(2));
  text("TxtConcepto").setText(t.texto.trimmed());
  // Reset at each opening: an 'S' left from an earlier payment would make cerrado() keep an amount
  // nobody accepted.
  aceptado_ = 'N';
  text("TxtValor").setFocus();
  // What the cashier types replaces the amount shown.
  text("TxtValor").selectAll();
}

void FRMTCRED::aceptar(forms::EventArgs& e) {
  // A text that is no number is read as zero, which pays nothing.
  if (e.keyCode != forms::vk::kEnd) return;
  auto& t = lkTarjeta();
  // Decimals are cut, not rounded: 10.999 is stored as 10.99. The record is written before the
  // check, so a refused amount stays in it until the next End key or the close.
  t.valor = leerValor(text("TxtValor"));
  t.texto = text("TxtConcepto").text();
  if (!revisar()) return;
  aceptado_ = 'S';
  close();
}

bool FRMTCRED::revisar() {
  const auto& t = lkTarjeta();
  const Decimal saldo = doceDigitos(t.total.value() - t.pagado.value());
  // With a total of 100000 and 60000 paid, 40000 is accepted and 40000.01 refused. The balance
  // keeps its sign, so when more than the total was paid even zero is refused.
  if (t.valor.value() > saldo) {
    forms::msgBox("El valor a pagar no puede ser mayor al saldo por pagar", "Teskal - Valida Pago",
                  forms::mb::kCritical);
    return false;
  }
  return true;
}

void FRMTCRED::cerrado() {
  if (aceptado_ == 'S') return;
  auto& t = lkTarjeta();
  t.valor = 0;
  t.texto = "";
}

}  // namespace teskal::pos
