#pragma once
// What the treasury captures do alike: the line fields, their checks and the
// master search of the cash receipt and the disbursement, the work rows of a
// capture, and (with the deposit) the capture's clean-up and the print.
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::treasury {

struct ReciboCaptura;

// A capture form of module `modulo` ("rdc", "cde") over its own connection,
// kept alive; its line fields are TxtCta, TxtTer, TxtSuc, TxtCen, TxtProy,
// TxtDocCtr, TxtBPBase, TxtBPPor and TxtValor with their name labels, its
// payer TxtRecDe, its capture id TxtTmpId. The lines live in the grid TABMOV
// (columns: row, account, third party, branch, centre, project, document,
// base, rate, value, concept, work row id, document, base and bank flags,
// stored line id) and in the capture's 'det' work rows, written first.
class CapturaTesoreria : public forms::Form {
 public:
  long long temporal() const;
  int fecha() const { return fecha_; }
  const std::string& campo() const { return campo_; }
  // The voucher's year as TXTANO holds it.
  int anio() const;

 protected:
  // Which side a positive typed value goes to: a receipt's lines are
  // credits, a disbursement's (and an account payable's) debits; a negative
  // value goes to the other side, its sign kept. `concepto` is the header box
  // whose text Ctrl+Z copies into a line's concept ("" none).
  enum class Lado { Credito, Debito };
  static constexpr const char* kTituloComprobante = "Teskal - Valida Comprobante";
  static constexpr const char* kTituloLinea = "Teskal - Valida Captura de Registros Tesorería";
  // `campo`, when given, holds the field last entered beyond the form's life;
  // `esRecibo`: the cash receipt's keep-alive.
  CapturaTesoreria(std::string nombre, const char* modulo, Lado lado, const char* concepto,
                   std::string* campo = nullptr, bool esRecibo = false);

  // The frame the receipt and the payment captures share, laid by their
  // constructors in this order (captura_tesoreria_marco.cpp).
  // File; Edit with the master search and the two copies.
  void menusCaptura();
  // The save button, a picture at the top left, the identification box (a
  // number of at most `largoNumero` characters) and the general box's title.
  // The save's "Actualizar Tablas" is its tool tip, or with `salvarConTitulo`
  // its caption under the picture.
  void controlesComprobante(int largoNumero, bool salvarConTitulo = false);
  // The line's boxes, TxtCta to TxtConc, stand in one row just above the
  // lines' grid, each over the grid column it feeds: their widths in twips
  // (the grid's unit), by default those columns'. A concept of width 0 runs
  // to the grid's right edge.
  using AnchosLinea = std::array<int, 10>;
  static AnchosLinea anchosDeLaGrilla(int anchoConcepto);
  static constexpr int kArribaGrilla = 282;  // the lines' grid's top
  // The line box's title and its account.
  void etiquetasLinea(const char* titulo);
  // The account's place in the row (where the receipt's detail list goes too).
  static forms::Rect lugarCuenta();
  // The line box after the account, widths `anchos` and the grid's right
  // edge `derecha`: the third party in `formatoTercero`, the name labels and
  // the line's picture buttons, square with `botonesCuadrados`.
  void camposLinea(const char* formatoTercero, const AnchosLinea& anchos, int derecha,
                   bool botonesCuadrados = false);
  // Where the row of boxes ends.
  static int finDeLaFila(const AnchosLinea& anchos);
  // The signatures' labels at `y`, their boxes beside, `anchoCaja` wide.
  void firmas(int y, int anchoCaja = 230);
  // The state kept in hidden controls.
  void controlesOcultos();
  // The type chosen or left, the number left (a blank one told, the focus
  // kept there), the day left.
  void eventosComprobante();
  // The value as base x rate on Enter only: leaving either box computes nothing.
  void eventosBase();
  // Entering a field names it for the Edit menu ("" leaves the name as it
  // was; the third party takes the default one) and, where `soltar`, drops
  // the grid selection through `soltarFila`.
  struct Entrada {
    const char* control;
    const char* codigo;
    bool soltar;
  };
  void eventosEntrada(std::span<const Entrada> entradas, const std::function<void()>& soltarFila);
  // A master field's check ("CTA" the account, else VALIDA_MAESTRO's code): on
  // leaving and on Enter, each only with something typed where marked.
  struct Revision {
    const char* control;
    const char* codigo;
    bool salirSiHayTexto;
    bool enterSiHayTexto;
  };
  void eventosRevision(std::span<const Revision> revisiones);
  // Opening: the browser's working date in the date boxes.
  void fechaDelExplorador();
  // The lines grid's columns, the concept's `anchoConcepto` wide.
  void columnasLineas(int anchoConcepto, int columnasFijas = 1);
  // Opening's end: a new capture waits on its type, a stored voucher loads;
  // the line's boxes stay as the form made them.
  void empezarCaptura();
  void cerrarCaptura();
  int fechaCaptura() const;
  void salirDia();

  // A stored voucher back in the capture (captura_tesoreria_guardado.cpp).
  virtual void MODIFICAR_MOVIMIENTO() = 0;
  struct LineaGuardada {
    long long lmov = 0, tercero = 0, formaPago = 0;
    std::string tipoLinea, cuenta, nombre, descripcion, sucursal, centro, proyecto, concepto,
        docTipo, docNum, docVence, bcoTipo, bcoNum, bcoFec;
    Decimal debito, credito, base, porcentaje;
    int siDoc = 0, siBas = 0, siBco = 0;
    bool conTercero = false;
  };
  // The lines of stored voucher `id` of year `ano`, by line id.
  std::vector<LineaGuardada> leerLineasGuardadas(long long id, int ano);
  // CboCom on the stored type; false when the user's list does not offer it.
  bool elegirTipoGuardado(const std::string& tipo);
  // The stored header `cab` (its number, date, payer and signatures) in the
  // boxes: voucher `id` is now being changed.
  void mostrarCabeceraGuardada(long long id, data::Recordset& cab);
  // The capture header of stored voucher `id`; its id.
  long long insertarCabeceraGuardada(long long id, int ano, const std::string& tipo);
  // Stored line `l` of voucher `id` as a work row of capture `captura`, of
  // kind `tipoReg`, `nit` in tmp_nit and `debito` its debit; the row's id.
  long long insertarLineaGuardada(long long captura, long long id, const LineaGuardada& l,
                                  const std::string& tipoReg, long long nit, const Decimal& debito);
  // A grid row appended showing stored line `l` worth `valor`, its work row
  // `idDet`; the row.
  int mostrarLineaGuardada(const LineaGuardada& l, const Decimal& valor, long long idDet);

  // The save's steps alike (captura_tesoreria_guardado.cpp).
  // The header's boxes into the voucher to post on `fecha`, with the stored
  // lines taken out.
  void leerCabecera(ReciboCaptura& r, int fecha);
  // The save refused before it starts, told: no line at all.
  bool sinLineas();
  // A new voucher's token, the same for every try of the capture.
  void tokenDelIntento(ReciboCaptura& r);
  // `trabajo` (posting `r`) in one transaction, a new voucher's under its
  // token; false when refused, stopped or after a failure, told.
  bool ejecutarGrabacion(ReciboCaptura& r, const std::function<void(data::Transaction&)>& trabajo,
                         common::GrabadoConToken& hecho);
  // The end of a stored save: its number shown (and told, with `avisar`);
  // whether the user answers `preguntaImprimir` yes.
  bool terminarGrabacion(const common::ComprobanteGrabado& g, const std::string& tipo, bool avisar,
                         const char* preguntaImprimir);

  // A line as the panel gives it.
  struct LineaPanel {
    std::string cuenta, sucursal, centro, proyecto, concepto, tipoDoc, numDoc;
    // The control document as its box shows it (26 characters); blank for a
    // line read back from its work row, whose grid cell joins type and number.
    std::string docTexto;
    long long tercero = 0;
    Decimal valor, base, porcentaje;
    int siDoc = 0, siBas = 0;
  };
  LineaPanel leerLinea() const;
  // The panel's first missing field, in the order the checks ask; null when
  // none is missing. With `conNumero` false a blank voucher number is not one
  // (the form only warns of it, avisarNumero); with `conSucursal` false
  // neither is a blank branch.
  const char* faltaDato(bool conNumero = true, bool conSucursal = true) const;
  // A blank voucher number warned of, the focus on it; the line goes on.
  void avisarNumero(const char* titulo);
  // The previous line takes the boxes the checks read before `falta` (null:
  // every box): the account always, the third party and the organisation
  // codes while their box is open, and the concept and value once all passed.
  void tomarAnterior(const char* falta);
  // The line's work row, in one transaction with the capture's header when it
  // has none; its bank data are the form's working fields (the flag, the
  // type of `asiento`, numeroBanco_) and the voucher's date. The row's id; 0
  // after a failure, told.
  // `conBanco` false: the row takes no bank document type or number.
  long long insertarFila(bool conTerceroYConcepto, const LineaPanel& p, bool conBanco = true);
  // A line worth `valor` as its work row takes it: on its side, the
  // voucher's day, and its bank document type (tipoBanco_).
  struct Asiento {
    Decimal debito, credito;
    std::string dia, bancoTipo;
  };
  Asiento asiento(const Decimal& valor) const;
  // The work row `idDet` rewritten, found first: Perdida changes nothing.
  enum class Reescrita { Hecha, Perdida, Fallida };
  // With `bancoDeLaFila` the line keeps the bank type, number and date its
  // work row holds; otherwise it takes the form's.
  Reescrita reescribirFila(long long idDet, const LineaPanel& p, bool bancoDeLaFila = false);
  // Grid row `r` showing the line (its work row id and stored id apart).
  void mostrarEnGrid(int r, const LineaPanel& p, bool conTercero, int banco);
  // The line of grid row `r` back in the panel for change.
  void abrirFila(int r);
  // The line of the selected grid row `r` removed: the refusals told, then
  // its work row read under lock and deleted, its stored id noted for the
  // save and the row out of the grid, the rows below moving up as they are.
  // The value the work row held (the grid's when the work row was already
  // gone); nothing when refused or after a failure.
  std::optional<Decimal> quitarFila(int r);
  void limpiarPanel();
  // A grid row appended showing the new line, its work row `id`; the row.
  int agregarAlGrid(const LineaPanel& p, bool conTercero, int banco, long long id);
  // No row `fila` picked for a change: told, the focus on the grid.
  bool sinFilaElegida(int fila);
  // The name labels of the line panel for grid row r (the grid's click).
  void mostrarNombresFila(int r);
  void mostrarNombres(int r, int ano);
  // The change of a line ended: the panel empty and adding again.
  void terminarEdicion();

  // The last line added, changed or loaded (Ctrl+V).
  struct Anterior {
    std::string cuenta, sucursal, centro, proyecto, concepto;
    long long tercero = 0;
    Decimal valor;
  } anterior_;
  void copiarDatoAnterior();
  void copiarDatoCabecera();

  // A document accepted in the balance finder (or an instalment picked in
  // the credit viewer): a row of tmp_rdc_creditos of this form's module.
  struct Cuota {
    std::string tipo, numero, sucursal, centro, proyecto, concepto;
    Decimal valor, corriente, mora;
  };
  bool leerCreditos(const std::string& cuenta, long long tercero, std::vector<Cuota>& cuotas);
  // F7 on the control document: the balance finder called on the line's
  // account and third party (the credit viewer's record prepared alongside);
  // false when it could not open, told. `elegido` says whether a document
  // was chosen in it.
  bool llamarBuscador(bool& elegido);
  // The documents the finder left in tmp_rdc_creditos (when it answered
  // "S"), one line each through ADICIONAR_REGISTRO, each running the account
  // check itself; a refused one is told and the next goes on.
  void lineasDelBuscador();
  void importarDocumentos();
  virtual bool ADICIONAR_REGISTRO() = 0;

  // A failure the form reports and survives; `titulo` names a payment row's,
  // whose message reads "pago " before the step, under that title. A year
  // without voucher tables is a failure like any other.
  bool reportarFalla(const char* metodo, const std::exception& e, const char* titulo = nullptr);
  // Runs `escribir` (one work row, given the capture's id; answers the row's
  // id) in one transaction with the capture's header when it has none yet;
  // 0 after a failure, reported under the step that failed. The header takes
  // the payer and the concept (the form's concept box) when asked. Without
  // `nombraPasos` its steps take no name of their own, and a failure is told
  // under the step a procedure of the form last began (contexto_).
  long long guardarFila(bool conTerceroYConcepto, const char* titulo,
                        const std::function<long long(long long captura)>& escribir,
                        bool nombraPasos = true);

  // The field checks, each acting only while its field is the one entered.
  void VALIDA_CUENTA();
  void VALIDA_MAESTRO(const char* codigo);
  // A line box opened (enabled, opaque) or closed (disabled, transparent).
  void abrirCaja(const char* caja, bool abierta);
  void CALCULAR_BASEPOR();
  void terceroPorDefecto();
  // F7: the master search of the field entered; in the control document the
  // form's own document search.
  void buscarEnMaestros();
  virtual void buscarDocumento() = 0;
  // The account of an instalment line the document search adds: put into
  // TxtCta and checked.
  virtual void cuentaDeCuota(const std::string& cuenta);

  // Whether the type and number typed may be used: free in the year, or
  // already there and the user chooses to go on; false after a failure, told.
  bool VALIDA_EXISTE_NUMERO();
  // The save's look-up of the number: none while the save is to give it (a
  // new voucher of a numbered type, its number blank), the kernel taking it.
  bool numeroParaGrabar();
  // The number typed is one the year holds and the user chose to store it again.
  bool numeroRepetido_ = false;
  // The last existence check failed (told); not a "No".
  bool numeroFallo_ = false;
  // The type chosen in CboCom: one numbered automatically (character 70 of
  // its entry) empties and locks the number box, unless a stored voucher is
  // being changed.
  void elegirTipo();

  data::Connection conexion_;
  // A keep-alive failure the server reports, or a lost connection, ends the
  // capture; a fault found on this side leaves it open. The payment
  // captures read their row's `activa`, under its own step; the receipt reads
  // nothing and ticks behind its own messages too.
  common::KeepAlive keepAlive_;
  // The name of the step a procedure of the form last began (the keep-alive
  // included), which a payment row's change is told under.
  std::string contexto_;
  std::string campoPropio_;
  std::string& campo_;         // the field last entered: "CTA", "TER", "VAL", "NO"...
  int fecha_ = 0;              // voucher date, yyyymmdd
  std::string cuentaAbierta_;  // the account whose fields the panel shows
  // The days overdue of the document last taken from the balance finder;
  // zero again once the account check accepts an account.
  int diasMora_ = 0;
  bool validandoCuenta_ = false;
  int bancoCuenta_ = 0;           // that account's bank flag
  std::string naturalezaCuenta_;  // and its nature's first letter, "D" or "C"
  // Where the form keeps the bank document type as a working field (the
  // receipt: the last payment's means), the type every line takes;
  // otherwise a bank account's line takes the voucher's type.
  std::optional<std::string> tipoBanco_;
  // The bank document number a line takes: what a loaded voucher's last
  // line left (blank otherwise).
  std::string numeroBanco_;
  // The bank date a changed line takes: the voucher date once a line was
  // added, a loaded voucher's last line's otherwise.
  std::string fechaBanco_;
  // The withholding base is kept without its sign (the payment forms).
  bool baseSinSigno_ = false;
  // The grid shows the base with its sign (the payable); else without.
  bool baseConSignoEnGrid_ = false;
  // A search form that cannot be opened is told as a database failure (the
  // payable); otherwise the search just ends.
  bool busquedaAvisaFalla_ = false;
  // A search closed without a pick still fills the box from its record.
  bool busquedaSinEleccion_ = false;
  // An added line's grid shows its control document as its type, one blank
  // and its number (the payable); otherwise as its box holds it.
  bool documentoUnido_ = false;
  // The characters of TxtProy a line keeps.
  int anchoProyecto_ = 10;
  // A loaded line's base is shown without the "$" (the payable).
  bool baseCargadaSinPesos_ = false;
  bool anticipoImpuesto_ = false;
  // An account that asks for a branch proposes the user's own (the receipt);
  // otherwise the branch box keeps what it holds.
  bool sucursalDelUsuario_ = false;
  // A line's credit is kept without its sign (the payable); otherwise a
  // negative value stays negative on its side.
  bool creditoSinSigno_ = false;
  // The account check sets the line's bank flag from the account; otherwise
  // (the receipt) the flag stays as a shown grid row or a loaded voucher
  // left it.
  bool bancoDeLaCuenta_ = true;
  // A loaded line's work row leaves its bank flag at the column's default
  // (the payable); else it takes the account's.
  bool cargadaSinBanco_ = false;
  bool cambio_ = false;  // a stored voucher is being changed
  bool montando_ = false;
  long long movId_ = 0;             // the stored voucher's id
  int movFecha_ = 0;                // and its stored date, yyyymmdd
  common::TokenGrabacion intento_;  // a new voucher's save token while a try is pending

 private:
  const char* modulo_;
  Lado lado_;
  const char* concepto_;
};

// A control document as the box TxtDocCtr shows it: type, a blank, number.
std::string documentoControl(const std::string& tipo, const std::string& numero);

// The capture header `captura` of the form's TxtTmpId removed with its lines
// (tmp_detalle's key cascades) and the box set to 0; nothing without one or
// without a connection; a database fault shown.
void eliminarTemporal(forms::Form& f, data::Connection& conexion, long long captura);

// A saved voucher printed in the cash receipt's layout, the report program
// started by the control of `f`.
void imprimirRecibo(forms::Form& f, long long idComprobante, const std::string& tipo,
                    const std::string& numero, int fecha);

}  // namespace teskal::treasury
