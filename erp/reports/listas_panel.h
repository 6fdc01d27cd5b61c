#pragma once
// The lists of the parameter panel: how each list's entries are laid out
// (the report procedures cut their values back out of the chosen entry by
// the same layouts), and the loaders that read them from the form's
// connection. A loader empties its list, adds its fixed entries and then one
// entry per row; a failed read throws data::DbError with the rows read so far
// left in the list.
#include <cstdint>
#include <string>
#include <string_view>

namespace teskal::erp::reports {

class FrmReportes;

// --- entry layouts (columns counted from 1; an entry has no trailing blanks)
namespace entrada {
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
// Budgets: the id whole, " - ", the name (100).
std::string presupuesto(std::uint64_t id, std::string_view nom);
// Tax forms: label 1-20, name 21-120, id as 11 digits 130-140, form 145-164, version 170-174.
std::string formatoTributario(std::string_view etiqueta, std::string_view nombre, std::uint64_t id,
                              std::string_view formato, std::string_view version);

// Characters desde..desde+largo-1 of an entry (blank beyond its end), trailing
// blanks removed: the value a report takes from a chosen entry.
std::string campo(std::string_view entrada, std::size_t desde, std::size_t largo);
// The budget id of a budget entry; 0 for a blank one.
std::uint64_t idPresupuesto(std::string_view entrada);
}  // namespace entrada

// --- loaders
void cargarTiposTercero(FrmReportes& f);         // CboTipTer
void cargarTiposComprobante(FrmReportes& f);     // CboTipoCom, by FAMILIA-COMPROBANTE
void cargarEstados(FrmReportes& f);              // CboEstado, fixed entries
void cargarFormatosTributarios(FrmReportes& f);  // CboTipoCom, the year of TxtAno
void cargarCertificados(FrmReportes& f);         // CboTipCer, fixed entries
void cargarSucursales(FrmReportes& f);           // CboSuc, by the user's own branch
void cargarCentros(FrmReportes& f);              // CboCen
void cargarProyectos(FrmReportes& f);            // CboProy
void cargarZonas(FrmReportes& f);                // CboZon
void cargarListasPrecio(FrmReportes& f);         // CboZon, fixed entries
void cargarVendedores(FrmReportes& f);           // CboVen
void cargarBodegas(FrmReportes& f);              // CboSuc as the first warehouse
void cargarBodegasFinales(FrmReportes& f);       // CboCen from the first warehouse chosen
void cargarFamilias(FrmReportes& f);             // CboFam
void cargarGrupos(FrmReportes& f);               // CboGru
void cargarSubgrupos(FrmReportes& f);            // CboSub
void cargarProductos(FrmReportes& f);            // CboProd, by the family and the order option
void cargarCajas(FrmReportes& f);                // CboTipoCom, the year of DTPicker1
void cargarBancos(FrmReportes& f);               // CboTipoCom, the year of DTPicker1
void cargarPresupuestos(FrmReportes& f);         // CboTipoCom, the report year
void cargarPlantillasBarras(FrmReportes& f);     // CboFormato, from the REPORTES folder

}  // namespace teskal::erp::reports
