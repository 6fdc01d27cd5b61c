/*
 * Turns the rows of a sales workbook into historic documents and writes them one at a time.
 * importarVentas drives the run: it opens a document where type or number changes, lets the
 * caller's two steps fill it through LectorVentas, and passes it to grabarHistorico once the next
 * document opens or the data ends. The steps work on the newest document, so its header must be
 * opened before its lines are added. Refused rows stay with their document and keep it from being
 * written, while a database failure ends the run.
 */
#include "erp/importar/importar_historico.h"

#include <algorithm>

#include "common/forms/db_error_message.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace teskal::erp::importar {

LectorVentas::LectorVentas(Marco& marco)
    : marco_(marco), maestros_(marco.conexion(), marco.empresa()) {}

bool LectorVentas::nuevo(int fila, const std::string& tipo, const std::string& numero) {
  // Only the document just before is compared: rows A 1, A 1, A 2, A 1 open three documents.
  if (!docs_.empty() && docs_.back().doc.tipo == tipo && docs_.back().doc.numero == numero)
    return false;
  DocumentoHistorico d;
  d.fila = fila;
  d.doc.empresa = marco_.empresa();
  d.doc.usuario = marco_.usuario();
  d.doc.tipo = tipo;
  d.doc.numero = numero;
  // Historic data: the workbook's number, nothing posted; nothing looks for
  // an earlier document, so a second run writes it again (but into an
  // electronic invoice's type, whose numbers the kernel takes once).
  d.doc.numerar = false;
  d.doc.numeroLibre = false;
  d.doc.ctrlPropio = true;
  // Adding may move the documents in memory, so a reference taken from actual() must not be kept
  // across this call. Documents already written stay in the list, where a later header can still
  // look back at them.
  docs_.push_back(std::move(d));
  return true;
}

void LectorVentas::cabeza(int fecha, bool anulado) {
  common::Documento& d = actual().doc;
  d.fecha = fecha;
  // A header step with a due date of its own must set it after this call, which would overwrite
  // it.
  d.ctrlVence = fecha;
  maestros_.tipoComprobante(d.tipo);
  d.otros.push_back({"cab_estado", anulado ? "Anulado" : "Activo"});
}

void LectorVentas::columna(const char* columna, data::Value valor) {
  actual().doc.otros.push_back({columna, std::move(valor)});
}

// Each product found is queried once a run and then served from the map; a missing code is not
// kept, so every row that names it asks again and is refused.
ProductoVenta LectorVentas::producto(const std::string& codigo) {
  auto p = productos_.find(codigo);
  if (p == productos_.end()) {
    data::Recordset rs(marco_.conexion(),
                       "SELECT p.art_controlex, p.art_lote, p.art_serie, p.art_inc_iva, "
                       "p.art_iva, COALESCE(i.por, 0) AS por FROM mae_productos p LEFT JOIN "
                       "mae_iva i ON i.empresa = p.empresa AND i.cod = p.art_iva WHERE "
                       "p.empresa = ? AND p.art_codigo = ?",
                       {marco_.empresa(), codigo});
    if (rs.eof()) throw RechazoFila("El producto " + codigo + " no existe");
    ProductoVenta v;
    v.inv = static_cast<int>(rs["art_controlex"].int64());
    v.lot = static_cast<int>(rs["art_lote"].int64());
    v.ser = static_cast<int>(rs["art_serie"].int64());
    v.inciva = static_cast<int>(rs["art_inc_iva"].int64());
    v.codiva = common::sinBlancosFinales(rs["art_iva"].str());
    v.poriva = rs["por"].decimal();
    p = productos_.emplace(codigo, std::move(v)).first;
  }
  return p->second;
}

// One entry per table: the step and the per-line mark of the first call hold for later ones. The
// reference lasts only until another table is added.
common::FilasLaterales& LectorVentas::lateral(const char* tabla, const char* paso, bool porLinea) {
  auto& lats = actual().doc.laterales;
  for (auto& l : lats)
    if (std::string_view(l.tabla) == tabla) return l;
  lats.push_back({tabla, paso, porLinea, {}});
  return lats.back();
}

std::vector<common::Campo> LectorVentas::venta(const Decimal& precio, const Decimal& total,
                                               std::string concepto) {
  return {{"ven_mon", 1},       {"ven_valuni", precio},   {"ven_valuni_mon", precio},
          {"ven_total", total}, {"ven_total_mon", total}, {"ven_concepto", std::move(concepto)}};
}

void LectorVentas::agregarLinea(common::LineaDocumento linea, const ProductoVenta& p,
                                std::vector<common::Campo> venta) {
  common::Documento& d = actual().doc;
  linea.inv = p.inv;
  linea.lot = p.lot;
  linea.ser = p.ser;
  linea.codiva = p.codiva;
  linea.poriva = p.poriva;
  linea.otros.push_back({"det_inciva", p.inciva});
  // The sale row carries the zero-based index of its line, so it must go in before the line does:
  // the third line gets 2.
  lateral("movinv_ven_YYYY", "ALMACENAR-DETALLE-VE", true)
      .filas.push_back({d.lineas.size(), std::move(venta)});
  d.lineas.push_back(std::move(linea));
}

void LectorVentas::agregarLateral(const char* tabla, const char* paso,
                                  std::vector<common::Campo> campos) {
  lateral(tabla, paso, false).filas.push_back({0, std::move(campos)});
}

void LectorVentas::rechazar(int fila, const std::string& razon) {
  actual().rechazos.push_back({fila, razon});
}

bool grabarHistorico(Marco& marco, const DocumentoHistorico& d) {
  // One refused row holds back the whole document, yet the result is true so that the run goes on
  // to the next.
  if (!d.rechazos.empty()) {
    for (const Rechazo& r : d.rechazos)
      marco.rechazar(r.fila, r.razon + " (documento " + d.doc.tipo + " " + d.doc.numero + ")");
    return true;
  }
  return marco.grabar("ESCRIBIR-CABEZA", d.fila, [&](data::Transaction& tx, std::string& paso) {
    common::grabarDocumento(tx, d.doc, paso);
  });
}

void importarVentas(forms::Form& menu, int columnaNumero, const PasoVentas& cabeza,
                    const PasoVentas& linea, TrasFalla trasFalla) {
  Marco marco(menu, kTituloVentas, trasFalla);
  if (!marco.elegirLibro()) return;
  const common::HojaCalculo& h = marco.libro();
  LectorVentas lector(marco);
  const char* paso = "ESCRIBIR-CABEZA";
  try {
    for (int f = 2;; ++f) {
      marco.mostrarFila(f);  // the blank row that ends the data is shown too
      const std::string tipo = texto(h, f, 1, 5);
      if (tipo.empty()) break;
      // Taken before nuevo() adds to the list, which would make it true for the first document
      // too.
      const bool habia = !lector.documentos().empty();
      if (lector.nuevo(f, tipo, texto(h, f, columnaNumero, 18))) try {
          // The document before is whole: it goes in before this one is
          // read, so the stock this one's costs are asked of counts it.
          if (habia && !grabarHistorico(marco, lector.documentos().end()[-2])) return;
          paso = "ESCRIBIR-CABEZA";
          cabeza(h, f, lector, marco.conexion());
        } catch (const RechazoFila& e) {
          lector.rechazar(f, e.what());
          lector.actual().cabezaRechazada = true;
        }
      // The rows still pass through nuevo() above, so the next document is recognised.
      if (lector.actual().cabezaRechazada) continue;
      try {
        paso = "TRAER-COSTO-COMPRA";
        linea(h, f, lector, marco.conexion());
      } catch (const RechazoFila& e) {
        // Reading goes on after a refused line, so the document's other bad rows are listed in the
        // same run.
        lector.rechazar(f, e.what());
      }
    }
  } catch (const data::DbError& e) {
    marco.informar(paso, e);
    return;
  }
  // No later row follows the last document to set off its writing, so it is written here; a
  // workbook without data goes straight to the end.
  if (lector.documentos().empty() || grabarHistorico(marco, lector.documentos().back()))
    marco.terminar();
}

}  // namespace teskal::erp::importar
