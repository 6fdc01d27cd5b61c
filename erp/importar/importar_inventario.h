#pragma once
// What the inventory movement imports share (erp/importar/importar_inventario.cpp and
// the customers' layouts): rows grouped into documents by a key, each document
// read and checked whole, then written through common::grabarDocumento (or
// listed with the rows that refused it) before the next one is read.
#include <functional>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "erp/importar/importar_marco.h"

namespace teskal::erp::importar {

inline constexpr const char* kTituloInventarios =
    "Archivos para Importación Excel a Teskal Inventarios";

struct DocumentoLeido {
  int fila = 0;
  common::Documento doc{};
  int bodega = 0;                // the lines' warehouse, where the header gives it
  bool cabezaRechazada = false;  // its type, date or year: its rows are not read
  std::vector<Rechazo> rechazos{};
};

struct LectorDocumentos {
  // The key of a row's document, compared with the row above's; blank: the
  // end of the data.
  std::function<std::string(const common::HojaCalculo&, int fila)> clave;
  // The header from the document's first row (empresa and usuario are set).
  std::function<void(const common::HojaCalculo&, int fila, DocumentoLeido&, Maestros&)> cabeza;
  // The row's line into the document.
  std::function<void(const common::HojaCalculo&, int fila, DocumentoLeido&, Maestros&)> linea;
  // Inside the document's unit of work, after its save: a check of the
  // layout's own (RechazoFila refuses the document).
  std::function<void(data::Transaction&, const DocumentoLeido&, const common::DocumentoGrabado&)>
      despues{};
  // LblReg shows each row before its end test, so the blank row that ends
  // the data too; false: only the rows that give a line.
  bool contarFilaFinal = true;
  // The step a failure of the database while a line is read is reported under.
  const char* pasoLinea = "TRAER-COSTO-COMPRA";
};

// The whole run on a chosen workbook: reading, writing, the refused list.
void importarDocumentos(Marco& marco, const LectorDocumentos& lector);

// A lot's date cell: blank is none; otherwise its first ten characters as
// written, for the date column to read (the server refuses what it cannot).
data::Value fechaLote(const common::HojaCalculo& h, int fila, int columna);

}  // namespace teskal::erp::importar
