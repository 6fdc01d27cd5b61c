#pragma once
// FRMSALIDA, "Captura Otras Salidas de Inventario": goods leaving a warehouse
// that are not a sale (to a third party, to another warehouse, kits,
// consignment deliveries), captured line by line into the capture's work rows
// (tmp_cabeza, tmp_detalle_inv and its serial and lot rows). The accounting
// preview and the totals are rebuilt from the lines at every change. The
// inventory desk calls it by name after filling LINKAGE-FRMMOVCAP and waits;
// closing deletes the capture's header row, and its lines go with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"
#include "stock/captura_movimiento.h"
#include "stock/salidas/frmsalida_grabar.h"

namespace teskal::stock {

// A balance as the stock messages show it: 21 characters, right-aligned,
// thousands separated, two decimals, the sign before the first digit.
std::string saldoEditado(const Decimal& saldo);

class FRMSALIDA : public CapturaMovimiento {
 public:
  FRMSALIDA();

  // The line's cost and sale values from its boxes: whole units, a half up.
  void TOTALIZAR_PRODUCTO();
  // The voucher's totals from the grid's lines.
  void TOTALIZAR_COMPROBANTE() override;

  // The line as the entry boxes hold it.
  struct Linea {
    std::string codigo, comenta;
    int tipo = 0, serie = 0, lote = 0, bodega = 0;
    Decimal cantidad, unitario, valor, valUni, valVenta, porIva;
  };

 private:
  void controles();
  void controlesLinea();
  void eventos();

  void abrir();
  void CARGAR_CBOCOM();
  void tipoElegido();
  void teclaFinal(forms::EventArgs& e);
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void bodegaLinea();
  void bodegaDestino();
  void disposicion(bool entrega);
  void datosEntrega();

  // The line entry: its check, the stock, the serial and lot picks, and the
  // write in one transaction.
  bool DATOS_LINEA(bool cambio, Linea& l);
  bool existencia(const Linea& l);
  bool SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet);
  void copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) override;
  void valoresLinea(Linea& l);
  void ponerFila(int fila, const Linea& l, std::int64_t idDet);
  void limpiarLinea() override;
  void ADICIONAR_REGISTRO();
  void CARGAR_KIT();
  void MOSTRAR_CAMPOS_ROW();
  void MODIFICAR_REGISTRO();

  // The save (stock/salidas/frmsalida_grabar.cpp).
  bool grabar() override;
  bool guardadoAntes();
  void guardado(const salida::Salida& s);
  bool LEER_TMP_CABEZA(salida::Salida& s);
  bool validarDatos(const salida::Salida& s);
  std::vector<common::LineaComprobante> asientoSalida(const salida::Salida& s,
                                                      const std::vector<salida::Linea>& lineas);
  void IMPRIMIR_COMPROBANTE() override;

  // A change told of the blank number and put the focus in its box: leaving
  // the box on the change's way to the product box tells it no second time.
  bool numeroAvisado_ = false;
  bool consigna_ = false;        // the sending warehouse is a consignment one
  int bodegaRevisada_ = -1;      // the line warehouse the check last accepted
  bool bodegaControla_ = false;  // and whether it controls stock
  // What the save stored, for the printout.
  salida::SalidaGrabada grabada_;
  int grabadaFecha_ = 0;
  std::string grabadaTipo_;
  std::unique_ptr<objects::Object> impresor_;  // made at the opening
  // The try of this capture whose answer may have been lost: its token, and
  // the issue it wrote, looked up before the next try's checks.
  common::TokenGrabacion intento_;
  salida::Salida intentada_;
};

}  // namespace teskal::stock
