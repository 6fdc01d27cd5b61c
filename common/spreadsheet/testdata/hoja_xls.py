#!/usr/bin/env python3
"""Writes hoja.xls, the Excel 97-2003 twin of the small sheet the reader's
test writes as .xlsx: a compound file holding one BIFF8 "Workbook" stream
(shared strings, numbers, dates by their date style, an empty cell).
Run it from this folder: python3 hoja_xls.py. Other tests' workbooks are
written by its libro_xls (einvoice/testdata/dian_recibidos_xls.py)."""
import struct


def rec(t, data=b""):
    return struct.pack("<HH", t, len(data)) + data


def texto(s):  # XLUnicodeString, UTF-16
    return struct.pack("<HB", len(s), 1) + s.encode("utf-16-le")


def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 0x06))


# XF 0 general, XF 1 the built-in date format 14.
def xf(fmt):
    return rec(0x00E0, struct.pack("<HHHHHHIH", 0, fmt, 0x0001, 0x20, 0, 0, 0, 0x20C0))


def libro_xls(celdas_hoja, nombre_hoja, columnas, filas=4):
    """The compound file of a one-sheet workbook: celdas_hoja maps (row, col)
    from 0 to str | float | ("fecha", serial); columnas and filas are the
    sheet's column and row counts as its dimensions record gives them."""
    cadenas = [v for _, v in sorted(celdas_hoja.items()) if isinstance(v, str)]
    sst = rec(0x00FC, struct.pack("<II", len(cadenas), len(cadenas)) +
              b"".join(texto(s) for s in cadenas))
    fuente = rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) +
                 struct.pack("<BB", 5, 1) + "Arial".encode("utf-16-le"))
    relleno = rec(0x00EB, bytes(4200))  # a drawing group no reader needs: the stream passes 4096
    nombre = struct.pack("<BB", len(nombre_hoja), 1) + nombre_hoja.encode("utf-16-le")

    celdas = b""
    for (f, c), v in sorted(celdas_hoja.items()):
        if isinstance(v, str):
            celdas += rec(0x00FD, struct.pack("<HHHI", f, c, 0, cadenas.index(v)))
        elif isinstance(v, tuple):
            celdas += rec(0x0203, struct.pack("<HHHd", f, c, 1, float(v[1])))
        else:
            celdas += rec(0x0203, struct.pack("<HHHd", f, c, 0, v))
    hoja = (bof(0x0010) + rec(0x0200, struct.pack("<IIHHH", 0, filas, 0, columnas, 0)) + celdas +
            rec(0x000A))

    def globales(pos_hoja):
        return (bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + fuente + xf(0) + xf(14) +
                relleno + rec(0x0085, struct.pack("<IBB", pos_hoja, 0, 0) + nombre) + sst +
                rec(0x000A))
    g = globales(0)
    libro = globales(len(g)) + hoja

    # The compound file: the stream's sectors, then the FAT, then the directory.
    SEC = 512
    libro += bytes((-len(libro)) % SEC)
    n = len(libro) // SEC
    fat = [i + 1 for i in range(n - 1)] + [0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (128 - len(fat))

    def entrada(nombre, tipo, hijo, inicio, tam):
        nom = (nombre + "\0").encode("utf-16-le") if nombre else b""
        return (nom.ljust(64, b"\0") + struct.pack("<HBB", len(nom), tipo, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, hijo) + bytes(16) +
                struct.pack("<I", 0) + bytes(16) + struct.pack("<IQ", inicio, tam))
    directorio = (entrada("Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                  entrada("Workbook", 2, 0xFFFFFFFF, 0, len(globales(0)) + len(hoja)) +
                  entrada("", 0, 0xFFFFFFFF, 0, 0) * 2)
    cab = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16) +
           struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6) +
           struct.pack("<IIIIIIIII", 0, 1, n + 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0) +
           struct.pack("<I", n) + struct.pack("<I", 0xFFFFFFFF) * 108)
    return cab + libro + struct.pack("<128I", *fat) + directorio


if __name__ == "__main__":
    # The sheet: (row, col) from 0 -> str | float | ("fecha", serial)
    CELDAS = {
        (0, 0): "Código", (0, 1): "Nombre", (0, 3): "Fecha",
        (1, 0): "A-1", (1, 1): "Café & <té>", (1, 2): 1500.456, (1, 3): ("fecha", 46000),
        (2, 0): 1001.0, (2, 2): -3.5, (2, 3): ("fecha", 60),
        (3, 1): "sin código",
    }
    with open("hoja.xls", "wb") as out:
        out.write(libro_xls(CELDAS, "Precios", 4))
