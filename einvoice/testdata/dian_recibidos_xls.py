#!/usr/bin/env python3
"""Writes dian_recibidos.xls, a workbook of received documents as the
authority's portal exports it in Excel 97-2003 (kind in column 1, CUFE in 2,
the issuer's tax id in 7, the group in 16), for the desk's load from it: a
compound file holding one BIFF8 "Workbook" stream. The CUFEs are the tests'
cufePrueba(n) of einvoice/recibidos_prueba.h.
Run it from this folder: python3 dian_recibidos_xls.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common",
                                "testdata"))
from hoja_xls import libro_xls  # noqa: E402

# The sheet: (row, col) from 0 -> str | float
CELDAS = {(0, 0): 'Tipo de documento', (0, 1): 'CUFE/CUDE', (0, 6): 'NIT Emisor', (0, 15): 'Grupo', (1, 0): 'Factura electrónica', (1, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005a', (1, 6): 901522314.0, (1, 15): 'Recibido', (2, 0): 'Factura electrónica', (2, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005b', (2, 6): 901522314.0, (2, 15): 'Recibido', (3, 0): 'Nota crédito electrónica', (3, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005c', (3, 6): 901522314.0, (3, 15): 'Recibido'}
with open("dian_recibidos.xls", "wb") as out:
    out.write(libro_xls(CELDAS, "Recibidos", 16))
