#pragma once
// FRMCDE, "Captura/Modifica Comprobantes de Egreso": a disbursement voucher,
// new or a stored one changed. Its lines (what is paid, the withholdings) live
// in the capture's work rows (tmp_cabeza, tmp_detalle 'det') until the save
// posts them with one counterpart line on the bank or cash account paid from,
// in one transaction through the one voucher writer; closing deletes the work
// rows.
#include <string>
#include <vector>

#include "common/token_grabacion.h"
#include "platform/records/decimal.h"
#include "treasury/captura_tesoreria.h"

namespace teskal::treasury {

class FRMCDE : public CapturaTesoreria {
 public:
  FRMCDE();

 private:
  // Frame, lists and header (frmcde.cpp).
  void controles();
  void menus();
  void eventos();
  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_CBOCTA_BANCO();
  void proximoCheque();
  void prellenarPaguese();
  void rellenarPaguese();
  bool VALIDA_EXISTE_NUMERO();
  void elegirTipo();
  void salirNumero();
  void salirDia();
  int fechaCaptura() const;
  int anio() const;

  // Lines and totals (frmcde_lineas.cpp).
  bool ADICIONAR_REGISTRO() override;
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_FLEXGRID();
  void MOSTRAR_CAMPOS_ROW();
  void seleccionar();
  void causacion();  // the totals strip from sp_causacion_tes and the grid
  void buscarDocumento() override;

  // Save and the loader of a stored voucher (frmcde_grabar.cpp).
  void ACTUALIZAR_TABLAS();
  void MODIFICAR_MOVIMIENTO();

  bool montando_ = false;
  bool cambio_ = false;  // a stored voucher is being changed
  long long movId_ = 0;  // its id
  int movFecha_ = 0;     // and its stored date, yyyymmdd

  int fila_ = 0, edicion_ = 0;
  common::TokenGrabacion intento_;  // the save's token while a try is pending  // the row selected,
                                    // the row open for change
};

}  // namespace teskal::treasury
