#pragma once
// FRMEDS of FUELDESK, "Estación de Servicio": the desk on what the station's
// provider sends. A tree chooses the view: the log of the queries made to
// each provider service ("Servicios IA"), the station data already imported
// ("Importados") and the provider settings ("Configuración"); one grid shows
// the view's rows, laid out per view, and its pop-up menu runs the view's
// imports. A query logs a row of eds_consultas and runs the provider's
// client (PUMPLINK) on it; everything the desk reads or writes is the
// session company's.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::fuel {

class FRMEDS : public forms::Form {
 public:
  FRMEDS();

 private:
  void abrir();
  void nodoElegido(forms::EventArgs& a);
  void ejecutar();
  void FORMATEA_TABLA();
  void MOSTRAR_CONSULTAS();
  void MOSTRAR_Teskal_PRODUCTS();
  void MOSTRAR_Teskal_CLIENTS();
  void MOSTRAR_Teskal_SALES();
  void EJECUTAR_CONSULTA_SERVICIO();
  void teclaGrilla(forms::EventArgs& a);
  void eliminarConsulta(int fila);
  void enlazarProducto(int fila);
  void buscarTercero(forms::EventArgs& a);
  void antesDeEditar(forms::EventArgs& a);
  void menuGrilla(forms::EventArgs& a);
  void importarConsulta(const char* procedimiento, const char* estado);
  void importarTerceros();
  void estado(const std::string& texto);
  void finEstado();
  // The query id of the current data row of a log view; 0 when none.
  std::uint64_t consultaActual() const;

  data::Connection conexion_;  // the desk's one connection
  std::uint32_t empresa_ = 0;  // LINKAGE-EMPRESA
  std::string ruta_;           // RUTA-NODO: the current view's node path
  std::string servicio_;       // SERVICIO-CONSULTA
  int anoBusqueda_ = 0;        // ANO-BUSQUEDA
};

}  // namespace teskal::fuel
