#include "workshop/frmmotivo.h"

namespace teskal::workshop {

using namespace forms;

namespace {

constexpr common::Column kColumnasMotivo[] = {{"mot_motivo", 100, "TXT-NOM"}};

}  // namespace

FRMMOTIVO::FRMMOTIVO()
    : MaestroTaller("FRMMOTIVO", "Maestro de Motivos de Ingreso a Taller",
                    {"taller_motivos", "mot_id", "SALVAR-REGISTRO", true, false}, kColumnasMotivo) {
  setSize(620, 200);
  declararCodigoNombre(40, "Descripción");
  declararSalvar(120);
  declararAtajos();
}

}  // namespace teskal::workshop
