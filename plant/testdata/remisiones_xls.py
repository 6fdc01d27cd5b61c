#!/usr/bin/env python3
"""Writes remisiones.xls, the Excel 97-2003 twin of the batch plant's workbook
the import's tests write as .xlsx (plant/frmimpor_fixture.h, libro()): the
same headers and dispatches. Run it from this folder: python3 remisiones_xls.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common",
                                "testdata"))
from hoja_xls import libro_xls  # noqa: E402

ENCABEZADO = ["Id", "Remision", "BatchStatus", "Fecha", "Hora", "NIT", "idCliente", "IdMixer",
              "Dif", "NombreFormula", "MetrosCubicos", "Arena", "Humedad", "DescripcionFormula"]
LARGA = "REM-ABCDEFGHIJKLMNOPQRSTU"
MARCADA = "REM-ZZZZZZZZZZZZZZZZZZZZZ"
FILAS = [
    (1, "R-0001", "Realizado", "CONCRETO 3000 PSI"),
    (2, "R-0002", "Realizado", "CONCRETO 3000 PSI"),
    (3, "R-0003", "Realizado", "CONCRETO SIN PRODUCTO"),
    (4, "R-0004", "Cancelado", "CONCRETO 3000 PSI"),
    (5, MARCADA, "Realizado", "CONCRETO 3000 PSI"),
    (6, LARGA, "Realizado", "CONCRETO 3000 PSI"),
    (7, "R-0007", "realizado", "CONCRETO 3000 PSI"),
    (8, "R-0008", "Realizado", "CONCRETO 4000 PSI"),
    (9, "R-0009", "Realizado", "CONCRETO SIN PRODUCTO"),
    (10, "R-0010", "Realizado", "CONCRETO 5000 PSI"),
]


def celdas():
    c = {(0, k): h for k, h in enumerate(ENCABEZADO)}
    for f, (ident, rem, estado, formula) in enumerate(FILAS, start=1):
        for k, v in enumerate([float(ident), rem, estado, ("fecha", 45734), "08:15",
                               "800100200_1", 55.0, "MX-01", 0.0, formula, 7.5, 6.125, "3%",
                               "Descripción de la fórmula"]):
            c[(f, k)] = v
    # A row whose first cell is blank ends the dispatches; the one after it is not read.
    c[(11, 1)] = "R-0011"
    c[(11, 2)] = "Realizado"
    for k, v in enumerate([12.0, "R-0012", "Realizado"]):
        c[(12, k)] = v
    return c


if __name__ == "__main__":
    with open("remisiones.xls", "wb") as out:
        out.write(libro_xls(celdas(), "Despachos", len(ENCABEZADO), filas=13))
