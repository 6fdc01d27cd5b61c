#include "payroll/frmselper.h"

#include <string>

#include "payroll/payroll_records.h"
#include "payroll/periodos.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

FRMSELPER::FRMSELPER() : Form("FRMSELPER") {
  setCaption("Seleccione período a reportar");
  setSize(360, 170);
  add<Label>("LblAno", {12, 16, 90, 17}).setCaption("Año");
  add<TextBox>("TxtAno", {110, 12, 70, 21}).setNumeric("9999");
  add<Label>("LblFrec", {12, 46, 90, 17}).setCaption("Frecuencia");
  auto& frec = add<ComboBox>("CboFrec", {110, 42, 230, 21});
  frec.addItem("Mensual");
  frec.addItem("Quincenal");
  add<Label>("LblPer", {12, 76, 90, 17}).setCaption("Período");
  add<ComboBox>("CboPer", {110, 72, 230, 21});
  auto& ok = add<CommandButton>("CmdAceptar", {110, 110, 110, 27});
  ok.setCaption("&Aceptar");
  ok.setDefault(true);
  frec.setListIndex(0);
  periodos();
  on("CboFrec", Event::SelChange, &FRMSELPER::periodos);
  on("CmdAceptar", Event::Click, &FRMSELPER::aceptar);
}

// The periods of the frequency: "00" all of them, then each by its code.
void FRMSELPER::periodos() {
  auto& per = combo("CboPer");
  per.clear();
  const auto& frec = combo("CboFrec");
  const bool quincenal = frec.listIndex() == 1;
  per.addItem(quincenal ? "00 Todas las Quincenas" : "00 Todos");
  char codigo[12];  // room for any int: the periods are 1 to 24
  if (quincenal) {
    // The bonuses stand where the settlement's list has them: the first after
    // June's first fortnight, the second after December's.
    for (int q = 1; q <= 24; ++q) {
      if (q == 24) per.addItem("32 Prima 2o Semestre");
      std::snprintf(codigo, sizeof codigo, "%02d", q);
      per.addItem(std::string(codigo) + " " + nombreMes((q + 1) / 2) +
                  (q % 2 == 1 ? " 1a Quincena" : " 2a Quincena"));
      if (q == 11) per.addItem("31 Prima 1er Semestre");
    }
  } else {
    for (int m = 1; m <= 12; ++m) {
      std::snprintf(codigo, sizeof codigo, "%02d", m);
      per.addItem(std::string(codigo) + " " + nombreMes(m));
      if (m == 6) per.addItem("31 Prima 1er Semestre");
    }
    per.addItem("32 Prima 2o Semestre");
  }
  per.setListIndex(0);
}

void FRMSELPER::aceptar() {
  const std::string ano = text("TxtAno").text();
  if (ano.size() != 4 || ano.find_first_not_of("0123456789") != std::string::npos || ano < "1900" ||
      ano > "2099") {
    msgBox("Debe digitar el año a reportar", "Teskal - Valida Entrada", mb::kCritical);
    text("TxtAno").setFocus();
    return;
  }
  auto& r = lkRepNom();
  r.ano = std::stoi(ano);
  r.frecuencia = combo("CboFrec").listIndex() == 1 ? "Q" : "M";
  const auto& per = combo("CboPer");
  r.periodo = per.listIndex() < 0 ? 0 : std::stoi(per.list(per.listIndex()).substr(0, 2));
  close();
}

}  // namespace teskal::payroll
