#pragma once
// FRMREMISIONAV, "Remisión a Cliente": the travel agency's delivery note,
// which the sales browser opens instead of FRMREMISION for a company of kind
// "zaraveva". Each line may be sold on behalf of a principal (a third party
// linked as "Mandante"), chosen in cbomandante or in the grid's "Mandante"
// column; the customer's delivery branch is chosen in CboSucCli. The line
// being captured is worked out by the invoice's line figures (precioLinea);
// a line edited in the grid is rewritten in its work row and the totals
// follow from the work table.
#include <cstdint>
#include <set>
#include <string>

#include "common/session/keep_alive.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/documento/precio_linea.h"
#include "sales/documento/remision_grabar.h"

namespace teskal::sales {

class FRMREMISIONAV : public forms::Form {
 public:
  FRMREMISIONAV();

  // The capture's work row (TxtTmpId).
  std::int64_t tmpId() const;
  // DATOS-PRODUCTO: the product of the line as its check left it.
  ARTICULO_VAL_T& producto() { return producto_; }
  // The line being captured as TOTALIZAR-PRODUCTO last worked it out.
  const PrecioLinea& lineaActual() const { return linea_; }
  int idRango() const { return idRango_; }
  // The voucher type's discounts and decimals (com_fac_desc, com_fac_decimales).
  struct Tipo {
    std::string codigo;
    int controla = 0, proyecto = 0, descuento = 0, decimales = 0, directa = 0;
    int selimp = 0, costo = 0;             // com_fac_selimp, com_fac_costo
    int ivainc = 0, siiva = 0, siinc = 0;  // com_fac_ivainc, com_fac_siiva, com_fac_siinc
  };
  const Tipo& tipo() const { return tipo_; }
  // The work-order flag: "S" once the work orders were asked for.
  bool ordenTrabajo() const { return ordenTrabajo_; }
  // What the header checks left: the branch's cost centre, zone and warehouse.
  const std::string& centro() const { return centro_; }
  const std::string& zona() const { return zona_; }
  int bodega() const { return bodega_; }
  // The document date (yyyymmdd) the warehouse and stock checks read.
  const std::string& fecha() const { return fecha_; }

  void TOTALIZAR_PRODUCTO();
  void TOTALIZAR_COMPROBANTE();
  // The save: its checks, the note written in one unit of work, the printout
  // and the closing.
  void ACTUALIZAR_TABLAS();
  // The saved note's report data file shown in the report program.
  void IMPRIMIR_COMPROBANTE(const std::string& archivo);

  // Items of the pickers: the name in 1-100, the key after it.
  static std::string itemMandante(const std::string& nombre, std::uint64_t nit);
  static std::string itemSucursal(const std::string& nombre, std::uint64_t codigo);

 private:
  void controles();
  void controlesLinea();
  void eventos();
  // Runs a procedure unless it is already running (a message or a called
  // form of it may raise its own event again).
  template <class F>
  void unaVez(const char* procedimiento, F&& f);

  void abrir();
  void cerrar();
  void SACAR_SUCURSAL_USUARIO();
  void CARGAR_CBOCOM();
  void tipoElegido();
  void CARGAR_MANDANTES();
  void VALIDA_CLI_SUCURSALES();
  void enfocado(const char* campo);
  void validarDia();
  // The date the three boxes show, yyyymmdd.
  std::string fechaCajas();
  void buscarMaestro();
  void VALIDA_TERCERO();
  void VALIDA_ARTICULO();

  void enfocarZona();
  void enfocarVendedor();
  void enfocarSucursal();
  void VALIDA_ZONA();
  void VALIDA_VENDEDOR();
  void VALIDA_SUCURSAL();
  void VALIDA_PROYECTO();

  void antesDeEditar(forms::EventArgs& a);
  void despuesDeEditar(forms::EventArgs& a);
  bool TOTALIZAR_PRODUCTO_ROW();
  void precioMostrado();
  void filaElegida(forms::EventArgs& a);
  void ELIMINAR_REGISTRO_TABMOV();
  void precioCuatroDecimales();
  void precioEntero();

  void porcentajeEnfocado();
  void habilitarDescuento();
  void valorDescuento();
  void porcentajeDescuento();
  bool autorizado();
  void topeDescuento();
  bool excedeMaximo(long long entero);
  void anularDescuento();
  void bloquearDescuento(bool bloqueado);
  void listaPrecios();

  void datosEntrega();
  void ordenesTrabajo();

  // The line's entry: the warehouse check, the line checks with the stock
  // and the sale below cost, the pickers, the line written, the closing.
  void VALIDA_BODEGA();
  void figurasLinea(linea::FilaTmp& f, const Decimal& cantidad);
  bool chequearLinea(linea::FilaTmp& f, const char* titulo);
  bool existencia(linea::FilaTmp& f, const Decimal& netoUnitario, const char* titulo);
  void ADICIONAR_REGISTRO();
  void MODIFICAR_REGISTRO();
  void copiarDatoAnterior();
  void cantidadConfirmada();
  void copiarDatoCabecera();
  std::int64_t crearCabeza();
  void mostrarFila(int r, const linea::FilaTmp& f, std::int64_t idDet, bool conTiquete);
  void limpiarLinea();
  // A product of kind "TiqueteA": the ticket dialog, then the line added
  // with its total as the price.
  void tiquete();
  void crearArchivoTrabajo();

  bool LEER_TMP_CABEZA(grabar::Remision& r);
  bool VALIDA_CAPTURA(grabar::Remision& r);
  void leerDocumento(grabar::Remision& r);
  std::string archivoImpresion(const grabar::Remision& r, const grabar::RemisionGrabada& g,
                               const std::string& contexto);

  data::Connection conexion_;
  // METODO-ERROR: the name any procedure of the note set last (the keep-alive
  // its steps, the save its context); the totals and the adding of a line
  // name their failures with it.
  std::string metodoError_;
  // A failure, a lost connection too, is told and closes the note, as
  // closing would; a fault found on this side is told with its error record
  // and the note stays.
  common::KeepAlive keepAlive_{
      *this,
      "KeepAlive",
      conexion_,
      {.routine = "sp_keepalive",
       .answer = {},
       .reopened = {},
       .failure = common::KeepAliveFailure::CloseOnServerError,
       .columns = {"activa"},
       .wholeErrorRecord = true,
       .lostClosesForm = true,
       .onlyLossCloses = true,
       .reopenClosed = false,
       .stepNamed = [this](const std::string& paso) { metodoError_ = paso; },
       // It ticks behind the form's messages and the forms it calls too:
       // none comes halfway through a statement or a unit of work.
       .whileMessageShown = true,
       .whileFormCalled = true}};
  std::set<std::string> enCurso_;
  std::string campo_;  // CAMPO-ACTIVO
  std::string fecha_;  // the document date, yyyymmdd
  // The date the line checks read from the boxes; the header row takes it.
  std::string fechaLinea_;
  Tipo tipo_;
  ARTICULO_VAL_T producto_;
  PrecioLinea linea_;
  int idRango_ = 0;           // ID-RANGO: lasts from one range look-up to the next
  char precioDeLista_ = ' ';  // PRECIO-DE-LISTA: 'S' a list price, 'N' a checked product
  // CODIGO-PRODUCTO: the code the last range look-up read from TxtCod
  std::string codigoProducto_;
  long long porcentaje_ = 0;  // PORCENTAJE-DESCUENTO, in 10^-10 (3 whole digits, 10 decimals)
  std::string porcentajeEditado_ = "  0.0000000000";
  Decimal valorDescuento_;  // VALOR-DESCUENTO
  bool ordenTrabajo_ = false;
  std::string sucursalUsuario_;
  SUCURSAL_VAL_T sucursal_;
  std::string centro_, zona_;
  int bodega_ = 0;
  TERCERO_VAL_T cliente_;
  int filaActual_ = 0;
  std::string celdaAnterior_;  // the edited cell's text before the edit
  // The capture's save token: every try of this capture carries it, so a
  // retry after a lost commit answer finds the note instead of storing it twice.
  std::string token_;
  bool controlInv_ = false;     // the warehouse checked last controls inventory
  bool escribiendo_ = false;    // the line-writing flag: the grid's row display waits
  std::string fechaSeleccion_;  // the date the last serial or lot picker took
};

}  // namespace teskal::sales
