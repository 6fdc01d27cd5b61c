/*
 * Places controls at fixed positions on the form it is handed, and keeps no state of its own. The
 * declarar functions set up the window, its top band and the account level group, while the two
 * panel helpers add a single control and return a reference to it, so the caller can go on
 * adjusting it.
 */
#include "reporting/controles_informes.h"

#include "common/forms/pictures.h"

namespace teskal::reporting {

void declararVentana(forms::Form& f) {
  f.setCaption("Generación de Informes");
  f.setIcon("ICOCTB");
  f.setSize(1091, 688);
  f.setBackColor(0xFFFFFF);
  f.setFont({"MS Shell Dlg", 8.25, false});
  f.setResizable(true);
}

void declararBanda(forms::Form& f, bool conFranja) {
  if (conFranja) {
    auto& banda = f.add<forms::Shape>("CmShape3", {0, 0, 1105, 59});
    banda.setBackColor(0x458989);
    banda.setFilled(true);
  }
  auto& generar = f.add<forms::PictureButton>("AMCButton1", {10, 5, 54, 54});
  generar.setPictures(common::picture("informe_generar.png"),
                      common::picture("informe_generar_sobre.png"));
  generar.setToolTip("Generar Informe");
  auto& buscar = f.add<forms::PictureButton>("AMCBBuscar", {65, 5, 54, 54});
  buscar.setPictures(common::picture("informe_buscar.png"),
                     common::picture("informe_buscar_sobre.png"));
  buscar.setToolTip("Buscar datos en Maestros");
}

void declararNivelCuenta(forms::Form& f) {
  rotuloPanel<forms::Label>(f, "LblNivel", {10, 35, 40, 20}, "GrpNivel", "Nivel");
  auto& nivel = f.add<forms::TextBox>("TxtNivel", {50, 35, 40, 20}, "GrpNivel");
  nivel.setNumeric("Z9");
  // The starting level is set twice, as text here and as the value of the arrows below; a new top
  // level has to change both and the range.
  nivel.setText("12");
  auto& flechas = f.add<forms::ScrollBar>("VsbNivel", {90, 35, 15, 20}, "GrpNivel");
  flechas.setVertical(true);
  flechas.setRange(1, 12);
  flechas.setValue(12);
}

forms::ComboBox& listaPanel(forms::Form& f, const char* nombre, forms::Rect r, const char* grupo,
                            bool ordenada, const char* tip, bool arial) {
  // The height given is kept for the dropped list before r, a copy, is cut to one line: a height
  // of 200 gives a box 21 high that opens to 200.
  const int desplegada = r.height;
  r.height = 21;
  auto& c = f.add<forms::ComboBox>(nombre, r, grupo);
  c.setDropDownHeight(desplegada);
  c.setSorted(ordenada);
  if (arial) c.setFont({"Arial", 8.25, false});
  if (tip) c.setToolTip(tip);
  return c;
}

forms::TextBox& cajaPanel(forms::Form& f, const char* nombre, forms::Rect r, const char* grupo,
                          const char* texto, int largo, bool negrita) {
  auto& t = f.add<forms::TextBox>(nombre, r, grupo);
  t.setText(texto);
  t.setMaxLength(largo);
  if (negrita) t.setFont(kNegritaPanel);
  return t;
}

}  // namespace teskal::reporting
