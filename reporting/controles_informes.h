#pragma once
// What both programs' reports forms declare alike: the top band they open
// with and the panel's labels, boxes and lists in the panel's look.
#include <type_traits>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::reporting {

// The reports window both programs open: "Generación de Informes", its
// icon, size, white ground and font, resizable.
void declararVentana(forms::Form& f);

// "Generar Informe" (AMCButton1) and "Buscar datos en Maestros" (AMCBBuscar),
// on the coloured strip (CmShape3) where the window has one.
void declararBanda(forms::Form& f, bool conFranja);

// Inside the frame "GrpNivel": "Nivel", the level of account (TxtNivel, 1 to
// 12, 12 at the start) and its arrows (VsbNivel).
void declararNivelCuenta(forms::Form& f);

// The panel's bold dark blue.
inline constexpr int kAzulPanel = 0x004080;
inline const forms::Font kNegritaPanel{"MS Shell Dlg", 8.25, true};

// A label, check box or option button of the panel: bold dark blue, a label
// transparent.
template <class T>
T& rotuloPanel(forms::Form& f, const char* nombre, forms::Rect r, const char* grupo,
               const char* caption) {
  auto& c = f.add<T>(nombre, r, grupo);
  c.setCaption(caption);
  c.setFont(kNegritaPanel);
  c.setForeColor(kAzulPanel);
  if constexpr (std::is_same_v<T, forms::Label>) c.setTransparent(true);
  return c;
}

// A list of the panel, one line high closed; the height given is the one
// it keeps dropped down. In Arial unless told otherwise.
forms::ComboBox& listaPanel(forms::Form& f, const char* nombre, forms::Rect r, const char* grupo,
                            bool ordenada, const char* tip = nullptr, bool arial = true);

// A text box of the panel with its starting text and length, bold unless
// told otherwise.
forms::TextBox& cajaPanel(forms::Form& f, const char* nombre, forms::Rect r, const char* grupo,
                          const char* texto, int largo, bool negrita = true);

}  // namespace teskal::reporting
