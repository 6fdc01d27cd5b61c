#pragma once
// The texts of the cash receipt form: list items with their codes at fixed
// positions (1-based), the grids' edited amounts, and the line concepts.
//   receiving account  1-60 puc_nom, 61 "|", 62-81 puc_cod cut to its
//                      significant length (the sum of the digits of puc_desc)
//   payment means      1-20 tpago_nombre, 21 "|", 22-32 tpago_id, 11 digits
//   detail account     1-100 puc_nom, 101-120 the code as the rights keep it
#include <string>

#include "platform/records/decimal.h"

namespace teskal::treasury::rdc {

// An account as a list item: its name (at most 100 characters) in the
// first `anchoNombre`, "|", then the significant part of its code (as many
// characters as the digits of `desc` add up to). The receipt's lists keep
// 60 for the name; the payments' lists 199, their "|" at 200.
constexpr std::size_t kNombreCuentaPago = 199;
std::string itemCuenta(const std::string& nom, const std::string& cod, const std::string& desc,
                       std::size_t anchoNombre = 60);
// The code of such an item, read back from its place after the "|".
std::string cuentaDeItem(const std::string& item, std::size_t anchoNombre = 60);
std::string itemMedio(const std::string& nombre, long long id);
long long medioDeItem(const std::string& item);
std::string itemCuentaDetalle(const std::string& nom, const std::string& cod);
// Amounts of the grids, 21 characters: commas between thousands, two
// decimals, "$" or "-" floating before the first digit.
std::string montoEditado(const Decimal& v, bool conSigno, bool pesos = false);
std::string porcentajeEditado(const Decimal& v);
std::string terceroEditado(long long nit);
// Any of the edited texts above read back as a number.
Decimal montoDe(const std::string& editado);
// "yyyy/mm/dd"
std::string fechaTexto(int fecha);
// The five lowest digits of the days, "ZZ,ZZ9".
std::string diasTexto(int dias);

}  // namespace teskal::treasury::rdc
