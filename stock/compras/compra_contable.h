#pragma once
// The accounting rows of a purchase and its totals, built from all its lines
// at once: purchase value, discount, VAT and the four withholdings, rows of
// one account, kind and percentage shared by the lines that feed them. The
// form shows them and the save stores them, so both see the same voucher.
#include <string>
#include <vector>

#include "platform/records/decimal.h"

namespace teskal::stock {

// A product's accounts and rates; a product without accounting parameters
// feeds no row.
struct CuentasCompra {
  bool conParametros = false;
  std::string compra, descuento, retRenta, retIva, retIca;
  Decimal porRenta, porRetIva, porIca;
  Decimal topeProducto;  // the product's own threshold, 0 for none
};

struct LineaCompra {
  CuentasCompra cuentas;
  std::string ctaIva;
  Decimal porIva;         // the line's VAT percent
  Decimal porRs;          // percent of the VAT due from a simplified-regime supplier
  Decimal total;          // line value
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

struct LiquidacionCompra {
  std::vector<FilaContable> filas;
  Decimal subtotal, descuento, iva, retRenta, retCree, retIva, retIca;
  Decimal total;  // payable, with its sign
};

LiquidacionCompra liquidarCompra(const std::vector<LineaCompra>& lineas,
                                 const ProveedorCompra& proveedor, const EmpresaCompra& empresa,
                                 bool flete, bool sinTopes);

}  // namespace teskal::stock
