#pragma once
// What the two year-end closings (FRMCIERRECTB, FRMCIERREINV) share: their
// window, their titles and messages, and the checks made before the unit.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kTituloCierre = "Teskal - Valida Cierre";
inline constexpr const char* kSinComprobanteSaldos =
    "No existe un comprobante para procesar saldos del nuevo año";

// The year box and the accept button in their frame.
void dibujarCierre(forms::Form& f);

// False, after saying so, when the year's closing flag is set.
bool exigirAnoAbierto(data::Connection& c, std::uint32_t empresa, int ano);

// False, after naming the year, when the closed year lacks a table of
// `bases`: the closing reads and writes that year, it makes only the next.
bool exigirTablas(data::Connection& c, int ano, std::initializer_list<std::string_view> bases);

// Makes the next year's tables through the closing's routine
// (sp_crea_tablas_ctb, sp_crea_tablas_inv); a year already made is left as is.
void crearTablasSiguiente(data::Connection& c, const char* rutina, int siguiente);

}  // namespace teskal::erp
