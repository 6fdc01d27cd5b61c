#pragma once
// One print of a stored sales invoice, as its sections pass it on: the
// frame, company, header and line sections (impvenfac.cpp) and the closing
// sections (impvenfac_cierre.cpp). Every field starts blank on each print.
#include <cstdint>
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
};

// What the closing sections read, on the print's one connection once the
// lines are laid out (a second connection per print cost more than the reads
// it overlapped).
struct Cierre {
  std::vector<std::string> impuestos;  // "|tot2023|" records; only with lines
  data::Recordset totales;             // only with lines
  data::Recordset cuentas, entrega;
};
Cierre leerCierre(data::Connection& conn, std::uint64_t empresa, std::uint64_t id,
                  const std::string& anio, bool conLineas);

// The invoice's lines with its header on every row, by company and id
// ("YYYY" the year).
extern const char* const kConsultaFactura;

// The closing sections' reads: the accounting voucher's totals by line kind
// and the payment accounts (by company and id), the delivery (by id).
extern const char* const kTotalesDocumento;
extern const char* const kCuentasPago;
extern const char* const kEntrega;

// The closing sections, in their order in the file.
void escribirFormasPago(Factura& f);
void escribirTotalesDocumento(Factura& f, Cierre& c);  // only for an invoice with lines
void escribirCuentasPago(Factura& f, Cierre& c);
void escribirFinal(Factura& f, bool conLineas);
void escribirEntrega(Factura& f, Cierre& c);

// "ENERO" to "DICIEMBRE"; blank for any other month.
std::string_view nombreMes(int mes);

// The logo, identity and tax profile of the issuing company.
void escribirEmpresa(Factura& f, const std::string& logo);
// The electronic record's code, QR image and validation date into `f`: an
// invoice's or note's record of the header `cabId`, or with `soporte` the
// support document's of the payable voucher `cabId`; blank when none.
void leerElectronica(Factura& f, std::uint64_t cabId, bool soporte);

// The support document of the payable voucher `f.id` (its type issues them):
// the invoice's sections from the voucher, its seller as the party and its
// debit lines as the lines. The data file's path.
std::string imprimirSoporte(Factura& f, const std::string& logo);

// `texto` without its trailing blanks, one blank when it is all blank.
std::string recortado(const std::string& texto);

}  // namespace teskal::printkit::impven
