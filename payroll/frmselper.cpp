#include "payroll/frmselper.h"

#include <algorithm>
#include <string>

#include "common/forms/pictures.h"
#include "payroll/novedades.h"
#include "payroll/payroll_records.h"
#include "payroll/periodos.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

FRMSELPER::FRMSELPER() : Form("FRMSELPER") {
  setCaption("Seleccione período a reportar");
  setSize(360, 170);
  add<Label>("LblAno", {12, 16, 90, 17}).setCaption("Año");
  auto& ano = add<TextBox>("TxtAno", {130, 12, 70, 21});
  ano.setToolTip("Año de los datos");
  add<Label>("LblFrec", {12, 46, 115, 17}).setCaption("Frecuencia de Pago");
  auto& frec = add<ComboBox>("CboFrec", {130, 42, 210, 21});
  frec.setToolTip("Seleccione la frecuencia de pagos a liquidar nómina");
  add<Label>("LblPer", {12, 76, 115, 17}).setCaption("Período a Liquidar");
  add<ComboBox>("CboPer", {130, 72, 210, 21})
      .setToolTip("Seleccione el período que desea liquidar");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {130, 110, 110, 32});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Ejecutar proceso de liquidación de nómina");
  // The year of today; the two frequencies, none chosen, and no period yet.
  ano.setText(std::to_string(Date::today().year));
  frec.addItem("Quincenal");
  frec.addItem("Mensual");
  on("CboFrec", Event::SelChange, &FRMSELPER::periodos);
  on("CMD-SALVAR", Event::Click, &FRMSELPER::aceptar);
}

// The periods of the frequency by name, the code kept in each entry: "00"
// all of them, then each period.
void FRMSELPER::periodos() { cargarCboPerInforme(combo("CboPer"), combo("CboFrec")); }

// What the controls hold, unchecked: the year's whole part without sign,
// its last four digits; the frequency's first letter; the period code of the
// entry's characters 100 and 101, a blank second one stored as "0". The
// report checks the year it is given.
void FRMSELPER::aceptar() {
  const auto ano = numeroDeCaja(text("TxtAno").text());
  if (!ano) {
    msgBox("Debe digitar el año a reportar", "Teskal - Valida Entrada", mb::kCritical);
    text("TxtAno").setFocus();
    return;
  }
  auto& r = lkRepNom();
  r.ano = *ano;
  const std::string frecuencia = combo("CboFrec").text();
  r.frecuencia = frecuencia.empty() ? " " : frecuencia.substr(0, 1);
  std::string periodo = combo("CboPer").text();
  periodo.resize(std::max<std::size_t>(periodo.size(), 101), ' ');
  r.periodo[0] = static_cast<char32_t>(static_cast<unsigned char>(periodo[99]));
  r.periodo[1] =
      periodo[100] == ' ' ? U'0' : static_cast<char32_t>(static_cast<unsigned char>(periodo[100]));
  close();
}

}  // namespace teskal::payroll
