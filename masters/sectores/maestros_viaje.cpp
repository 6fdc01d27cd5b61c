/*
 * Defines three code-and-name masters that differ only in table, caption and labels. Each passes
 * those to the MaestroViaje constructor, which sets up the size, the save button and the name
 * column once for all of them on top of MaestroOrganizacion.
 */
#include "masters/sectores/maestros_viaje.h"

namespace teskal::masters {

MaestroViaje::MaestroViaje(std::string nombre, const char* tabla, const char* caption,
                           const char* etiquetaCod, const char* etiquetaNom)
    : MaestroOrganizacion(std::move(nombre), tabla, false, false) {
  setCaption(caption);
  setSize(600, 220);
  declararComunes({567, 110, "AMCButton1", false, false, true, true, true});
  respuestaSinBlanquear();
  columnaNombre("nombre", 80, 40);
  // These controls are fetched here, not added, so the lines stay after declararComunes.
  label("LBL-COD").setCaption(etiquetaCod);
  label("LBL-NOM").setCaption(etiquetaNom);
  text("TXT-COD").setFontBold(true);
}

FRMMAEDEST::FRMMAEDEST()
    : MaestroViaje("FRMMAEDEST", "mae_destino", "Destinos", "Código Destino",
                   "Nombre del Destino") {}

FRMMAETIPV::FRMMAETIPV()
    : MaestroViaje("FRMMAETIPV", "mae_tipoviaje", "Tipo de Viaje", "Código Tipo de Viaje",
                   "Nombre del Tipo de Viaje") {}

FRMMAEGDS::FRMMAEGDS()
    : MaestroViaje("FRMMAEGDS", "mae_gds", "Sistema Global de Distribución", "Código GDS",
                   "Nombre del GDS") {}

}  // namespace teskal::masters
