#pragma once
// FRMEQUIPO, "Maestro de Motos y Equipos Registrados en Taller": a vehicle or
// item of equipment the workshop receives, found again at reception by its
// engine number, plate or serial; its group, the product of the catalogue it
// is, and the limits of its guarantee. A serial is kept once per company.
#include "workshop/maestro_taller.h"

namespace teskal::workshop {

class FRMEQUIPO : public MaestroTaller {
 public:
  FRMEQUIPO();

 private:
  void alAbrir() override;
  void mostrarResto(const data::Recordset& rs) override;
  void valoresResto(std::vector<std::string>& nombres, std::vector<data::Value>& valores,
                    bool nuevo) override;
  std::string textoFila() const override;
  const char* primerCampo() const override { return "TXT-MOTOR"; }
  // The code at position 101 of a list's chosen item; empty when none is chosen.
  std::string codigoElegido(const char* lista) const;
};

}  // namespace teskal::workshop
