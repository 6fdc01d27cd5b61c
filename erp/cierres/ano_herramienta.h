#pragma once
// The year boxes of the tools.
#include <optional>
#include <string>

namespace teskal::erp {

// The title of the tools' questions and refused input.
inline constexpr const char* kTituloValidaProceso = "Teskal - Valida proceso";
inline constexpr const char* kAnoCuatroDigitos = "El año debe tener cuatro dígitos, de 1900 a 2099";

// The year typed, or nothing when it is not four digits in that range.
std::optional<int> anoHerramienta(const std::string& texto);

// The year box read as a number: its whole part without sign, the last four
// digits; 0 for a text that is no number.
int anoDigitado(const std::string& texto);

}  // namespace teskal::erp
