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

#include "reporting/entradas_lista.h"

namespace teskal::erp::reports {

class FrmReportes;

// The entry layouts are the report core's, shared with TeskalPOS's panel.
namespace entrada = reporting::entrada;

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
