#pragma once
// FRMVEN, "Ventas": the sales document browser. It lists the documents of one
// class (quotations, customer orders, delivery notes, invoices, returns), one
// voucher type or all, one day or a whole month, narrowed by customer or
// number, and opens the capture and tool forms of the library by name. At
// every listing the commands follow the class's rights and the month's lock.
#include <array>
#include <string>

#include "common/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMVEN : public forms::Form {
 public:
  FRMVEN();

  // The list procedure; the class buttons, voucher-type choice, date, month
  // box and filters all end here.
  void MOSTRAR_MOVINV();
  void MOSTRAR_CBOCOM();
  const std::string& documentClass() const { return documentClass_; }
  bool bloqueado() const { return bloqueado_; }

 private:
  void abrir();
  void cerrar();
  void elegirClase(const char* clase);
  // Rights of the current class asked again; all granted for an administrator.
  void leerDerechos();
  // Enables the governed commands by the class's rights and the month's lock.
  void VERIFICAR_BLOQUEADO(int anio, int mes);
  bool mesBloqueado(int anio, int mes);
  bool permiso(const char* opcion, const char* item);
  void nuevo(bool menu);
  void tomarFila(bool conId);
  void llamar(const char* forma);
  void cambiarSucursal(forms::EventArgs& a);

  data::Connection conexion_;  // CONEXION-ADO
  common::KeepAlive keepAlive_{*this, "KeepAlive", conexion_};
  std::string documentClass_;
  bool comboLoading_ = true;  // until the opening fills the voucher types
  bool listLoading_ = false;
  bool bloqueado_ = false;
  bool chequearFacturas_ = true;  // the invoice check tool, asked at opening
  // Items "1" new, "3" void, "4" delete, "5" print, "6" system date, "7" check.
  std::array<bool, 8> derechos_{};

 public:
  // The selected document (0: none).
  int selectedRow = 0;
  std::string selectedType;
  std::string selectedNumber;
  long long selectedId = 0;
  long long selectedFeId = 0;
};

}  // namespace teskal::sales
