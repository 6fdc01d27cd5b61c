#pragma once
// TeskalPOS's master listings ("Informes de Maestros"): the report library's
// (reporting/listados, and the legalisation of provisional warehouses in
// reporting/inventario), each in this tree's form (reporting::formaPuntoDeVenta):
// the price list (MAEPRECIOS), the products (MAEPROD1), the manufactured
// products (MAEPRODFAB), the chart (MAEPUCRS), the third parties (MAETERDT),
// the voucher types (MAECOMRS), the branches (MAESUCRS) and the cost centres
// (MAECENRS). No rows: "No hay registros en la consulta", no file and nothing
// started; a failure: the standard message naming the step last labelled, no
// file.
#include <string>

#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::listados {

using reporting::PanelInformes;

void registrarListados();

// "Proyectos": the announcement only; no file, nothing started.
void reporteMaeProyectos(PanelInformes& p);

// The statements of "Productos" and "Lista de Precios" by code, no list
// chosen, before binding the company (the benchmark's raw baseline).
std::string sentenciaProductos();
std::string sentenciaPrecios();

}  // namespace teskal::pos::reportes::listados
