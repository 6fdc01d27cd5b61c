#pragma once
// FRMCOMPRA, "Captura Compras de Mercancía": a supplier's invoice for goods,
// captured line by line into the capture's work rows (tmp_cabeza,
// tmp_detalle_inv), with its accounting rows, VAT, withholdings and totals
// rebuilt from all its lines at every change. The inventory desk calls it by
// name after filling LINKAGE-FRMMOVCAP and waits until it closes. Closing
// leaves the work rows, which the next opening offers to resume.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/session/datemp.h"
#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "stock/compras/compra_contable.h"
#include "stock/compras/frmcompra_grabar.h"

namespace teskal::stock {

class FRMCOMPRA : public forms::Form {
 public:
  FRMCOMPRA();

  std::int64_t capturaId() const;
  const LiquidacionCompra& liquidacion() const { return liquidacion_; }

  // The line values of the entry boxes: foreign cost, unit cost, line value
  // and discount value, whole pesos.
  void TOTALIZAR_PRODUCTO();
  // ADICIONAR-A-TABCTB, RETIRAR-DE-TABCTB and TOTALIZAR-COMPROBANTE: the
  // accounting rows and totals rebuilt from every line of the grid.
  void TOTALIZAR_COMPROBANTE();

  // The save, the printout and the resumption of an unsaved capture.
  void ACTUALIZAR_TABLAS();
  void CARGAR_TEMPORALES();
  const grabar::CompraGrabada& grabada() const { return grabada_; }

  // The line fields, as the data check reads them from the line boxes and
  // the line-value step completes them.
  struct Linea {
    std::string codigo, codIva, comenta, ctaIva;
    std::string fecha;  // the voucher date of the date boxes, yyyymmdd (adding only)
    int tipo = 0, serie = 0, lote = 0, bodega = 0;
    Decimal costoEx, cantidad, unitario, valor, porIva, valDesc;
  };

 private:
  // What the accounting rows need of a product, read once per capture.
  struct Producto {
    CuentasCompra cuentas;
    Decimal porRs;
    std::string pucDes, pucDesRs;
  };
  // A line's entries as they went into the accounting table, and under
  // which supplier.
  struct Aporte {
    LineaCompra linea;
    ProveedorCompra proveedor;
  };

  void controles();
  void controlesLinea();
  void rejillas();
  void eventos();

  void abrir();
  void CARGAR_CBOCOM();
  void CARGAR_PUC();
  long long capturasPendientes();
  void tipoElegido();
  void validarDia();
  void VALIDA_TERCERO();
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void teclaFinal(forms::EventArgs& e);
  void enfocado(const char* campo);
  void LIMPIAR_CAPTION_ROW();
  void calcularVencimiento();
  void descuentoPorcentaje();
  void descuentoValor();

  static constexpr const char* kTituloAdicion =
      "Teskal - Valida Captura de Registros en Inventario";
  static constexpr const char* kTituloCambio =
      "Teskal - Valida Modificación de Registros en Inventario";
  bool DATOS_LINEA(bool cambio, Linea& l);
  // The serials and lots of the line picked under names of their own;
  // false, after its message, when the line entry stops.
  bool SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet);
  void descartarSeleccion();
  void valoresLinea(Linea& l);
  std::vector<data::Value> valoresFila(const Linea& l) const;
  void copiarSeleccion(std::int64_t tmpId, std::int64_t idDet);
  void ponerFila(int fila, const Linea& l, std::int64_t idDet, bool cambio);
  void avisosCuentas(const Linea& l);
  void MOSTRAR_DATOS_DETALLE();
  void ADICIONAR_REGISTRO();
  void ELIMINAR_REGISTRO_TABMOV();
  // A line of the grid loaded into the line boxes for change, and written back.
  void MOSTRAR_CAMPOS_ROW();
  void MODIFICAR_REGISTRO();
  void VALIDA_SUCURSAL();
  void VALIDA_CENTRO();
  void VALIDA_PROYECTO();
  void buscarMaestro();
  void listaPrecios();
  // The rows the import form left for the user, entered as lines.
  void CARGAR_IMPORTADO();
  // The line's lot from the barcode record, without the dialog.
  bool loteDeBarras(const std::string& seleccion, const Decimal& cantidad);
  // The date boxes as the data check reads them: the year's last four
  // digits, the month's and the day's last two, yyyymmdd.
  std::string fechaDeCajas();
  std::int64_t crearCabecera(const std::string& fecha);
  void guardarCabecera();
  void escribirCabecera(std::int64_t id);
  // MnuCV: the project of the last line added back into its box.
  void copiarDatoAnterior();
  Producto producto(const std::string& codigo);
  void mostrarContable();
  // The accounting table line by line: a grid row's entries added (and kept
  // as added, so taking them out subtracts the same), taken out by the
  // line's id (and put back as they were when a change stops), or the whole
  // table built again from the grid's rows.
  LineaCompra lineaDeFila(int fila);
  void aportarFila(int fila);
  std::optional<Aporte> retirarAporte(std::int64_t idDet);
  void devolverAporte(std::int64_t idDet, const std::optional<Aporte>& a);
  void reconstruirTabla();
  // The entry boxes blank for the next line; a change keeps the foreign cost.
  void limpiarLinea(bool costoExtranjero = true);

  data::Connection conexion_;
  // A failure the server reports ends the capture (its lines stay to resume).
  // It ticks behind the form's messages and the forms it calls too: none
  // comes halfway through a statement or a unit of work, and a close it asks
  // for waits until the procedure under it ends.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .whileMessageShown = true,
                                .whileFormCalled = true}};
  PERFIL_EMPRESA_T empresa_;
  ProveedorCompra proveedor_;
  std::string fecha_;                // FECHA-DOCUMENTO, yyyymmdd
  std::string campo_;                // CAMPO-ACTIVO
  std::string tipo_;                 // the chosen voucher type's code
  bool cambio_ = false;              // a stored purchase opened for change
  std::string codigoArt_;            // the product last accepted
  std::string codigoRevisado_;       // the product the check last accepted, kept
  int filaCambio_ = 0;               // the grid row being changed, 0 while adding
  bool loteBarras_ = false;          // the line's lot comes in LINKAGE-BARRAS
  bool bloqueoDetalle_ = false;      // the grid is being filled: no line detail shown
  bool recuperando_ = false;         // a capture is being brought back: nothing is written
  std::string tablaSer_, tablaLot_;  // the line entry's picks, while it runs
  Decimal porDesc_;                  // the line's discount percent
  std::string proyectoAnterior_;     // the project of the last line added, for MnuCV
  TablaCompra tabla_;
  std::map<std::int64_t, Aporte> aportes_;  // by tmp_id_det
  LiquidacionCompra liquidacion_;
  // The purchase and discount rows with a blank account the capture has
  // given a line: a later line on them repeats no warning.
  bool sinCuentaCompra_ = false, sinCuentaDescuento_ = false;

  // The save, the printout and the resumption.
  bool grabar();
  bool guardadoAntes();
  void guardado(const grabar::Compra& c);
  bool LEER_TMP_CABEZA(grabar::Compra& c);
  bool validarDatos(const grabar::Compra& c);
  std::vector<common::LineaComprobante> asientoCompra(const grabar::Compra& c,
                                                      const std::vector<grabar::Linea>& lineas);
  void IMPRIMIR_COMPROBANTE();
  // A row of the resumed capture, its columns read in the capture's order.
  struct FilaTemporal {
    Decimal id, tasa, cantidad, cosuni, total, poriva, pordesc, valdesc;
    std::string comp, numero, fecha, nit, conc, suc, cen, proy, idDet, cod, codiva, comenta, bod,
        inv, ser, lot;
  };
  void restaurarCabecera(const FilaTemporal& t);

  std::string contexto_;           // the save's step in progress
  std::uint64_t nitValidado_ = 0;  // the supplier whose profile the form holds
  grabar::CompraGrabada grabada_;
  int grabadaFecha_ = 0;
  std::string grabadaTipo_;
  // The try of this capture whose answer may have been lost: its token, and
  // the header it wrote, looked up before the next try's checks.
  common::TokenGrabacion intento_;
  grabar::Compra intentada_;
};

}  // namespace teskal::stock
