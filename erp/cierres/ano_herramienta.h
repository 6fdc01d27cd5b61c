#pragma once
// The year box of the closing and lock tools: four digits, 1900 to 2099.
#include <optional>
#include <string>

namespace teskal::erp {

// The title of the tools' questions and refused input.
inline constexpr const char* kTituloValidaProceso = "Teskal - Valida proceso";
inline constexpr const char* kAnoCuatroDigitos = "El año debe tener cuatro dígitos, de 1900 a 2099";

// The year typed, or nothing when it is not four digits in that range.
std::optional<int> anoHerramienta(const std::string& texto);

}  // namespace teskal::erp
