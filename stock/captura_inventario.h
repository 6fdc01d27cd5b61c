#pragma once
// Pieces the movement captures (receipts, issues, purchases) share: their
// menus, boxes, grids and the voucher's identification on the form, the
// voucher type's numbering and fields, the header's work row, the serial and
// lot dialogs with the key and the rows they hand back, the day check of the
// voucher date, the branch, centre and project checks, the master search
// (F7), the line grid's row, detail, change and removal, the accounting
// preview rebuilt from the lines, and the save's command, completeness and
// year checks, capture lock, serial and lot rows for the document kernel and
// failure text.
// What differs between the captures is passed in: captions, dialogs, tables.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/menu_archivo.h"
#include "common/report/report_launcher.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valpuc.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/types.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"
#include "stock/movimiento_grabar.h"

namespace teskal::stock {

// A capture's boxes, each with its label above it, as the other captures lay them.
using common::cabecera::Caja;
using common::cabecera::cajas;

// The totals' boxes: the masked ones read-only, each caption to the left of its box.
void cajasTotales(forms::Form& f, std::span<const Caja> lista);

// The header's third party (TxtIDProvee), concept, branch, cost centre and
// project boxes, in that order.
void cajasTerceroYOrganizacion(forms::Form& f);

// The grid `nombre` at `rect`, one row of headings, read-only.
forms::Grid& rejilla(forms::Form& f, const char* nombre, forms::Rect rect,
                     std::span<const forms::GridColumn> columnas);

// The work grid of the counts and the import (TABMOV at `rect`): one row of
// headings, editable, its column 10 the box that marks a row to adjust or
// to import.
forms::Grid& rejillaMarcada(forms::Form& f, forms::Rect rect,
                            std::span<const forms::GridColumn> columnas);

// The accounting preview (VsFlexContab): account, kind, base, cap, rate and value.
forms::Grid& rejillaContable(forms::Form& f, forms::Align cuenta = forms::Align::General);

// The accounting data of a receipt or an issue (its frame, caption, LBL-PUC
// and CboPuc), hidden until camposDelTipo shows them.
void cajasContablesMovimiento(forms::Form& f);

// The capture's hidden work boxes (TxtTmpId at 0, TxtDate, the product's
// kinds, then `otras`) and the line grid's row labels.
void cajasDeTrabajo(forms::Form& f, std::span<const char* const> otras = {});

// The line boxes of a receipt or an issue (product, warehouse, quantity,
// unit cost with `pistaCosto`, value, comment) under "Detalle de Productos",
// then the product's and the warehouse's names.
void cajasLineaMovimiento(forms::Form& f, const char* pistaCosto);

// The total of an issue under `titulo`, and who made, checked and approved
// it; its subtotal and VAT are there, hidden.
void totalesMovimiento(forms::Form& f, const char* titulo);
// The receipt's total in its frame "Total Costo Entrada", and the signatures.
void totalEntrada(forms::Form& f);

// Where a line grid holds a line's warehouse and quantity: an issue's
// "Bdga" stands before its quantity, a receipt's after its total.
struct ColumnasLinea {
  int bodega, cantidad;
};
constexpr ColumnasLinea kColumnasSalida{5, 6};
constexpr ColumnasLinea kColumnasEntrada{8, 5};

// The line grid of an issue (TABMOV; its sale values hidden) and its
// accounting preview, shown when the voucher type posts.
void rejillasMovimiento(forms::Form& f);
// The same for a receipt: its eleven columns, quantity, cost and total
// before the warehouse.
void rejillasEntrada(forms::Form& f);

// The menu bar (Archivo: save, Ctrl+S, and leave, Ctrl+X; Edición: "Buscar
// en Maestros", F7, then `edicion` with their keys), the top band and the
// save button.
void barraCaptura(forms::Form& f, std::span<const common::ItemMenu> edicion);

// The number in a grid cell or label, whole and without sign; 0 when there is none.
long long numeroEntero(const std::string& texto);

// The voucher's identification: its class (CboCom), number, numbering flag
// (shown, never changed) and date, whose year and month are read-only.
void cajasComprobante(forms::Form& f);

// The line's add, change and remove buttons (CMDADD, CMDMOD, CMDRET) from
// `left`, `paso` apart across and `pasoAbajo` down; change is off until a
// line is loaded.
void botonesLinea(forms::Form& f, int left, int top, int paso, int pasoAbajo = 0);

// "tmp_", the user, "_", `clase` ("ser", "lot"), "_", today as yyyymmdd and
// the time to the hundredth, cut to 50 characters: a name no other entry of
// the moment shares.
std::string claveEntrega(const std::string& usuario, const char* clase);

// The capture's grids empty; a new capture (LINKAGE-FRMMOVCAP mode "N")
// starts with no id and the focus on the voucher type.
void capturaLista(forms::Form& f);

// The date the desk opened the capture with (yyyymmdd) in the date boxes: a
// whole month (day 00) opens the day box at 1, a given day is kept shut. The
// date as shown, or with `conservaDiaCero` as the desk gave it: the day 00
// stays until the day box is left.
std::string fechaDelEscritorio(forms::Form& f, bool conservaDiaCero = false);

// A voucher type numbered by the system (`controla` not '0' nor blank): the
// number box off, blank and transparent, ChkNumAuto on; else the
// number is typed.
void numeracionDelTipo(forms::Form& f, char controla);

// What a receipt's or an issue's voucher type asks for: its counterpart
// (`destino` "Nit", a third party; "Bodega", a warehouse captioned
// `etiquetaBodega`; "na", none and its boxes hidden), the branch, centre and
// project boxes on as it asks (off ones transparent), and the
// accounting data when it posts.
void camposDelTipo(forms::Form& f, const std::string& destino, const char* etiquetaBodega, bool suc,
                   bool cen, bool proy, bool contable);

// The year's auxiliary inventory accounts in CboPuc, after a blank entry
// when `enBlanco` (the list has one, the receipt's none).
void cargarCuentasInventario(forms::Form& f, data::Connection& conexion, long long ano,
                             bool enBlanco = true);

// A line's product, kinds, warehouse and quantity, as its grid row and its
// serial and lot dialogs take them.
struct ProductoLinea {
  std::string codigo;
  int tipo = 0, serie = 0, lote = 0, bodega = 0;
  Decimal cantidad;
};

// The capture's header row of module `modulo` ("ent", "sal") for the type
// `tipo` and the date `fecha` (yyyymmdd), written once, by the first line,
// with the header as the user sees it then (number, date, counterpart,
// concept, branch, centre and project): the save stores it so. Its id.
std::int64_t crearCabeceraMovimiento(forms::Form& f, data::Connection& conexion, const char* modulo,
                                     const std::string& tipo, const std::string& fecha);

// The capture's first line written (`previo`, the capture's id before it, 0):
// its header row `tmpId` kept in TxtTmpId, the type and number fixed.
void fijarCabecera(forms::Form& f, std::int64_t previo, std::int64_t tmpId);

// The grid row `fila` of a receipt or an issue: product, kinds, warehouse,
// quantity, comment and work row id (its values are the capture's).
void ponerFilaMovimiento(forms::Grid& g, int fila, const ProductoLinea& l,
                         const std::string& comenta, std::int64_t idDet,
                         const ColumnasLinea& c = kColumnasSalida);

// A date yyyymmdd as the database takes it (yyyy-mm-dd), and with slashes
// (yyyy/mm/dd) as the label's lot routine and the delivery data take it.
std::string fechaIso(const std::string& yyyymmdd);
std::string fechaConBarras(const std::string& yyyymmdd);

// A day of a month 1 to 12, every fourth year a leap year.
bool diaValido(int ano, int mes, int dia);

// The date in TXTANO, TXTMES and TXTDIA (each cut to its width) as yyyymmdd
// in `fecha`; a day outside its month is refused with "Día fuera del rango
// permitido" and the focus on the day (false, `fecha` kept).
bool fechaDigitada(forms::Form& f, std::string& fecha);

// The third party typed in TxtIDProvee checked by VALTER: its name shown in
// LblNomProvee, or the routine's message and the focus back. A blank box is
// not checked: false, as for a refused one.
bool validarTercero(forms::Form& f);

// The box of `campo` ("SUC" txtSuc, "CEN" txtCen, "PROY" TxtProy) checked
// by its routine, a blank code too: its name shown, or the routine's message
// and the focus back.
bool validarOrganizacion(forms::Form& f, const std::string& campo);

// F7: the master of the box last entered (`campo`, kept as it was), for the
// year `ano`. A search closed without a pick leaves box and name as they
// were; the box's own check runs when it is confirmed or left.
void buscarEnMaestros(forms::Form& f, std::string& campo, const std::string& ano);

// Moving in the line grid (TABMOV): the row's number and id (column `colId`)
// in LblRow and LblIdDet, its product's and its warehouse's (column
// `colBodega`) names in LblNomArt and LblNomBod. No row, nothing shown.
void mostrarDetalleLinea(forms::Form& f, data::Connection& conexion, int colId, int colBodega);

// What the line's commands do: add it, write back the line under change,
// remove the grid's line, load the grid's line for its change, and show the
// grid's line's detail.
struct AccionesLinea {
  std::function<void()> adicionar, modificar, retirar, cargar, detalle;
};

// The line's commands bound: CMDADD, CMDMOD and CMDRET, the grid's double
// click and its moves (a database fault shown as "Muestra Datos Detalle").
void eventosLinea(forms::Form& f, const AccionesLinea& acciones);

// A line under change: adding, removing and the grid off, CMDMOD on; and back.
void modoCambioLinea(forms::Form& f, bool cambio);

// The grid row LblRow names, shown in LblRowEdit, to load into the line
// boxes; none, or one out of the grid, is refused under `titulo` with the
// grid's focus (0).
int filaParaCambio(forms::Form& f, const char* titulo);

// A product the check accepted in the line boxes: its name, its kinds and,
// for another product than `codigoArt` (the one the boxes held, then
// `codigo`), the master's cost; the same product checked again (a line
// loaded for change) keeps the cost typed. Whether it was another.
bool productoEnCajas(forms::Form& f, const ARTICULO_VAL_T& a, const std::string& codigo,
                     std::string& codigoArt);

// The product's kinds as a line takes them from TxtTipo, TxtSerie and
// TxtLote: the units figure of each, unsigned.
void clasesDeCajas(forms::Form& f, int& tipo, int& serie, int& lote);

// The grid row `fila` of a receipt or an issue in the line boxes: product,
// kinds, quantity, warehouse and comment (its values are the capture's).
void cargarLineaMovimiento(forms::Form& f, int fila, const ColumnasLinea& c = kColumnasSalida);

// The line `fila` loaded for its change: its work row's id (column 10) in
// LblIdDet, the change mode on and the focus on the product.
void entrarCambioLinea(forms::Form& f, int fila);

// The change over: the row labels blank, the change mode off and the focus
// on the product.
void salirCambioLinea(forms::Form& f);

// The work row `idDet` of the capture rewritten by `escribir`, locked first,
// in one transaction. A row gone ("El ID del registro se ha perdido", under
// `titulo`) or a database fault refuses the change after `descartar` runs.
bool reescribirLinea(data::Connection& conexion, std::int64_t tmpId, std::int64_t idDet,
                     const char* titulo, const std::function<void()>& escribir,
                     const std::function<void()>& descartar);

// The grid's current line's work row removed once the user confirms; with
// no line chosen, `sinFila` is shown. With `idSinFila`, LblIdDet shows the id
// read, 0 without a line row; without, only a line row's id is shown.
// Answers the grid row to remove (0: none).
int retirarLinea(forms::Form& f, data::Connection& conexion, std::int64_t tmpId,
                 const char* sinFila, bool idSinFila);

// A serial or lot dialog's linkage (LK-SERIE, LK-LOTE) made ready for a
// line: its product `codigo` named `nombre`, `cantidad` in whole units, its
// work row, and the key `seleccion` the dialog's rows go under; not yet
// accepted.
template <class LK>
void prepararDialogo(LK& lk, const std::string& codigo, const std::string& nombre,
                     const Decimal& cantidad, std::int64_t tmpId, std::int64_t idDet,
                     const std::string& seleccion) {
  lk.clear();
  lk.producto = codigo;
  lk.nombre = nombre;
  lk.cantidad = cantidad.truncate(0);
  lk.tmpId = tmpId % 10000000000LL;
  lk.idDet = idDet % 10000000000LL;
  lk.aceptado = "N";
  lk.reservado = 0;
  lk.seleccion = seleccion;
}

// The dialogs a capture opens for a line's serials and lots, and whether the
// line's lot came on a label (LINKAGE-BARRAS) and so needs no dialog.
struct DialogosSeriesLotes {
  const char* series;
  const char* lotes;
  bool loteDeEtiqueta;
  // The issue hands LK-LOTE the line's warehouse; the receipt leaves it as
  // it was.
  bool bodegaEnLotes = true;
  // LK-SERIE takes the line's warehouse, but for a receipt's change, which
  // leaves it as it was.
  bool bodegaEnSeries = true;
};

// Where the dialogs' rows are: the keys they were handed, and whether the lot
// is the label's. Kept by the capture until the line is written.
struct SeleccionLinea {
  std::string& series;
  std::string& lotes;
  bool& loteDeBarras;
};

// Where a capture's dialogs leave a line's rows: the serials in `series`
// under the key column `claveSeries`; the picked lots in tmp_sel_lot, and
// the lots typed in `lotesTecleados` (tmp_tabla) when the capture has such a
// dialog (else null).
struct FilasDeDialogos {
  const char* series;
  const char* claveSeries;
  const char* lotesTecleados;
};

// The dialogs' rows of an entry that stops, or whose write failed; the keys
// then blank and the label's lot forgotten. A database fault is shown.
void descartarSeleccion(data::Connection& conexion, const FilasDeDialogos& filas,
                        SeleccionLinea seleccion);

// The line's serial and lot rows replaced by the dialogs' rows, which then go.
void copiarSeleccion(data::Connection& conexion, const FilasDeDialogos& filas,
                     const SeleccionLinea& seleccion, std::int64_t tmpId, std::int64_t idDet);

// The serials, then the lots, of a line whose product controls them, each
// dialog under a key of its own kept before it opens, so whatever it leaves
// goes with `descartar` when the entry stops. A dialog not accepted, or a
// product that controls serials or lots but not stock, stops the entry with
// its message under `titulo`.
bool pedirSeriesLotes(forms::Form& f, const char* titulo, const ProductoLinea& l,
                      std::int64_t tmpId, std::int64_t idDet, const DialogosSeriesLotes& dialogos,
                      SeleccionLinea seleccion, const std::function<void()>& descartar);

// A serial is one unit: the line may enter warehouse `l.bodega` only when it
// holds none of the serials picked under `seleccion` (in the dialogs' rows,
// tmp_captura_ser or tmp_sel_ser) up to the typed date, counted as every
// stock reading counts the lines. A serial it holds is named under `titulo`
// ("La serie S-2 ya está en existencia en la bodega 3. Repita el proceso.");
// a negative line, which takes units out, is not checked. False when the
// entry stops, its message shown.
bool seriesFueraDeBodega(forms::Form& f, data::Connection& conexion, const char* titulo,
                         const ProductoLinea& l, const std::string& seleccion);

// The save from CMD-SALVAR or its menu item: a capture `grabar` saved is
// printed by `imprimir` and closed; one it refused stays open as it was.
void actualizarTablas(forms::Form& f, const std::function<bool()>& grabar,
                      const std::function<void()>& imprimir);

// The stored document offered for its printout by `metodo` (IMPINVOTRO,
// IMPINVCOMPRA): it stays stored whatever happens here, a failure is only
// told after `fallo`. The report program is started as the form's print
// does it (`arranque`: its control, "KWX " and the path, a blank path too).
void ofrecerImpresion(const char* metodo, const std::string& tipo, const std::string& numero,
                      int fecha, unsigned long long cabId, const char* fallo,
                      const common::ArranqueReportes& arranque,
                      std::optional<objects::Object*> impresor = std::nullopt);

// A datum the save needs and the box that takes the focus when it is missing.
struct DatoRequerido {
  bool falta;
  const char* foco;
};

// The first missing datum stops the save: "Faltan datos para completar la
// grabación" under `titulo` and the focus on its box.
bool datosCompletos(forms::Form& f, std::span<const DatoRequerido> datos, const char* titulo);

// The year of `fecha` (yyyymmdd) has its movement tables (headers, lines,
// serials, lots, vouchers); else "Año Sin Tablas de Movimiento" is shown
// under `titulo` (nothing is shown with none). A database fault is thrown to
// the caller.
bool hayTablasDelAno(data::Connection& conexion, int fecha, const char* titulo);

// The text of a failed save step, as the save's message shows it.
std::string mensajeFallaGrabacion(const std::string& contexto, const std::string& descripcion);

// A database fault of the save shown as the failure of the step `contexto` names.
void avisarFallaGrabacion(const std::string& contexto, const data::DbError& e);

// The document written by `escribir`: a refusal (common::ComprobanteRechazado)
// is shown under `titulo`, a database fault as the failure of the step
// `contexto` names when it struck (false).
bool escribirDocumento(const std::string& contexto, const char* titulo,
                       const std::function<void()>& escribir);

// The year check of the save as its step "ESCRIBIR-CABEZA" (left in
// `contexto`): a database fault is shown as that step's failure (false).
bool tablasDelAnoEnGrabacion(data::Connection& conexion, std::string& contexto, int fecha,
                             const char* titulo);

// The accounts of a voucher being built, each checked once by VALPUC for
// movements in the year `ano`: a blank account ("Una fila con valor del
// comprobante no tiene cuenta contable") or one the routine refuses ("Cuenta
// ", the account, ": " and its message) refuses the save
// (common::ComprobanteRechazado). Its attributes come back.
class CuentasDelAsiento {
 public:
  explicit CuentasDelAsiento(int ano) : ano_(ano) {}
  const CUENTA_VAL_T& operator()(const std::string& cuenta);

 private:
  int ano_;
  std::map<std::string, CUENTA_VAL_T> cuentas_;
};

// The capture `tmpId` of the company locked for its save, as the step
// "LEER-TMP-CABEZA": a second save of it waits, then finds it gone ("La
// captura ya fue grabada o eliminada", common::ComprobanteRechazado).
void bloquearCaptura(data::Connection& conn, std::string& contexto, long long tmpId,
                     long long empresa);

// A Quorvantis company's scanned label (the degree sign first) in `texto`:
// LINKAGE-BARRAS then holds it with the product code, lot and expiry it
// carries (true). Anything else leaves LINKAGE-BARRAS's label blank (false).
bool leerEtiquetaQuorvantis(const std::string& texto);

using common::lineaDelDocumento;

// The columns every capture's work line takes of its tmp_detalle_inv row
// `rs` (which selects them by these names): the row's id, product,
// warehouse, quantity, unit cost, total, VAT, comment and the product's
// kinds; the quantity and the total with their signs.
template <class L>
void leerLineaCaptura(data::Recordset& rs, L& l) {
  using common::sinBlancosFinales;
  l.idTmp = rs["tmp_id_det"].int64();
  l.cod = sinBlancosFinales(rs["tmp_cod"].str());
  l.bod = static_cast<int>(rs["tmp_bod"].int64());
  l.cantidad = rs["tmp_cantidad"].decimal();
  l.cosuni = rs["tmp_cosuni"].decimal().abs();
  l.total = rs["tmp_total"].decimal();
  l.codiva = sinBlancosFinales(rs["tmp_codiva"].str());
  l.poriva = rs["tmp_poriva"].decimal().abs();
  l.comenta = sinBlancosFinales(rs["tmp_comenta"].str());
  l.inv = static_cast<int>(rs["tmp_inv"].int64());
  l.ser = static_cast<int>(rs["tmp_ser"].int64());
  l.lot = static_cast<int>(rs["tmp_lot"].int64());
}

// What a capture's save takes of the session and the form alike: the
// company, the user, the capture's work row (TxtTmpId) and the signatures,
// 20 characters each.
void cabeceraDelFormulario(forms::Form& f, movimiento::Cabecera& c);

// The capture's work header row (tmp_cabeza, `t`) joined to its voucher
// type (mae_comprobantes, `c`): its type, number, date (as `f`, yyyymmdd),
// third party, concept, branch, centre and project, then the `columnas` the
// save adds. No row: no line has been added yet (or, `conTipo`, its type has
// no row either).
data::Recordset filaDeCabecera(data::Connection& conn, const movimiento::Cabecera& c,
                               const char* columnas, bool conTipo = false);

// What it takes of that row `rs` alike (selected by these names,
// the date as `f`, yyyymmdd): the number, the date, the branch, centre and
// project, and the type's numbering flag (com_controla 1). The number and
// the three codes come without blanks at either end, unless `enteros`: then
// as typed, leading blanks included, the number without its trailing ones.
void cabeceraDeLaCaptura(data::Recordset& rs, movimiento::Cabecera& c, bool enteros = false);

// The capture `tmpId` locked as bloquearCaptura does, then its lines read by
// `leer` under the step "ESCRIBIR-DETALLES"; a capture without lines refuses
// the save ("Faltan datos para completar la grabación").
template <class L>
std::vector<L> lineasDeCaptura(data::Connection& conn, std::string& contexto, long long tmpId,
                               long long empresa,
                               std::vector<L> (*leer)(data::Connection&, long long)) {
  bloquearCaptura(conn, contexto, tmpId, empresa);
  contexto = "ESCRIBIR-DETALLES";
  std::vector<L> lineas = leer(conn, tmpId);
  if (lineas.empty())
    throw common::ComprobanteRechazado("Faltan datos para completar la grabación");
  return lineas;
}

// The saved capture's header row deleted as the step "ELIMINAR-TEMPORAL":
// its lines, serials and lots go with it.
void borrarCapturaGrabada(data::Connection& conn, std::string& contexto, long long tmpId);

// The capture's serial rows (tmp_detalle_ser) of the lines `lineaDe` marks
// (work line id to line index), for the document's kernel.
std::vector<common::SerieDocumento> seriesDeCaptura(
    data::Connection& conn, long long tmpId, const std::map<long long, std::size_t>& lineaDe);

// The capture's lot rows (tmp_detalle_lot) likewise.
std::vector<common::LoteDocumento> lotesDeCaptura(data::Connection& conn, long long tmpId,
                                                  const std::map<long long, std::size_t>& lineaDe);

// Line index of each work line id (idTmp) whose flag (serial or lot) is set,
// as seriesDeCaptura and lotesDeCaptura take them.
template <class L, class B>
std::map<long long, std::size_t> lineasMarcadas(const std::vector<L>& lineas, int B::*bandera) {
  std::map<long long, std::size_t> m;
  for (std::size_t i = 0; i < lineas.size(); ++i)
    if (lineas[i].*bandera == 1) m.emplace(lineas[i].idTmp, i);
  return m;
}

// The product's inventory account (its accounting parameters' puc_inv of the
// current year); blank for a product without accounting parameters.
std::string cuentaInventario(data::Connection& conexion, const std::string& codigo);

// The preview rebuilt by armarVistaContable from the line grid (TABMOV):
// each row's product through `cuenta`, and its cost from `costos` (row - 1).
// When `avisar` names the product of the line just recorded and the rebuild
// opened the blank-account row, the user is told it has no inventory account.
void contabilizarLineas(forms::Form& f, const std::vector<Decimal>& costos,
                        std::vector<std::string>& vistas,
                        const std::function<std::string(const std::string&)>& cuenta,
                        const std::string& avisar);

// One "ST" row per inventory account, in the order the accounts first
// appeared (`vistas`, kept by the capture), holding the cost of its lines:
// each line's account and cost. A row stays when its lines go; a row of one
// line holds its signed cost, merged lines their magnitude. Answers whether
// this rebuild opened the blank-account row.
bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas);

}  // namespace teskal::stock
