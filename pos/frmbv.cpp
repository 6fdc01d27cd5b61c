/*
 * Runs the splash as a chain of events: opening starts the animation, its end reveals the picture
 * and texts and starts the timer, and the timer closes the form. The constructor therefore creates
 * every control up front and hides those that belong to the last stage.
 */
#include "pos/frmbv.h"

#include "common/forms/pictures.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMBV::FRMBV() : Form("FRMBV") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("");
  setSize(420, 300);
  setResizable(false);
  setBackColor(0xFFFFFF);

  auto& animacion = add<AnimatedButton>("CmAnimation1", {150, 24, 120, 120});
  animacion.setAnimation(common::picture("pos_animacion.png"), 10, 80);
  // Same rectangle as the animation, so the still picture appears exactly where the movement
  // ended.
  auto& imagen = add<Image>("CmImage1", {150, 24, 120, 120});
  imagen.setPicture(common::picture("pos_ani10.png"));
  imagen.setVisible(false);
  auto etiqueta = [this](const char* name, const char* caption, Rect r, double size, bool bold) {
    auto& l = add<Label>(name, r);
    l.setCaption(caption);
    l.setAlignment(Align::Center);
    l.setFont({"DejaVu Sans", size, bold});
    l.setForeColor(0x1F4E79);
    l.setVisible(false);
  };
  etiqueta("CmStatic1", "Teskal - E.R.P.", {20, 160, 380, 34}, 20, true);
  etiqueta("CmStatic2", "Sistema Contable y Administrativo", {20, 204, 380, 24}, 11, false);
  etiqueta("CmStatic3", "Versión 1.0 - 2010", {20, 236, 380, 22}, 9, false);
  // Stays off until the animation ends; otherwise the pause could run out while it is still
  // playing.
  add<Timer>("CmTimer1").setEnabled(false);

  on(Event::Opened, [this] { animatedButton("CmAnimation1").play(); });
  on("CmAnimation1", Event::PlayEnd, &FRMBV::terminoAnimacion);
  on("CmTimer1", Event::Timer, [this] {
    // Stopped before closing, so that the timer cannot fire again on a form that is going away.
    timer("CmTimer1").setEnabled(false);
    close();
  });
}

void FRMBV::terminoAnimacion() {
  for (const char* nombre : {"CmImage1", "CmStatic1", "CmStatic2", "CmStatic3"})
    control(nombre).setVisible(true);
  auto& pausa = timer("CmTimer1");
  pausa.setInterval(kPausaMs);
  pausa.setEnabled(true);
}

}  // namespace teskal::pos
