#!/usr/bin/env python3
"""Writes movimiento_contable.xlsx, the demo's accounting workbook for
"Herramientas" > "Importar Datos" > "Movimiento Contable": two vouchers of
type CG of the demo company, dated in the year given (the demo's year, the
current one, by default). Row 1 holds the column titles; the data start at
row 2. Usage: hacer_libro_contable.py [year]"""
import datetime
import os
import sys

import libro_xlsx

ano = int(sys.argv[1]) if len(sys.argv) > 1 else datetime.date.today().year
titulos = ["Empresa", "Tipo", "Número", "Fecha", "Cuenta", "Tercero", "Centro", "Sucursal",
           "Proyecto", "Concepto", "Débito", "Crédito", "Tipo Doc.", "Número Doc.", "Vence",
           "Emisión", "Base", "Porcentaje", "Tipo Banco", "Número Banco", "Anulado"]
filas = [titulos,
         [1, "CG", "9001", f"{ano}/03/15", "110505", 0, "10", "", "", "Recaudo cartera", 1500000, 0],
         [1, "CG", "9001", f"{ano}/03/15", "130505", 900321457, "10", "", "",
          "Recaudo cartera", 0, 1500000, "FV", "1001", f"{ano}/04/15"],
         [1, "CG", "9002", f"{ano}/03/20", "110510", 0, "20", "", "", "Fondo caja menor", 200000, 0],
         [1, "CG", "9002", f"{ano}/03/20", "110505", 0, "20", "", "", "Fondo caja menor", 0, 200000]]

salida = os.path.join(os.path.dirname(os.path.abspath(__file__)), "movimiento_contable.xlsx")
libro_xlsx.escribir(salida, "Contable", filas)
print(salida)
