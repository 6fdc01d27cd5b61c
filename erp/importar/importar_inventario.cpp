// "Movimientos Inventario": inventory documents from a workbook, one row a
// line; consecutive rows of one type and number are one document, dated by
// its first row, written whole through the inventory document writer or not
// at all. Quantities, unit costs and totals are the workbook's, signs as
// written: nothing is costed.
#include "erp/importar/importar_inventario.h"

#include <optional>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "erp/importar/importaciones.h"
#include "platform/data/db_error.h"

namespace teskal::erp {

namespace importar {

data::Value fechaLote(const common::HojaCalculo& h, int f, int columna) {
  std::string t = texto(h, f, columna, 10);
  if (t.empty()) return {};
  return t;
}

namespace {

// A document read whole: written in its unit of work, or listed with the rows
// that refused it. False when the database failed: the run stops there.
bool grabarLeido(Marco& marco, const LectorDocumentos& lector, DocumentoLeido& d) {
  if (!d.rechazos.empty()) {
    for (const auto& r : d.rechazos)
      marco.rechazar(r.fila, r.razon + " (documento " + d.doc.tipo + " " + d.doc.numero + ")");
    return true;
  }
  return marco.grabar("ESCRIBIR-CABEZA", d.fila, [&](data::Transaction& tx, std::string& paso) {
    const common::DocumentoGrabado g = common::grabarDocumento(tx, d.doc, paso);
    if (lector.despues) lector.despues(tx, d, g);
  });
}

}  // namespace

void importarDocumentos(Marco& marco, const LectorDocumentos& lector) {
  const common::HojaCalculo& h = marco.libro();
  Maestros m(marco.conexion(), marco.empresa());
  std::optional<DocumentoLeido> d;
  std::string anterior;
  const char* paso = "ESCRIBIR-CABEZA";
  try {
    for (int f = 2;; ++f) {
      if (lector.contarFilaFinal) marco.mostrarFila(f);
      const std::string clave = lector.clave(h, f);
      if (clave.empty()) break;  // the end of the data
      if (!lector.contarFilaFinal) marco.mostrarFila(f);
      if (!d || clave != anterior) {
        // The document before is whole: it goes before this one is read.
        if (d && !grabarLeido(marco, lector, *d)) return;
        anterior = clave;
        d.emplace();
        d->fila = f;
        d->doc.empresa = marco.empresa();
        d->doc.usuario = marco.usuario();
        paso = "ESCRIBIR-CABEZA";
        try {
          lector.cabeza(h, f, *d, m);
        } catch (const RechazoFila& e) {
          d->rechazos.push_back({f, e.what()});
          d->cabezaRechazada = true;
        }
      }
      if (d->cabezaRechazada) continue;
      paso = lector.pasoLinea;
      try {
        lector.linea(h, f, *d, m);
      } catch (const RechazoFila& e) {
        d->rechazos.push_back({f, e.what()});
      }
    }
  } catch (const data::DbError& e) {
    // The documents written before stay; the one being read is not written.
    marco.informar(paso, e);
    return;
  }
  if (d && !grabarLeido(marco, lector, *d)) return;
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
    // The make and colour at their width; the serial, engine and chassis
    // numbers are codes, kept as a capture compares them.
    d.doc.series.push_back({linea, importar::texto(h, f, 12, 30),
                            importar::aSuAncho(h.texto(f, 13), 20), importar::texto(h, f, 14, 20),
                            importar::texto(h, f, 15, 20), importar::aSuAncho(h.texto(f, 16), 20),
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
    // A type and number the year holds, or a blank number, is written again
    // as it stands: nothing marks a workbook as imported.
    d.doc.numeroLibre = false;
    d.doc.numeroEnBlanco = true;
    d.doc.tipo = importar::texto(h, f, 1, 5);
    d.doc.numero = importar::texto(h, f, 2, 20);
    d.doc.comenta = importar::aSuAncho(kComentario, 100);
    d.doc.fecha = importar::fechaDeDocumento(h, f, 3);
    d.doc.pasos.numero = "ESCRIBIR-CABEZA";
    d.doc.pasos.lineas = "art_serie";  // the line under the product's last column read
    d.doc.pasos.series = "ALMACENAR-SERIES";
    m.tipoComprobante(d.doc.tipo);  // a type that does not exist names no master
  };
  lector.linea = leerLineaInventario;
  lector.contarFilaFinal = false;
  lector.pasoLinea = "VALIDA PRODUCTO";
  importar::importarDocumentos(marco, lector);
}

}  // namespace teskal::erp
