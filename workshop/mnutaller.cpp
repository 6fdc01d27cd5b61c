/*
 * Builds the bar from one table and opens the form that goes with the clicked button. The
 * constructor adds a button per row and ties its click to that row's form. The template button's
 * colours are copied to the bar when the form opens and again at each click, before the target
 * form is opened. Opening also writes the user's name and id to the status line.
 */
#include "workshop/mnutaller.h"

#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"

namespace teskal::workshop {

using namespace forms;

namespace {

struct BotonBarra {
  const char* nombre;
  const char* caption;
  const char* tip;
  const char* forma;
};
// Row order is the left-to-right order on the bar; a new row gets its button, click and colours
// from the loops below.
constexpr BotonBarra kBarra[] = {
    {"BTN-MAE", "Maestros", "Mantenimiento de Maestros Centro de Servicio", "FRMMAE"},
    {"BTN-ENT", "Ingreso", "Entrada de Equipos para Labor - Ordenes de Taller", "FRMMOV"},
    {"BTN-COM", "Com / Salida", "Salida de Equipos o Ingreso de Comentarios a la Labor",
     "FRMCOMEN"},
    {"BTN-CON", "Consulta", "Consultar entradas y salidas al centro de servicio", "FRMCONSMOV"},
    {"BTN-REP", "Reportes", "Reportes módulo de Servicio Técnico", "FrmReportes"},
};

}  // namespace

MNUTALLER::MNUTALLER() : Form("MNUTALLER") {
  setCaption("TeskalERP - Administración de Servicio Técnico");
  setIcon("Icotaller");
  setSize(912, 530);
  setBackColor(0x1E3A5A);
  add<Image>("IMG-Teskal", {0, 0, 912, 530}).setPicture("fondoazul2");
  int left = 0;
  for (const BotonBarra& b : kBarra) {
    auto& boton = add<CommandButton>(b.nombre, {left, 0, 120, 60});
    boton.setCaption(b.caption);
    boton.setToolTip(b.tip);
    // The click comes after the loop has ended, so the handler keeps its own copy of the form
    // name.
    const std::string forma = b.forma;
    on(b.nombre, Event::Click, [this, forma] {
      PREPARAR_BARRA_MENU();
      common::openForm(*this, forma);
    });
    left += 120;
  }
  // Five buttons of 120 leave left at 600, so the template starts at 610.
  auto& plantilla = add<CommandButton>("BtnColor", {left + 10, 15, 45, 30});
  plantilla.setCaption("fc");
  // Stored with the desktop's colours: the dark shadow of three-dimensional
  // objects behind the window background's.
  plantilla.setBackColor(systemColor(SystemColor::DarkShadow3D));
  plantilla.setForeColor(systemColor(SystemColor::WindowBackground));
  add<ProgressBar>("PBArticulo", {10, 478, 885, 25}).setToolTip("Progreso Carga de Artículos");
  add<StatusBar>("StatusBar1", {0, 505, 912, 25});
  on(Event::Opened, &MNUTALLER::abrir);
}

void MNUTALLER::PREPARAR_BARRA_MENU() {
  const Control& plantilla = button("BtnColor");
  for (const BotonBarra& b : kBarra) {
    button(b.nombre).setBackColor(plantilla.backColor());
    button(b.nombre).setForeColor(plantilla.foreColor());
  }
}

void MNUTALLER::abrir() {
  PREPARAR_BARRA_MENU();
  // "Usuario : <name> - (<id>)": only the trailing blanks of each are dropped.
  const auto sinFinales = [](std::string s) {
    // "ANA  " is cut from position 3; for all blanks npos + 1 wraps to 0 and the text becomes
    // empty.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  statusBar("StatusBar1")
      .setSimpleText("Usuario : " + sinFinales(linkageUsuario().nombre.str()) + " - (" +
                     sinFinales(linkageUsuario().usuario.str()) + ")");
}

}  // namespace teskal::workshop
