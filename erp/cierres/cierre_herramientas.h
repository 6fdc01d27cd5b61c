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

// False, after naming the year, when the closed year or the next one lacks a
// table of `bases`: year tables are made by the database update, never here.
bool exigirTablas(data::Connection& c, int ano, int siguiente,
                  std::initializer_list<std::string_view> bases);

}  // namespace teskal::erp
