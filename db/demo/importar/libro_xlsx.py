"""The few XML parts of an .xlsx a reader needs, for the demo's sample
workbooks: the first sheet's cells as shared strings or numbers."""
import zipfile
from xml.sax.saxutils import escape


def columna(c):
    r = ""
    while c > 0:
        c, m = divmod(c - 1, 26)
        r = chr(65 + m) + r
    return r


def escribir(salida, hoja_nombre, filas):
    """Writes the rows (lists of str or numbers; "" or None is an empty cell) to
    salida."""
    sst, hoja = [], []
    for f, fila in enumerate(filas, 1):
        celdas = []
        for c, v in enumerate(fila, 1):
            ref = f"{columna(c)}{f}"
            if v is None or v == "":
                continue
            if isinstance(v, str):
                celdas.append(f'<c r="{ref}" t="s"><v>{len(sst)}</v></c>')
                sst.append(f'<si><t xml:space="preserve">{escape(v)}</t></si>')
            else:
                celdas.append(f'<c r="{ref}"><v>{v}</v></c>')
        hoja.append(f'<row r="{f}">{"".join(celdas)}</row>')
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    partes = {
        "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.'
        'org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/>'
        '</Types>',
        "xl/workbook.xml": f'<?xml version="1.0"?><workbook xmlns="{ns}" xmlns:r="{rel}"><sheets>'
        f'<sheet name="{hoja_nombre}" sheetId="1" r:id="rId1"/></sheets></workbook>',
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
