#pragma once
// The customers' historic sales documents (invoices, delivery notes, orders,
// quotations) from their workbooks: kept as the data they are, each written
// through the inventory document writer with the workbook's type and number,
// no voucher posted, no number taken from the type's counter and no
// electronic document. A type and number the year already holds are written
// again: a second run, or a key that comes back, adds a further document.
//
//   importar::LectorVentas lector(marco);
//   ...for each row: lector.documento(fila, tipo, numero) opens or continues,
//      lector.producto(codigo), lector.agregarLinea(...), refusals caught;
//      a document read whole is written (grabarHistorico) before the next
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "erp/importar/importar_marco.h"

namespace teskal::erp::importar {

inline constexpr const char* kTituloVentas = "Archivos para Importación Excel a Teskal Inventarios";

// One document as its rows gave it, read whole before anything is written.
struct DocumentoHistorico {
  int fila = 0;  // its first row
  common::Documento doc{};
  std::string zona{};
  std::uint64_t vendedor = 0;
  int bodega = 0;                // of its lines, when its first row gives it
  bool cabezaRechazada = false;  // its header was refused: its rows are not read
  std::vector<Rechazo> rechazos{};
};

// What a sales line takes of its product, as the product master holds it.
struct ProductoVenta {
  int inv = 0, lot = 0, ser = 0, inciva = 0;
  std::string codiva{};
  Decimal poriva{};  // the tariff of codiva in mae_iva; 0 without one
};

// The reading of a workbook of sales documents: consecutive rows of one type
// and number are one document.
class LectorVentas {
 public:
  explicit LectorVentas(Marco& marco);

  // The document of a row: true when the row opens it (its header is read
  // then), false when it continues the one above.
  bool nuevo(int fila, const std::string& tipo, const std::string& numero);
  DocumentoHistorico& actual() { return docs_.back(); }
  std::vector<DocumentoHistorico>& documentos() { return docs_; }
  Maestros& maestros() { return maestros_; }

  // The header every historic document carries: its type and number as
  // typed, dated and due `fecha`, its own control document, 'Activo' or
  // 'Anulado'; the year's tables and the voucher type checked (a refusal is
  // thrown).
  void cabeza(int fecha, bool anulado);
  // A header column of the document's kind.
  void columna(const char* columna, data::Value valor);

  // The product, which must exist in the session company. A lot product's
  // line is written with its mark even where the workbook brings no lot.
  ProductoVenta producto(const std::string& codigo);
  // A line's sale values (movinv_ven_YYYY) in the document's currency: the
  // unit price, the total and the concept.
  static std::vector<common::Campo> venta(const Decimal& precio, const Decimal& total,
                                          std::string concepto);
  // A line of the product with its sale values: the same columns on every
  // line of an import.
  void agregarLinea(common::LineaDocumento linea, const ProductoVenta& p,
                    std::vector<common::Campo> venta);
  // A row of a side table of the document (its payment, patient, conditions).
  void agregarLateral(const char* tabla, const char* paso, std::vector<common::Campo> campos);

  // The refusal of a row: its document is not written.
  void rechazar(int fila, const std::string& razon);

 private:
  common::FilasLaterales& lateral(const char* tabla, const char* paso, bool porLinea);

  Marco& marco_;
  Maestros maestros_;
  std::vector<DocumentoHistorico> docs_;
  std::map<std::string, ProductoVenta> productos_;
};

// A whole run of a workbook of sales documents: the type in column 1, the
// number in `columnaNumero`; `cabeza` reads a document's first row, `linea`
// every row's line, each refusing with RechazoFila. Each document is written
// (grabarHistorico) once read whole, before the next is read; at the end the
// refused rows are listed.
using PasoVentas =
    std::function<void(const common::HojaCalculo&, int fila, LectorVentas&, data::Connection&)>;
void importarVentas(forms::Form& menu, int columnaNumero, const PasoVentas& cabeza,
                    const PasoVentas& linea, TrasFalla trasFalla = TrasFalla::Restaura);

// A document read: listed when refused, else written in a unit of work of its
// own. False when a failure of the database stopped the run (told); the
// earlier documents stay.
bool grabarHistorico(Marco& marco, const DocumentoHistorico& d);

}  // namespace teskal::erp::importar
