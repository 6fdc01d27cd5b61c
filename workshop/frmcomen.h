#pragma once
// FRMCOMEN, "Comentarios a Equipos": a dated comment on a work order of the
// company, with the kilometres and the person responsible, the parts
// installed (product, quantity, unit value; recorded only, they move no
// stock) and, when the vehicle or equipment leaves, its delivery, which
// closes the order and offers its exit voucher. The save stores the event,
// its parts and the delivery whole or not at all.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

class FRMCOMEN : public forms::Form {
 public:
  FRMCOMEN();

  void ALMACENAR_REGISTRO();
  // The order's exit voucher to the report program.
  void IMPRIMIR_COMPROBANTE();
  std::int64_t numeroOT() const { return numeroOT_; }

 private:
  void abrir();
  void activado();
  void cargarOrden();
  void MOSTRAR_DATOS_OT();
  void validarResponsable();
  void verListaMaestro();
  void agregarFila();
  void cambiarSalida();
  void limpiar();

  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  std::string tipoBusqueda_;  // TIPO-BUSQUEDA: "ING", "ART" or none
  int filaParte_ = 0;         // FILA-PARTE: the parts row last clicked
  std::int64_t numeroOT_ = 0;
};

}  // namespace teskal::workshop
