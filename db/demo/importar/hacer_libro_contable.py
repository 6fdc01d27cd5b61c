#!/usr/bin/env python3
"""Writes movimiento_contable.xlsx, the demo's accounting workbook for
"Herramientas" > "Importar Datos" > "Movimiento Contable": two vouchers of
type CG of the demo company, dated in the year given (the demo's year, the
current one, by default). Row 1 holds the column titles; the data start at
row 2. Usage: hacer_libro_contable.py [year]"""
import datetime
import os
import sys
import zipfile
from xml.sax.saxutils import escape


def columna(c):
    r = ""
    while c > 0:
        c, m = divmod(c - 1, 26)
        r = chr(65 + m) + r
    return r


def escribir_libro(filas, salida, nombre_hoja="Contable"):
    """The rows (texts and numbers; an empty text is an empty cell) as the
    first sheet of an .xlsx at `salida`."""
    sst, hoja = [], []
    for f, fila in enumerate(filas, 1):
        celdas = []
        for c, v in enumerate(fila, 1):
            ref = f"{columna(c)}{f}"
            if isinstance(v, str):
                if not v:
                    continue
                celdas.append(f'<c r="{ref}" t="s"><v>{len(sst)}</v></c>')
                sst.append(f'<si><t xml:space="preserve">{escape(v)}</t></si>')
            else:
                celdas.append(f'<c r="{ref}"><v>{v}</v></c>')
        hoja.append(f'<row r="{f}">{"".join(celdas)}</row>')
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    partes = {
        "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/'
        'package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>',
        "xl/workbook.xml": f'<?xml version="1.0"?><workbook xmlns="{ns}" xmlns:r="{rel}"><sheets>'
        f'<sheet name="{nombre_hoja}" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
        'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
        f'Type="{rel}/worksheet" Target="worksheets/hoja1.xml"/></Relationships>',
        "xl/sharedStrings.xml": f'<?xml version="1.0"?><sst xmlns="{ns}">{"".join(sst)}</sst>',
        "xl/worksheets/hoja1.xml": f'<?xml version="1.0"?><worksheet xmlns="{ns}"><sheetData>'
        f'{"".join(hoja)}</sheetData></worksheet>',
    }
    with zipfile.ZipFile(salida, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, xml in partes.items():
            z.writestr(zipfile.ZipInfo(nombre, (2026, 1, 1, 0, 0, 0)), xml)


if __name__ == "__main__":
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
    escribir_libro(filas, salida)
    print(salida)
