#pragma once
// FRMMONITORPED, "Monitor pedidos y órdenes de producción": the company's
// customer orders by production and delivery state (blank, "Listo",
// "Despach", "Entrega"), filtered by delivery date, number, customer and the
// state boxes that are also the list's colour legend. From the list an order
// moves to its next state (its delivery note made on the way to "Despach"),
// its delivery note prints and the order view FRMVERPED1 opens. The list
// refreshes itself on a timer, keeping the order the user had chosen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"

namespace teskal::sales {

class FRMMONITORPED : public forms::Form {
 public:
  FRMMONITORPED();

  // The list's columns the actions read and write.
  static constexpr int kColId = 0, kColFecha = 3, kColEstadoCab = 7, kColEstadoFab = 8,
                       kColNumRem = 18, kColTipoRem = 19, kColFechaRem = 20, kColumnas = 22;

 private:
  void abrir();
  void cargarClientes();
  void MOSTRAR_PEDIDOS();
  void PROCESAR_AVANCE_ESTADO();
  void IMPRIMIR_REMISION();
  void verPedido(bool abrirVista);
  // The state box whose colours and tick an order's states take; null for none.
  const char* casilla(const std::string& estadoCab, const std::string& estadoFab) const;
  void pintar(int fila, const char* casilla);
  // The list row of the order chosen, 0 when none is (or a refresh removed it).
  int filaElegida() const;
  void elegir(int fila);
  void marcar(int fila, bool on);

  data::Connection conexion_;
  std::unique_ptr<objects::Object> impresora_;
  std::vector<std::uint64_t> nits_;  // the customer of each entry of cbocli (0: all)
  int anoSesion_ = 0;
  int fechaSesion_ = 0;  // yyyymmdd
  bool abriendo_ = true;
  bool cargando_ = false;
  std::uint32_t elegido_ = 0;  // cab_id of the order chosen
  int filaVista_ = 0;          // the row clicked, kept as a number for the order view
  int marcada_ = 0;            // the row shown in red
  int colorMarcada_ = 0;       // its text colour before
};

}  // namespace teskal::sales
