#pragma once
// The invoice save of FRMFACTURA, as the form hands it over once its checks
// have passed: the document read from the capture and the form, the voucher
// built in memory, then everything written in one transaction.
//
//   grabar::Factura fac = ...;            // checks passed, voucher balanced
//   const auto hecha = grabar::escribirFactura(conexion, fac, contexto);
//
// escribirFactura writes the header with its final number, the payment
// forms, the invoice relation, the delivery data, the lines with their sale
// values, projects, serials and lots, the voucher (origin 'ven', linked to
// the header) and deletes the capture's work rows, and commits; on a refusal
// (ComprobanteRechazado) or a failure of the database (data::DbError)
// nothing stays written. `contexto` names the step in progress for the
// failure message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "sales/frmfactura_fe.h"

namespace teskal::sales::grabar {

struct Pago {
  std::string forma;   // "Contado", "Crédito", "Anticipo"
  std::string cuenta;  // account code
  std::string tipo;    // cash: the payment type's name
  int dias = 0;
  Decimal valor;
  std::string descr;  // cash: document or cheque number
  int vence = 0;      // yyyymmdd: the document date for cash, the due date otherwise
};

// The delivery data: company, contact, address, phone, city, date, time,
// comments, driver, plate.
struct Entrega {
  std::vector<std::string> campos;
  bool vacia() const { return campos.empty(); }
};

struct Linea {
  long long idTmp = 0;
  std::string cod;
  int bod = 0;
  Decimal cantidad;  // as captured (positive for a sale)
  Decimal cosuni, total;
  Decimal valoru, valort;
  std::string codiva;
  Decimal poriva;
  Decimal pordesc, valdesc;
  int inciva = 0;
  std::string comenta;
  int inv = 0, ser = 0, lot = 0;
  std::string codico;
  Decimal porico;
  int incico = 0;
  Decimal baseimp, peso;
  std::string proy;
};

struct Factura {
  std::uint32_t empresa = 0;
  long long tmpId = 0;
  std::string tipo;
  std::string numero;      // typed; replaced by the counter's when `numerar`
  bool numerar = false;    // com_controla 1
  long long resolIni = 0;  // authorised range (0: none)
  long long resolFin = 0;
  int resolVence = 0;  // yyyymmdd, 0: none
  int fecha = 0;       // yyyymmdd
  std::uint64_t nit = 0;
  std::uint64_t nitSuc = 0;
  std::string concepto, suc, cen, proy, zon;
  std::uint64_t vendedor = 0;
  std::string odc, odcFec, legTip, legNum;
  std::string elaboro, reviso, aprobo, banco, formaPago;
  std::string usuario;
  std::vector<Pago> pagos;
  Entrega entrega;
  std::vector<Linea> lineas;
  Decimal condicionado;  // the conditional discount, debited to sales discounts
  // The voucher; a credit row's control document is the invoice itself,
  // its number filled once the invoice has its number.
  std::vector<common::LineaComprobante> asiento;
  fe::Solicitud electronica;
};

struct FacturaGrabada {
  std::uint32_t cabId = 0;
  std::string numero;
  std::uint32_t movId = 0;
  fe::Registro fe;
};

// What refuses a number: blank, taken, outside the resolution's range or
// after its expiry; "" when it may be used.
std::string revisarNumero(data::Connection& conn, const Factura& f, const std::string& numero);

// The invoice's voucher from its lines and payments: income, VAT and INC per
// account, cost of sales for stock lines, one debit per payment. Every
// account must take postings (checked through `conexion`, the connection
// text); throws common::ComprobanteRechazado with the
// message otherwise, or when it does not balance.
std::vector<common::LineaComprobante> asientoFactura(data::Connection& conn, const Factura& f,
                                                     const std::string& conexion);

// `progreso` is told each step's progress text as the step starts.
FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso = {});

}  // namespace teskal::sales::grabar
