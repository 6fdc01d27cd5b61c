#pragma once
// What the deposit and the cash-receipt forms share: their voucher-type list
// and the capture date typed as year, month and day.
#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::treasury {

// Fills `combo` with the company's voucher types marked by `marca` (a column
// of mae_comprobantes, "com_cng" or "com_rdc") that the user may use, by
// name, and selects the first unless told not to. A failure is told as
// `CARGAR-CBOCOM`'s; false then.
bool cargarTipos(forms::ComboBox& combo, data::Connection& conexion, const char* marca,
                 bool elegirPrimero = true);

// Whether the type and number typed (CboCom, TxtNum) may be used in year
// `anio`: free, or already there and the user chooses to go on (then
// `repetido` is set, so the save tells the kernel to store it again); false
// after a failure, told. A blank number is free unless `buscarEnBlanco`,
// where it is looked up like any other. A failure (a year without voucher
// tables too) is told by the standard report; `fallo`, when given, tells a
// failure from a "No".
bool numeroLibre(forms::Form& f, data::Connection& conexion, int anio, bool& repetido,
                 bool buscarEnBlanco = false, bool* fallo = nullptr);

// The type chosen in CboCom: one numbered automatically (character 70 of its
// entry) empties and locks the number box and ticks ChkNumAuto, unless
// `cambio` (a stored voucher keeps its number, its box and the tick).
void tipoElegido(forms::Form& f, bool cambio);

// yyyymmdd of the boxes' year, month and day; 0 when they make no date.
int fechaDeCaptura(int anio, long long mes, long long dia);

}  // namespace teskal::treasury
