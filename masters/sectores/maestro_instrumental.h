#pragma once
// The surgical instruments (FRMMAEQUOV) and the points-of-sale form
// (FRMMAEPOS, offered by name only): one design on mae_instrumental, a
// 20-character code with its description and the maintenance frequency in
// uses. The frequency is a whole number (sign and fraction dropped, empty is
// 0); a text that is not a number is refused and nothing is written. The
// points-of-sale form keeps the frequency in its address box and saves
// nothing of its telephone box.
#include "masters/organizacion/maestro_organizacion.h"

namespace teskal::masters {

class MaestroInstrumental : public MaestroOrganizacion {
 protected:
  MaestroInstrumental(std::string nombre, const char* caption, const char* cajaFrecuencia);

 private:
  bool revisar() override;
  void mostrarFila(const data::Recordset& rs) override;
  Columnas columnas() override;

  const char* caja_;
  std::int64_t frecuencia_ = 0;
};

class FRMMAEQUOV : public MaestroInstrumental {
 public:
  FRMMAEQUOV();
};

class FRMMAEPOS : public MaestroInstrumental {
 public:
  FRMMAEPOS();
};

}  // namespace teskal::masters
