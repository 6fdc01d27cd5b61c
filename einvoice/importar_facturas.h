#pragma once
// The invoices the desk takes in from a travel agency's own system, its
// database or its workbook, as sales invoices of the company. Each invoice is
// one unit of work on the desk's connection: the type's counter row locked
// (its sending counter com_fe_envio moved on), the number checked under that
// lock, the document through the inventory document kernel (header, payment,
// lines with their sales data, the voucher, origin "ven"), its electronic
// record, and the type's counter moved past the imported number
// (SP_AVANZAR_COMPROBANTE). A refused invoice leaves nothing and the next one
// goes on; one already there is left as it is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::einvoice::importacion {

// One line of an imported invoice, with its product's data as VALART gave
// them and the import settled its VAT.
struct Linea {
  std::string producto{};  // det_cod
  int clase = 0;           // 0 an income row, 1 a tax row, other another row (det_num_kit)
  Decimal total{};         // signed, whole units
  Decimal totalMon{};      // foreign currency (database import), whole units
  std::string comenta{};   // det_comenta; a voucher line's own text
  std::string concepto{};  // ven_concepto
  std::uint64_t mandante = 0;
  std::uint64_t tercero = 0;              // the workbook row's customer; 0: the invoice's
  std::string iata{}, serie{}, numero{};  // the ticket's
  std::string codiva{};
  Decimal poriva{};
  int incIva = 0;
  int ingTer = 0;        // art_ing_ter: 0 own income, else received for third parties
  std::string cuenta{};  // puc_ingreso
};

struct Factura {
  bool hoja = false;     // from a workbook
  std::string tipo{};    // cab_tip
  std::string numero{};  // blank: the type's next number
  int fecha = 0;         // yyyymmdd
  int vence = 0;         // yyyymmdd
  int dias = 0;          // credit days; a workbook's 0 is cash ("Contado")
  std::uint64_t nit = 0, suc = 0;
  Decimal trm{1};
  std::uint64_t vendedor = 0;
  std::string comenta{};
  Decimal total{};  // the database's receivable; a workbook's is its lines' and taxes'
  std::vector<Linea> lineas{};
  // The step its header and payment are told under when they fail (the
  // import's before the invoice); blank: their own ("ESCRIBIR-CABEZA",
  // "FORMA-PAGO").
  std::string paso{};
};

struct Destino {
  std::uint32_t empresa = 0;
  std::string usuario{};
  std::uint64_t nitEmpresa = 0;  // for the file names
  std::string cxc{};             // the receivable account of the import year
};

enum class Resultado { Importada, Existente };

// The receivable account of `ano` (a receivable, not advance, payment-means
// auxiliary account, as many characters as its levels), blank when none.
std::string cuentaPorCobrar(data::Connection& conn, std::uint32_t empresa, int ano);

// One invoice in its own unit of work. Existente for a database invoice
// whose number the type already holds in the year (nothing written); a
// workbook's is refused. Throws common::ComprobanteRechazado (why, nothing
// written) and data::DbError (`paso` names the step; nothing written).
// `progreso` is told the electronic record's steps as they start.
Resultado grabar(data::Connection& conn, const Destino& d, const Factura& f, std::string& paso,
                 std::string* numero = nullptr,
                 const std::function<void(const char*)>& progreso = {});

// A workbook tax: the base at the rate, to two decimals (the rest dropped),
// then to whole units, half up.
Decimal impuestoHoja(const Decimal& base, const Decimal& por);

}  // namespace teskal::einvoice::importacion
