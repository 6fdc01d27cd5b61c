#pragma once
// FrmReportes of REPAIRDESK, "Generación de Informes": a tree of the
// workshop's report titles, the parameters each title uses (the others
// disabled) and the print button, which writes the chosen report's data file
// and starts the report program on it: the listings of third parties and
// equipment groups, and the events of the work orders of a day range, of one
// customer or of one plate.
#include <cstdint>
#include <string>

#include "common/report/informe_comun.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

class FrmReportes : public forms::Form {
 public:
  FrmReportes();

  void REPORTE_TERCEROS();
  void REPORTE_GRUPOS();
  void REPORTE_DIARIO();
  void REPORTE_HPLACAS();
  void REPORTE_HCLIENTE();

 private:
  enum class Historial { Diario, Placa, Cliente };

  void abrir();
  void nodoElegido();
  void imprimir();
  void habilitar(const char* grupo, bool on);
  // The three reports of the orders' events, one design.
  void historial(Historial clase);

  data::Connection conexion_;  // OBJ-CONEXION
  std::uint32_t empresa_ = 0;
  std::string elegido_;  // INFORME-ELEGIDO: the title of the node chosen last
};

}  // namespace teskal::workshop
