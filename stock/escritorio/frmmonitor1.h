#pragma once
// FrmMonitor1, "Control de Entrega de Productos": a warehouse's day of
// invoice lines to hand over and of returned lines to put back, reloaded
// every ten seconds; lines are marked delivered or received, and an
// invoice's delivery slip is printed.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMMONITOR1 : public forms::Form {
 public:
  FRMMONITOR1();

 private:
  void abrir();
  void MOSTRAR_CBOBOD();
  void recargar();
  void MOSTRAR_FACTURAS();
  void MOSTRAR_DEVOLUCIONES();
  void llenar(const char* grilla, bool devoluciones);
  void alternarRecarga();
  void marcar(const char* grilla, const char* fila, bool recibido);
  void colorear(const char* grilla, int fila, bool vb, bool chq);
  void IMPRIMIR_ALBARAN();
  std::string bodega() const;  // the 9 digits of CboBod's entry

  data::Connection conexion_;
  bool cargando_ = false;
};

}  // namespace teskal::stock
