/*
 * Builds the camera dialog, then names and takes one photo. Opening fixes the whole path from
 * LINKAGE-FOTOS and the clock, and the button grabs the camera's image into that path. A
 * successful grab puts the path in the record's `archivo` and closes the dialog, so the answer is
 * read from there afterwards.
 */
#include "workshop/frmtomafoto.h"

#include <chrono>
#include <cstdio>

#include "common/forms/pictures.h"
#include "platform/forms/backend.h"
#include "platform/forms/camera.h"
#include "platform/forms/server_today.h"
#include "platform/os/legal_time.h"

namespace teskal::workshop {

using namespace forms;

std::string nombreFoto(const std::string& carpeta, const std::string& prefijo,
                       const std::string& sufijo, int fecha, int hora) {
  std::string ruta = carpeta;
  // An all-blank folder becomes empty (npos + 1 is 0) and gets no separator below; "fotos  "
  // becomes "fotos/".
  ruta.erase(ruta.find_last_not_of(' ') + 1);
  if (!ruta.empty() && ruta.back() != '/' && ruta.back() != '\\') ruta += '/';
  std::string p = prefijo;
  p.erase(p.find_last_not_of(' ') + 1);
  char digitos[32];
  std::snprintf(digitos, sizeof digitos, "%08d%08d", fecha, hora);
  return ruta + p + sufijo + "_" + digitos + ".BMP";
}

FRMTOMAFOTO::FRMTOMAFOTO() : Form("FRMTOMAFOTO") {
  setCaption("Toma fotografía");
  setIcon("Icotaller");
  setSize(680, 580);
  add<Image>("CmImage1", {0, 0, 680, 580}).setPicture("FONDOTALLER3");
  add<Shape>("CmShape1", {10, 10, 660, 500});
  add<Camera>("ezVidCap1", {20, 20, 640, 480});
  auto& boton = add<CommandButton>("CmdCam", {290, 515, 100, 50});
  boton.setPicture(common::picture("taller_camara.png"));
  boton.setToolTip("Presione para tomar fotografía");
  on(Event::Opened, &FRMTOMAFOTO::abrir);
  on("CmdCam", Event::Click, &FRMTOMAFOTO::tomar);
}

void FRMTOMAFOTO::abrir() {
  // The server's clock in legal time, as the forms' today: the names agree
  // with the order's dates whatever the workstation's clock says.
  const auto ahora = forms::now();
  const std::tm t = ::os::horaLegal(std::chrono::system_clock::to_time_t(ahora));
  const int centesimas = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()).count() %
      1000 / 10);
  // A two-digit year after "20".
  const int fecha = (2000 + t.tm_year % 100) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
  // 9:05:03 and 987 ms give 98 hundredths and the number 9050398, which nombreFoto pads to
  // "09050398".
  const int hora = t.tm_hour * 1000000 + t.tm_min * 10000 + t.tm_sec * 100 + centesimas;
  const auto& f = linkageFotos();
  archivo_ = nombreFoto(f.ruta.str(), f.nombre.str(), f.sufijo.str(), fecha, hora);
}

void FRMTOMAFOTO::tomar() {
  std::string error;
  // The answer field holds 1024 characters, so a longer path could not be handed back whole.
  if (archivo_.size() > 1024) {
    msgBox("La ruta de la fotografía es demasiado larga (más de 1024 caracteres)",
           "Teskal - Toma fotografía", mb::kCritical);
    return;
  }
  // A failed grab leaves the dialog open and `archivo` untouched; another click tries the same
  // path again.
  if (!get<Camera>("ezVidCap1").grab(archivo_, error)) {
    msgBox(error, "Teskal - Toma fotografía", mb::kCritical);
    return;
  }
  linkageFotos().archivo = archivo_;
  close();
}

}  // namespace teskal::workshop
