#pragma once
// FRMCOTIZA, "Captura Cotizaciones a Clientes": a quotation to a customer
// captured line by line into the capture's work rows (tmp_cabeza,
// tmp_detalle_inv) through the invoice capture's line writer, with its tax
// totals from the sales tax engine, ten commercial terms and, for the
// patient-data company kind, the patient. The sales browser opens it by name
// after filling LINKAGE-FRMMOVVEN: "N" a new quotation, else the stored one
// whose header id it names, loaded into a fresh capture for change. The save
// writes it in one unit of work, prints it and closes the form; closing
// deletes the capture's header row, and its lines go with it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/session/keep_alive.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/cotizacion/frmcotiza_grabar.h"

namespace teskal::sales {

class FRMCOTIZA : public forms::Form {
 public:
  FRMCOTIZA();

  std::int64_t tmpId() const;
  const std::string& tipo() const { return tipo_.codigo; }
  int fecha() const { return fecha_; }

  // The voucher-type entry: code, name, numbering and the branch, cost
  // centre and project settings at their places (read: code and numbering).
  struct DatosTipo {
    std::string codigo;
    bool numeraAuto = false;
  };
  static std::string itemTipo(const std::string& cod, const std::string& nom, int controla, int suc,
                              int cen, int proy);
  static DatosTipo leerItem(const std::string& item);
  // The currency entry: abbreviation at 1-5, id as nine digits at 30-38.
  static std::string itemMoneda(const std::string& abrevia, long long id);

  // The line value of the boxes into TxtValor; false (and told) when it
  // does not fit.
  bool TOTALIZAR_PRODUCTO();
  // False when its failure was told under `metodo`.
  bool TOTALIZAR_COMPROBANTE(const char* metodo = "TOTALIZAR-COMPROBANTE");

 private:
  void controles();
  void controlesLinea();
  void controlesPie();
  void eventos();

  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_MONEDAS();
  void tipoElegido();
  void validarDia();
  void enfocado(const char* campo);
  void buscarMaestro();
  void VALIDA_TERCERO();
  void VALIDA_SUCURSAL();
  void VALIDA_VENDEDOR();
  void VALIDA_PROYECTO();
  void VALIDA_ARTICULO();

  // The chosen currency: abbreviation and id ("COP" and "" with no list).
  std::pair<std::string, std::string> moneda() const;
  std::int64_t crearCabeza();
  int fechaDeLasCajas() const;
  // The work header's columns as a header box left after the first line
  // shows them; nothing before it.
  void REESCRIBIR_CABEZA(std::initializer_list<std::pair<const char*, data::Value>> columnas);
  void limpiarLinea();
  void ADICIONAR_REGISTRO();
  void MOSTRAR_DATOS_DETALLE();
  void RESTAR_DE_TOTALES();
  void ELIMINAR_REGISTRO_TABMOV();

  void MODIFICAR_COMPROBANTE();
  // The capture's work header as the save reads it (LEER-TMP-CABEZA).
  struct CabezaTrabajo {
    std::string tipo, numero, concepto, suc, cen, proy, zon;
    int fecha = 0;
    std::uint64_t nit = 0, vendedor = 0;
  };
  CabezaTrabajo LEER_TMP_CABEZA(std::string& paso);
  bool VALIDA_GRABACION(const CabezaTrabajo& t);
  void ACTUALIZAR_TABLAS();
  void IMPRIMIR_COMPROBANTE(const cotizacion::Grabada& g);

  data::Connection conexion_;
  // Every failing tick is told (short code 1 and a missing table passed
  // over); the form stays open and the next tick tries again.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::ReportEveryTick,
                                .columns = {"activa"}}};
  int fecha_ = 0;      // the document date, yyyymmdd
  std::string campo_;  // CAMPO-ACTUAL: the field kind last entered
  DatosTipo tipo_;
  bool agregando_ = false;     // a line being stored: row changes show nothing
  bool cargando_ = false;      // a stored quotation being loaded
  bool cambio_ = false;        // a stored quotation opened for change, left as it was stored
  int bodega_ = 0;             // cab_bod1 of a loaded quotation
  std::string zona_, centro_;  // of the branch the branch check accepted last
  ARTICULO_VAL_T articulo_;    // of the product checked last
  int incIva_ = 0;             // the checked product's price includes VAT
  // A new quotation's save token: every try of this capture carries it, so a
  // retry after a lost commit answer never stores it twice.
  std::string token_;
};

}  // namespace teskal::sales
