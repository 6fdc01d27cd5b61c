#pragma once
// FRMENTRADA, "Captura Otras Entradas al Inventario": goods coming into a
// warehouse that are not a purchase (from a third party, from another
// warehouse, with no counterpart), captured line by line into the capture's
// work rows (tmp_cabeza module "ent", tmp_detalle_inv and its serial and lot
// rows) and saved as one inventory document, with its voucher and, for a
// transfer from a warehouse that keeps no documents, the counterpart that
// takes the goods out of it. The inventory desk calls it by name for class
// "ENT" after filling LINKAGE-FRMMOVCAP and waits; closing deletes the
// capture's header row, and its lines go with it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "platform/records/decimal.h"
#include "stock/captura_movimiento.h"
#include "stock/movimiento_grabar.h"

namespace teskal::stock {

class FRMENTRADA : public CapturaMovimiento {
 public:
  FRMENTRADA();

  // The line's value from its boxes: whole units, half a unit added and the
  // decimals dropped.
  void TOTALIZAR_PRODUCTO();
  // The voucher's total from the preview's "ST" rows.
  void TOTALIZAR_COMPROBANTE() override;

  struct Linea {
    std::string codigo, comenta;
    int tipo = 0, serie = 0, lote = 0, bodega = 0;
    Decimal cantidad, unitario, valor;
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
  void importar();

  bool DATOS_LINEA(bool cambio, Linea& l);
  void valoresLinea(Linea& l);
  bool SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet);
  void copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) override;
  void ponerFila(int fila, const Linea& l, std::int64_t idDet);
  void limpiarLinea() override;
  void ADICIONAR_REGISTRO();
  void MOSTRAR_CAMPOS_ROW();
  void MODIFICAR_REGISTRO();

  // The save: the checks, the document written in one unit of work, then
  // the printout and the closing.
  bool grabar() override;
  bool guardadoAntes();
  void guardado();
  bool LEER_TMP_CABEZA(movimiento::Documento& d);
  bool validarDatos(const movimiento::Documento& d);
  std::vector<common::LineaComprobante> asiento(const movimiento::Documento& d);
  void IMPRIMIR_COMPROBANTE() override;

  std::uint64_t idCabecera_ = 0;  // the header's counterpart id, as the save read it
  movimiento::Grabado grabado_;
  movimiento::Documento documento_;
  // The save token of this capture, from its first try until it is stored,
  // with what that try saved.
  common::TokenGrabacion intento_;
  movimiento::Documento intentado_;
};

}  // namespace teskal::stock
