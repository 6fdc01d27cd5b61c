#!/usr/bin/env python3
"""Writes the demo's workbooks of the customers' inventory imports under
"Herramientas" > "Importar Datos" (docs/imports.md), each in its customer's
layout, row 1 the column titles and the data from row 2:

- movimiento_inventario_ombrevia.xlsx ("Ombrevia" > "Movimiento
  Inventarios"): an entry and an issue of the demo company, in the year given;
- movimiento_inventario_quorvantis.xlsx ("Quorvantis" > "Movimiento
  Inventarios"): the same for the sterilisation centre (company 13);
- saldo_inicial_quorvantis.xlsx ("Quorvantis" > "Saldo Inicial
  Inventarios"): the centre's opening stock, a plain, a lot and a serial
  product;
- inventario_inicial_tavrelline.xlsx ("Veterinaria Tavrelline" > "Saldo Inicial
  Inventarios"): an opening stock with its lots, for the demo company.

The year is the demo's (the current one) by default; the opening stocks keep
their fixed years. Usage: hacer_libros_inventario.py [year]"""
import datetime
import os
import sys

import libro_xlsx

ano = int(sys.argv[1]) if len(sys.argv) > 1 else datetime.date.today().year


def escribir(nombre, filas):
    libro_xlsx.escribir(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre), "Hoja1",
                        filas)


# Ombrevia: type, number, date, comment, product, -, warehouse, -, header
# warehouse, quantity, unit cost, sign, kind letter.
escribir("movimiento_inventario_ombrevia.xlsx", [
    ["Tipo", "Número", "Fecha", "Comentario", "Producto", "", "Bodega", "", "Bodega cabeza",
     "Cantidad", "Costo", "Signo", "Clase"],
    ["EA", "OMB-1", f"{ano}/04/02", "COMPRA DE ASEO", "AS-001", "", 1, "", 1, 12, 8500, 1, "B"],
    ["EA", "OMB-1", f"{ano}/04/02", "", "AS-002", "", 1, "", 0, 24, 5200, 1, ""],
    ["SA", "OMB-2", f"{ano}/04/03", "CONSUMO INTERNO", "AS-001", "", 1, "", 0, 2, 0, -1, ""],
])

# Quorvantis: A type, B number, E date, H line warehouse, I header warehouse
# or third party as AG says, N comment, U product, V quantity, W unit cost,
# X total.
def quorvantis(tipo, numero, dia, comenta, producto, cantidad, cosuni, total, clase="", i=0):
    f = [""] * 33
    f[0], f[1], f[4], f[7], f[8], f[13] = tipo, numero, f"{ano}/04/{dia:02d}", 1, i, comenta
    f[20], f[21], f[22], f[23], f[32] = producto, cantidad, cosuni, total, clase
    return f


titulos = [""] * 33
for c, t in ((0, "Tipo"), (1, "Número"), (4, "Fecha"), (7, "Bodega"), (8, "Bodega/Tercero"),
             (13, "Comentario"), (20, "Producto"), (21, "Cantidad"), (22, "Costo"), (23, "Total"),
             (32, "Clase")):
    titulos[c] = t
escribir("movimiento_inventario_quorvantis.xlsx", [
    titulos,
    quorvantis("EA", "QUO-1", 2, "COMPRA DE INSUMOS", "AS-001", 10, 8500, 85000, "B", 1),
    quorvantis("EA", "QUO-1", 2, "", "AS-002", 6, 5200, 31200),
    quorvantis("SA", "QUO-2", 3, "CONSUMO CENTRAL", "AS-002", -2, 0, 0),
])

# Quorvantis's opening stock: A product, D warehouse, E quantity, G total.
escribir("saldo_inicial_quorvantis.xlsx", [
    ["Producto", "Nombre", "", "Bodega", "Cantidad", "", "Total"],
    ["AS-001", "DETERGENTE", "", 1, 20, "", 170000],
    ["LS-001", "GUANTE", "", 1, 10, "", 180000],
    ["LS-003", "HIDROLAVADORA", "", 1, 2, "", 1780000],
])

# Tavrelline's opening stock: A product, C warehouse, D quantity, E unit
# cost, G lot, H production and I expiry date.
escribir("inventario_inicial_tavrelline.xlsx", [
    ["Producto", "Nombre", "Bodega", "Cantidad", "Costo", "", "Lote", "Producción", "Vence"],
    ["AS-001", "DETERGENTE", 1, 30, 8500, "", "DT-1608", "2016/08/01", "2018/08/01"],
    ["AS-002", "LIMPIADOR", 1, 15.5, 5200, "", "LM-1609", "2016/09/15", "2018/09/15"],
])
