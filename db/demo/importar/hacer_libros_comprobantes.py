#!/usr/bin/env python3
"""Writes the demo's workbooks of the customers' accounting imports, each in
its customer's columns, for the demo company in the year given (the demo's
year, the current one, by default):
- comprobantes_ombrevia.xlsx, "Ombrevia" > "Movimiento Contable": two
  vouchers of type CG;
- comprobantes_quorvantis.xlsx, "Quorvantis" > "Movimiento Contable": a
  payment with its withholding base and cheque, and a voided voucher;
- saldo_inicial_tavrelline.xlsx, "Veterinaria Tavrelline" > "Saldo Inicial
  Contable": the opening voucher AP 9001 of the first of January.
Row 1 holds the column titles; the data start at row 2.
Usage: hacer_libros_comprobantes.py [year]"""
import datetime
import os
import sys

import libro_xlsx

ano = int(sys.argv[1]) if len(sys.argv) > 1 else datetime.date.today().year
aqui = os.path.dirname(os.path.abspath(__file__))

ombrevia = [
    ["Tipo", "Número", "Fecha", "Cuenta", "Tercero", "Sucursal", "Centro", "Concepto", "Débito",
     "Crédito", "Tipo Doc.", "Número Doc.", "Vence"],
    ["CG", "9201", f"{ano}/03/15", "110505", 0, "", "10", "Recaudo cartera", 850000, 0],
    ["CG", "9201", f"{ano}/03/15", "130505", 900321457, "", "10", "Recaudo cartera", 0, 850000,
     "FV", "1002", f"{ano}/04/15"],
    ["CG", "9202", f"{ano}/03/20", "110510", 0, "", "20", "Fondo caja menor", 120000, 0],
    ["CG", "9202", f"{ano}/03/20", "110505", 0, "", "20", "Fondo caja menor", 0, 120000]]

quorvantis = [
    ["Tipo", "Número", "Fecha", "Cuenta", "Tercero", "Centro", "Sucursal", "Tipo Doc.",
     "Número Doc.", "Emisión", "Vence", "Base", "Porcentaje", "Tipo Banco", "Número Banco",
     "Concepto", "Débito", "Crédito", "Estado"],
    ["CG", "9301", f"{ano}/04/02", "220505", 900321457, "10", "", "", "", "", "", 0, 0, "", 0,
     "Pago proveedor", 1000000, 0],
    ["CG", "9301", f"{ano}/04/02", "236540", 900321457, "10", "", "", "", "", "", 1000000, 2.5,
     "", 0, "Pago proveedor", 0, 25000],
    ["CG", "9301", f"{ano}/04/02", "111005", 0, "10", "", "", "", "", "", 0, 0, "CH", 4711,
     "Pago proveedor", 0, 975000],
    ["CG", "9302", f"{ano}/04/03", "110505", 0, "20", "", "", "", "", "", 0, 0, "", 0,
     "Registro errado", 5000, 0, "N"],
    ["CG", "9302", f"{ano}/04/03", "110510", 0, "20", "", "", "", "", "", 0, 0, "", 0,
     "Registro errado", 0, 5000]]

tavrelline = [
    ["Orden", "Tipo", "Número", "Fecha", "Cuenta", "Tercero", "Sucursal", "Centro", "Proyecto",
     "Concepto", "Débito", "Crédito", "Tipo Doc.", "Número Doc.", "Emisión", "Vence"],
    [1, "AP", "9001", f"{ano}/01/01", "110505", 0, "", "10", "", "Saldo inicial caja", 2500000, 0],
    [2, "", "", "", "130505", 900321457, "", "10", "", "Saldo inicial cartera", 1800000, 0, "FV",
     "0901", f"{ano - 1}/12/10", f"{ano}/01/10"],
    [3, "", "", "", "220505", 900321457, "", "10", "", "Saldo inicial proveedores", 0, 1300000],
    [4, "", "", "", "310505", 0, "", "10", "", "Capital", 0, 3000000]]

for nombre, filas in (("comprobantes_ombrevia.xlsx", ombrevia),
                      ("comprobantes_quorvantis.xlsx", quorvantis),
                      ("saldo_inicial_tavrelline.xlsx", tavrelline)):
    salida = os.path.join(aqui, nombre)
    libro_xlsx.escribir(salida, "Contable", filas)
    print(salida)
