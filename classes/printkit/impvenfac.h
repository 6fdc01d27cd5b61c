#pragma once
// One print of a stored sales invoice, as its sections pass it on: the
// frame, company, header and line sections (impvenfac.cpp) and the closing
// sections (impvenfac_cierre.cpp). Every field starts blank on each print.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "classes/printkit/impven_comun.h"

namespace teskal::printkit::impven {

struct Factura {
  data::Connection& conn;
  ArchivoVenta& kwd;
  std::uint64_t empresa = 0;
  std::uint64_t id = 0;  // cab_id of the invoice
  std::string anio;
  TipoComprobante tipo;
  Empresa emp;
  // From the header row; blank for an invoice without lines.
  std::string comenta;  // 150
  std::string banco;    // 100
  std::string trm;      // edited, 14
  // The electronic record; blank for a plain invoice.
  std::string cufe;       // up to its last non-blank, one blank at least
  std::string qr;         // QR image path, the same
  std::string fechaDian;  // 19
  // The "|tot2023|" records of the tax engine, worked out on a connection of
  // their own while the lines are laid out (the engine reads every line again).
  std::future<std::vector<std::string>> impuestos;
};

// The invoice's lines with its header on every row, by company and id
// ("YYYY" the year).
extern const char* const kConsultaFactura;

// The closing sections, in their order in the file.
void escribirFormasPago(Factura& f);
void escribirTotalesDocumento(Factura& f);  // only for an invoice with lines
void escribirCuentasPago(Factura& f);
void escribirFinal(Factura& f, bool conLineas);
void escribirEntrega(Factura& f);

// `texto` without its trailing blanks, one blank when it is all blank.
std::string recortado(const std::string& texto);

}  // namespace teskal::printkit::impven
