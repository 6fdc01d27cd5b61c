#!/usr/bin/env python3
"""Writes remisiones_planta.xls, the demo's batch-plant workbook: one day's
dispatches of concrete as the plant reports them, with the columns the
import reads, the plant's own working columns and the sand and gravel it
weighed per dispatch. Run it from this folder: python3 make_remisiones_planta.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common",
                                "testdata"))
from hoja_xls import libro_xls  # noqa: E402

ENCABEZADO = ["Id", "Remision", "BatchStatus", "Fecha", "Hora", "NIT", "idCliente", "IdMixer",
              "Dif", "NombreFormula", "DescripcionFormula", "MetrosCubicos", "Arena", "Grava",
              "Humedad"]
# Id, remission, state, hour, customer, mixer, formula, m3, sand, gravel
DESPACHOS = [
    (101, "PL-2401", "Realizado", "07:10", 900321457, "MX-12", "CONCRETO 3000 PSI", 7.0, 5260.0,
     7010.0),
    (102, "PL-2402", "Realizado", "08:25", 830114562, "MX-07", "CONCRETO 4000 PSI", 6.5, 4560.0,
     6380.0),
    (103, "PL-2403", "Cancelado", "09:05", 900321457, "MX-12", "CONCRETO 3000 PSI", 7.0, 0.0,
     0.0),
    (104, "PL-2404", "Realizado", "10:40", 900321457, "MX-03", "CONCRETO 3000 PSI", 4.5, 3390.0,
     4500.0),
    (105, "PL-2405", "Realizado", "11:55", 830114562, "MX-07", "CONCRETO 5000 PSI", 3.0, 1950.0,
     2900.0),
]
SERIAL_FECHA = 46190  # the demo's day (2026-06-17), whose year has the movement tables


def celdas():
    c = {(0, k): h for k, h in enumerate(ENCABEZADO)}
    for f, (ident, rem, estado, hora, nit, mixer, formula, m3, arena, grava) in enumerate(
            DESPACHOS, start=1):
        fila = [float(ident), rem, estado, ("fecha", SERIAL_FECHA), hora, "%d_1" % nit,
                float(nit), mixer, 0.0, formula, "Concreto premezclado " + formula.split()[1],
                m3, arena, grava, "4%"]
        for k, v in enumerate(fila):
            c[(f, k)] = v
    return c


if __name__ == "__main__":
    with open("remisiones_planta.xls", "wb") as out:
        out.write(libro_xls(celdas(), "Despachos", len(ENCABEZADO), filas=len(DESPACHOS) + 1))
