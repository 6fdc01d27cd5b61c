#pragma once
// The header of a movement capture as sales and stock build it: boxes laid
// out from a table, the voucher's identification, its type's numbering and
// the typed day, the voucher types of a capture's kind, the customer or
// supplier check; and the frame a return note (sales or purchase) shares:
// the invoice's copied boxes, the totals, the signatures, the account to
// pay into, the grids and the third party's search (F7).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/session/session_records.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/types.h"
#include "platform/records/fields.h"

namespace teskal::common::cabecera {

inline constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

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

// What a box of a capture is, wherever the form lays it: its label, caption,
// name, mask (blank: text) and hint. The boxes every capture names, labels
// and masks alike are the ones below, so a capture gives only where they go.
struct Campo {
  const char* etiqueta;
  const char* caption;
  const char* nombre;
  const char* mascara;
  const char* pista;
};
constexpr Caja en(const Campo& c, forms::Rect rect) {
  return {c.etiqueta, c.caption, c.nombre, c.mascara, c.pista, rect};
}

// The same box under another label's name, where a form names it so.
constexpr Campo conEtiqueta(const Campo& c, const char* etiqueta) {
  return {etiqueta, c.caption, c.nombre, c.mascara, c.pista};
}

inline constexpr Campo kConcepto{"LBL-CTA4", "Concepto", "TxtConcepto", "", ""};
inline constexpr Campo kSucursal{"lbl-suc", "Sucursal", "txtSuc", "",
                                 "Identificación de la Sucursal. Presione <F7> para buscar."};
inline constexpr Campo kProyecto{"LblProy", "Proyecto", "TxtProy", "",
                                 "Identificación del Proyecto. Presione <F7> para buscar."};
inline constexpr Campo kCodigo{"LBL-COD", "Código", "TxtCod", "", "Código del Producto o servicio"};
inline constexpr Campo kBodega{"LBL-BOD", "Bodega", "TxtBod", "9999", "Bodega que afecta"};
inline constexpr Campo kCantidad{"LBL-CANT", "Cantidad", "TxtCantidad", "ZZZ,ZZZ,ZZZ,ZZ9.999", ""};
inline constexpr Campo kCodIva{"LBL-CODIVA", "IVA", "TxtCodIva", "", ""};
inline constexpr Campo kPorIva{"LBL-PORIVA", "% IVA", "TxtPorIva", "z9.99", ""};
inline constexpr Campo kValor{"LBL-VALOR", "Valor", "TxtValor", "zz,zzz,zzz,zzz,zz9.99", ""};
inline constexpr Campo kComentario{"LBL-CONC", "Comentario", "TxtConc", "", ""};
inline constexpr Campo kSubtotal{"LBL-SUBTOT", "Sub Total", "TXTSUBTOT", "-----,---,---,--9.99",
                                 ""};
inline constexpr Campo kElaboro{"LBL-ELABORO", "Elaboró", "TxtElaboro", "", ""};
inline constexpr Campo kReviso{"LBL-REVISO", "Revisó", "TxtReviso", "", ""};
inline constexpr Campo kAprobo{"LBL-APROBO", "Aprobó", "TxtAprobo", "", ""};

// A box of a row: what it is and its width; none, a gap the form fills itself.
struct Celda {
  const Campo* campo;
  int width;
};

// A row of boxes laid as `cajas` lays them, 21 high at `top`, side by side
// from `left` with 6 between them.
void fila(forms::Form& f, int left, int top, std::span<const Celda> celdas);

// Elaboró, Revisó y Aprobó side by side from `left`, each `ancho` wide, as
// `cajas` lays them.
void firmasEnFila(forms::Form& f, int left, int top, int ancho, int alto = 21);

// The voucher's identification: its class (CboCom), number (TxtNum), the
// numbering flag (shown, never changed) and the date boxes, with the
// "Fecha" label at `etiquetaFecha` where the capture has one.
void cajasComprobante(forms::Form& f, std::optional<forms::Rect> etiquetaFecha);

// The chosen type's numbering: an automatic one shuts and empties the number
// box and draws it transparent; a typed one opens it opaque.
void numeracion(forms::Form& f, bool automatica);

// The date the three boxes hold, yyyymmdd, its day checked or not.
int fechaDeLasCajas(const forms::Form& f);

// The date typed in the date boxes, yyyymmdd; a day outside its month (every
// fourth year a leap year, common::diasDelMes) is told, the focus goes back to the day and
// there is none.
std::optional<int> fechaTecleada(forms::Form& f);

// The company's voucher types of a capture's kind (`filtro`, a condition on
// mae_comprobantes, which it may name m) read with `columnas`; an ordinary
// user only those granted to them; by name.
void leerTipos(data::Recordset& rs, data::Connection& conexion, std::string_view columnas,
               std::string_view filtro);

// The third party `nit` of the box `caja` checked by VALTER into `t` (what
// the capture sets in it beforehand goes in; an empty box is id 0): its name
// shown in LblNomProvee, or the routine's message and the focus back, the
// box and the name shown before left as they were.
bool validarTercero(forms::Form& f, const char* caja, const records::Digits<18>& nit,
                    TERCERO_VAL_T& t);

// What a master code's routine answered (`valido`, `mensaje`) for the box
// `caja`: accepted, the code's `nombre` in `etiqueta`; else the routine's
// message and the focus back.
bool codigoValidado(forms::Form& f, const char* caja, const char* etiqueta,
                    const records::Text<1>& valido, const Mensaje& mensaje,
                    const std::string& nombre);

// A code of the company's masters in `caja` (a branch, centre, project or
// zone) checked by its routine `rutina` (VALSUC, VALCEN, VALPROY, VALZON)
// into `r`: its name in `etiqueta`, or the routine's message and the focus
// back.
template <class Resultado, class Rutina>
bool validarCodigo(forms::Form& f, const char* caja, const char* etiqueta, Resultado& r,
                   Rutina rutina) {
  records::Text<1> valido("S");
  Mensaje mensaje;
  rutina(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo,
         records::Text<5>(f.text(caja).text()), r, valido, mensaje);
  return codigoValidado(f, caja, etiqueta, valido, mensaje, r.nombre.trimmed());
}

// The third party `nit` checked by VALTER into `t`; refused, the routine's
// message is told and the focus goes back to `caja`, which keeps what was
// typed.
bool terceroValido(forms::Form& f, const char* caja, std::uint64_t nit, TERCERO_VAL_T& t);

// The product typed in TxtCod checked by VALART: the code as the routine
// hands it back in `codigo` and the box, its master row in `articulo`; or the
// routine's message and the focus back (false).
bool validarProducto(forms::Form& f, data::Connection& conexion, records::Text<20>& codigo,
                     ARTICULO_VAL_T& articulo);

// The warehouse typed in `caja` checked by VALBOD for the session's user's
// movements: its master row in `b` and its code in `bodega`; or the
// routine's message and the focus back (false).
bool validarBodega(forms::Form& f, data::Connection& conexion, const char* caja, BODEGA_VAL_T& b,
                   records::Digits<4>& bodega);

// The note's general data under the voucher: the third party (TxtIDCliente,
// labelled `etiquetaTercero`) and its name, the concept and the invoice
// returned against (CboFac).
void datosGenerales(forms::Form& f, const char* etiquetaTercero);

// The note's third party of TxtIDCliente checked by VALTER without asking
// for a seller, from what `tercero` held: kept in `tercero`, its withholding
// flag in TxtAgRet, its id answered; or the routine's message and the focus
// back, and none.
std::optional<long long> validarTerceroDeNota(forms::Form& f, TERCERO_VAL_T& tercero);

// A note type of CboCom from a row of leerTipos with com_cod, com_nom,
// com_controla, com_suc, com_cen and com_proy: code (1-5), " | ", name
// (9-68), the numbering flag (70) and, after a blank, the branch, centre and
// project flags (72-74).
std::string itemTipoNota(const data::Recordset& rs);

// The note's line caption "Detalle de Productos" at `top`, the row and line
// id labels and the chosen product's and warehouse's names beside it.
void etiquetasDetalle(forms::Form& f, int top);

// The warehouse `bodega`'s name in the detail's LblNomBod: blank for none,
// "** No Existe Bodega **" when the company has no such warehouse.
void nombreBodega(forms::Form& f, data::Connection& conexion, long long bodega);

// The grid's columns from the table, its header row only.
void columnas(forms::Grid& g, std::span<const forms::GridColumn> lista);

// The return note's line grid (TABMOV), of a sale or of a purchase: the
// invoice's line, what is returned of it, its lot and its serial, as
// columnas() lays them; the lot's and the colour's widths are the form's own.
void columnasDevolucion(forms::Grid& g, int anchoLote, int anchoColor);

// The note's accounting preview (VsFlexContab), read-only, at `rect`.
void rejillaContable(forms::Form& f, forms::Rect rect);

// The invoice's values the note copies, each at its `left` in the row under
// the customer (the seller, Txtven, wider and numeric). With `rotuladas`, each
// box has its caption above it and is read-only, out of the tab order; without,
// the boxes stand bare, as plain text boxes.
struct Copia {
  const char* caption;
  const char* nombre;
  int left;
};
void copias(forms::Form& f, std::span<const Copia> lista, bool rotuladas = true);

// The note's totals, one under the other from `top`, zero, the boxes
// `ancho` wide; read-only unless the form's design leaves them open.
struct Total {
  const char* etiqueta;
  const char* caption;
  const char* nombre;
};
void totales(forms::Form& f, std::span<const Total> lista, int top, int ancho,
             bool soloLectura = true);

// Elaboró, Revisó, Aprobó: their labels at `top`, their boxes under them.
void firmas(forms::Form& f, int top);

// The account the note's value is paid into (CboPuc) under `titulo`, from `top`.
void cuentaPorPagar(forms::Form& f, const char* titulo, int top);

// What a third-party search closed without a choice leaves.
enum class SinEleccion {
  Conserva,  // the box and the name as they were
  Borra,     // 0 in the box and a blank name, as an empty answer writes them
};

// F7 in the third party's box (TxtIDCliente): the third parties of the
// year shown; `campo` is kept as it was. The chosen id goes into the box
// and its name into LblNomProvee; without a choice, as `sinEleccion` says.
void buscarTercero(forms::Form& f, std::string& campo,
                   SinEleccion sinEleccion = SinEleccion::Conserva);

// As a capture closes: its header row removed, and its lines, serials and lots
// with it (a failure told under `paso`); then the connection closed.
void borrarCaptura(data::Connection& conexion, long long tmpId, const char* paso);

}  // namespace teskal::common::cabecera
