#pragma once
// What the two year-end closings (FRMCIERRECTB, FRMCIERREINV) share: their
// window, their titles and messages, and the next year's tables.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kTituloCierre = "Teskal - Valida Cierre";
inline constexpr const char* kSinComprobanteSaldos =
    "No existe un comprobante para procesar saldos del nuevo año";

// The year box and the accept button in their frame.
void dibujarCierre(forms::Form& f);

// Makes the next year's tables through the closing's routine
// (sp_crea_tablas_ctb, sp_crea_tablas_inv); a year already made is left as is.
void crearTablasSiguiente(data::Connection& c, const char* rutina, int siguiente);

}  // namespace teskal::erp
