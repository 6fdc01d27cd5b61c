// The invoice's voucher built in memory before anything is written, and the
// checks of its number.
#include <map>
#include <string>
#include <utility>

#include "common/session_records.h"
#include "common/valpuc.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "sales/frmfactura_grabar.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;
using common::LineaComprobante;

std::string recortar(std::string t) {
  // For a text of blanks only, the search gives npos and npos + 1 wraps to 0, so the whole text is
  // erased. Tabs and other white space stay.
  t.erase(t.find_last_not_of(' ') + 1);
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// The first `n` characters of a UTF-8 text.
std::string primeros(const std::string& t, std::size_t n) {
  // `i` counts bytes and `c` characters: a turn takes a lead byte and then its continuation bytes,
  // so no letter is cut in half. With n = 3, "Crédito" gives the four bytes of "Cré".
  std::size_t i = 0;
  for (std::size_t c = 0; i < t.size() && c < n; ++c) {
    ++i;
    while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  }
  return t.substr(0, i);
}

// A line's amount with the sign of its sale (a returned line counts negative).
Decimal conSigno(const Linea& l, const Decimal& v) {
  // The sign comes from valort alone and `v` gives the size: valort -200 with v 100 gives -100.
  return l.valort.isNegative() ? -v.abs() : v.abs();
}

// An account may be empty here; the refusal comes later, when an amount other than zero needs it.
struct Cuentas {
  std::string ingreso, inventario, costo, descuento;
};

Cuentas cuentasProducto(data::Connection& conn, const Factura& f, const std::string& cod) {
  // Dates are yyyymmdd numbers, so dividing by 10000 leaves the year: 20250314 gives 2025.
  data::Recordset rs(conn, "CALL sp_cuentas_art(?, ?, ?)", {f.empresa, f.fecha / 10000, cod});
  if (rs.eof()) throw ComprobanteRechazado("El producto " + cod + " no tiene cuentas contables");
  return {recortar(rs["puc_ingreso"].str()), recortar(rs["puc_inv"].str()),
          recortar(rs["puc_cos"].str()), recortar(rs["puc_vdes"].str())};
}

std::string cuentaImpuesto(data::Connection& conn, const char* tabla, const Factura& f,
                           const std::string& cod) {
  data::Recordset rs(conn,
                     std::string("SELECT puc_gen FROM ") + tabla + " WHERE empresa = ? AND cod = ?",
                     {f.empresa, cod});
  // A missing tax row and a blank account both come back empty, and Acumulado::sumar turns that
  // into a refusal if there is tax to post.
  return rs.eof() ? std::string() : recortar(rs["puc_gen"].str());
}

// Sums amounts per account (and project) in the order they first appear.
class Acumulado {
 public:
  void sumar(const std::string& cuenta, const std::string& proyecto, const Decimal& valor,
             const char* falta) {
    // The zero test must come before the account test: a product without a cost account can still
    // be sold while its cost is zero.
    if (valor.isZero()) return;
    if (cuenta.empty()) throw ComprobanteRechazado(falta);
    const auto clave = std::make_pair(cuenta, proyecto);
    auto it = indice_.find(clave);
    // The map holds positions in filas_, not amounts, so lookup is by key while the vector keeps
    // the order in which the voucher lines will come out.
    if (it == indice_.end()) {
      it = indice_.emplace(clave, filas_.size()).first;
      filas_.push_back({cuenta, proyecto, Decimal()});
    }
    filas_[it->second].valor += valor;
  }
  struct Fila {
    std::string cuenta, proyecto;
    Decimal valor;
  };
  const std::vector<Fila>& filas() const { return filas_; }

 private:
  std::map<std::pair<std::string, std::string>, std::size_t> indice_;
  std::vector<Fila> filas_;
};

// Takes one signed amount in debit terms: 288 becomes a debit of 288, -250 a credit of 250. A line
// without a project takes the invoice's.
LineaComprobante linea(const Factura& f, const std::string& cuenta, const std::string& proyecto,
                       const Decimal& debito) {
  LineaComprobante l;
  l.cuenta = cuenta;
  l.tercero = f.nit;
  l.sucursal = f.suc;
  l.centro = f.cen;
  l.proyecto = proyecto.empty() ? f.proy : proyecto;
  l.concepto = primeros(f.concepto.empty() ? "Factura de venta " + f.tipo : f.concepto, 100);
  if (debito.isNegative())
    l.credito = -debito;
  else
    l.debito = debito;
  return l;
}

// VALPUC reports through `valido` and `mensaje`; anything but "S" on return stops the voucher with
// its message after the account code.
void validarCuenta(const Factura& f, const std::string& cuenta, const std::string& conexion) {
  records::Text<1> grupo, valido("S");
  CUENTA_VAL_T resultado;
  common::Mensaje mensaje;
  records::Digits<9> empresa;
  empresa = f.empresa;
  VALPUC(records::Text<3>("MOV"), records::Text<200>(conexion), empresa,
         records::Text<4>(std::to_string(f.fecha / 10000)), records::Text<20>(cuenta), grupo,
         resultado, valido, mensaje);
  if (!(valido == "S")) throw ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
}

}  // namespace

// Returns the text of the first check that fails, or an empty string when the number can be used.
// The duplicate is looked for in the table of the invoice's year.
std::string revisarNumero(data::Connection& conn, const Factura& f, const std::string& numero) {
  const std::string n = recortar(numero);
  if (n.empty()) return "** Debe dar un número de comprobante **";
  {
    data::Recordset rs(conn,
                       data::substituteYear("SELECT 1 FROM movinv_cab_YYYY WHERE empresa = ? AND "
                                            "cab_tip = ? AND cab_num = ? LIMIT 1",
                                            f.fecha / 10000),
                       {f.empresa, f.tipo, n});
    if (!rs.eof()) return "Ya existe una factura con este número";
  }
  if (f.resolFin > 0) {
    // Eighteen digits always fit a long long, so stoll cannot overflow. Any other text becomes -1,
    // which falls below a range starting at 0 or more.
    const bool cifras = n.find_first_not_of("0123456789") == std::string::npos && n.size() <= 18;
    const long long valor = cifras ? std::stoll(n) : -1;
    if (valor < f.resolIni || valor > f.resolFin)
      return "El número de la factura está fuera del rango autorizado por la resolución";
  }
  // The expiry day itself is still accepted, and a date of 0 means no expiry is checked.
  if (f.resolVence > 0 && f.fecha > f.resolVence)
    return "La resolución de facturación del comprobante está vencida";
  return {};
}

// Builds the lines without writing to the invoice tables: payments, conditioned discount and cost
// as debits, then inventory, income and taxes as credits. Returned goods turn the side of their
// amounts.
std::vector<LineaComprobante> asientoFactura(data::Connection& conn, const Factura& f,
                                             const std::string& conexion) {
  const Decimal& condicionado = f.condicionado;
  Acumulado creditos, costos, inventario;
  std::map<std::string, Cuentas> porProducto;
  // Bases are summed per code and rate, so the tax is worked out and brought to two decimals once
  // per pair: 200 at "19.00" gives 38.00.
  std::map<std::pair<std::string, std::string>, Decimal> iva, inc;  // (code, rate) -> base
  std::string cuentaDescuento;
  for (const Linea& l : f.lineas) {
    auto it = porProducto.find(l.cod);
    if (it == porProducto.end())
      it = porProducto.emplace(l.cod, cuentasProducto(conn, f, l.cod)).first;
    const Cuentas& c = it->second;
    // The conditioned discount goes to one account for the whole invoice: the first non-empty one
    // among the products, in line order.
    if (cuentaDescuento.empty()) cuentaDescuento = c.descuento;
    const std::string falta = "El producto " + l.cod + " no tiene cuenta de ";
    creditos.sumar(c.ingreso, l.proy, conSigno(l, l.baseimp.round(2)),
                   (falta + "ingresos").c_str());
    // Cost and inventory receive the same amount with opposite sides, so stock lines never change
    // the balance of the voucher.
    if (l.inv == 1) {
      costos.sumar(c.costo, l.proy, conSigno(l, l.total.abs()), (falta + "costo").c_str());
      inventario.sumar(c.inventario, l.proy, conSigno(l, l.total.abs()),
                       (falta + "inventario").c_str());
    }
    if (l.poriva > Decimal(0)) iva[{l.codiva, l.poriva.toString(2)}] += conSigno(l, l.baseimp);
    if (l.porico > Decimal(0)) inc[{l.codico, l.porico.toString(2)}] += conSigno(l, l.baseimp);
  }
  for (const auto& [clave, base] : iva)
    creditos.sumar(cuentaImpuesto(conn, "mae_iva", f, clave.first), {},
                   base.mul(Decimal::fromString(clave.second), 6).div(Decimal(100), 2),
                   ("El IVA " + clave.first + " no tiene cuenta contable").c_str());
  for (const auto& [clave, base] : inc)
    creditos.sumar(cuentaImpuesto(conn, "mae_ico", f, clave.first), {},
                   base.mul(Decimal::fromString(clave.second), 6).div(Decimal(100), 2),
                   ("El INC " + clave.first + " no tiene cuenta contable").c_str());

  std::vector<LineaComprobante> asiento;
  for (const Pago& p : f.pagos) {
    if (p.valor.isZero()) continue;
    if (p.cuenta.empty())
      throw ComprobanteRechazado("La forma de pago " + p.forma + " no tiene cuenta");
    LineaComprobante l = linea(f, p.cuenta, {}, p.valor);
    // The invoice may have no number yet, so the document's number stays empty until
    // Escritura::contabilizar fills it in.
    if (p.forma == "Crédito") l.documento = common::DocumentoControl{f.tipo, {}, p.vence};
    asiento.push_back(std::move(l));
  }
  if (!condicionado.isZero()) {
    if (cuentaDescuento.empty())
      throw ComprobanteRechazado("Falta la cuenta de descuento condicionado");
    asiento.push_back(linea(f, cuentaDescuento, {}, condicionado));
  }
  for (const auto& c : costos.filas()) asiento.push_back(linea(f, c.cuenta, c.proyecto, c.valor));
  for (const auto& c : inventario.filas())
    asiento.push_back(linea(f, c.cuenta, c.proyecto, -c.valor));
  for (const auto& c : creditos.filas())
    asiento.push_back(linea(f, c.cuenta, c.proyecto, -c.valor));

  // An account used by several lines is validated once; operator[] starts an unseen one as false.
  std::map<std::string, bool> vistas;
  Decimal diferencia;
  for (const LineaComprobante& l : asiento) {
    if (!vistas[l.cuenta]) validarCuenta(f, l.cuenta, conexion);
    vistas[l.cuenta] = true;
    diferencia += l.debito - l.credito;
  }
  // The balance must be exact, with no tolerance for cents. Debits of 288 + 100 match credits of
  // 100 + 250 + 38.
  if (!diferencia.isZero())
    throw ComprobanteRechazado("El comprobante contable de la factura no cuadra. Diferencia: " +
                               diferencia.toString(2));
  return asiento;
}

}  // namespace teskal::sales::grabar
