#pragma once
// TeskalPOS's master listings ("Informes de Maestros"); the legalisation of
// provisional warehouses is the report library's (reporting/inventario).
// Each reads its panel, sends one statement on the form's connection with
// every value bound and writes its data file as the rows come, through the
// report core. No rows: "No hay registros en la
// consulta", no file and nothing started; a failure: the standard message
// naming the step last labelled, no file. Each is true when the report
// program started.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/informe_comun.h"
#include "platform/data/value.h"
#include "pos/reportes/ventas/consulta_ventas.h"
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::listados {

using common::ArchivoInforme;
using common::RegistroInforme;
using reporting::PanelInformes;
using ventas::ConsultaVentas;

void registrarListados();

// --- the frame
// The statement opened and, when it has rows, the header records and then
// `fila` for each row, as the rows come.
using FilaListado = std::function<void(ArchivoInforme&, const ConsultaVentas&)>;
bool correrListado(PanelInformes& p, const char* metodo, const char* plantilla,
                   const std::string& sql, const std::vector<data::Value>& valores,
                   const std::vector<RegistroInforme>& cabeza, const FilaListado& fila);
// The company's record: `marca`, "EMPRESA", `marca`, the name to its last
// non-blank, `marca`, then each field given and `marca`.
RegistroInforme registroEmpresa(std::string_view marca, const std::vector<std::string>& campos);
// ANO-INFORME as the listings that do not read a year print it: blank until
// a report stored one.
std::string anoGuardado();
bool porCodigo(PanelInformes& p);
data::Value empresa();

// --- the chart's code by its structure mask
struct CuentaPorNiveles {
  std::string codigo;  // 20: its groups one blank apart
  std::string nombre;  // 60: indented by the level
  int nivel = 0;
};
// A level of 0 or groups adding past the code's 20 characters: the code as
// stored and the name unindented.
CuentaPorNiveles cuentaPorNiveles(std::string_view cod, std::string_view desc,
                                  std::string_view nom);

// --- the listings
bool reporteMaePrecios(PanelInformes& p);       // MAEPRECIOS
bool reporteMaeProductos(PanelInformes& p);     // MAEPROD1
bool reporteMaeProductosFab(PanelInformes& p);  // MAEPRODFAB
bool reporteMaeCuentas(PanelInformes& p);       // MAEPUCRS
bool reporteMaeTerceros(PanelInformes& p);      // MAETERDT
// "Comprobantes", "Sucursales" and "Centros de Costo" are the library's listings
// (reporting/listados), in this tree's form.
// "Proyectos": the announcement only; no file, nothing started.
void reporteMaeProyectos(PanelInformes& p);

// The statements of "Productos" and "Lista de Precios" by code, no list
// chosen, before binding the company (the benchmark's raw baseline).
std::string sentenciaProductos();
std::string sentenciaPrecios();

}  // namespace teskal::pos::reportes::listados
