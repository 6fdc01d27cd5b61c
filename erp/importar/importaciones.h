#pragma once
// The imports of the main menu, "Herramientas" > "Importar Datos": each a
// whole run on the main menu form (erp/importar/importar_marco.h), from the choice of
// the source to the list of what was refused. See docs/imports.md.
#include "platform/forms/form.h"

namespace teskal::erp {

// "Movimiento Contable": accounting vouchers from a workbook.
void importarMovimientoContable(forms::Form& menu);
// "Movimientos Inventario": inventory documents from a workbook.
void importarMovimientoInventario(forms::Form& menu);

// The older system's files, from a folder the user chooses.
enum class ClaseProducto { Familia, Grupo, Subgrupo };
// "Familiias", "Grupos", "SubGrupos": FAMILIAS.ASC, GRUPOS.ASC, SUBGRUPOS.ASC.
void importarClasesAntiguas(forms::Form& menu, ClaseProducto clase);
// "Productos": ARTICULO.ASC.
void importarProductosAntiguos(forms::Form& menu);
// "Cuentas Contables": CUENTAS.ASC, into the year of the menu's date box.
void importarCuentasAntiguas(forms::Form& menu);
// "Terceros": TERCEROS.ASC.
void importarTercerosAntiguos(forms::Form& menu);

// The customers' own workbooks.
// "Ombrevia" > "Productos": products with their family and VAT derived.
void importarProductosOmbrevia(forms::Form& menu);
// "Ombrevia" > "Saldo Inicial Inventarios": the opening stock of 2012, one
// voucher for the workbook.
void importarSaldoInicialOmbrevia(forms::Form& menu);
// "Pentaloria" > "Saldo Inicial Inventarios": the serialised opening stock of
// 2018, one voucher for the workbook with a serial a line.
void importarSaldoInicialPentaloria(forms::Form& menu);
// "Ombrevia" > "Movimiento Inventarios": documents keyed by type, number,
// date and line warehouse, with a sign column.
void importarMovimientoInventarioOmbrevia(forms::Form& menu);
// "Quorvantis" > "Movimiento Inventarios": documents keyed by type and number.
void importarMovimientoInventarioQuorvantis(forms::Form& menu);
// "Quorvantis" > "Saldo Inicial Inventarios": the opening stock of 2015, one
// voucher for the workbook, with its lot and serial rows.
void importarSaldoInicialQuorvantis(forms::Form& menu);
// "Veterinaria Tavrelline" > "Saldo Inicial Inventarios": the opening stock of
// 2016 with a lot a line, one voucher for the workbook.
void importarSaldoInicialTavrelline(forms::Form& menu);

// "Veterinaria Tavrelline" > "Productos": products with their classes and VAT
// class, into the session company's catalogue.
void importarProductosTavrelline(forms::Form& menu);
// "Veterinaria Tavrelline" > "Terceros": third parties from row 8, their
// check digit verified.
void importarTercerosTavrelline(forms::Form& menu);
// "Ombrevia" > "Movimiento Contable": accounting vouchers in Ombrevia's columns.
void importarComprobantesOmbrevia(forms::Form& menu);
// "Quorvantis" > "Movimiento Contable": accounting vouchers in Quorvantis'
// columns, each in the tables of its own year.
void importarComprobantesQuorvantis(forms::Form& menu);
// "Veterinaria Tavrelline" > "Saldo Inicial Contable": the opening balances,
// one voucher for the workbook.
void importarSaldoInicialContableTavrelline(forms::Form& menu);

// Historic sales documents, written with the workbook's numbers and no voucher.
// "Ombrevia" > "Movimiento Facturación": cash invoices to third party 1.
void importarFacturacionOmbrevia(forms::Form& menu);
// "Lumbrasca" > "Facturación": invoices, orders and other vouchers with their
// contract.
void importarFacturacionLumbrasca(forms::Form& menu);
// "Quorvantis" > "Movimiento Facturas/Remis": invoices and delivery notes with
// their patient.
void importarFacturasQuorvantis(forms::Form& menu);
// "Quorvantis" > "Movimiento Cotizaciones/Pedidos": quotations and orders with
// their patient.
void importarCotizacionesQuorvantis(forms::Form& menu);

}  // namespace teskal::erp
