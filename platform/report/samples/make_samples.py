#!/usr/bin/env python3
"""Writes the sample report data files of the report program's tests, as the
print class writes them: Windows-1252, records blank-padded to their width,
fields at their full widths. Images are named relative to the data file
(logo_andina.jpg, qr_fe.png), which the tests put beside it.

    python3 make_samples.py        # rewrites the *.KWD files of this folder
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def f(text, width):
    """A field at its full width, blank-padded or cut."""
    return str(text).ljust(width)[:width]


def num(value, width):
    """An edited amount, right-aligned: 1,234.50."""
    return f"{value:,.2f}".rjust(width)


def total(value, width):
    """A total as the print class writes it (ZZZZZZZZZZZZZ9.99): no thousands
    commas; the template groups them."""
    return f"{value:.2f}".rjust(width)


def rec(section, *fields, width=1500):
    line = "|" + section + "|" + "".join(x + "|" for x in fields)
    return line.ljust(width)[:width]


def nit(value):
    return f"{value:,}".rjust(20)


def write(name, lines, crlf=True):
    end = "\r\n" if crlf else "\n"
    with open(os.path.join(HERE, name), "wb") as out:
        for line in lines:
            out.write((line + end).encode("cp1252"))


EMPRESA = ["00000000001", f("COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.", 150), nit(901458732), "8",
           f("CALLE 72 No. 10-34 OF. 501", 50), f("6017458200", 20), f("", 20), f("BOGOTÁ D.C.", 20)]

CUFE = ("8f3a1c9e27b54d60a1e9c3b7d2f40586e1a9b3c7d5f20e4a6b8c0d1e2f3a4b5c6d7e8f90a1b2c3d4e5f6a7b8c9d0e1f2")
QR_TEXT = ("NumFac: FE4821\nFecFac: 2026-11-18\nHorFac: 10:42:15-05:00\nNitFac: 901458732\n"
           "DocAdq: 830125447\nValFac: 3815900.00\nValIva: 293496.00\nValOtroIm: 0.00\n"
           "ValTolFac: 4109396.00\nCUFE: " + CUFE + "\n"
           "QRCode: https://catalogo-vpfe.dian.gov.co/document/searchqr?documentkey=" + CUFE)

LINES = [  # code, name, quantity, unit price, IVA %
    ("ARZ-001", "ARROZ BLANCO PREMIUM BULTO X 25 KG", 10, 98500.00, 0),
    ("ACE-210", "ACEITE DE GIRASOL GARRAFA 3000 ML", 24, 32900.00, 19),
    ("CAF-050", "CAFÉ TOSTADO Y MOLIDO EXCELSO 500 G", 36, 18750.00, 5),
    ("AZU-015", "AZÚCAR BLANCA REFINADA BULTO X 50 KG", 5, 189000.00, 5),
    ("SAL-100", "SAL REFINADA YODADA Y FLUORADA 1 KG", 50, 1850.00, 0),
    ("DET-330", "DETERGENTE EN POLVO MULTIUSOS 3 KG", 12, 27400.00, 19),
]


def invoice():
    lines = ["TEMPLATE=REPORTES\\COMFAC.KWX"]
    lines.append(rec("LOGOEMP", "logo_andina.jpg"))
    lines.append(rec("EMPRESA", *EMPRESA, f("contabilidad@andinasuministros.com.co", 60)))
    for t in ["RESPONSABLE DE IVA", "AGENTE RETENEDOR DE IVA", "AUTORRETENEDOR"]:
        lines.append(rec("tributaria", f(t, 30)))
    lines.append(rec("tributaria", "Actividad Económica " + f("4659", 10)))
    to_pay = 4013998.50
    lines.append(rec("fpago1", f("Crédito", 10), f("Crédito", 15), " 30", num(to_pay, 23),
                     f("2026/12/18", 10), "2026", "12", "18", f(" 30 Dias", 10), num(to_pay, 17)))
    lines.append(rec("QR", "qr_fe.png"))
    lines.append(rec("SUCURSAL", f("BOGOT", 5), f("PRINCIPAL BOGOTÁ", 100), f("CALLE 72 No. 10-34 OF. 501", 50),
                     f("6017458200", 30), "11", f("BOGOTÁ D.C.", 30), "001", f("BOGOTÁ D.C.", 30)))
    lines.append("|COMPROBA|" + "".join(x + "|" for x in [
        f("FE", 5), "FACTURA ELECTRÓNICA DE VENTA", f("4821", 20), "2026/11/18", "104215", f("Activo", 10),
        "2026", "11", "18", f("NOVIEMBRE", 10), f("18764052961233", 20), "2025/06/30", "0000000001",
        "0000010000", f("", 5), f("", 20), "2027/06/30", f("FE", 5), CUFE, "qr_fe.png",
        CUFE[:40], CUFE[40:80], f(CUFE[80:], 20), "2026/11/18-10:44:02"]).ljust(1500))
    lines.append(rec("CLIENTE", nit(830125447), "1", f("SUPERMERCADOS LA COLINA LTDA.", 100),
                     f("AV. BOYACÁ No. 152-40", 30), f("6016732210", 20), f("BOGOTÁ D.C.", 20),
                     f("MARTHA LUCÍA PEÑA ROJAS", 100), f("", 20), f("OC-2026-0917", 20), f("NORTE", 5),
                     f("JAIRO ACEVEDO (COMPRAS)", 50), f("compras@lacolina.com.co", 100), f("", 30),
                     f("3104558721", 20), f("", 15)))
    lines.append(rec("SUCCLIENTE", f("", 100), f("", 50), f("", 30), f("", 20), f("", 20), f("", 50)))
    lines.append(rec("CONCEPTOSUP", f("Entrega en la bodega de Av. Boyacá, muelle 3. Mercancía revisada "
                                      "por el cliente.", 75), f("", 75), "          0.00"))
    lines.append(rec("QUORVANTIS", *[f("", 14), f("", 100)] * 4, f("", 30), f("", 10)))
    units = 0
    for i, (code, name, qty, price, iva) in enumerate(LINES, 1):
        base = qty * price
        units += qty
        lines.append("|      |" + "".join(x + "|" for x in [
            f(code, 20), f(name, 80), f"{iva:5.2f}", num(price, 18), num(price, 18), num(base, 18),
            "  0.00", num(0, 18), f("Ingresos Propios COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S. NIT: "
                                    "0000000901458732 8", 100), "", ""]).ljust(1500))
        lines.append(rec("DETALLE1", f(code, 20), f(name, 80), num(qty, 18), f"{iva:5.2f}", "0001",
                         num(price, 18), num(price, 18), num(base, 18), "  0.00", num(0, 18), " 0.00",
                         f("UND", 20), num(base, 18), "0.0000".rjust(20), f("Ingresos Propios", 100),
                         f"{i:010d}", f("", 5)))
        lines.append(rec("DETALGRU", f("ABARROTES", 20), "  0.00"))
        if code == "CAF-050":
            lines.append(rec("DETALLE2", f("Origen Huila, tostión media. Lote de temporada.", 80)))
            lines.append(rec("LOTE", f("L-2611-07", 30), "2026/10/02", "2027/10/02", num(36, 18)))
        if iva:
            lines.append(rec("DETIVA", num(base * iva / 100, 18), f"{iva:5.2f}"))
    lines.append(rec("TOTUNIDADES", num(units, 18), f"{len(LINES):010d}"))
    lines.append(rec("CONCEPTO", f("Entrega en la bodega de Av. Boyacá, muelle 3.", 75), f("", 75),
                     "          0.00"))
    words = "CUATRO MILLONES TRECE MIL NOVECIENTOS NOVENTA Y OCHO PESOS CON CINCUENTA CENTAVOS M/CTE"
    words = f(words, 180)
    lines.append(rec("LETRAS", words[:60], words[60:120], words[120:]))
    lines.append(rec("LETRASFE", words[:60], words[60:120], words[120:]))
    lines.append("|initot2023||".ljust(1500))
    for kind, base, rate, value in [("IVA 19%", 1118400.00, 19.0, 212496.00),
                                    ("IVA 5%", 1620000.00, 5.0, 81000.00),
                                    ("Excluido", None, None, 0.0),
                                    ("Retención en la fuente 2.5%", 3815900.00, 2.5, 95397.50)]:
        lines.append(rec("tot2023", f(kind, 30), " " * 17 if base is None else total(base, 17),
                         " " * 5 if rate is None else f"{rate:5.2f}", total(value, 17)))
    lines.append("|fintot2023||".ljust(1500))
    lines.append(rec("TOTAL", total(3815900.00, 17), total(293496.00, 17), total(95397.50, 17), total(0, 17),
                     total(0, 17), total(to_pay, 17), words[:90], words[90:], f("18764052961233", 20),
                     "2025/06/30", "0000000001", "0000010000", f("", 150), f("", 5), f("", 20),
                     f("13050501", 20), num(0, 17), num(0, 17), num(0, 17), "CALLE 72 No. 10-34 OF. 501",
                     f("6017458200", 20), f("", 20), f("BOGOTÁ D.C.", 20), " ", "2027/06/30", f("FE", 5),
                     CUFE, "qr_fe.png", total(to_pay, 17), total(0, 17), total(4109396.00, 17), words[:90],
                     words[90:], "          0.00", "", "2026/11/18-10:44:02", "24"))
    lines.append(rec("fpagf1", f("Crédito", 10), f("Crédito", 15), " 30", num(to_pay, 23), "2026/12/18",
                     f("13050501", 20), f("CLIENTES NACIONALES", 255)))
    lines.append(rec("final", f("18764052961233", 20), "2025/06/30", "0000000001", "0000010000",
                     f("", 150), f("CALLE 72 No. 10-34 OF. 501", 50), f("6017458200", 20), f("", 20),
                     f("BOGOTÁ D.C.", 20), f("", 100), "2027/06/30", f("FE", 5)))
    lines.append(rec("PIEDEPAG", "mpena"))
    write("FACTURA.KWD", lines)
    with open(os.path.join(HERE, "FACTURA.qr.txt"), "w", encoding="utf-8") as out:
        out.write(QR_TEXT)


def quotation(name, template, title, number):
    lines = ["TEMPLATE=REPORTES\\" + template + ".KWX"]
    lines.append(rec("LOGOEMP", "logo_andina.jpg"))
    lines.append(rec("EMPRESA", *EMPRESA))
    lines.append(rec("SUCURSAL", f("BOGOT", 5), f("PRINCIPAL BOGOTÁ", 100), f("CALLE 72 No. 10-34 OF. 501", 50),
                     f("6017458200", 30), "11", f("BOGOTÁ D.C.", 30), "001", f("BOGOTÁ D.C.", 30)))
    lines.append(rec("COMPROBA", f(template[-3:], 5), f(title, 100), f(number, 20), "2026/11/18", "091500",
                     f("Activo", 10), f("", 5), f("", 20)))
    lines.append(rec("CLIENTE", nit(830125447), "1", f("SUPERMERCADOS LA COLINA LTDA.", 100),
                     f("JAIRO ACEVEDO (COMPRAS)", 100), f("AV. BOYACÁ No. 152-40", 30), f("6016732210", 20),
                     f("BOGOTÁ D.C.", 20), f("MARTHA LUCÍA PEÑA ROJAS", 100), f("NORTE", 5)))
    lines.append(rec("CONCEPTOSUP", f("Precios para pedido mínimo de 20 bultos; entrega en 48 horas.", 75), f("", 75)))
    lines.append(rec("QUORVANTIZ", *[f("", 14), f("", 100)] * 4, f("", 30), f("", 10)))
    subtotal = iva = 0
    for code, pname, qty, price, rate in LINES[:4]:
        base = qty * price
        subtotal += base
        iva += base * rate / 100
        lines.append(rec("DETALLE1", f(code, 20), f(pname, 80), num(qty, 18), f"{rate:5.2f}", "0001",
                         num(price, 18), num(price, 18), num(base, 18), f("UND", 20), f("ABARROTES", 20)))
    words = f("TRES MILLONES CIENTO OCHENTA Y OCHO MIL CIEN PESOS M/CTE", 180)
    lines.append("|initot2023||".ljust(1500))
    lines.append(rec("tot2023", f("IVA 19%", 30), total(789600, 17), "19.00", total(150024, 17)))
    lines.append(rec("tot2023", f("IVA 5%", 30), total(1620000, 17), " 5.00", total(81000, 17)))
    lines.append("|fintot2023||".ljust(1500))
    # The comment again and the document it comes from, which the templates skip.
    lines.append(rec("CONCEPTO", f("Precios para pedido mínimo de 20 bultos; entrega en 48 horas.", 75),
                     f("", 75), f("", 5), f("", 20)))
    terms = ["Crédito 30 días", "0.00", "1", num(subtotal + iva, 17).strip(), "Incluido", "0.00",
             "Según fabricante", "48 horas", "15 días"]
    lines.append(rec("TOTAL", total(subtotal, 17), total(iva, 17), total(subtotal + iva, 17), words[:90], words[90:],
                     *[f(t, 50) for t in terms], f("CALLE 72 No. 10-34 OF. 501", 50), f("6017458200", 20),
                     f("BOGOTÁ D.C.", 20)))
    lines.append(rec("PIEDEPAG", "mpena"))
    write(name, lines)


def voucher():
    lines = ["TEMPLATE=REPORTES\\COMCTB.KWX"]
    lines.append(rec("LOGOEMP", "logo_andina.jpg"))
    lines.append(rec("EMPRESA", *EMPRESA))
    lines.append(rec("COMPROBA", f("RC", 5), f("RECIBO DE CAJA", 100), f("000318", 20), "2026/11/20", f("", 10)))
    rows = [("11050501", "CAJA GENERAL", 830125447, "SUPERMERCADOS LA COLINA LTDA.", "Recaudo FE4821", 3918601.00, 0),
            ("13551501", "RETENCIÓN EN LA FUENTE", 830125447, "SUPERMERCADOS LA COLINA LTDA.", "Retención 2.5% FE4821", 95397.50, 0),
            ("13050501", "CLIENTES NACIONALES", 830125447, "SUPERMERCADOS LA COLINA LTDA.", "Cancela FE4821", 0, 4013998.50)]
    for cta, nom, ter, tnom, concepto, deb, cre in rows:
        lines.append(rec("DETALLE1", f(cta, 20), f(nom, 30), nit(ter), f(tnom, 30), f(concepto, 100),
                         num(deb, 23), num(cre, 23), f("BOGOT", 5), f("", 5), f("", 5)))
    lines.append(rec("DETALLE2", f("BOGOT", 5), f("PRINCIPAL BOGOTÁ", 30), f("", 5), f("", 30), f("", 5), f("", 30),
                     f("FE", 5), f("4821", 20), " " * 22, " " * 6))
    lines.append(rec("TOTAL", f("", 100), num(4013998.50, 23), num(4013998.50, 23)))
    lines.append(rec("USUARIO", f("mpena", 20), f("mpena@localhost", 50)))
    lines.append(rec("PIEDEPAG", "mpena"))
    write("COMPROBANTE.KWD", lines, crlf=False)


def ticket():
    lines = ["TEMPLATE=REPORTES\\COMFACPOS"]
    lines.append(rec("EMPRESA", *EMPRESA))
    lines.append(rec("COMPROBA", f("POS", 5), f("FACTURA ELECTRÓNICA DE VENTA POS", 100), f("PV-10452", 20),
                     "2026/11/18", "174203", f("", 10)))
    lines.append(rec("CLIENTE", nit(222222222222), "0", f("CONSUMIDOR FINAL", 100), f("", 30), f("", 20),
                     f("BOGOTÁ D.C.", 20), f("CAJA 2 - ANDREA GÓMEZ", 100)))
    for code, pname, qty, price, rate, disc in [("CAF-050", "CAFÉ TOSTADO Y MOLIDO EXCELSO 500 G", 2, 18750, 5, 0),
                                                ("ACE-210", "ACEITE DE GIRASOL GARRAFA 3000 ML", 1, 32900, 19, 1645)]:
        base = qty * price
        lines.append(rec("DETALLE1", f(code, 20), f(pname, 80), num(qty, 18), f"{rate:5.2f}", "0001",
                         num(price, 18), num(price, 18), num(base, 18), num(base - disc, 18),
                         "  5.00" if disc else "  0.00", num(disc, 18)))
        if disc:
            lines.append(rec("DETALLEDES", "  5.00", num(disc, 18)))
        lines.append(("|DETALLE2|" + f("", 1490)))
    lines.append("|initot2023||".ljust(1500))
    lines.append(rec("tot2023", f("IVA 19%", 30), num(31255, 17), "19.00", num(5938.45, 17)))
    lines.append(rec("tot2023", f("IVA 5%", 30), num(37500, 17), " 5.00", num(1875, 17)))
    lines.append("|fintot2023||".ljust(1500))
    lines.append(rec("TOTAL", num(68755, 17), num(1645, 17), num(7813.45, 17), num(76568.45, 17)))
    lines.append(rec("pago", f("Efectivo", 10), f("Efectivo", 15), "   ", num(80000, 23), "2026/11/18"))
    lines.append(rec("final", f("18764052961299", 20), "2025/06/30", "0000000001", "0000200000",
                     f("Gracias por preferirnos. Cambios con la tirilla dentro de los 30 días.", 150), "2027/06/30", f("PV", 5)))
    lines.append(rec("PIEDEPAG", "agomez"))
    write("TIQUETE.KWD", lines)


if __name__ == "__main__":
    invoice()
    quotation("COTIZACION.KWD", "COMFACCOT", "COTIZACIÓN", "COT-2026-0233")
    quotation("PEDIDO.KWD", "COMFACPED", "PEDIDO DE VENTA", "PED-7781")
    quotation("REMISION.KWD", "COMFACREM", "REMISIÓN", "REM-5120")
    voucher()
    ticket()
