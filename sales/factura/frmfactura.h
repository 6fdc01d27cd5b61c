#pragma once
// FRMFACTURA, "Captura Facturas de Venta": the capture of one sales invoice.
// The header (voucher type, number, date, customer, branch, seller, zone,
// project, price policy), the lines with their warehouse, stock, prices,
// taxes, serials and lots, the payments and the totals. The lines live in
// the capture's work rows (tmp_cabeza and its detail tables) under the
// capture's temporary id until the invoice is saved; closing the form drops
// them. The sales browser calls it by name with LINKAGE-FRMMOVVEN.
//
// The form's procedures are spread over several files: frmfactura.cpp
// (controls and event map), frmfactura_apertura.cpp (opening and closing),
// frmfactura_encabezado.cpp (voucher types and header checks),
// frmfactura_cliente.cpp (customer, quota, policies), frmfactura_proyecto.cpp,
// frmfactura_totales.cpp (invoice totals, payments, invoice discount) and
// frmfactura_linea*.cpp (the lines).
//
// FRMFACTURAAV, the travel agency's invoice, is this same class with the
// travel variant: the grid's principal columns, cbomandante, a line edited in
// the grid and its own event map (frmfacturaav*.cpp); every other procedure
// is the invoice's.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/session/keep_alive.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_fe.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/precio_linea.h"

namespace teskal::sales {

namespace grabar {
struct Factura;
struct FacturaGrabada;
}  // namespace grabar

// How a line's share reaches the accounting preview's rows: the invoice and
// the travel agency's invoice read and write the rows apart.
struct ReglasPrevia {
  // A price with its taxes included is divided by 1 + rate / 100 at four
  // decimals (8.5 % by 1.085); otherwise by 100 plus the rate's whole part,
  // per hundred (8.5 % by 1.08).
  bool divisorExacto;
  // A discount product's total goes to a row of its own kind, "DC", and
  // lowers the bases; otherwise it counts as any other product.
  bool productoDescuento;
  // The line discount with the sign the line grid gives it; otherwise its
  // magnitude.
  bool descuentoConSigno;
  // A row's amounts are read as magnitudes cut to cents, and a sum that
  // falls below zero is written as its magnitude; otherwise signed.
  bool magnitudes;
  // Each line's accounts kept as they were when its share went in, so it
  // leaves on them; otherwise asked each time.
  bool recordarCuentas;
};

// What tells the invoice and the travel agency's invoice apart.
struct VarianteFactura {
  const char* nombre;
  bool viajes;  // principals per line, the travel grid and event map
  ReglasPrevia previa;
};
extern const VarianteFactura kVarianteFactura;
extern const VarianteFactura kVarianteFacturaAv;

// The customer's branch of an entry of CboSucCli: its characters 101 to 111,
// after the branch's name.
inline std::uint64_t sucursalDelCliente(const std::string& entrada) {
  return entrada.size() > 100 ? std::strtoull(entrada.substr(100, 11).c_str(), nullptr, 10) : 0;
}

class FRMFACTURA : public forms::Form {
 public:
  FRMFACTURA() : FRMFACTURA(kVarianteFactura) {}
  explicit FRMFACTURA(const VarianteFactura& variante);
  bool viajes() const { return variante_.viajes; }
  // A panel's or label's name as this variant names it.
  const char* nombre(const char* n) const;

  // --- opening and closing
  void abrir();
  void cerrar();
  // Deletes the capture's header, and with it every work row of the capture.
  void ELIMINAR_TEMPORAL();
  void SACAR_SUCURSAL_USUARIO();
  void SACAR_CUENTAS();
  // A list's first account entry, name and code, blank for an empty list.
  static std::string primeraCuentaDePago(const std::vector<std::string>& lista);
  // The account code a payment cell's entry holds at its characters 61-80.
  static std::string cuentaDePago(const std::string& celda);
  void SACAR_TIPOS_CONTADO();
  void SACAR_DATOS_CREE();

  // --- voucher types and header
  void CARGAR_CBOCOM();
  void CARGAR_BCOREC();
  void cambiarComprobante();  // CboCom.Change
  void VALIDA_SUCURSAL();
  void VALIDA_VENDEDOR();
  void VALIDA_ZONA();
  void VALIDA_PROYECTO();
  // The capture's header row, created with the first stored line inside the
  // caller's transaction; returns its id, which the caller shows in TxtTmpId
  // once the transaction has committed.
  long long CREAR_CABEZA();
  // A header field validated after the first line: the header row follows
  // the form. Nothing while the capture has no header row.
  void REESCRIBIR_CABEZA();

  // CMDLEGALIZA: the lines of a prior document chosen in its dialog.
  void cargarDocumentoPrevio();
  // The chosen lines still to load, in order; a line the warehouse check
  // refuses ends the load, left in the entry.
  void cargarLineasPrevias();
  // A held line left for another product, another load or a stored line:
  // its source and the lines after it are dropped.
  void retenerLinea(const std::string& codigo, const std::string& clave);
  void soltarRetenida();
  // The prior-document line file, made empty at opening.
  void crearArchivoLineas();
  void cargarDatosDocumento(int ano);
  // CMDSUMAREM and CMDZELQUOR: a group of delivery notes, work orders.
  void cargarGrupoRemisiones();
  // The group's consolidated lines still to load (porCargar); one the
  // warehouse check refuses is held as a prior document's line is.
  void cargarLineasGrupo();
  void entradaTrasCarga();
  void cargarOrdenesTrabajo();
  // CMDENTA: the delivery data's defaults, then their dialog.
  void datosEntrega();

  // --- customer
  void VALIDA_TERCERO();
  void VALIDA_CLI_ANTICIPOS();
  void VALIDA_CLI_SUCURSALES();
  // A customer other than the one the payments were typed for: the payment
  // rows start again.
  void pagosDeOtroCliente(long long nit);
  void cargarPoliticas(const std::string& codigo);
  void mostrarPagare(long long nit);

  // --- totals and payments
  void TOTALIZAR_COMPROBANTE();
  void ASIGNAR_PAGO_DEFECTO();
  void TOTALIZAR_PAGOS();
  // The customer's open advance documents on the account of a payment
  // row, as entries of its type cell.
  void SACAR_SALDOS_ANTIC(int fila);
  // CmdFinanciar: the financing dialog, then its instalments as payment rows.
  void financiar();
  void APLICAR_DESCUENTO_FACTURA();

  // --- lines (frmfactura_linea*.cpp)
  void VALIDA_ARTICULO();
  void VALIDA_BODEGA();
  void TOTALIZAR_PRODUCTO();
  void ADICIONAR_REGISTRO();
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_TABMOV();
  void MOSTRAR_DATOS_DETALLE();
  void MOSTRAR_CAMPOS_ROW();
  void llenarEntradaDeFila(int fila);
  void copiarDatoAnterior();
  void copiarDatoCabecera();
  // The current TABMOV line's share of the accounting preview
  // (VsFlexContab) taken out of it, and added to it; an added share shows in
  // the grid when the totals are worked out next (frmfactura_linea_tabctb.cpp).
  void RETIRAR_DE_TABCTB();
  void ADICIONAR_A_TABCTB(bool avisar = true);
  // --- end of lines

  // --- the travel variant (frmfacturaav*.cpp)
  // The principals, once per opening, into cbomandante and the grid's list.
  void CARGAR_MANDANTES();
  // A line edited in the grid (quantity, unit value, comment, principal)
  // worked out again, in the preview and the totals, and rewritten in its
  // work row.
  void TOTALIZAR_PRODUCTO_ROW(int fila);
  // The principal chosen for the line being entered (0: none).
  std::uint64_t mandanteElegido() const;
  // The travel invoice's totals, from its accounting preview.
  void totalizarViajes();
  // --- end of the travel variant

  // --- the save (frmfactura_grabar*.cpp)
  void ACTUALIZAR_TABLAS();
  void FINALIZAR_GRABACION();
  // --- end of the save

  data::Connection& conexion() { return conexion_; }
  long long tmpId() const;

  // The options of a voucher type, as the entries of CboCom carry them.
  struct OpcionesComprobante {
    std::string codigo;  // 5 characters
    std::string nombre;
    int controla = 0;  // 1: numbered by the voucher type
    int suc = 0, cen = 0, proy = 0;
    int liqret = 0, desc = 0, costo = 0, decimales = 0, kwx = 0;
    Decimal ancho;  // print width in twips
    int directa = 0, ivainc = 0, siiva = 0, siinc = 0, selimp = 0;
    std::string cltec;  // electronic invoicing key
  };

  // Form-level fields the procedures share.
  struct Estado {
    bool apertura = false;     // the opening is running
    bool cargaMasiva = false;  // lines loaded by program (imports)
    bool legaliza = false;     // lines taken over from prior documents
    // The prior document's line being loaded, carried by the line added.
    struct {
      int ano = 0;
      long long cab = 0, det = 0, lot = 0;
    } fuente;
    bool retenida = false;                      // a loaded line waits in the entry for "+"
    std::string codigoRetenido;                 // its product
    std::string claveRetenida;                  // its lot and serial pick key
    std::vector<REG_LINEA_PREVIA_T> porCargar;  // the chosen lines after it
    int anoDocumento = 0;                       // the loaded document's year
    std::string moneda;            // ven_mon of the stored line loaded last: every saved line's
    std::string archivoLineas;     // the prior-document line file; blank when not made
    bool grupoCargado = false;     // a group of delivery notes gave lines to this invoice
    bool grupoEnCarga = false;     // its lines are loading
    bool grupoIncompleto = false;  // one of its lines was left out
    std::vector<long long> lineasGrupo;  // the work rows its lines were added as
    Decimal descuentoGrupo;      // the travel invoice's line discount its group's lines take
    bool distribuyendo = false;  // the invoice discount is being spread
    bool autorizado = false;     // a discount authorised during the spread
    bool agregando = false;      // a line is being stored
    // The line last added, changed or shown (its id, value and product), as
    // "Ver/Modificar Proyectos" hands it to the distribution.
    struct {
      long long idDet = 0;
      Decimal valor;
      std::string producto;
    } lineaMostrada;
    std::string campo;         // current field code for the master search
    std::string fechaTrabajo;  // yyyymmdd
    // yyyymmdd: today once a serial or lot prompt of the invoice ran, the
    // stock's cut-off until the document's date is set again; blank, the
    // document's date is the cut-off. Only the stock reads it: the totals,
    // the payments and the save keep the document's date.
    std::string corteSaldo;
    std::string fechaNavegador;  // yyyymmdd the browser handed (day 00 as the 1st)
    std::string todosUsuarios;   // ALLUSERSPROFILE
    std::string metodo;          // data-access step in progress
    std::string valida = "S";    // validation flag
    common::Mensaje mensaje;
    SUCURSAL_VAL_T sucursal;  // the validated branch
    std::string centro;       // its cost centre, written to the header
    int redondeo = 0;         // the rounding state behind ChkEnteros, 1 from the opening
    teskal::forms::Rect casaValUni, casaValUni4;  // the unit prices' home places
    OpcionesComprobante comprobante;
    bool electronica = false;  // the voucher type has an electronic key
    // Customer
    TERCERO_VAL_T cliente;          // the last customer validated
    long long clienteFoco = 0;      // TxtIDCliente when it took the focus
    long long clienteValidado = 0;  // 0 until a customer is validated
    bool cupo = true;               // the customer has a credit quota
    Decimal disponible;             // available quota
    Decimal vencidas;               // overdue balance
    bool anticipos = false;
    // Payment accounts loaded at opening: name in 60 characters, then the
    // code; a payment row's account cell holds the code alone
    std::vector<std::string> cuentasCaja;
    std::vector<std::string> cuentasCxc;
    std::vector<std::string> cuentasAnticipo;
    std::string tipoContado;                      // default cash payment type
    std::vector<std::string> tiposPago;           // "(01) Efectivo" and the rest
    std::vector<std::string> documentosAnticipo;  // of the row last listed
    Decimal saldoAnticipo;                        // the balance of the advance document picked last
    bool pagoDeLista = false;                     // the payment form was picked from its list
    // The company's special self-withholding: advance and liability accounts
    // and rate; blank and zero for a company that does not withhold.
    struct {
      std::string cuenta1, cuenta2;
      Decimal tarifa;
    } cree;
    bool financiado = false;  // the payments are the financing's instalments
    // lines
    ARTICULO_VAL_T articulo;        // the product of the line being entered
    std::string codigoArticulo;     // its code as the product check left it (20)
    bool listaPrecio = false;       // the price came from the price list
    bool articuloValidado = false;  // a product was checked since the form opened
    // The warehouse an empty TxtBod of the travel invoice takes: the last one
    // its check read (valid or not), shown from a grid line or the branch's.
    unsigned bodegaOfrecida = 0;
    BODEGA_VAL_T bodega;  // the warehouse last validated
    Decimal saldo;        // stock fields of the last stock fetch
    Decimal costoSaldo;
    int rangoId = 0;       // the last price range found
    PrecioLinea precio;    // the line's figures, as the last line totals left them
    EntradaLinea entrada;  // what those totals were worked out from
    // What the invoice discount's spread read, once for all its lines: each
    // product's check (VALART's answer and whether it passed), each
    // warehouse's, the price range by product and quantity, the stock by
    // product and warehouse.
    struct SaldoLeido {
      Decimal saldo, costo;
      bool hay = false;
    };
    struct {
      std::map<std::string, std::pair<std::string, bool>> productos;
      std::map<unsigned, std::pair<BODEGA_VAL_T, bool>> bodegas;
      std::map<std::pair<std::string, std::string>, std::pair<int, Decimal>> rangos;
      std::map<std::pair<std::string, int>, SaldoLeido> saldos;
    } reparto;
    // end of lines
    // the save
    std::vector<std::string> progreso;  // the progress texts of the last save, in order
    bool calculaCambio = false;         // com_calcula_cambio of the voucher type
    bool usaKwx = false;                // com_use_kwx and com_kwx_ancho of the voucher type
    Decimal anchoKwx;
    Decimal efectivo;  // cash received, for the change calculator
    struct {
      std::uint32_t cabId = 0, movId = 0;
      std::string tipo, numero;
      int fecha = 0;
      std::uint64_t nit = 0;  // its customer
    } grabada;                // the invoice the last save stored
    // Its electronic record (electronic voucher types), and whether the user
    // was told its electronic document is pending.
    fe::Registro fe;
    bool fePendiente = false;
    // The travel invoice's save ended at a failure of kind "1" in its
    // electronic steps: nothing more runs and the form stays open.
    bool feTerminada = false;
    // The travel capture's save token, kept from try to try until it is stored.
    std::string token;
    // end of the save
  } st;

 private:
  void declararControles();
  void declararEventos();
  void fijarFechaTrabajo();
  void focoEncabezado(const char* codigo);
  void buscarMaestro();  // MnuBuscar
  void anoDelDocumento();
  void validarComprobanteElegido();
  void validarNumero();
  void validarDia();
  void revisarResolucion();
  // Payments grid
  void pagoCerrarLista(forms::EventArgs& a);
  // An advance amount above what its document has left, less what other
  // rows already take of it, is cut to that with a warning.
  void revisarAnticipo(int fila);
  void pagoAntesEditar(forms::EventArgs& a);
  void pagoValidar(forms::EventArgs& a);
  void pagoDespuesEditar(forms::EventArgs& a);
  void pagoCambioCelda();
  void pagoTecla(forms::EventArgs& a);
  void nuevoPago();
  void completarPago(int fila, bool tipoEfectivo);
  long long vencimiento(long long dias);
  long long vencimientoDesde(long long fecha, long long dias, bool informar = true);
  void descuentoFactura();
  void descuentoCondicionado();
  void codigoTecla(forms::EventArgs& a);  // Insert in TxtCod: a new payment
  void menuGrilla(forms::EventArgs& a);
  void proyectosLinea();      // mnuModProy
  void recordarLinea(int r);  // row r is the line last added, changed or shown
  void contratosExcluidos();  // ChkExcluido.Click
  // lines: line-entry events
  void lineaCantidad();
  void lineaPrecio(bool cuatroDecimales);
  void lineaPorDescuento();
  void lineaValorDescuento();
  void lineaListaPrecios();
  void habilitarDescuento();
  // The line in the entry boxes read and checked for adding (or changing);
  // false when a check stopped it with its message.
  bool chequearLinea(bool cambio, linea::FilaTmp& fila);
  bool chequearSaldo(bool cambio, const linea::FilaTmp& fila, const char* titulo);
  // The line figures worked out from the boxes as they stand, none written.
  EntradaLinea entradaDeCajas(const Decimal& cantidad) const;
  // A travel line added or changed, once its checks and its serials and lots
  // passed: totalled from its boxes, and its figures taken into `fila`.
  void totalizarLineaViajes(linea::FilaTmp& fila);
  // The document's checks a line needs: its number and customer, then its
  // branch, salesperson and project; false when one stopped it with its
  // message (faltaDato's, naming the box when adding).
  bool documentoListo(bool cambio);
  bool organizacionLista(bool cambio);
  std::string textoFalta(bool cambio, const char* caja) const;
  bool faltaDato(bool cambio, const char* caja);
  // The reads of a line's checks, during the spread once for all its lines.
  bool articuloDeLinea(const std::string& codigo, std::string& resultado);
  bool bodegaDeLinea(unsigned bodega);
  std::pair<int, Decimal> rangoDeLinea(const std::string& codigo, const Decimal& cantidad);
  Estado::SaldoLeido saldoDeLinea(const std::string& codigo, int bodega);
  const std::string& corteDeSaldo() const;
  // The serials and lots of a changed line picked again, serials first;
  // false, with no pick left, when one is refused or not made.
  bool seriesYLotesDeCambio(const linea::FilaTmp& f, long long idDet, std::string& claveSerie,
                            std::string& claveLote);
  // The serial or lot pick of a line; false (with its message) when the
  // picker was closed without accepting. `clave` is the pick's key.
  bool pedirSeleccion(bool serie, const linea::FilaTmp& fila, long long idDet, const char* titulo,
                      std::string& clave);
  void escribirFila(int fila, const linea::FilaTmp& f, long long idDet, bool nueva);
  void limpiarEntrada(bool cambio);
  // A discount above the product's maximum kept only with an administrator's
  // authorisation (once per invoice discount spread); removed otherwise.
  // porcentaje: the line's percentage as the caller keeps it.
  void validarTopeDescuento(const Decimal& porcentaje, bool cambio = false);
  // end of lines
  // the save
  void progreso(const char* texto);
  static std::string mensajeFallaGrabacion(const std::string& contexto,
                                           const std::string& descripcion);
  // A failure's description; a value refused for the concept names the box
  // by its caption.
  static std::string descripcionFalla(const data::DbError& e);
  // A failure raised before the server answered is told by its kind "1";
  // `registro`: by its whole error record (the travel invoice's save).
  static std::string mensajeFallaGrabacion(const std::string& contexto, const data::DbError& e,
                                           bool registro = false);
  static constexpr const char* kAnoSinTablas = "Año Sin Tablas de Movimiento";
  // The failure of a year without its movement tables (the kernels' words or
  // the server's missing table).
  static bool sinTablasDelAno(const data::DbError& e);
  bool LEER_TMP_CABEZA(grabar::Factura& fac);
  bool VALIDAR_DATOS_COMPLETOS(grabar::Factura& fac);
  bool validarGrabacion(grabar::Factura& fac);
  void leerDocumento(grabar::Factura& fac);
  void leerLegalizacion(grabar::Factura& fac);
  // What follows a stored save, for both invoice forms.
  // The checked invoice written with the capture's electronic flag and save
  // token (one for every try), its steps told as progress; throws as
  // grabar::escribirFactura does.
  grabar::FacturaGrabada escribirConToken(grabar::Factura& fac);
  void trasGrabar(const grabar::Factura& fac, const grabar::FacturaGrabada& hecha);
  void DESPUES_DE_GRABAR();
  std::string escribirImpresion(std::string& falla);
  // the electronic hand-off (frmfactura_fe.cpp)
  bool PREPARAR_DOCUMENTO_ELECTRONICO();
  bool ENTREGAR_DOCUMENTO_ELECTRONICO(std::string& archivo);
  void entregaFe(fe::Entrega& e);
  // end of the save

  // the travel variant
  void declararControlesViajes();
  void disponerViajes();
  void declararEventosViajes();
  // Runs a procedure unless it is already running (a message or a called
  // form of it may raise its own event again).
  template <class F>
  void unaVez(const char* procedimiento, F&& f);
  // ACTUALIZAR-TABLAS of the travel form and its checks (frmfacturaav_grabar.cpp).
  void actualizarTablasViajes();
  bool validarDatosViajes(grabar::Factura& fac);
  void antesDeEditarFila(forms::EventArgs& a);
  void despuesDeEditarFila(forms::EventArgs& a);
  // One line's share of a row of the accounting preview: its kind (index of
  // the kinds ST, DC, DS, IN, CS, IV, IC, RF, RR, RA, RV, RC), account, the
  // amount it sums ("valor" of the first five kinds, "base" of the others),
  // and the threshold and rate of a row it appends.
  struct AporteContable {
    int tipo;
    std::string cuenta;
    Decimal monto, tope, porc;
    bool porPorcentaje;  // rows of the kind are told apart by their rate
  };
  // A line's share is worked out on its product's accounts asked for again
  // (a line added or rewritten), or on those it was added with (a line taken
  // out, or put back as it was); the second only on the travel invoice.
  enum class Cuentas { Consultar, DeSuAlta };
  std::vector<AporteContable> aportesDeLinea(int fila, Cuentas cuentas);
  void sumarAporte(int fila, bool avisar, Cuentas cuentas = Cuentas::Consultar);
  void sumarAportes(std::vector<AporteContable> aportes, bool avisar);
  void restarAportes(const std::vector<AporteContable>& aportes);
  // The line grid (TABMOV) and the preview grid, found once: every line's
  // share goes through both.
  forms::Grid& grillaLineas();
  forms::Grid& grillaPrevia();
  forms::Grid* grillaLineas_ = nullptr;
  forms::Grid* grillaPrevia_ = nullptr;
  // The preview's rows as the lines' shares summed them, row i of the grid
  // at i - 1: each one's kind (-1: none a line sums into), account (trimmed),
  // rate, the amount its kind sums into and that amount as the grid shows it.
  // A share finds its row and sums here; the grid's amounts are written when
  // the totals read them (escribirPrevia), each row once. Whatever else
  // changes the grid is taken from it before the next share (alinearPrevia).
  struct FilaPrevia {
    int tipo;
    std::string cuenta;
    Decimal porc, suma, escrita;
  };
  std::vector<FilaPrevia> filasPrevia_;
  std::uint64_t cambiosPrevia_ = 0;  // the grid's changes() as filasPrevia_ last matched it
  void alinearPrevia();
  int filaPrevia(const AporteContable& a) const;
  void moverFilaPrevia(FilaPrevia& f, const Decimal& monto) const;
  void escribirPrevia();
  // A product's accounts (without the blanks after them), withholding rates
  // and threshold, and whether it is a discount product; the travel
  // invoice's preview keeps each line's as they were when it was added, by
  // the line's work id.
  struct CuentasDeLinea {
    std::string ingreso, vdes, inv, cos, antRenta, antIva, antIca;
    Decimal porAiva, topeArta, porArta, porAica;
    bool descuento = false;
  };
  CuentasDeLinea leerCuentasDeLinea(const std::string& codigo);
  std::map<long long, CuentasDeLinea> cuentasDeLinea_;
  std::set<std::string> enCurso_;
  // The line button the mouse came up on, whose click is about to give it
  // the focus again.
  std::string botonSoltado_;
  // end of the travel variant

  const VarianteFactura& variante_;
  data::Connection conexion_;  // CONEXION-ADO
  // A failure the server reports, a lost connection too, is told and ends the
  // capture, its work rows removed as on closing; short code 1 and a missing
  // table are passed over. A fault found on this side is told with its error
  // record and the capture stays.
  common::KeepAlive keepAlive_{*this,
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
                                .reopenClosed = false}};
};

}  // namespace teskal::sales
