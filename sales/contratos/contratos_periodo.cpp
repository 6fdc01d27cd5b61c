/*
 * Builds the contract, year and month box that the contract forms share, and opens it on today's
 * period. informacionGeneral has to run first, because periodoDeHoy looks up the controls by the
 * names given there.
 */
#include "sales/contratos/contratos_periodo.h"

namespace teskal::sales::contratos {

using namespace forms;

void informacionGeneral(Form& f, const Disposicion& d) {
  f.add<Shape>("CmShape1", d.marco).setBorderColor(0x7F7F7F);
  auto& general = f.add<Label>("CmStatic1", {24, 16, 240, 18});
  general.setCaption("Información General");
  general.setFont({"Arial", 9, true});
  f.add<Label>("LBL-COD", d.etiquetaContrato).setCaption("Contrato");
  f.add<ComboBox>("Cbocontrato", d.contrato)
      .setToolTip("Seleccione el contrato a capturar novedades");
  f.add<Label>("LBL-FREC", d.etiquetaAno).setCaption("Año");
  auto& ano = f.add<TextBox>("TXTANO", d.ano);
  ano.setNumeric("9999");
  ano.setMaxLength(4);
  ano.setToolTip("Digite el año a aplicar novedades");
  f.add<Label>("LBL-ESTADO", d.etiquetaMes).setCaption("Mes");
  f.add<ComboBox>("CboMes", d.mes).setToolTip("Seleccione el Mes a aplicar novedades");
  f.add<DatePicker>("txtfecha", d.fecha).setVisible(false);
}

Date periodoDeHoy(Form& f) {
  static constexpr const char* kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                           "Mayo",       "Junio",   "Julio",     "Agosto",
                                           "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  auto& meses = f.combo("CboMes");
  meses.clear();
  for (const char* m : kMeses) meses.addItem(m);
  auto& fecha = f.get<DatePicker>("txtfecha");
  fecha.setDate(Date::today());
  // Read back from the hidden picker, so the year box, the month list and the returned date all
  // come from one value.
  const Date hoy = fecha.date();
  f.text("TXTANO").setText(std::to_string(hoy.year));
  // The list starts at January, so the month number is the item's place counted from one, while
  // listIndex counts from zero.
  meses.select(hoy.month);
  return hoy;
}

}  // namespace teskal::sales::contratos
