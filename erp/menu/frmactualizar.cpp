/*
 * Offers a pending update and, if accepted, starts the external updater and closes the window. The
 * launch description is built apart from the form, from the session's connection, version and path
 * records, so those must be filled before the button is pressed. Accepting also sets a session
 * flag; postponing only closes and leaves that flag as it was.
 */
#include "erp/menu/frmactualizar.h"

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/forms/backend.h"
#include "platform/os/process.h"

using namespace teskal;
using forms::Event;

namespace teskal::erp {

UpdaterLaunch updaterLaunch() {
  const auto& otros = conexionOtros();
  // The archive is named without a folder: java finds it in the current one.
  UpdaterLaunch l;
  l.program = kUpdaterJava;
  l.args = {"-jar", kUpdaterArchive};
  // The slots hold plain values without the ";|" endings of the connection file, so they can be
  // joined directly.
  const std::string direccion = "jdbc:mysql://" + otros.servidor.texto() + ":" +
                                otros.puerto.texto() + "/" + otros.basedatos.texto();
  // The arguments are positional: address, user, patch, path. The address is cut to
  // kUpdaterAddressWidth, so a longer one loses its end, where the database name stands.
  l.args.insert(l.args.end(), {
                                  direccion.substr(0, kUpdaterAddressWidth),
                                  otros.usuario.texto(),
                                  linkageVer().parche.str(),
                                  linkagePathTeskal().ruta.trimmed(),
                              });
  // The password travels in the environment and not among the arguments, which process listings
  // commonly show.
  l.environment = {{kUpdaterPasswordVariable, otros.clave.texto()}};
  return l;
}

}  // namespace teskal::erp

FRMACTUALIZAR::FRMACTUALIZAR() : Form("FRMACTUALIZAR") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("");
  setSize(460, 230);
  setResizable(false);

  add<PictureButton>("CMD-MAESTROS", {20, 20, 64, 64})
      .setPictures(common::picture("teskal_logo.png"));
  auto& producto = add<Label>("CmStatic2", {92, 26, 120, 30});
  producto.setCaption("Teskal");
  producto.setFont({"DejaVu Sans", 18, true});
  auto& erpLabel = add<Label>("CmStatic3", {92, 56, 60, 22});
  erpLabel.setCaption("ERP");
  erpLabel.setFont({"DejaVu Sans", 12, true});
  add<Label>("TxtVer", {220, 30, 230, 18}).setCaption("VERSION");
  add<PictureButton>("CMD-MAESTROS1", {20, 100, 48, 48})
      .setPictures(common::picture("actualizar.png"));
  auto& aviso = add<Label>("CmStatic4", {80, 114, 360, 22});
  aviso.setCaption("Hay nuevas versiones disponibles");
  aviso.setFont({"DejaVu Sans", 11, true});
  auto& actualizar = add<CommandButton>("cmdActualizar", {120, 175, 110, 32});
  actualizar.setCaption("Actualizar");
  actualizar.setToolTip("Cerrar el programa e instalar las actualizaciones");
  auto& posponer = add<CommandButton>("cmdPosponer", {240, 175, 110, 32});
  posponer.setCaption("Posponer");
  posponer.setToolTip("Pospone las actualizaciones para un próximo ingreso");
  // The click handler finds this control by name, so both names must change together.
  auto& dde = add<DataExchange>("CmDDE1");  // starts the updater
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);

  on(Event::Opened, &FRMACTUALIZAR::opened);
  on("cmdActualizar", Event::Click, &FRMACTUALIZAR::actualizar);
  on("cmdPosponer", Event::Click, [this] { close(); });
}

void FRMACTUALIZAR::opened() { label("TxtVer").setCaption(linkageVer().version.trimmed()); }

void FRMACTUALIZAR::actualizar() {
  // Built at the click, not at opening, so it uses the session records as they are now.
  const auto l = erp::updaterLaunch();
  os::ProcessOptions opciones;
  opciones.environment = l.environment;
  opciones.searchPath = true;  // java, wherever the machine has it
  // Not waited for, nor checked that it started: the program ends either way.
  get<forms::DataExchange>("CmDDE1").startProgram(l.program, l.args, opciones);
  // Set before closing, and only on this path, so the flag tells an accepted update from a
  // postponed one.
  linkageActualizar().valor = "1";
  close();
}
