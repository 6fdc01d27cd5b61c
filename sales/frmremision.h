#pragma once
// FRMREMISION, "Captura Remisiones a Clientes": a delivery note captured
// line by line into the capture's work rows (tmp_cabeza, tmp_detalle_inv
// and its serial and lot rows) through the invoice capture's line writer.
// The sales browser opens it by name after filling LINKAGE-FRMMOVVEN;
// closing deletes the capture's header row, and its lines go with it.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/frmfactura_linea.h"

namespace teskal::sales {

class FRMREMISION : public forms::Form {
 public:
  FRMREMISION();

  std::int64_t tmpId() const;
  const std::string& fechaTrabajo() const { return fecha_; }
  const std::string& tipo() const { return tipo_.codigo; }

  // The voucher-type attributes its list item carries after the name.
  struct DatosTipo {
    std::string codigo;
    bool numeraAuto = false;
    bool proyecto = false;
  };
  static std::string itemTipo(const std::string& cod, const std::string& nom, int controla,
                              int proy);
  static DatosTipo leerItem(const std::string& item);

  // Line value and line cost from the boxes, each to whole units.
  void TOTALIZAR_PRODUCTO();
  void TOTALIZAR_COMPROBANTE();

 private:
  void controles();
  void controlesLinea();
  void eventos();

  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void tipoElegido();
  void validarDia();
  void enfocado(const char* campo);
  void teclaFinal(forms::EventArgs& e);
  void buscarMaestro();
  void VALIDA_TERCERO();
  void VALIDA_ZONA();
  void VALIDA_VENDEDOR();
  void VALIDA_PROYECTO();
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void datosEntrega();
  void datosPaciente();

  bool chequearLinea(linea::FilaTmp& f);
  bool pedirSeleccion(bool serie, const linea::FilaTmp& f, std::string& clave);
  bool existencia(const linea::FilaTmp& f);
  std::int64_t crearCabeza();
  void limpiarLinea();
  void ADICIONAR_REGISTRO();
  void CARGAR_KIT();
  void seleccionarFila();
  void ELIMINAR_REGISTRO_TABMOV();

  static constexpr const char* kTituloAdicion =
      "Teskal - Valida Captura de Registros en Inventario";

  data::Connection conexion_;
  std::string fecha_;           // FECHA-TRABAJO, yyyymmdd: the document date
  std::string fechaSeleccion_;  // the date the last serial or lot step took
  std::string campo_;           // the field kind last entered
  DatosTipo tipo_;
  bool loteBarras_ = false;  // LOTE-BARRAS: the lot is in LINKAGE-BARRAS
  bool agregando_ = false;   // a line being stored: row changes select nothing
  int filaActual_ = 0;
  Decimal valorLinea_, costoLinea_;
  Decimal incIva_;                         // the checked product's VAT-included digit
  std::string sucursalZona_, centroZona_;  // what the zone check gave
};

}  // namespace teskal::sales
