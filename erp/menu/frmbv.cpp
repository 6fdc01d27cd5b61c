/*
 * Builds the splash form and ties it to two events: opening puts the session's version into the
 * label, and the timer closes the form. It only reads the session records and changes none of
 * them.
 */
#include "erp/menu/frmbv.h"

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"

using namespace teskal;
using forms::Event;

FRMBV::FRMBV() : Form("FRMBV") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("");
  setSize(520, 300);
  setResizable(false);
  setBackColor(0xFFFFFF);

  // The interval is in milliseconds: 10000 is ten seconds. The first tick closes the form, so the
  // timer is never stopped by hand.
  add<Timer>("CmTimer1").setInterval(10000);
  auto& marco = add<Shape>("CmShape1", {8, 8, 504, 284});
  marco.setBorderColor(0x1F5F99);
  marco.setBorderWidth(2);
  add<PictureButton>("CMD-MAESTROS", {30, 30, 96, 96})
      .setPictures(common::picture("teskal_logo.png"));
  auto& producto = add<Label>("CmStatic2", {140, 34, 200, 44});
  producto.setCaption("Teskal");
  producto.setFont({"DejaVu Sans", 26, true});
  auto& erpLabel = add<Label>("CmStatic3", {140, 80, 100, 30});
  erpLabel.setCaption("ERP");
  erpLabel.setFont({"DejaVu Sans", 16, true});
  add<Label>("CmStatic4", {300, 50, 200, 20}).setCaption("Software Contable y");
  add<Label>("CmStatic5", {300, 72, 200, 20}).setCaption("Administrativo");
  auto& texto = add<TextBox>("CmText1", {30, 150, 460, 90});
  texto.setMultiLine(true);
  texto.setReadOnly(true);
  // The box only shows text, so the Tab key passes over it.
  texto.setTabStop(false);
  texto.setText("Herramienta esencial en todo negocio\n\nNIIF\nFACTURACIÓN ELECTRÓNICA");
  add<Label>("TxtVer", {30, 254, 460, 20}).setCaption("VERSION");

  on(Event::Opened, &FRMBV::opened);
  on("CmTimer1", Event::Timer, [this] { close(); });
}

// Reads the version at opening, not in the constructor, so a value set between the two still
// shows.
void FRMBV::opened() { label("TxtVer").setCaption(linkageVer().version.trimmed()); }
