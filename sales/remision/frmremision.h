#pragma once
// FRMREMISION, "Captura Remisiones a Clientes": a delivery note captured
// line by line into the capture's work rows (tmp_cabeza, tmp_detalle_inv
// and its serial and lot rows) through the invoice capture's line writer.
// The sales browser opens it by name after filling LINKAGE-FRMMOVVEN; the
// save writes the note from those rows (grabar::escribirRemision) and
// prints it; closing deletes the capture's header row, and its lines go
// with it.
#include <cstdint>
#include <string>

#include "common/validacion/val_organizacion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "platform/records/records.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/documento/remision_grabar.h"

namespace teskal::sales {

class FRMREMISION : public forms::Form {
 public:
  FRMREMISION();

  std::int64_t tmpId() const;
  const std::string& fechaTrabajo() const { return fecha_; }
  const std::string& tipo() const { return tipo_.codigo; }
  const std::string& archivoTraslado() const { return archivo_; }

  // The voucher-type attributes its list item carries after the name.
  struct DatosTipo {
    std::string codigo;
    bool numeraAuto = false;
    bool proyecto = false;
  };
  static std::string itemTipo(const std::string& cod, const std::string& nom, int controla, int suc,
                              int cen, int proy);
  static DatosTipo leerItem(const std::string& item);

  // Line value and line cost from the boxes, each to whole units.
  void TOTALIZAR_PRODUCTO();
  void TOTALIZAR_COMPROBANTE();

  // The save (CMD-SALVAR, MNU-SALVAR): checked, written in one unit of work,
  // printed, the instruments offered to a health company, and closed.
  void ACTUALIZAR_TABLAS();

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
  void copiarDatoAnterior();
  void copiarDatoCabecera();
  void teclaFinal(forms::EventArgs& e);
  void buscarMaestro();
  void VALIDA_TERCERO();
  void VALIDA_ZONA();
  void VALIDA_VENDEDOR();
  bool leerZona(ZONA_VAL_T& z, bool avisar);
  void mostrarZona(const ZONA_VAL_T& z);
  void VALIDA_PROYECTO();
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void datosEntrega();
  void datosPaciente();
  // The transfer file emptied (a new one with `nuevo`); false when it cannot be.
  bool vaciarArchivo(bool nuevo);
  void MUEVE_REMISIONES();
  void SUMA_REMISIONES();

  bool chequearLinea(linea::FilaTmp& f);
  bool pedirSeleccion(bool serie, const linea::FilaTmp& f, std::string& clave);
  bool existencia(const linea::FilaTmp& f);
  std::int64_t crearCabeza();
  void limpiarLinea();
  void ADICIONAR_REGISTRO();
  void MODIFICAR_REGISTRO();
  void CARGAR_KIT();
  void seleccionarFila();
  void ELIMINAR_REGISTRO_TABMOV();

  bool LEER_TMP_CABEZA(grabar::Remision& r);
  bool VALIDA_CAPTURA(grabar::Remision& r);
  void leerDocumento(grabar::Remision& r, std::string& contexto);
  bool IMPRIMIR_COMPROBANTE(const grabar::Remision& r, const grabar::RemisionGrabada& g);
  void despacharInstrumental(const grabar::Remision& r, const grabar::RemisionGrabada& g);

  static constexpr const char* kTituloAdicion =
      "Teskal - Valida Captura de Registros en Inventario";

  data::Connection conexion_;
  std::string fecha_;           // FECHA-TRABAJO, yyyymmdd: the document date
  std::string fechaSeleccion_;  // the date the last serial or lot step took
  std::string campo_;           // the field kind last entered
  // DATOS-TERCERO: the address, phone and city of the customer last checked.
  std::string dirCliente_, telCliente_, ciuCliente_;
  DatosTipo tipo_;
  bool loteBarras_ = false;             // LOTE-BARRAS: the lot is in LINKAGE-BARRAS
  bool valido_ = true;                  // what the last product or warehouse check left
  std::int64_t lineaMovida_ = 0;        // the saved line being moved in (0: none)
  std::string moneda_;                  // ven_mon of the last line moved in
  bool grupo_ = false;                  // lines of an order group were loaded in this capture
  bool grupoIncompleto_ = false;        // one of them was left out: its order would be marked
  std::vector<long long> lineasGrupo_;  // the work rows its lines were added as
  std::string archivo_;                 // NOMBRE-TEMPLEGALIZA
  bool agregando_ = false;              // a line being stored: row changes select nothing
  int filaActual_ = 0;
  Decimal valorLinea_, costoLinea_;
  int incIva_ = 0;                         // the checked product's VAT-included digit
  std::string ctaIva_;                     // and its VAT account, for the line's grid row
  std::string zonaLeida_;                  // the zone code the branch and cost centre below are of
  std::string sucursalZona_, centroZona_;  // what the zone check gave
  // The capture's save token: every try of this capture carries it, so a
  // retry after a lost commit answer never stores the note twice.
  std::string token_;
};

}  // namespace teskal::sales
