// "Movimientos Inventario": inventory documents from a workbook, one row a
// line; consecutive rows of one type and number are one document, dated by
// its first row, written whole through the inventory document writer or not
// at all. Quantities, unit costs and totals are the workbook's, signs as
// written: nothing is costed.
#include "erp/importar/importar_inventario.h"

#include <algorithm>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "erp/importar/importaciones.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"

namespace teskal::erp {

namespace importar {

data::Value fechaLote(const common::HojaCalculo& h, int f, int columna) {
  if (texto(h, f, columna, 10).empty()) return {};
  const int d = fecha(h, f, columna);
  std::string t = forms::Date{d / 10000, d / 100 % 100, d % 100}.text();
  std::replace(t.begin(), t.end(), '/', '-');
  return t;
}

namespace {

std::vector<DocumentoLeido> leerDocumentos(Marco& marco, const LectorDocumentos& lector) {
  const common::HojaCalculo& h = marco.libro();
  Maestros m(marco.conexion(), marco.empresa());
  std::vector<DocumentoLeido> docs;
  std::string anterior;
  for (int f = 2;; ++f) {
    marco.mostrarFila(f);  // the blank row that ends the data too
    const std::string clave = lector.clave(h, f);
    if (clave.empty()) break;  // the end of the data
    if (docs.empty() || clave != anterior) {
      anterior = clave;
      DocumentoLeido d;
      d.fila = f;
      d.doc.empresa = marco.empresa();
      d.doc.usuario = marco.usuario();
      try {
        lector.cabeza(h, f, d, m);
      } catch (const RechazoFila& e) {
        d.rechazos.push_back({f, e.what()});
        d.cabezaRechazada = true;
      }
      docs.push_back(std::move(d));
    }
    DocumentoLeido& d = docs.back();
    if (d.cabezaRechazada) continue;
    try {
      lector.linea(h, f, d, m);
    } catch (const RechazoFila& e) {
      d.rechazos.push_back({f, e.what()});
    }
  }
  return docs;
}

}  // namespace

void importarDocumentos(Marco& marco, const LectorDocumentos& lector) {
  std::vector<DocumentoLeido> docs;
  try {
    docs = leerDocumentos(marco, lector);
  } catch (const data::DbError& e) {
    common::reportDbError("VALIDA PRODUCTO", e);
    return;
  }
  for (DocumentoLeido& d : docs) {
    if (!d.rechazos.empty()) {
      for (const auto& r : d.rechazos)
        marco.rechazar(r.fila, r.razon + " (documento " + d.doc.tipo + " " + d.doc.numero + ")");
      continue;
    }
    const bool seguir =
        marco.grabar("ESCRIBIR-CABEZA", d.fila, [&](data::Transaction& tx, std::string& paso) {
          const common::DocumentoGrabado g = common::grabarDocumento(tx, d.doc, paso);
          if (lector.despues) lector.despues(tx, d, g);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace importar

namespace {

constexpr const char* kComentario = "COMPROBANTE IMPORTADO";

void leerLineaInventario(const common::HojaCalculo& h, int f, importar::DocumentoLeido& d,
                         importar::Maestros& m) {
  common::LineaDocumento l;
  l.bod = static_cast<int>(importar::magnitud(h, f, 4, 4, 0).toInt64());
  m.bodega(l.bod);
  l.cod = importar::texto(h, f, 5, 20);
  const auto p = m.producto(l.cod);
  // The line keeps the last 11 integer digits of the quantity and 13 of the
  // total; the lot row the quantity's 12.
  const Decimal cantidad = importar::numeroConSigno(h, f, 6, 12, 2);
  l.cantidad = importar::numeroConSigno(h, f, 6, 11, 2);
  l.cosuni = importar::magnitud(h, f, 7, 14, 2);
  l.total = importar::numeroConSigno(h, f, 8, 13, 2);
  l.ser = p.serie ? 1 : 0;
  l.lot = p.lote ? 1 : 0;
  const std::size_t linea = d.doc.lineas.size();
  if (p.serie)
    d.doc.series.push_back({linea, importar::texto(h, f, 12, 30), importar::texto(h, f, 13, 20),
                            importar::texto(h, f, 14, 20), importar::texto(h, f, 15, 20),
                            importar::texto(h, f, 16, 20),
                            importar::magnitud(h, f, 17, 4, 0).toInt64(),
                            importar::magnitud(h, f, 18, 4, 0).toInt64()});
  if (p.lote)
    d.doc.lotes.push_back({linea, importar::texto(h, f, 9, 10), importar::fechaLote(h, f, 10),
                           importar::fechaLote(h, f, 11), cantidad});
  d.doc.lineas.push_back(std::move(l));
}

}  // namespace

void importarMovimientoInventario(forms::Form& menu) {
  importar::Marco marco(menu, importar::kTituloInventarios);
  if (!marco.elegirLibro()) return;
  importar::LectorDocumentos lector;
  lector.clave = [](const common::HojaCalculo& h, int f) {
    const std::string tipo = importar::texto(h, f, 1, 5);
    return tipo.empty() ? tipo : tipo + '\n' + importar::texto(h, f, 2, 20);
  };
  lector.cabeza = [](const common::HojaCalculo& h, int f, importar::DocumentoLeido& d,
                     importar::Maestros& m) {
    d.doc.tipo = importar::texto(h, f, 1, 5);
    d.doc.numero = importar::texto(h, f, 2, 20);
    d.doc.comenta = kComentario;
    d.doc.fecha = importar::fecha(h, f, 3);
    m.anoConTablas(d.doc.fecha / 10000, "movinv");
    m.tipoComprobante(d.doc.tipo);  // a type that does not exist names no master
  };
  lector.linea = leerLineaInventario;
  importar::importarDocumentos(marco, lector);
}

}  // namespace teskal::erp
