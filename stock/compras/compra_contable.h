#pragma once
// The accounting table of a purchase, kept line by line as the capture goes:
// purchase value, discount, VAT and the four withholdings. Each line adds to
// the first row of its account and kind (VAT and VAT withholding also by
// percentage) or appends one; taking a line out subtracts what it added and
// leaves the row. The totals settle the tax rows from their base, threshold
// and percentage. The form shows the table and the save posts it.
#include <set>
#include <string>
#include <vector>

#include "platform/records/decimal.h"

namespace teskal::stock {

// A product's accounts and rates; a product without accounting parameters
// has blank accounts and zero rates, and its rows are appended all the same.
struct CuentasCompra {
  std::string compra, descuento, retRenta, retIva, retIca;
  Decimal porRenta, porRetIva, porIca;
  Decimal topeProducto;  // the product's own threshold, 0 for none
};

struct LineaCompra {
  CuentasCompra cuentas;
  std::string ctaIva;
  Decimal porIva;         // the line's VAT percent
  Decimal porRs;          // percent of the VAT due from a simplified-regime supplier
  Decimal total;          // line value, with its four decimals
  Decimal descuento;      // line discount
  Decimal topeRetencion;  // base from which RF, RV and RC are withheld
};

struct ProveedorCompra {
  std::string regimen;  // "C", "S", another letter or blank
  bool exentoIva = false, autoretenedor = false, responsableIva = false, responsableIca = false,
       granContribuyente = false;
  std::string terRegimen;  // the supplier's own regime letter
  std::string cuentaCree;
  Decimal porCree;
};

struct EmpresaCompra {
  bool agenteRetencion = false;
  bool granContribuyente = false;
};

struct FilaContable {
  std::string cuenta, tipo;
  Decimal base, tope, porc, valor;
};

// The rows, in the order the lines appended them.
struct TablaCompra {
  std::vector<FilaContable> filas;
  // For each row, the VAT rows of the lines that fed it (read by a VAT
  // withholding row of a simplified-regime supplier).
  std::vector<std::set<std::size_t>> ivas;
};

struct LiquidacionCompra {
  std::vector<FilaContable> filas;
  Decimal subtotal, descuento, iva, retRenta, retCree, retIva, retIca;
  Decimal total;  // payable, with its sign
};

// Adds the line's entries.
void adicionarATabctb(TablaCompra& tabla, const LineaCompra& linea,
                      const ProveedorCompra& proveedor);
// Takes out what adding the line under `proveedor` had added.
void retirarDeTabctb(TablaCompra& tabla, const LineaCompra& linea,
                     const ProveedorCompra& proveedor);
// Settles the VAT and withholding rows in place and gives the totals.
LiquidacionCompra totalizarCompra(TablaCompra& tabla, const ProveedorCompra& proveedor,
                                  const EmpresaCompra& empresa, bool flete, bool sinTopes);

}  // namespace teskal::stock
