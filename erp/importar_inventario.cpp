// "Movimientos Inventario": inventory documents from a workbook, one row a
// line; consecutive rows of one type and number are one document, dated by
// its first row, written whole through the inventory document writer or not
// at all. An entry keeps the workbook's cost; an issue takes the product's
// average cost in its warehouse at the document's date.
#include <algorithm>

#include "common/db_error_message.h"
#include "common/documento_inventario.h"
#include "common/session_records.h"
#include "erp/importaciones.h"
#include "erp/importar_marco.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"

namespace teskal::erp {

using importar::RechazoFila;

namespace {

constexpr const char* kTituloInventario = "Archivos para Importación Excel a Teskal Inventarios";
constexpr const char* kComentario = "COMPROBANTE IMPORTADO";

// A document as gathered from its rows. The head fields of doc must be set before any line is
// read, because an issue's cost depends on the date and on salida.
struct DocumentoLeido {
  int fila = 0;
  common::Documento doc{};
  bool salida = false;
  bool cabezaRechazada = false;  // its type, date or year: its rows are not read
  std::vector<importar::Rechazo> rechazos{};
};

// An empty cell gives an empty Value instead of a refusal. Otherwise the yyyymmdd number is split,
// 20240305 into 2024, 3 and 5, and the slashes of its text become dashes.
data::Value fechaLote(const common::HojaCalculo& h, int f, int columna) {
  if (importar::texto(h, f, columna, 10).empty()) return {};
  const int d = importar::fecha(h, f, columna);
  std::string t = forms::Date{d / 10000, d / 100 % 100, d % 100}.text();
  std::replace(t.begin(), t.end(), '/', '-');
  return t;
}

void leerLineaInventario(const common::HojaCalculo& h, int f, DocumentoLeido& d,
                         importar::Maestros& m, data::Connection& conn) {
  common::LineaDocumento l;
  l.bod = static_cast<int>(importar::numero(h, f, 4, 4, 0).toInt64());
  m.bodega(l.bod);
  l.cod = importar::texto(h, f, 5, 20);
  const auto p = m.producto(l.cod);
  const Decimal cantidad = importar::numero(h, f, 6, 12, 2);
  if (cantidad.isZero()) throw RechazoFila("La cantidad debe ser mayor que cero");
  if (d.salida) {
    // Issues are stored with negative quantity and total but a positive unit cost: 3 units at an
    // average of 1500.50 give -3 and -4501.50.
    l.cantidad = -cantidad;
    // The cost is asked for while reading, when no document of this run has been written yet.
    l.cosuni = importar::costoPromedio(conn, l.cod, l.bod, d.doc.fecha);
    l.total = -cantidad.mul(l.cosuni, 2);
  } else {
    l.cantidad = cantidad;
    // For an entry both unit cost and total come from their own cells; the total is not recomputed
    // from the quantity.
    l.cosuni = importar::numero(h, f, 7, 14, 2);
    l.total = importar::numero(h, f, 8, 14, 2);
  }
  l.ser = p.serie ? 1 : 0;
  l.lot = p.lote ? 1 : 0;
  // Taken before the line is appended, this is the index the line will have: 0 for the first.
  // Serials and lots refer to their line by it, so the append must stay last.
  const std::size_t linea = d.doc.lineas.size();
  if (p.serie)
    d.doc.series.push_back({linea, importar::texto(h, f, 12, 30), importar::texto(h, f, 13, 20),
                            importar::texto(h, f, 14, 20), importar::texto(h, f, 15, 20),
                            importar::texto(h, f, 16, 20),
                            importar::numero(h, f, 17, 4, 0).toInt64(),
                            importar::numero(h, f, 18, 4, 0).toInt64()});
  if (p.lote) {
    const std::string lote = importar::texto(h, f, 9, 10);
    // This can throw after the serial was already added. The refusal recorded by the caller then
    // keeps the whole document from being written.
    if (lote.empty()) throw RechazoFila("El producto " + l.cod + " controla lotes y no tiene lote");
    // The lot carries the signed quantity of the line, so an issue's lot is negative as well.
    d.doc.lotes.push_back({linea, lote, fechaLote(h, f, 10), fechaLote(h, f, 11), l.cantidad});
  }
  d.doc.lineas.push_back(std::move(l));
}

std::vector<DocumentoLeido> leerDocumentos(importar::Marco& marco) {
  const common::HojaCalculo& h = marco.libro();
  importar::Maestros m(marco.conexion(), marco.empresa());
  std::vector<DocumentoLeido> docs;
  for (int f = 2;; ++f) {
    const std::string tipo = importar::texto(h, f, 1, 5);
    if (tipo.empty()) break;  // the end of the data
    marco.mostrarFila(f);
    const std::string numero = importar::texto(h, f, 2, 20);
    // Only the last document is compared, so the same type and number further down, after another
    // document, start a new one.
    if (docs.empty() || docs.back().doc.tipo != tipo || docs.back().doc.numero != numero) {
      DocumentoLeido d;
      d.fila = f;
      d.doc.empresa = marco.empresa();
      d.doc.usuario = marco.usuario();
      d.doc.tipo = tipo;
      d.doc.numero = numero;
      d.doc.comenta = kComentario;
      try {
        d.doc.fecha = importar::fecha(h, f, 3);
        m.anoConTablas(d.doc.fecha / 10000, "movinv");
        // Whatever type is not "Salida" is treated as an entry.
        d.salida = m.tipoInventario(tipo) == "Salida";
      } catch (const RechazoFila& e) {
        d.rechazos.push_back({f, e.what()});
        d.cabezaRechazada = true;
      }
      // A refused head is appended too, so that its following rows still match it and are skipped
      // below instead of opening the document again.
      docs.push_back(std::move(d));
    }
    // Taken anew for each row, since appending to docs can move its elements.
    DocumentoLeido& d = docs.back();
    if (d.cabezaRechazada) continue;
    try {
      leerLineaInventario(h, f, d, m, marco.conexion());
    } catch (const RechazoFila& e) {
      d.rechazos.push_back({f, e.what()});
    }
  }
  return docs;
}

}  // namespace

// Reading finishes before the first write, so a database error there ends the import with nothing
// stored. Afterwards each document goes through its own grabar call.
void importarMovimientoInventario(forms::Form& menu) {
  importar::Marco marco(menu, kTituloInventario);
  if (!marco.elegirLibro()) return;
  std::vector<DocumentoLeido> docs;
  try {
    docs = leerDocumentos(marco);
  } catch (const data::DbError& e) {
    common::reportDbError("VALIDA PRODUCTO", e);
    return;
  }
  for (const DocumentoLeido& d : docs) {
    // One refused row holds back the whole document; its reasons are reported with type and
    // number, and the next document is tried.
    if (!d.rechazos.empty()) {
      for (const auto& r : d.rechazos)
        marco.rechazar(r.fila, r.razon + " (documento " + d.doc.tipo + " " + d.doc.numero + ")");
      continue;
    }
    const bool seguir =
        marco.grabar("ESCRIBIR-CABEZA", d.fila, [&](data::Transaction& tx, std::string& paso) {
          common::grabarDocumento(tx, d.doc, paso);
        });
    // A false answer ends the run at once: later documents are not tried and terminar is not
    // called.
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
