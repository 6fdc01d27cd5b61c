#pragma once
// What the deposit and the cash-receipt forms share: their voucher-type list
// and the capture date typed as year, month and day.
#include "platform/data/connection.h"
#include "platform/forms/controls.h"

namespace teskal::treasury {

// Fills `combo` with the company's voucher types marked by `marca` (a column
// of mae_comprobantes, "com_cng" or "com_rdc") that the user may use, by
// name, and selects the first. A failure is told as `CARGAR-CBOCOM`'s.
void cargarTipos(forms::ComboBox& combo, data::Connection& conexion, const char* marca);

// yyyymmdd of the boxes' year, month and day; 0 when they make no date.
int fechaDeCaptura(int anio, long long mes, long long dia);

}  // namespace teskal::treasury
