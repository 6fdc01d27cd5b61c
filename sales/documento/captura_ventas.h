#pragma once
// Pieces the sales captures (delivery note, order, quotation, sales note)
// share beyond the movement header of common/documento/cabecera_captura.h: their
// buttons laid out from tables, the checks of branch, seller and project
// against their masters, the master search (F7) and the capture's work row.
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/types.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::captura {

// The totals' boxes and the signatures: an amount (a masked box) shut, its
// label at its left.
void cajasTotales(forms::Form& f, std::span<const common::cabecera::Caja> lista);

// A picture button of a table: its name, tool tip, picture and left edge.
struct Boton {
  const char* nombre;
  const char* pista;
  const char* dibujo;
  int left;
};

// Tool buttons, 42 by 42 at `top`, each with its picture file.
void herramientas(forms::Form& f, std::span<const Boton> lista, int top);

// The line's buttons, 44 by 40 at `top`: `dibujo` names the picture
// "<dibujo>.png" and its greyed "<dibujo>_gris.png".
void botonesLinea(forms::Form& f, std::span<const Boton> lista, int top);

// A yyyymmdd date as yyyy/mm/dd.
std::string conBarras(const std::string& yyyymmdd);

// The company records surgeries and patients.
bool quorvantis();

// Leaving the class blank while it can be chosen is told and the focus goes back.
void exigirComprobante(forms::Form& f);

// Removing a line: none chosen (`elegida` false) is told; a chosen one is
// asked to be confirmed. Whether to go on.
bool confirmarRetiro(bool elegida);

// The capture's first line stored under the work row `tmpId`: the row shown
// in TxtTmpId and the class (and, `conNumero`, the typed number) no longer
// changed.
void capturaIniciada(forms::Form& f, std::int64_t tmpId, bool conNumero);

// The capture's work row of TxtTmpId.
std::int64_t tmpId(const forms::Form& f);

// The third party `nit` checked by VALTER into `t`; refused, the routine's
// message is told and the focus goes back to `caja`, which keeps what was
// typed.
bool terceroValido(forms::Form& f, const char* caja, std::uint64_t nit, TERCERO_VAL_T& t);

// The branch of `caja` checked by VALSUC into `s`: its name in LblNomSuc,
// or the routine's message and the focus back.
bool validarSucursal(forms::Form& f, const char* caja, SUCURSAL_VAL_T& s);

// The zone of `caja` checked by VALZON into `z`: its name in `etiqueta`,
// or the routine's message and the focus back.
bool validarZona(forms::Form& f, const char* caja, const char* etiqueta, ZONA_VAL_T& z);

// The seller of txtVen checked by VALVEN: its name in LblNomVen, or the
// routine's message and the focus back.
bool validarVendedor(forms::Form& f);

// The project of `caja` checked by VALPROY: its name in LblNomProy, or the
// routine's message and the focus back.
bool validarProyecto(forms::Form& f, const char* caja);

// The price policies of a customer's policy code (mae_polprec) into `cbo`,
// none chosen: each entry the policy's payment form in 20 characters, blanks
// to 49, then its initial and its financing surcharge (percent) in five
// digits each, two of them decimals.
void cargarPoliticas(forms::ComboBox& cbo, data::Connection& conexion, const std::string& codigo);

// The six sale prices of `a` raised by the policy `entrada` (an entry of
// cargarPoliticas; blank: none) over `dias` days financed: the initial
// percent and the financing percent per 30 days, every division cut.
void aplicarPolitica(ARTICULO_VAL_T& a, const std::string& entrada, long long dias);

// A master the search (F7) fills: the field kind, its box and its name's label.
struct Busqueda {
  const char* campo;
  const char* caja;
  const char* nombre;
};

// The search shown for what seekformEntrada asks; `campo` is kept as it
// was. A pick goes into the box (a third party or seller its id, a
// warehouse its number, anything else its code) and its name into the
// label; a search closed without a pick leaves both as they were.
void buscarMaestro(forms::Form& f, std::string& campo, const Busqueda& b);

// The principals a travel service may be sold on behalf of: the third
// parties linked as such (link 25), by name, read once into the combo (each
// item the name in 100 characters, then the nit in 18 digits) and into the
// grid column's list (the whole names), however long it gets. None leaves
// both empty.
std::string itemMandante(const std::string& nombre, std::uint64_t nit);
void cargarMandantes(forms::Form& f, data::Connection& conexion, const char* combo,
                     const char* grilla, int columna);

// The travel captures' line grid (the travel invoice's and delivery note's
// TABMOV): its 29 columns, then `mas`; the quantity, unit value, comment and
// principal edited in it, the discount lock and the third-party income as
// check boxes.
void rejillaViajes(forms::Grid& g, std::span<const forms::GridColumn> mas = {});
// Row r's columns 1 to 9, which every sales capture's line grid lays alike:
// product, its inventory, serial and lot marks, quantity, warehouse, unit
// value, VAT code and rate.
void columnasProducto(forms::Grid& g, int r, const linea::FilaTmp& f);
// A stored line in a grid of the invoice's column order (the invoice's and
// the travel captures'): its product and flags, quantity, warehouse, prices,
// taxes, discount, comment, work row id, cost and tax inclusion marks.
void filaFactura(forms::Grid& g, int r, const linea::FilaTmp& f, std::int64_t idDet);
// Before a cell of that grid is edited: refused unless a person edits it,
// else what it held kept in `anterior`, for an edit that cannot be stored.
void antesDeEditarViajes(const forms::Grid& g, forms::EventArgs& a, std::string& anterior);
// A cell of that grid a person edits: the quantity, unit value, comment or
// principal of a line (row 1 on).
bool editableViajes(int row, int col);

// Runs `f` unless the procedure named runs already, in `enCurso` (an event of
// its own raised while it runs): a travel capture's procedure never twice at
// once.
template <class F>
void unaVez(std::set<std::string>& enCurso, const char* procedimiento, F&& f) {
  if (!enCurso.insert(procedimiento).second) return;
  struct Fin {
    std::set<std::string>& s;
    const char* p;
    ~Fin() { s.erase(p); }
  } fin{enCurso, procedimiento};
  f();
}

}  // namespace teskal::sales::captura
