#pragma once
// FRMCRED, "Créditos": the credits module's entry form. It lists the company's
// credits; from a row the user opens the credit in the loan form, prints its
// letters, annuls, deletes or refinances it; the File menu starts a new
// credit and opens the shareholder policies. The list is read again whenever
// the form becomes active, so what a called form saved shows on its return.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/forms/form.h"

namespace teskal::loans {

class FRMCRED : public forms::Form {
 public:
  FRMCRED();

  void MOSTRAR_CREDITOS();

 private:
  // A letter: the database procedure that gives its lines and its template.
  struct Carta {
    const char* procedimiento;
    const char* plantilla;
  };

  void abrir();
  void cerrar();
  void reactivar();
  void NUEVO_CREDITO();
  void seleccionarFila();
  void MODIFICAR_REGISTRO();
  void menuCreditos(forms::EventArgs& a);
  void IMPRIMIR_CARTA(const Carta& carta);
  void ANULAR_CREDITO();
  void BORRAR_CREDITO();
  void cambiarCredito(const char* metodo, const std::function<void(data::Transaction&)>& cambio,
                      const char* hecho, bool listarAntes);
  // False, after saying so, when no row was selected since the last list.
  bool haySeleccion();

  data::Connection conexion_;  // CONEXION-ADO
  std::string listaActiva_;    // LISTA-ACTIVA: "CRE" once connected
  std::uint32_t empresa_ = 0;
  std::uint64_t seleccionado_ = 0;  // id1 of the row selected since the last list; 0 none
};

}  // namespace teskal::loans
