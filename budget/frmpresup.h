#pragma once
// FRMPRESUP, "Mantenimiento de Presupuestos": the budgets module's entry
// form. It lists the company's budgets of a year; from the list the user
// opens a new or a stored budget in the capture form, deletes one (its lines
// and changes with it) or prints it. The list is read again whenever the
// form becomes active, so what the capture form saved shows on its return.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::budget {

class FRMPRESUP : public forms::Form {
 public:
  FRMPRESUP();

  // False when the list could not be read (the message was shown).
  void MOSTRAR_PRESUPUESTOS();

 private:
  void abrir();
  void cerrar();
  void seleccionar();
  void nuevo();
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO();
  // The budget report, or its chart (the figures in a file of their own).
  void IMPRIMIR_PRESUPUESTO(bool grafico);
  // False, after saying so, when no budget was chosen since the last list.
  int anoCaja() const;

  data::Connection conexion_;  // CONEXION-ADO
  bool conectado_ = false;
  std::uint32_t empresa_ = 0;
  std::vector<int> anos_;           // presup_ano of each listed budget
  std::uint64_t seleccionado_ = 0;  // cab_id chosen since the last list; 0 none
  int anoSeleccionado_ = 0;
};

}  // namespace teskal::budget
