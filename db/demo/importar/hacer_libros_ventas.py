#!/usr/bin/env python3
"""Writes the demo's historic sales workbooks, dated the 15th of March of the
year given (the demo's year, the current one, by default):

- facturacion_lumbrasca.xlsx, for "Herramientas" > "Importar Datos" >
  "Lumbrasca" > "Facturación" on the demo company: invoice FV L-3001 to
  DISTRIBUIDORA EL PORVENIR with two lines, in Lumbrasca's layout (type, kind
  of column 10, number, related voucher, date, due date, days, warehouse of
  the lines, customer, seller, zone, branch, cost centre, comment, contract,
  state, product, quantity, cost, concept, unit price, total).
- facturas_quorvantis.xlsx, for "Quorvantis" > "Movimiento Facturas/Remis" on
  the sterilisation centre (company 13): cash invoice CJ 7001 of a serialised
  washer with its patient, and CJ 7002 of a lot product, which the import
  refuses (the workbook brings no lot) and lists.

Row 1 holds the column titles; the data start at row 2.
Usage: hacer_libros_ventas.py [year]"""
import datetime
import os
import sys

import libro_xlsx

ano = int(sys.argv[1]) if len(sys.argv) > 1 else datetime.date.today().year
fecha = f"{ano}/03/15"
carpeta = os.path.dirname(os.path.abspath(__file__))


def lumbrasca(producto, cantidad, costo, concepto, precio, total):
    return ["FV", "N", "L-3001", "", "", fecha, f"{ano}/04/14", 30, 1, 900321457, 80234561,
            "NORTE", "BOGOT", "20", "CONTRATO 12 MARZO", "", "", "", "", "CTO-12", "", producto,
            cantidad, "", costo, "", "", concepto, precio, total]


titulos = ["Tipo", "B/N", "Número", "Tipo Rel.", "Número Rel.", "Fecha", "Vence", "Días",
           "Bodega", "Cliente/Bodega", "Vendedor", "Zona", "Sucursal", "Centro", "Comentario",
           "", "", "", "", "Contrato", "Estado", "Producto", "Cantidad", "", "Costo", "", "",
           "Concepto", "Precio", "Total"]
libro_xlsx.escribir(os.path.join(carpeta, "facturacion_lumbrasca.xlsx"), "Facturacion",
                    [titulos,
                     lumbrasca("PA-001", -2, -24000, "RESMAS DEL CONTRATO", 15000, 30000),
                     lumbrasca("AS-001", -1, -8500, "DETERGENTE DEL CONTRATO", 12900, 12900)])


def quorvantis(numero, producto, serie):
    r = [""] * 42
    r[0:14] = ["CJ", numero, "", "", fecha, fecha, 0, 1, 900321457, 80234561, "", "BOGOT", "",
               "CIRUGÍA DE RODILLA"]
    r[14], r[16], r[17], r[18] = 1020304050, 860013570, 79456123, "HC-2291"
    r[20:24] = [producto, -1, 890000, -890000]
    r[26:29] = ["EQUIPO EN COMODATO", 1290000, 1290000]
    r[32], r[35] = "N", serie
    return r


titulos = [""] * 42
for i, t in {0: "Tipo", 1: "Número", 4: "Fecha", 5: "Vence", 6: "Días", 7: "Bodega",
             8: "Cliente/Bodega", 9: "Vendedor", 10: "Zona", 11: "Sucursal", 12: "Centro",
             13: "Comentario", 14: "Paciente", 16: "EPS", 17: "Médico", 18: "Historia",
             19: "Estado", 20: "Producto", 21: "Cantidad", 22: "Costo", 23: "Total",
             26: "Concepto", 27: "Precio", 28: "Venta", 31: "Descuento", 32: "B/N",
             35: "Serie", 36: "Marca", 37: "Motor", 38: "Chasis", 39: "Color", 40: "Año Fab.",
             41: "Año Mod."}.items():
    titulos[i] = t
libro_xlsx.escribir(os.path.join(carpeta, "facturas_quorvantis.xlsx"), "Facturas",
                    [titulos, quorvantis("7001", "LS-003", "HL-7001"),
                     quorvantis("7002", "LS-001", "")])
print(carpeta)
