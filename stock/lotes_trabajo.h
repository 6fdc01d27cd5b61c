#pragma once
// What the lot and serial dialogs share: the rows they hand back live in a
// shared table under the 50-character key the caller names in LK-LOTE /
// LK-SERIE, so "creating" and "dropping" the work table of a call is
// deleting that key's rows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

// The dialog's product and quantity under "Información General", the
// product's name `anchoNombre` wide, as labels or, `enCajas`, as text boxes;
// the caller fills them.
void datosDelProducto(forms::Form& f, int anchoNombre, bool enCajas = false);

// The line's product, name and quantity (three decimals) in the heading
// datosDelProducto laid out.
void mostrarProducto(forms::Form& f, const std::string& producto, const std::string& nombre,
                     const Decimal& cantidad);

// A lot date typed as yyyymmdd, yyyy/mm/dd or yyyy-mm-dd: "yyyy-mm-dd", ""
// for a blank text, nothing when it is not a real date.
std::optional<std::string> fechaLote(std::string_view texto);

// A year cell: its first four characters; blank (or no number) is 0.
long long anoCelda(const std::string& texto);

// The dialog's accept button (CMD-SALVAR) at `rect`: the save picture, tool
// tip "Actualizar Tablas".
forms::CommandButton& botonAceptar(forms::Form& f, forms::Rect rect);

// The grid's add and remove picture buttons (CMDADD, CMDRET) with their
// tool tips.
void botonesFilas(forms::Form& f, forms::Rect adicionar, forms::Rect retirar);

// A quantity cell: blank, or a text that is no number, counts 0.
Decimal cantidadCelda(std::string_view texto);

// yyyymmdd (a date cell) as "yyyy-mm-dd", or null for 0, blank or no date.
data::Value fechaNumero(std::string_view yyyymmdd);

// A DATE column's text read back as the number yyyymmdd ("" for NULL).
std::string numeroFecha(const std::string& fecha);

// Deletes the rows of `clave` from `tabla` (whose key column is `columna`).
void borrarClave(data::Connection& conexion, std::string_view tabla, std::string_view columna,
                 const std::string& clave);

// A dialog closing: unless it answered "S" (`aceptado`), the rows it left
// under `clave` go, and its connection closes. A failed delete is passed
// over: the caller takes no rows from a call that did not answer "S".
void cerrarDialogo(data::Connection& conexion, const std::string& aceptado, std::string_view tabla,
                   std::string_view columna, const std::string& clave);

}  // namespace teskal::stock
