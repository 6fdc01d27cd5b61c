#!/usr/bin/env python3
"""Writes importacion_facturas.xls, an invoice workbook of the travel agency's
layout in Excel 97-2003 for the desk's import test: cash (A1 0), its comment
in B1, the product of charge column G in G1, one invoice (900) on row 3 of
a 100 charge in G with its 19 VAT in H. Written by the spreadsheet reader's
own generator (common/spreadsheet/testdata/hoja_xls.py).
Run it from this folder: python3 importacion_xls.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common",
                                "testdata"))
from hoja_xls import libro_xls  # noqa: E402

# The sheet: (row, col) from 0 -> str | float
CELDAS = {(0, 0): 0.0, (0, 1): 'Desde Excel 97', (0, 2): 'TKT', (0, 6): 'TKT',
          (1, 6): 'Tiquete base',
          (2, 0): '900111222', (2, 1): 'Tiquete', (2, 6): 100.0, (2, 7): 19.0, (2, 13): 900.0}
with open("importacion_facturas.xls", "wb") as out:
    out.write(libro_xls(CELDAS, "Facturas", 14))
