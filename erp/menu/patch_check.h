#pragma once
// The patch check of the session start: the update server lists published
// patches in its table `parches` ('sql' database patches, 'ftp' program
// patches; a larger id is newer). When the newest database patch is above the
// installed package number (mae_ver) or the newest program patch above the
// patch level (LINKAGE-VER bytes 51-60), the update notice FRMACTUALIZAR is
// called, and LINKAGE-ACTUALIZAR holds "1" afterwards when the user accepted.
//
// In the main menu's session start (step 4, then after the splash):
//
//   ARMAR_CONEXION_JACT(elegida_);
//   ...
//   VERIFICAR_ACTUALIZACIONES(*this, elegida_, metodo_, paqueteInstalado_);
//   if (linkageActualizar().valor == "1") { close(); return; }
//
// The update server is an installation setting (platform/os/installation_settings.h),
// each value defaulting to the session database's own:
//   ACTUALIZA-SERVIDOR  ACTUALIZA-PUERTO  ACTUALIZA-BASEDATOS  ACTUALIZA-USUARIO
//   ACTUALIZA-CLAVE
// A server that cannot be reached offers nothing and shows the start-up error
// report; one that has no table `parches` offers nothing and says nothing.
// Neither keeps the user out.
#include "erp/menu/leer_conexion.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::erp {

// Fills CONEXION-JACT from the settings above and the chosen connection.
void ARMAR_CONEXION_JACT(const CONEXION_ELEGIDA_T& elegida);

// The check, with the driver of the chosen connection and the installed
// package number SACAR_VERSION read. A notice form that could not be shown
// is told, and the start goes on.
void VERIFICAR_ACTUALIZACIONES(forms::Form& menu, const CONEXION_ELEGIDA_T& elegida,
                               records::Text<20>& metodo,
                               const records::Digits<11>& paqueteInstalado);

}  // namespace teskal::erp
