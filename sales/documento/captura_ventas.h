#pragma once
// Pieces the sales captures (delivery note, order, quotation, sales note)
// share beyond the movement header of common/documento/cabecera_captura.h: their
// buttons laid out from tables, the checks of branch, seller and project
// against their masters, the master search (F7) and the capture's work row.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/types.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::captura {

// The header boxes the sales captures name, label and hint alike: the
// customer and the seller of the delivery notes; the order and the
// quotation label the seller and the branch apart, and keep the purchase
// captures' box name for the customer; their comments.
inline constexpr common::cabecera::Campo kIdCliente{
    "LBL-IDCLIENTE", "ID Cliente", "TxtIDCliente", "ZZZZZ,ZZZ,ZZZ,ZZ9",
    "Identificación del Cliente. Presione <F7> para buscar."};
inline constexpr common::cabecera::Campo kVendedor{
    "LblVen", "Vendedor", "txtVen", "ZZZZZ,ZZZ,ZZZ,ZZ9",
    "Identificación del Vendedor. Presione <F7> para buscar."};
inline constexpr common::cabecera::Campo kVendedorCen =
    common::cabecera::conEtiqueta(kVendedor, "LblCen");
inline constexpr common::cabecera::Campo kSucursalZon =
    common::cabecera::conEtiqueta(common::cabecera::kSucursal, "lbl-zon");
inline constexpr common::cabecera::Campo kIdClienteProvee{
    "LBL-IDPROVEE", "ID Cliente", "TxtIDProvee", "ZZZZZ,ZZZ,ZZZ,ZZ9",
    "Identificación del proveedor. Presione <F7> para buscar."};
inline constexpr common::cabecera::Campo kComentarios{"LBL-CTA4", "Comentarios", "TxtConcepto", "",
                                                      ""};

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

// The line's buttons of a sales capture at `top`: add, and over it modify,
// at `left`, remove beside them. Modify stays hidden: a line is changed by
// removing it and entering it again.
void botonesDeLinea(forms::Form& f, int left, int top);

// The voucher's boxes of the order and the delivery notes: entering each is
// told to `enfocado` (the class COM, the number NUM, the day FEC; the year
// and month clear the row's caption) and the class and the number are asked
// for as they are left.
void eventosComprobante(forms::Form& f, std::function<void(const char*)> enfocado);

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

using common::cabecera::terceroValido;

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
// digits each, two of them decimals; `conSigno` keeps a negative
// surcharge's sign in the first of them, otherwise it is written unsigned.
void cargarPoliticas(forms::ComboBox& cbo, data::Connection& conexion, const std::string& codigo,
                     bool conSigno = false);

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

// How a capture reads the search's answer record, the one the whole program
// shares, which the search writes only on a pick.
enum class Respuesta {
  Vaciada,   // blanked before the call: no pick reads blank (0 for a number)
  Guardada,  // as it stands: no pick reads the last pick of any search
};

// The search shown for what seekformEntrada asks; `campo` is kept as it
// was. The answer goes into the box (a third party or seller its id, a
// warehouse its number, anything else its code) and its name into the
// label, a pick or not, read as `respuesta` says. A search without a box
// (`caja` null) puts nothing back.
void buscarMaestro(forms::Form& f, std::string& campo, const Busqueda& b, Respuesta respuesta);

// The principals a travel service may be sold on behalf of: the third
// parties linked as such (link 25), by name, read once into the combo (each
// item the name in 100 characters, then the nit in 18 digits) and into the
// grid column's list (the whole names), however long it gets. None leaves
// both empty. The item is shown as laid out and kept as its code too.
std::string itemMandante(const std::string& nombre, std::uint64_t nit);
void cargarMandantes(forms::Form& f, data::Connection& conexion, const char* combo,
                     const char* grilla, int columna);

// The travel captures' line grid (the travel invoice's and delivery note's
// TABMOV): its 29 columns, then `mas`; the quantity, unit value, comment and
// principal edited in it, the discount lock and the third-party income as
// check boxes.
void rejillaViajes(forms::Grid& g, std::span<const forms::GridColumn> mas = {});
// The delivery note's and the invoice's line grid, its header row: the row,
// the product, its inventory, serial and lot marks, the quantity and the
// warehouse (columns 0 to 6), then `resto`.
void rejillaProducto(forms::Grid& g, std::span<const forms::GridColumn> resto);
// After the first 16 columns of a grid of the invoice's column order (the
// invoice's and the travel captures'): the line's work values filaFactura
// fills (16 to 25), which the form reads and a person does not; then `resto`.
void columnasTrabajoFactura(forms::Grid& g, std::span<const forms::GridColumn> resto);
// A product that controls serials (`serie`) or lots must control stock:
// otherwise it is told under `titulo`, and false.
bool marcaConInventario(const linea::FilaTmp& l, bool serie, const char* titulo);

// The rows of the invoice's totals routine (sp_totales_tmpven) in `rs` added
// under the totals grid's rows (VSFlexTotal): each shown one's kind, tax
// code, base (`baseCortada`: cut to two decimals), rate and value (cut to
// two decimals). The values' sum. `soloVisibles`: the rows the routine
// hides (tmp_oculto) are neither shown nor summed.
Decimal filasTotales(forms::Grid& totales, data::Recordset& rs, bool baseCortada,
                     bool soloVisibles = true);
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
// The same where nothing is given back.
void antesDeEditarViajes(const forms::Grid& g, forms::EventArgs& a);
// A cell of that grid a person edits: the quantity, unit value, comment or
// principal of a line (row 1 on).
bool editableViajes(int row, int col);

// A travel grid's row `r` as a person edited it, stored in its work line `f`
// (none: nothing stored): the principal chosen by name (column 26) put in
// the nit's column (27); the line's quantity, unit value (two decimals),
// value, cost total, taxable base, comment and principal rewritten in the
// work row `idDet`, its serials and lots kept. A write that fails is reported
// and the nit's cell goes back: none. Else the row's value.
std::optional<Decimal> guardarFilaViajes(forms::Grid& g, int r, data::Connection& conexion,
                                         std::int64_t tmpId, std::int64_t idDet, linea::FilaTmp* f,
                                         const Decimal& cantidad, const Decimal& unitario,
                                         const std::string& comentario);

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
