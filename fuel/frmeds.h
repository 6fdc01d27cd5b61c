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
#include <cstdlib>
#include <string>

#include "fuel/convertir_ventas.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::fuel {

// The 14 low-order digits of a whole number, as the grid keeps ids.
inline std::int64_t catorceDigitos(std::int64_t n) { return std::llabs(n) % 100000000000000LL; }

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
  void cambiarTercero();
  void cambiarFecha();
  void formaPago();
  // One unit per selected sale, in the grid's order: its document made
  // (fuel/convertir_ventas.h) and its row checked in "CTB Teskal"; a refused
  // or failed sale is told as it comes and left unchecked.
  void convertirVentas(Conversion c, const char* estadoTexto);
  // One statement per selected sale: `cambio` (its value first and the
  // company and sale id after), each row checked in "CTB Teskal"; then the
  // sales listed again.
  void corregirVentas(const char* estadoTexto, const std::string& cambio, const data::Value& valor);
  void estado(const std::string& texto);
  // A selected row's turn in a run: "Presentando Fila" and its number shown
  // at once; the id of its column 0.
  std::uint64_t presentarFila(int r);
  void finEstado();
  // The query id of the current data row of a log view; 0 when none.
  std::uint64_t consultaActual() const;

  data::Connection conexion_;  // the desk's one connection
  std::uint32_t empresa_ = 0;  // LINKAGE-EMPRESA
  // The form's one method text: the listings put into it the column they
  // are about to read, the F7 link "ACTUALIZA EDSP"; the imports, the
  // conversions and the corrections set none and report under what it holds.
  std::string metodo_;
  std::string ruta_;      // RUTA-NODO: the current view's node path
  std::string servicio_;  // SERVICIO-CONSULTA
  int anoBusqueda_ = 0;   // ANO-BUSQUEDA
};

}  // namespace teskal::fuel
