#pragma once
// Pieces the movement captures (receipts, issues, purchases) share: their
// boxes and the voucher's identification on the form, the key
// under which a serial or lot dialog hands an entry's rows back, the day
// check of the voucher date, the branch, centre and project checks, the
// master search (F7), the line grid's detail and change mode, the accounting
// preview rebuilt from the lines, and the save's command, year check and
// failure text.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/valart.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/types.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::stock {

// A box of a capture, with its label above it.
struct Caja {
  const char* etiqueta;
  const char* caption;
  const char* nombre;
  const char* mascara;  // blank: text
  const char* pista;
  forms::Rect rect;
};

// The boxes on the form: a masked one numeric and right-aligned, the hint as its tool tip.
void cajas(forms::Form& f, std::span<const Caja> lista);

// The voucher's identification: its class (CboCom), number, numbering flag
// (shown, never changed) and date, whose year and month are read-only.
void cajasComprobante(forms::Form& f);

// The line's add, change and remove buttons (CMDADD, CMDMOD, CMDRET) in a row
// from `left`, `paso` apart; change is off until a line is loaded.
void botonesLinea(forms::Form& f, int left, int top, int paso);

// "tmp_", the user, "_", `clase` ("ser", "lot"), "_", today as yyyymmdd and
// the time to the hundredth, cut to 50 characters: a name no other entry of
// the moment shares.
std::string claveEntrega(const std::string& usuario, const char* clase);

// The date the desk opened the capture with (yyyymmdd) in the date boxes: a
// whole month (day 00) opens the day box at 1, a given day is kept shut. The
// date as shown.
std::string fechaDelEscritorio(forms::Form& f);

// The year's auxiliary inventory accounts in CboPuc, after a blank entry.
void cargarCuentasInventario(forms::Form& f, data::Connection& conexion, long long ano);

// The capture's header row removed, and its lines, serials and lots with it;
// then the connection closed.
void borrarCaptura(data::Connection& conexion, long long tmpId);

// A Gregorian day of a month 1 to 12.
bool diaValido(int ano, int mes, int dia);

// The third party typed in TxtIDProvee checked by VALTER: its name shown in
// LblNomProvee, or the routine's message and the focus back. A blank box is
// not checked: false, as for a refused one.
bool validarTercero(forms::Form& f);

// The product typed in TxtCod checked by VALART in the year `ano`: the code
// as the routine hands it back in `codigo` and the box, its master row in
// `articulo`; or the routine's message and the focus back (false).
bool validarArticulo(forms::Form& f, data::Connection& conexion, int ano, records::Text<20>& codigo,
                     ARTICULO_VAL_T& articulo);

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

// A line under change: adding, removing and the grid off, CMDMOD on; and back.
void modoCambioLinea(forms::Form& f, bool cambio);

// The save from CMD-SALVAR or its menu item: both off while `grabar` runs (a
// second press meanwhile does nothing) and on again when it refuses; a saved
// capture is printed by `imprimir` and closed.
void actualizarTablas(forms::Form& f, bool& grabando, const std::function<bool()>& grabar,
                      const std::function<void()>& imprimir);

// The year of `fecha` (yyyymmdd) has its movement tables (headers, lines,
// serials, lots, vouchers); else "Año Sin Tablas de Movimiento" is shown
// under `titulo`. A database fault is thrown to the caller.
bool hayTablasDelAno(data::Connection& conexion, int fecha, const char* titulo);

// The text of a failed save step, as the save's message shows it.
std::string mensajeFallaGrabacion(const std::string& contexto, const std::string& descripcion);

// One "ST" row per inventory account, in the order the accounts first
// appeared (`vistas`, kept by the capture), holding the cost of its lines:
// each line's account and cost. A row stays when its lines go; a row of one
// line holds its signed cost, merged lines their magnitude. Answers whether
// this rebuild opened the blank-account row.
bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas);

}  // namespace teskal::stock
