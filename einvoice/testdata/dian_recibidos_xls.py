#!/usr/bin/env python3
"""Writes dian_recibidos.xls, a workbook of received documents as the
authority's portal exports it in Excel 97-2003 (kind in column 1, CUFE in 2,
the issuer's tax id in 7, the group in 16), for the desk's load from it: a
compound file holding one BIFF8 "Workbook" stream. The CUFEs are the tests'
cufePrueba(n) of einvoice/recibidos_prueba.h.
Run it from this folder: python3 dian_recibidos_xls.py"""
import struct

def rec(t, data=b""):
    return struct.pack("<HH", t, len(data)) + data

def texto(s):  # XLUnicodeString, UTF-16
    return struct.pack("<HB", len(s), 1) + s.encode("utf-16-le")

# The sheet: (row, col) from 0 -> str | float
CELDAS = {(0, 0): 'Tipo de documento', (0, 1): 'CUFE/CUDE', (0, 6): 'NIT Emisor', (0, 15): 'Grupo', (1, 0): 'Factura electrónica', (1, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005a', (1, 6): 901522314.0, (1, 15): 'Recibido', (2, 0): 'Factura electrónica', (2, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005b', (2, 6): 901522314.0, (2, 15): 'Recibido', (3, 0): 'Nota crédito electrónica', (3, 1): 'cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc000000000000005c', (3, 6): 901522314.0, (3, 15): 'Recibido'}
cadenas = [v for _, v in sorted(CELDAS.items()) if isinstance(v, str)]
sst = rec(0x00FC, struct.pack("<II", len(cadenas), len(cadenas)) + b"".join(texto(s) for s in cadenas))

def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 0x06))

# XF 0 general, XF 1 the built-in date format 14.
def xf(fmt):
    return rec(0x00E0, struct.pack("<HHHHHHIH", 0, fmt, 0x0001, 0x20, 0, 0, 0, 0x20C0))
fuente = rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack("<BB", 5, 1) + "Arial".encode("utf-16-le"))
relleno = rec(0x00EB, bytes(4200))  # a drawing group no reader needs: the stream passes 4096
def hoja_nombre():
    return struct.pack("<BB", 9, 1) + "Recibidos".encode("utf-16-le")

celdas = b""
for (f, c), v in sorted(CELDAS.items()):
    if isinstance(v, str):
        celdas += rec(0x00FD, struct.pack("<HHHI", f, c, 0, cadenas.index(v)))
    elif isinstance(v, tuple):
        celdas += rec(0x0203, struct.pack("<HHHd", f, c, 1, float(v[1])))
    else:
        celdas += rec(0x0203, struct.pack("<HHHd", f, c, 0, v))
hoja = bof(0x0010) + rec(0x0200, struct.pack("<IIHHH", 0, 4, 0, 16, 0)) + celdas + rec(0x000A)

def globales(pos_hoja):
    return (bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + fuente + xf(0) + xf(14) +
            relleno + rec(0x0085, struct.pack("<IBB", pos_hoja, 0, 0) + hoja_nombre()) + sst +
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
with open("dian_recibidos.xls", "wb") as out:
    out.write(cab + libro + struct.pack("<128I", *fat) + directorio)
