// The customers' inventory movements, each in its own layout, grouped into
// documents and written as the standard import writes them
// (erp/importar/importar_inventario.h); nothing is costed: issues keep the
// workbook's unit cost as entries do. The workbooks bring no lot or serial:
// a line copies the product's lot and serial marks and gets no lot or serial
// row.
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_inventario.h"

namespace teskal::erp {

using importar::DocumentoLeido;
using importar::Maestros;
using importar::RechazoFila;

namespace {

int enteroDeCelda(const Decimal& d) { return static_cast<int>(d.toInt64()); }

// The line's warehouse cell read as currency, as every sheet reader of the
// program reads one: a text that is no number is 0; the magnitude's whole
// part, its last four digits.
int bodegaDeLinea(const common::HojaCalculo& h, int f, int columna) {
  const Decimal v = Decimal::parse(h.cifra(f, columna).value_or("0")).value_or(Decimal());
  return enteroDeCelda(importar::ultimasCifras(v.abs().truncate(0), 4));
}

// The product's stock, lot and serial marks onto its line.
void marcasDelProducto(Maestros& m, common::LineaDocumento& l) {
  const Maestros::Producto p = m.producto(l.cod);
  l.inv = p.existencias ? 1 : 0;
  l.lot = p.lote ? 1 : 0;
  l.ser = p.serie ? 1 : 0;
}

// The header of both layouts: its own type, number and date as the control
// document, the kind letter choosing a header warehouse ("B") or a third
// party ("N"); any other letter, lower case too, neither.
void cabezaDeMovimiento(DocumentoLeido& d, Maestros& m, const std::string& tipo,
                        const std::string& numero, int fecha, std::string comenta) {
  d.doc.tipo = tipo;
  d.doc.numero = numero;
  d.doc.fecha = fecha;
  d.doc.comenta = std::move(comenta);
  d.doc.ctrlTipo = tipo;
  d.doc.ctrlNumero = numero;
  d.doc.ctrlVence = fecha;
  d.doc.numeroEnBlanco = true;  // a blank number is stored blank
  // The header row is told under the last of its columns set, a line under
  // the product's last column read.
  d.doc.pasos.numero = "ESCRIBIR-CABEZA";
  d.doc.pasos.cabeza = "modif_fecha";
  d.doc.pasos.lineas = "art_serie";
  m.tipoComprobante(tipo);  // a type that does not exist names no master
}

void bodegaDeCabeza(DocumentoLeido& d, Maestros& m, int bodega) {
  if (bodega) m.bodega(bodega);
  d.doc.otros = {{"cab_bod1", bodega}};
}

}  // namespace

// "Ombrevia" > "Movimiento Inventarios". A document is a run of rows of one
// type, number, date and line warehouse; the line total is the unit cost
// times the quantity, and a negative sign column turns both round. The type
// and number may come back on another date or warehouse, and a key coming
// back, or a second run, writes its documents again.
void importarMovimientoInventarioOmbrevia(forms::Form& menu) {
  importar::Marco marco(menu, importar::kTituloInventarios);
  if (!marco.elegirLibro()) return;
  importar::LectorDocumentos lector;
  lector.clave = [](const common::HojaCalculo& h, int f) {
    const std::string tipo = importar::texto(h, f, 1, 5);
    if (tipo.empty()) return tipo;
    // The warehouse as the number it is read as: 5 and 5.0 are one.
    return tipo + '\n' + importar::texto(h, f, 2, 18) + '\n' + importar::texto(h, f, 3, 10) + '\n' +
           std::to_string(bodegaDeLinea(h, f, 7));
  };
  lector.cabeza = [](const common::HojaCalculo& h, int f, DocumentoLeido& d, Maestros& m) {
    d.doc.numeroLibre = false;
    d.doc.tipo = importar::texto(h, f, 1, 5);
    d.doc.numero = importar::texto(h, f, 2, 18);
    // The comment goes as the cell has it, blank-filled to its 100 characters.
    cabezaDeMovimiento(d, m, d.doc.tipo, d.doc.numero, importar::fechaDeDocumento(h, f, 3),
                       importar::aSuAncho(h.texto(f, 4), 100));
    const std::string clase = importar::texto(h, f, 13, 1);
    bodegaDeCabeza(d, m, clase == "B" ? enteroDeCelda(importar::magnitud(h, f, 9, 4, 0)) : 0);
    if (clase == "N") {
      d.doc.nit = 1;
      m.tercero(d.doc.nit);
    }
  };
  lector.linea = [](const common::HojaCalculo& h, int f, DocumentoLeido& d, Maestros& m) {
    common::LineaDocumento l;
    l.bod = bodegaDeLinea(h, f, 7);
    m.bodega(l.bod);
    l.cod = importar::texto(h, f, 5, 20);
    marcasDelProducto(m, l);
    l.cantidad = importar::numeroConSigno(h, f, 10, 12, 2);
    if (importar::numeroConSigno(h, f, 12, 2, 0).isNegative()) l.cantidad = -l.cantidad;
    if (!l.cantidad.isZero()) {
      l.cosuni = importar::magnitud(h, f, 11, 14, 2);
      l.total = importar::ultimasCifras(l.cantidad.mul(l.cosuni, Decimal::kScale).truncate(2), 14);
    }
    d.doc.lineas.push_back(std::move(l));
  };
  importar::importarDocumentos(marco, lector);
}

// "Quorvantis" > "Movimiento Inventarios". A document is a run of rows of one
// type and number; its first row gives the date, the comment, the kind
// letter with its warehouse or third party, and the warehouse of every line.
// Types beginning "DP" or "SE" store the sheet's quantity and total turned
// round; the others keep the sheet's signs.
void importarMovimientoInventarioQuorvantis(forms::Form& menu) {
  importar::Marco marco(menu, importar::kTituloInventarios, importar::TrasFalla::Deja);
  if (!marco.elegirLibro()) return;
  importar::LectorDocumentos lector;
  lector.clave = [](const common::HojaCalculo& h, int f) {
    const std::string tipo = importar::texto(h, f, 1, 5);
    return tipo.empty() ? tipo : tipo + '\n' + importar::texto(h, f, 2, 18);
  };
  lector.cabeza = [](const common::HojaCalculo& h, int f, DocumentoLeido& d, Maestros& m) {
    d.doc.numeroLibre = false;
    d.doc.tipo = importar::texto(h, f, 1, 5);
    d.doc.numero = importar::texto(h, f, 2, 18);
    cabezaDeMovimiento(d, m, d.doc.tipo, d.doc.numero, importar::fechaDeDocumento(h, f, 5),
                       importar::aSuAncho(h.texto(f, 14), 100));
    const std::string clase = importar::texto(h, f, 33, 1);
    bodegaDeCabeza(d, m, clase == "B" ? enteroDeCelda(importar::magnitud(h, f, 9, 4, 0)) : 0);
    if (clase == "N") {
      d.doc.nit = static_cast<std::uint64_t>(importar::magnitud(h, f, 9, 14, 0).toInt64());
      m.tercero(d.doc.nit);
    }
    d.bodega = enteroDeCelda(importar::magnitud(h, f, 8, 4, 0));
    m.bodega(d.bodega);
  };
  lector.linea = [](const common::HojaCalculo& h, int f, DocumentoLeido& d, Maestros& m) {
    common::LineaDocumento l;
    l.bod = d.bodega;
    l.cod = importar::texto(h, f, 21, 20);
    marcasDelProducto(m, l);
    l.cantidad = importar::numeroConSigno(h, f, 22, 12, 2);
    l.cosuni = importar::magnitud(h, f, 23, 14, 2);
    l.total = importar::numeroConSigno(h, f, 24, 14, 2);
    const std::string clase = d.doc.tipo.substr(0, 2);
    if (clase == "DP" || clase == "SE") {
      l.cantidad = -l.cantidad;
      l.total = -l.total;
    }
    d.doc.lineas.push_back(std::move(l));
  };
  importar::importarDocumentos(marco, lector);
}

}  // namespace teskal::erp
