#pragma once
// The sales totals of "Reportes de Ventas": accumulated by seller (its
// routine's finished records, shaded every second row), by branch, cost
// centre, physician and customer (one fixed grouped statement on the start
// date's year tables, every value bound), and the comparative sales by
// physician over three years (its routine).
#include <cstdint>
#include <string>

#include "platform/records/decimal.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

// 23 characters: an id's digits grouped by commas; all blanks for zero.
std::string idTotales(std::uint64_t id);

bool reporteVenVendedor(PanelInformes& f);    // REPORTE-VEN-VENDEDOR, VENTOTVEND
bool reporteVenSucursal(PanelInformes& f);    // REPORTE-VEN-SUCURSAL, VENTOTSUC
bool reporteVenCentro(PanelInformes& f);      // REPORTE-VEN-CENTRO, VENTOTCEN
bool reporteVenMedico(PanelInformes& f);      // REPORTE-VEN-MEDICO, VENTOTMED
bool reporteVenCliente(PanelInformes& f);     // REPORTE-VEN-CLIENTE, VENTOTCLI
bool reporteVenMedicoAcum(PanelInformes& f);  // REPORTE-VEN-MEDICOACUM, VENTOTMEDCM

}  // namespace teskal::reporting
