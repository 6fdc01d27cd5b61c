#pragma once
// How the entries of a reports panel's lists are laid out, in both programs'
// panels: the loaders build each entry by these layouts and the report
// procedures cut their values back out of the chosen entry by the same.
// Columns count characters from 1; an entry has no trailing blanks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace teskal::reporting::entrada {

// Branches, cost centres, projects, zones, voucher types: code 1-5, " - ", name 9-108.
std::string codigoNombre(std::string_view cod, std::string_view nom);
// Link kinds of third parties: name 1-100, code 101-120.
std::string nombreCodigo(std::string_view nom, std::string_view cod);
// Families, groups, subgroups and products in code order: code 1-20, " - ", name 24-123.
std::string clasificacion(std::string_view cod, std::string_view nom);
// Products in name order: name 1-100, " - ", code 104-123.
std::string productoPorNombre(std::string_view nom, std::string_view cod);
// Warehouses: code as 4 digits, " - ", name 8-107.
std::string bodega(std::uint64_t cod, std::string_view nom);
// Sellers: name 1-100, the id as 18 digits in 101-118.
std::string vendedor(std::string_view nom, std::uint64_t nit);
// Cash and bank accounts: name 1-100, " - ", code 104-123, " - ", short description 127-146.
std::string cuenta(std::string_view nom, std::string_view cod, std::string_view desc);
// Budgets: the id as 4 digits with leading zeros (a longer one whole), " - ", the name (100).
std::string presupuesto(std::uint64_t id, std::string_view nom);
// Tax forms: label 1-20, name 21-120, id as 11 digits 130-140, form 145-164, version 170-174.
std::string formatoTributario(std::string_view etiqueta, std::string_view nombre, std::uint64_t id,
                              std::string_view formato, std::string_view version);

// Characters desde..desde+largo-1 of an entry (blank beyond its end), trailing
// blanks removed: the value a report takes from a chosen entry.
std::string campo(std::string_view entrada, std::size_t desde, std::size_t largo);
// The budget id of a budget entry; 0 for a blank one.
std::uint64_t idPresupuesto(std::string_view entrada);

}  // namespace teskal::reporting::entrada
