#include "workshop/frmestpar.h"

#include "platform/records/decimal.h"

namespace teskal::workshop {

using namespace forms;

namespace {

constexpr common::Column kColumnasParte[] = {{"epar_nom", 100, "TXT-NOM"}};

// The quantity kept: the whole part of what was typed, without its sign.
std::int64_t cantidadParte(const TextBox& box) { return box.value().truncate(0).abs().toInt64(); }

}  // namespace

FRMESTPAR::FRMESTPAR()
    : MaestroTaller("FRMESTPAR", "Maestro de control Estado de Partes",
                    {"taller_partes_estado", "epar_id", "SALVAR-REGISTRO", true, false},
                    kColumnasParte) {
  setSize(620, 230);
  declararCodigoNombre(40, "Descripción");
  add<Label>("LBL-CAN", {24, 100, 130, 20}).setCaption("Cantidad");
  add<TextBox>("TXT-CAN", {160, 100, 80, 22})
      .setToolTip("Cantidad de esta parte en los vehículos/equipos");
  declararSalvar(150);
  declararAtajos();
}

void FRMESTPAR::mostrarResto(const data::Recordset& rs) {
  text("TXT-CAN").setText(std::to_string(rs["epar_can"].int64()));
}

bool FRMESTPAR::validar() {
  if (!MaestroTaller::validar()) return false;
  if (cantidadParte(text("TXT-CAN")) > 99) {
    rechazar("El valor digitado está fuera del rango permitido", "TXT-CAN");
    return false;
  }
  return true;
}

void FRMESTPAR::valoresResto(std::vector<std::string>& nombres, std::vector<data::Value>& valores,
                             bool) {
  nombres.push_back("epar_can");
  valores.emplace_back(cantidadParte(text("TXT-CAN")));
}

}  // namespace teskal::workshop
