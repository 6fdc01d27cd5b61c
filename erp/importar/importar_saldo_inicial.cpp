// The customers' opening stocks: the whole workbook is one inventory voucher
// of a fixed year, type, number and date; a second run writes a second one. Every row is read
// first; a row naming a product or warehouse the company does not have is left out of the voucher
// and listed, the others go in.
#include <functional>

#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_inventario.h"
#include "erp/importar/importar_marco.h"
#include "platform/data/db_error.h"

namespace teskal::erp {

namespace {

constexpr const char* kTituloSaldoInicial = "Archivos para Importación Excel a Teskal Inventarios";

// A row's line (and serial) into the voucher; false when it gives no line.
using LeerSaldo = std::function<bool(const common::HojaCalculo&, int fila, importar::Maestros&,
                                     common::Documento&)>;

// Rows from 2 to the first blank cell of column 1; a failure of the database
// while they are read is reported under `pasoLectura`.
void importarSaldoInicial(forms::Form& menu, importar::TrasFalla trasFalla, common::Documento doc,
                          const LeerSaldo& leer, const char* pasoLectura = "VALIDA PRODUCTO") {
  importar::Marco marco(menu, kTituloSaldoInicial, trasFalla);
  if (!marco.elegirLibro()) return;
  const common::HojaCalculo& h = marco.libro();
  importar::Maestros m(marco.conexion(), marco.empresa());
  doc.empresa = marco.empresa();
  doc.usuario = marco.usuario();
  try {
    for (int fila = 2;; ++fila) {
      marco.mostrarFila(fila);  // the blank row that ends the data too
      if (importar::texto(h, fila, 1, 20).empty()) break;
      const std::size_t lineas = doc.lineas.size(), lotes = doc.lotes.size(),
                        series = doc.series.size();
      try {
        leer(h, fila, m, doc);
      } catch (const importar::RechazoFila& e) {
        marco.rechazar(fila, std::string(e.what()) + " (la fila no se grabó)");
        doc.lineas.resize(lineas);
        doc.lotes.resize(lotes);
        doc.series.resize(series);
      }
    }
  } catch (const data::DbError& e) {
    marco.informar(pasoLectura, e);
    return;
  }
  // The header goes in even when no row gave a line.
  doc.sinLineas = true;
  if (!marco.grabar("ESCRIBIR-CABEZA", 2, [&](data::Transaction& tx, std::string& paso) {
        common::grabarDocumento(tx, doc, paso);
      }))
    return;
  marco.terminar();
}

}  // namespace

void importarSaldoInicialOmbrevia(forms::Form& menu) {
  common::Documento doc;
  doc.tipo = "SINV";
  doc.numero = "1";
  doc.numeroLibre = false;  // a second run writes a second voucher
  doc.fecha = 20120101;
  doc.comenta = importar::aSuAncho("SALDO INICIAL EN INVENTARIO FISICO", 100);
  // Every failure after the header's is told under the lines' step.
  doc.pasos.numero = "ESCRIBIR-CABEZA";
  importarSaldoInicial(
      menu, importar::TrasFalla::Restaura, doc,
      [](const common::HojaCalculo& h, int fila, importar::Maestros& m, common::Documento& d) {
        common::LineaDocumento l;
        l.cod = importar::texto(h, fila, 1, 20);
        // No stock: no line, and nothing more of the row is read.
        l.cantidad = importar::magnitud(h, fila, 3, 12, 2);
        if (l.cantidad.isZero()) return false;
        l.bod = static_cast<int>(importar::magnitud(h, fila, 2, 4, 0).toInt64());
        l.total = importar::magnitud(h, fila, 5, 14, 2);
        m.bodega(l.bod);
        m.producto(l.cod);
        // The workbook gives the row's total; its unit cost is cut, not rounded,
        // into 14 integer digits.
        l.cosuni =
            importar::ultimasCifras(l.total.div(l.cantidad, Decimal::kScale).truncate(2), 14);
        d.lineas.push_back(std::move(l));
        return true;
      },
      "ALMACENAR-DETALLE-IN");
}

void importarSaldoInicialPentaloria(forms::Form& menu) {
  common::Documento doc;
  doc.tipo = "EE";
  doc.numero = "SER01-20180521";
  doc.numeroLibre = false;  // a second run writes a second voucher
  doc.fecha = 20180521;
  doc.comenta = importar::aSuAncho("inventario provisional serializados", 100);
  doc.pasos.numero = "ESCRIBIR-CABEZA";
  doc.pasos.series = "ALMACENAR-SERIES";
  importarSaldoInicial(
      menu, importar::TrasFalla::Restaura, doc,
      [](const common::HojaCalculo& h, int fila, importar::Maestros& m, common::Documento& d) {
        common::LineaDocumento l;
        l.cod = importar::texto(h, fila, 4, 20);
        l.cantidad = importar::magnitud(h, fila, 5, 12, 2);
        l.cosuni = importar::magnitud(h, fila, 6, 14, 2);
        l.total = importar::magnitud(h, fila, 7, 14, 2);
        l.bod = static_cast<int>(importar::magnitud(h, fila, 8, 4, 0).toInt64());
        l.ser = 1;
        m.bodega(l.bod);
        m.producto(l.cod);
        // The make and colour at their width; serial, engine and chassis are codes.
        d.series.push_back({d.lineas.size(), importar::texto(h, fila, 9, 30),
                            importar::aSuAncho(h.texto(fila, 10), 20),
                            importar::texto(h, fila, 11, 20), importar::texto(h, fila, 12, 20),
                            importar::aSuAncho(h.texto(fila, 13), 20),
                            importar::magnitud(h, fila, 14, 4, 0).toInt64(),
                            importar::magnitud(h, fila, 15, 4, 0).toInt64()});
        d.lineas.push_back(std::move(l));
        return true;
      });
}

void importarSaldoInicialQuorvantis(forms::Form& menu) {
  common::Documento doc;
  doc.tipo = "SALIV";
  doc.numero = "1";
  doc.numeroLibre = false;  // a second run writes a second voucher
  doc.fecha = 20150101;
  doc.comenta = importar::aSuAncho("SALDO INICIAL DE LA BODEGA 1", 100);
  doc.pasos.numero = "ESCRIBIR-CABEZA";
  doc.pasos.lineas = "art_costo";  // the line is told under the product's last column read
  doc.pasos.series = "ALMACENAR-SERIES";
  importarSaldoInicial(
      menu, importar::TrasFalla::Deja, doc,
      [](const common::HojaCalculo& h, int fila, importar::Maestros& m, common::Documento& d) {
        common::LineaDocumento l;
        l.cod = importar::texto(h, fila, 1, 20);
        // No stock: no line, and nothing more of the row is read.
        l.cantidad = importar::magnitud(h, fila, 5, 12, 2);
        if (l.cantidad.isZero()) return false;
        l.bod = static_cast<int>(importar::magnitud(h, fila, 4, 4, 0).toInt64());
        l.total = importar::magnitud(h, fila, 7, 14, 2);
        m.bodega(l.bod);
        const auto p = m.producto(l.cod);
        l.cosuni = l.total.divTruncate(l.cantidad, 2);
        l.lot = p.lote ? 1 : 0;
        l.ser = p.serie ? 1 : 0;
        const std::size_t linea = d.lineas.size();
        // The older stock had no lot of its own: one lot for all, expired the
        // day before the voucher; a serialised product a blank serial a whole
        // unit. Lot and serial texts at their widths, blanks included.
        if (p.lote)
          d.lotes.push_back({linea, importar::aSuAncho("LT201101", 30), std::string("2015-01-01"),
                             std::string("2014-12-31"), l.cantidad});
        const std::string serie(30, ' '), otro(20, ' ');
        if (p.serie)
          for (std::int64_t u = l.cantidad.toInt64(); u > 0; --u)
            d.series.push_back({linea, serie, otro, otro, otro, otro, 2015, 2015});
        d.lineas.push_back(std::move(l));
        return true;
      },
      "TRAER-COSTO-COMPRA");
}

void importarSaldoInicialTavrelline(forms::Form& menu) {
  common::Documento doc;
  doc.tipo = "SINV";
  doc.numero = "1";
  doc.numeroLibre = false;  // a second run writes a second voucher
  doc.fecha = 20161008;
  doc.comenta = "SALDO INICIAL DE INVENTARIOS";
  // The voucher's number goes with its header; the rows are read in the
  // lines' step.
  doc.pasos.numero = "ESCRIBIR-CABEZA";
  importarSaldoInicial(
      menu, importar::TrasFalla::Deja, doc,
      [](const common::HojaCalculo& h, int fila, importar::Maestros& m, common::Documento& d) {
        common::LineaDocumento l;
        l.cod = importar::texto(h, fila, 1, 20);
        l.bod = static_cast<int>(importar::magnitud(h, fila, 3, 4, 0).toInt64());
        l.cantidad = importar::magnitud(h, fila, 4, 12, 2);
        l.cosuni = importar::magnitud(h, fila, 5, 14, 2);
        if (l.cantidad.isZero()) return false;  // no stock: no line
        l.total =
            importar::ultimasCifras(l.cantidad.mul(l.cosuni, Decimal::kScale).truncate(2), 14);
        l.lot = 1;
        m.bodega(l.bod);
        m.producto(l.cod);
        // A blank lot number is a lot of its own, as the sheet gives it. The
        // dates go as the cells' first ten characters, in whatever form they
        // are written: the date column takes what it can read as a date and
        // the server refuses the rest; a blank one is none.
        const auto fechaComoSeLee = [&](int columna) -> data::Value {
          std::string t = importar::texto(h, fila, columna, 10);
          if (t.empty()) return {};
          return t;
        };
        const std::string lote = importar::texto(h, fila, 7, 20);
        d.lotes.push_back(
            {d.lineas.size(), lote, fechaComoSeLee(8), fechaComoSeLee(9), l.cantidad});
        d.lineas.push_back(std::move(l));
        return true;
      },
      "ALMACENAR-DETALLE-IN");
}

}  // namespace teskal::erp
