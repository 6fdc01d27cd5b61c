// The invoice's voucher built in memory before anything is written, and the
// checks of its number.
#include <map>
#include <string>
#include <utility>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/documento_captura.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/recordset.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;
using common::LineaComprobante;

using common::recortar;

using common::primeros;

// How the engine's posting totals go into the voucher: side, concept and
// line type of each kind.
struct Clase {
  const char* tipo;
  bool debito;
  const char* concepto;
  const char* tiplin;
};
constexpr Clase kClases[] = {
    {"Subtotal", false, "SUBTOTAL VENTA", "ST"},
    {"Descuento", true, "DESCUENTO EN FACTURA", "DS"},
    {"IVA", false, "IVA GENERADO", "IV"},
    {"INC", false, "INC GENERADO", "IC"},
    {"ICUI", false, "ICUI GENERADO", "II"},
    {"Retención Renta", true, "RETENCION RENTA CALCULADA", "RF"},
    {"Aticipo Renta Art365", true, "AUTORETENCION ESPECIAL ART 365", "RA"},
    {"AutoRet Especial Art365", false, "AUTORETENCION ESPECIAL ART 365", "RR"},
    {"Retención IVA", true, "RETENCION IVA CALCULADO", "RV"},
    {"Retención ICA", true, "RETENCION ICA CALCULADO", "RC"},
    {"Descarga Inventario", false, "DESCARGA INVENTARIO", "IN"},
    {"Causa Costo de Ventas", true, "CAUSA COSTO DE VENTAS", "CS"},
};

const Clase* clase(const std::string& tipo) {
  for (const Clase& c : kClases)
    if (tipo == c.tipo) return &c;
  return nullptr;
}

// The account's flags when it takes postings; refuses it otherwise.
CUENTA_VAL_T validarCuenta(data::Connection& conn, const Factura& f, const std::string& cuenta) {
  records::Text<1> grupo, valido("S");
  CUENTA_VAL_T resultado;
  common::Mensaje mensaje;
  records::Digits<9> empresa;
  empresa = f.empresa;
  VALPUC(records::Text<3>("MOV"), conn, empresa, records::Text<4>(std::to_string(f.fecha / 10000)),
         records::Text<20>(cuenta), grupo, resultado, valido, mensaje);
  if (!(valido == "S")) throw ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
  return resultado;
}

// Builds the lines in order, each with the rows its account asks for and
// its order number: the next one, or the last one again. Branch, cost centre
// and project are the document's until an advance row brings its own, which
// every later line keeps.
class Asiento {
 public:
  Asiento(data::Connection& conn, const Factura& f)
      : conn_(conn), f_(f), suc_(f.suc), cen_(f.cen), proy_(f.proy) {}

  LineaComprobante& agregar(const std::string& cuenta, const Decimal& debito,
                            const Decimal& credito, const char* concepto, const char* tiplin,
                            bool repiteOrden = false) {
    auto it = flags_.find(cuenta);
    if (it == flags_.end()) it = flags_.emplace(cuenta, validarCuenta(conn_, f_, cuenta)).first;
    const CUENTA_VAL_T& c = it->second;
    LineaComprobante l = common::lineaDelDocumento(f_, cuenta, tiplin, concepto);
    l.sucursal = suc_;
    l.centro = cen_;
    l.proyecto = proy_;
    l.formaPago = fpago_;
    if (!repiteOrden) ++orden_;
    l.orden = orden_;
    l.debito = debito;
    l.credito = credito;
    // The invoice itself, unless the caller names another document.
    if (c.puc_doc.value() != 0) {
      l.documento = common::DocumentoControl{f_.tipo, {}, f_.fecha};
      if (trasPagos_) documentoTrasPagos(*l.documento);
    }
    if (c.puc_tipo_banco.value() != 0)
      l.banco = common::DatosBanco{f_.tipo, {}, 0, primeros(f_.nombreCliente, 100)};
    conBase_ = c.puc_bp.value() != 0;
    lineas_.push_back(std::move(l));
    return lineas_.back();
  }

  // A line that sets no third party or project of its own: those of the
  // line before it.
  LineaComprobante& agregarComoAnterior(const std::string& cuenta, const Decimal& debito,
                                        const Decimal& credito, const char* concepto,
                                        const char* tiplin) {
    const bool hayAnterior = !lineas_.empty();
    const std::uint64_t tercero = hayAnterior ? lineas_.back().tercero : 0;
    const std::string proyecto = hayAnterior ? lineas_.back().proyecto : std::string();
    LineaComprobante& l = agregar(cuenta, debito, credito, concepto, tiplin, true);
    if (hayAnterior) {
      l.tercero = tercero;
      l.proyecto = proyecto;
    }
    return l;
  }

  bool conBase() const { return conBase_; }
  void formaPago(int fpago) { fpago_ = fpago; }
  void anticipo(const Pago& p) {
    suc_ = p.antSuc;
    cen_ = p.antCen;
    proy_ = p.antProy;
  }
  // The instalment mark "-k" of the next numbered credit row.
  std::string siguienteCuota() { return "-" + std::to_string(++cuota_); }
  // Lines added from now on come after the payment rows.
  void cerrarPagos() { trasPagos_ = true; }
  // The travel invoice's lines after the payment rows number an instalment
  // only while its preview holds more than one row.
  void filasPrevia(std::size_t n) { filasPrevia_ = n; }
  std::vector<LineaComprobante> lineas() && { return std::move(lineas_); }

 private:
  data::Connection& conn_;
  const Factura& f_;
  std::map<std::string, CUENTA_VAL_T> flags_;
  std::vector<LineaComprobante> lineas_;
  // A line after the payment rows takes the document the last payment row
  // would: the next instalment on a financed credit, the advance's document.
  // It falls due when the last payment row does.
  void documentoTrasPagos(common::DocumentoControl& d) {
    if (f_.pagos.empty()) return;
    const Pago& p = f_.pagos.back();
    d.vence = p.vence;
    if (p.forma == "Crédito" && (f_.financiado || f_.viajes) && f_.pagos.size() > 1 &&
        (!f_.viajes || filasPrevia_ > 1))
      d.numero = siguienteCuota();
    else if (p.forma == "Anticipo")
      d = common::DocumentoControl{p.antTipo, p.antNumero, p.vence};
  }

  std::string suc_, cen_, proy_;
  int fpago_ = 0;
  int orden_ = 0;
  int cuota_ = 0;
  std::size_t filasPrevia_ = 0;
  bool trasPagos_ = false;
  bool conBase_ = false;
};

void nombrar(const ContextoAsiento& contexto, const char* paso) {
  if (contexto) contexto(paso);
}

void lineasDePago(const Factura& f, Asiento& a, const ContextoAsiento& contexto) {
  nombrar(contexto, "CONTABILIZAR-FORMA-D");
  for (std::size_t i = 0; i < f.pagos.size(); ++i) {
    const Pago& p = f.pagos[i];
    if (p.cuenta.empty())
      throw ComprobanteRechazado("La forma de pago " + p.forma + " no tiene cuenta");
    if (p.forma == "Contado") a.formaPago(p.fpago);
    if (p.forma == "Anticipo") a.anticipo(p);
    LineaComprobante& l =
        a.agregar(p.cuenta, p.valor.abs().truncate(2), Decimal(), "TOTAL FACTURA", "CXC");
    if (p.forma == "Anticipo") {
      if (l.documento) l.documento = common::DocumentoControl{p.antTipo, p.antNumero, p.vence};
    } else if (l.documento) {
      l.documento->vence = p.vence;
      if (p.forma == "Crédito" && (f.financiado || f.viajes) && f.pagos.size() > 1 && i > 0)
        l.documento->numero = a.siguienteCuota();
    }
  }
  a.cerrarPagos();
}

// The totals lines repeat the order of the last payment line (0 without one).
void lineasDeTotales(data::Connection& conn, const Factura& f, Asiento& a) {
  data::Recordset rs(conn, "CALL sp_totales_tmpven(?, ?, ?, 'V', 'C', ?, ?, ?)",
                     {f.empresa, f.fecha / 10000, f.tmpId, f.agente, f.sinTope, f.ica});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string tipo = rs["tmp_tipotot"].str();
    // Every row is a line, one of amount 0 too.
    const Decimal valor = rs["tmp_valor"].decimal().abs();
    const Clase* c = clase(tipo);
    if (!c) throw ComprobanteRechazado("Total desconocido en la contabilización: " + tipo);
    const std::string cuenta = recortar(rs["tmp_cuenta"].str());
    if (cuenta.empty())
      throw ComprobanteRechazado("El total " + tipo + " de la factura no tiene cuenta contable");
    LineaComprobante& l = a.agregar(cuenta, c->debito ? valor : Decimal(),
                                    c->debito ? Decimal() : valor, c->concepto, c->tiplin, true);
    if (const std::string proy = recortar(rs["tmp_dproy"].str()); !proy.empty()) l.proyecto = proy;
    if (const auto ter = rs["tmp_nit_ter"].int64(); ter != 0)
      l.tercero = static_cast<std::uint64_t>(ter);
    if (a.conBase())
      l.base = common::BaseRetencion{rs["tmp_baseimp"].decimal(), rs["tmp_porimp"].decimal()};
  }
}

// The financing interest's credit and the conditional discount's debit, both
// with the order, third party and project of the line before them.
void lineasFinales(const Factura& f, Asiento& a, const ContextoAsiento& contexto) {
  if (const Decimal interes = f.interes.abs().truncate(2); !interes.isZero()) {
    nombrar(contexto, "CONTABILIZAR-INTERES");
    if (f.cuentaInteres.empty())
      throw ComprobanteRechazado("Falta la cuenta de intereses de financiación");
    a.agregarComoAnterior(f.cuentaInteres, Decimal(), interes, "INTERESES FACTURA", "INT");
  }
  if (const Decimal descuento = f.condicionado.abs().truncate(2); !descuento.isZero()) {
    nombrar(contexto, "CONTABILIZAR-DESCUEN");
    if (f.cuentaDescuento.empty())
      throw ComprobanteRechazado("Falta la cuenta de descuento condicionado");
    a.agregarComoAnterior(f.cuentaDescuento, descuento, Decimal(), "DESCUENTO NO AFECTA IVA",
                          "DSC");
  }
}

// The lines built, refused unless their debits equal their credits.
std::vector<LineaComprobante> cuadrado(Asiento&& a) {
  std::vector<LineaComprobante> asiento = std::move(a).lineas();
  Decimal diferencia;
  for (const LineaComprobante& l : asiento) diferencia += l.debito - l.credito;
  if (!diferencia.isZero())
    throw ComprobanteRechazado("El comprobante contable de la factura no cuadra. Diferencia: " +
                               diferencia.toString(2));
  return asiento;
}

// The side and concept of each line type of the travel invoice's preview.
struct ClasePrevia {
  const char* tipo;
  bool debito;
  const char* concepto;
};
constexpr ClasePrevia kClasesPrevias[] = {
    {"ST", false, "SUBTOTAL VENTA"},
    {"DS", true, "DESCUENTO EN FACTURA"},
    {"DC", true, "DESCUENTO EN FACTURA"},
    {"IV", false, "IVA GENERADO"},
    {"IC", false, "ICO GENERADO"},
    {"RF", true, "RETENCION RENTA CALCULADA"},
    {"RR", true, "AUTORETENCION RENTA CREE CALCULADA"},
    {"RA", false, "AUTORETENCION RENTA CREE CALCULADA"},
    {"RV", true, "RETENCION IVA CALCULADO"},
    {"RC", true, "RETENCION ICA CALCULADO"},
    {"IN", false, "DESCARGA INVENTARIO"},
    {"CS", true, "CAUSA COSTO DE VENTAS"},
};

const ClasePrevia* clasePrevia(const std::string& tipo) {
  for (const ClasePrevia& c : kClasesPrevias)
    if (tipo == c.tipo) return &c;
  return nullptr;
}

}  // namespace

std::string revisarNumero(data::Connection& conn, const Factura& f, const std::string& numero) {
  const std::string n = recortar(numero);
  // A type numbered by hand keeps a number left blank: no number, none the
  // year could hold. The travel invoice looks even a blank one up, so no two
  // invoices share it.
  if (n.empty() && !f.viajes) return {};
  // A year nobody made tables for holds no invoice, and takes none: the
  // kernels refuse it in these words.
  const int ano = f.fecha / 10000;
  if (!common::hayTablas(conn, ano, {"movinv_cab_"})) return "Año Sin Tablas de Movimiento";
  if (common::fechaDeNumero(conn, f.empresa, f.tipo, n, ano, common::kDocumentosInventario))
    return "Ya existe una factura con este número";
  return {};
}

std::vector<LineaComprobante> asientoFactura(data::Connection& conn, const Factura& f,
                                             const ContextoAsiento& contexto) {
  Asiento a(conn, f);
  lineasDePago(f, a, contexto);
  lineasDeTotales(conn, f, a);
  lineasFinales(f, a, contexto);
  return cuadrado(std::move(a));
}

std::vector<LineaComprobante> asientoFacturaViajes(data::Connection& conn, const Factura& f,
                                                   const std::vector<FilaPrevia>& filas,
                                                   const ContextoAsiento& contexto) {
  Asiento a(conn, f);
  a.filasPrevia(filas.size());
  lineasDePago(f, a, contexto);
  // A control document of the preview's lines falls due when the last
  // payment row does.
  const int vence = f.pagos.empty() ? f.fecha : f.pagos.back().vence;
  for (const FilaPrevia& p : filas) {
    Decimal valor = p.valor.truncate(2);
    if (valor.isZero()) continue;
    const std::string tipo = recortar(p.tipo);
    if (f.sinDecimales && (tipo == "ST" || tipo == "DS" || tipo == "DC"))
      valor = (valor + Decimal::fromScaled(50, 2)).truncate(0);
    valor = valor.abs();
    const ClasePrevia* c = clasePrevia(tipo);
    if (!c) throw ComprobanteRechazado("Total desconocido en la contabilización: " + tipo);
    const std::string cuenta = recortar(p.cuenta);
    if (cuenta.empty())
      throw ComprobanteRechazado("El total " + tipo + " de la factura no tiene cuenta contable");
    LineaComprobante& l = a.agregar(cuenta, c->debito ? valor : Decimal(),
                                    c->debito ? Decimal() : valor, c->concepto, c->tipo);
    if (l.documento && vence != 0) l.documento->vence = vence;
    if (a.conBase())
      l.base = common::BaseRetencion{p.base.truncate(2).abs(), p.porc.truncate(2).abs()};
  }
  lineasFinales(f, a, contexto);
  return cuadrado(std::move(a));
}

}  // namespace teskal::sales::grabar
