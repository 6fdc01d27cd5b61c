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
#include <map>
#include <string>
#include <vector>

#include "common/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "stock/frmsalida.h"
#include "stock/movimiento_grabar.h"

namespace teskal::stock {

class FRMENTRADA : public forms::Form {
 public:
  FRMENTRADA();

  std::int64_t capturaId() const;

  // The voucher-type list item is the issue capture's.
  using DatosTipo = FRMSALIDA::DatosTipo;

  // The line's value from its boxes: whole units, a half up.
  void TOTALIZAR_PRODUCTO();
  // The voucher's total from the preview's "ST" rows.
  void TOTALIZAR_COMPROBANTE();

  struct Linea {
    std::string codigo, comenta, codIva;
    int tipo = 0, serie = 0, lote = 0, bodega = 0;
    Decimal cantidad, unitario, valor, porIva;
  };

 private:
  void controles();
  void controlesLinea();
  void rejillas();
  void eventos();

  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_PUC();
  void tipoElegido();
  void validarDia();
  void enfocado(const char* campo);
  void teclaFinal(forms::EventArgs& e);
  void VALIDA_TERCERO();
  void VALIDA_SUCURSAL();
  void VALIDA_CENTRO();
  void VALIDA_PROYECTO();
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void buscarMaestro();
  void importar();

  bool DATOS_LINEA(bool cambio, Linea& l);
  bool SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet);
  void descartarSeleccion();
  void copiarSeleccion(std::int64_t tmpId, std::int64_t idDet);
  void ponerFila(int fila, const Linea& l, std::int64_t idDet);
  std::int64_t crearCabecera();
  void guardarCabecera();
  void limpiarLinea();
  void ADICIONAR_REGISTRO();
  void MOSTRAR_DATOS_DETALLE();
  void MOSTRAR_CAMPOS_ROW();
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_TABMOV();
  void contabilizar(const std::string& avisar = {});
  const std::string& cuenta(const std::string& codigo);

  // The save: the checks, the document written in one unit of work, then
  // the printout and the closing.
  void ACTUALIZAR_TABLAS();
  bool grabar();
  bool LEER_TMP_CABEZA(movimiento::Documento& d);
  bool validarDatos(const movimiento::Documento& d);
  std::vector<common::LineaComprobante> asiento(const movimiento::Documento& d);
  void IMPRIMIR_COMPROBANTE();

  static constexpr const char* kTituloAdicion =
      "Teskal - Valida Captura de Registros en Inventario";
  static constexpr const char* kTituloCambio =
      "Teskal - Valida Modificación de Registros en Inventario";

  data::Connection conexion_;
  common::KeepAlive keepAlive_{*this, "KeepAlive", conexion_};
  std::string fecha_;          // FECHA-COMPROBANTE, yyyymmdd
  std::string campo_;          // MODO-BUSQUEDA
  DatosTipo tipo_;             // the chosen voucher type
  bool barras_ = false;        // the line's lot comes in LINKAGE-BARRAS
  bool loteDeBarras_ = false;  // the line entry's lot is written from it
  bool adicionando_ = false;   // the grid is being filled: no line detail shown
  int filaCambio_ = 0;         // the grid row under change
  std::string codigoArt_;      // the product the check last accepted
  std::string codIvaArt_;      // and its VAT code and percent
  Decimal porIvaArt_;
  std::string tablaSer_, tablaLot_;  // the line entry's dialog keys, while it runs
  std::vector<Decimal> costos_;      // per grid line (row - 1)
  std::vector<std::string> cuentasVistas_;
  std::map<std::string, std::string> cuentas_;  // product: inventory account
  bool grabando_ = false;
  std::string contexto_;          // the save step in progress
  std::uint64_t idCabecera_ = 0;  // the header's counterpart id, as the save read it
  movimiento::Grabado grabado_;
  movimiento::Documento documento_;
};

}  // namespace teskal::stock
