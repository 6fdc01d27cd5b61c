#include "erp/herramientas/reemplazo_codigo.h"

#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

ReemplazoCodigo::ReemplazoCodigo(std::string name, std::string caption, std::string uno,
                                 std::string dos)
    : Form(std::move(name)), uno_(std::move(uno)), dos_(std::move(dos)) {
  setLibrary(kLibrary);
  setCaption(std::move(caption));
  setIcon("ICOCTB");
  setResizable(false);
  setSize(460, 200);
  add<Label>("LABEL5", {20, 22, 160, 20});
  add<TextBox>(uno_, {190, 18, 220, 24});
  add<Label>("LABEL6", {20, 56, 160, 20});
  add<TextBox>(dos_, {190, 52, 220, 24});
  add<Label>("LABEL7", {20, 90, 160, 20}).setCaption("Año del Movimiento");
  auto& ano = add<TextBox>("TXT-ANO", {190, 86, 60, 24});
  ano.setEditMask("9999");
  ano.setToolTip("Digite el año de los movimientos en que desea cambiar el tercero");
  add<CommandButton>("CMD-ACEPTAR", {340, 140, 90, 34}).setPicture(common::picture("aceptar.png"));
  on(Event::Opened, &ReemplazoCodigo::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &ReemplazoCodigo::aceptar);
}

void ReemplazoCodigo::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

// The question first, as every replacement asks it; then the year (the box
// read as a number, an empty one 0000) and the codes taken and checked.
void ReemplazoCodigo::aceptar() {
  if (msgBox(kConfirmaCambio, kTituloConfirmaCambio, mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  const int ano = anoDigitado(text("TXT-ANO").text());
  if (!revisar(ano)) return;
  // Nothing left to replace ends as any replacement: the success, boxes blank.
  paso_.clear();
  // A failure of kind "1" names the form's whole error record.
  if (!aplicarCambio(conexion_, [&] { return cambiar(ano); }, &paso_, {.wholeRecord = true}))
    return;
  for (const auto& t : {uno_, dos_, std::string("TXT-ANO")}) text(t).setText("");
}

}  // namespace teskal::erp
