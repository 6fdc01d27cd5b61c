#pragma once
// The menu bar a voucher capture opens with, the same in sales, stock,
// production, treasury and the ledger, so a person finds the save, the exit
// and the search under the same items and keys everywhere.
#include "platform/forms/form.h"

namespace teskal::common {

// CfMenu1 with Archivo (MNU-ARCHIVO): Actualizar Tablas (MNU-SALVAR, Ctrl+S),
// a separator and Salir (MNU-SALIR, Ctrl+X); and an empty Edición
// (MnuEdicion) that each form fills with its own commands.
void menuCaptura(forms::Form& f);

// What the capture's Edición menu copies into the box being typed.
enum class CopiasCaptura {
  Ninguna,
  Anterior,           // "Copiar Dato Anterior" (Ctrl+V): the row above's value
  AnteriorYCabecera,  // and "Copiar Dato de Cabecera" (Ctrl+Z): the header's
};

// The same bar with Edición holding Buscar en Maestros (MnuBuscar, F7, the
// key the captures' tool tips announce) and the copies asked for (MnuCV,
// MnuCZ). Answers the search item; the capture's own edit items follow.
forms::MenuItem& menuCaptura(forms::Form& f, CopiasCaptura copias);

}  // namespace teskal::common
