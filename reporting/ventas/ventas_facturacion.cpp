// The invoicing reports on their routines: the summary by payment form
// (VENFACRES), the profit per voucher (VENFACUTILCOM) and the vouchers with
// their product lines (VENFACDETVEN, VENFACDETVENEXP). Their amounts hold no
// sign: each is read as its magnitude, printed and added so, a credit note's
// as an invoice's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {

std::string horaVentas(std::int64_t hhmmss) {
  const std::int64_t hora = (hhmmss / 10000) % 100;
  const std::int64_t minutos = (hhmmss / 100) % 100;
  std::string h = hora == 0 ? "  " : (hora < 10 ? " " : "") + std::to_string(hora);
  return h + ":" + (minutos < 10 ? "0" : "") + std::to_string(minutos);
}

Decimal margenTotal(const Decimal& valor, const Decimal& utilidad) {
  // A total value of zero has no margin to show: 0.00.
  if (valor.isZero()) return Decimal();
  const Decimal dividendo = utilidad.abs().mul(Decimal(100), Decimal::kScale);
  const Decimal divisor = valor.abs();
  // The quotient cut, not rounded, to hundredths: the division rounds its
  // sixth decimal, which may carry 49.9999995 up to 50.
  Decimal m = dividendo.div(divisor, Decimal::kScale).truncate(2);
  if (m.mul(divisor, Decimal::kScale) > dividendo) m -= Decimal::fromScaled(1, 2);
  return utilidad.isNegative() ? -m : m;
}

namespace {

const char* const kSinFormaPago = "ZXZXZXZXZX";

std::string codigoFacturacion(PanelInformes& f, const char* combo) {
  return enMinusculas(entrada::campo(f.combo(combo).text(), 1, 5));
}

// --- Resumen de Facturación por Forma de Pago ----------------------------------------

struct RenglonFpago {
  std::string tip, num, fec, fecchq, nombre, fpago, puc, pucNom, pagare;
  std::int64_t hora = 0;
  std::uint64_t nit = 0;
  std::array<Decimal, 8> montos{};
};

// An amount of the row: its magnitude.
Decimal montoFpago(const data::Recordset& rs, const char* columna) {
  return columnaVentas(rs, columna).decimal().abs();
}

RenglonFpago leerRenglonFpago(const data::Recordset& rs) {
  RenglonFpago r;
  r.tip = columnaVentas(rs, "cab_tip").str(5);
  r.num = columnaVentas(rs, "cab_num").str(18);
  r.fec = columnaVentas(rs, "cab_fec").str(10);
  r.fecchq = columnaVentas(rs, "fpg_fecchq").str(10);
  r.hora = columnaVentas(rs, "cab_hor").int64();
  r.nit = static_cast<std::uint64_t>(columnaVentas(rs, "cab_nit").int64());
  r.nombre = columnaVentas(rs, "ter_nombre").str(100);
  r.montos[0] = montoFpago(rs, "subtotal");
  r.montos[1] = montoFpago(rs, "descuento");
  r.montos[1] += montoFpago(rs, "descuento2");
  r.montos[2] = montoFpago(rs, "iva");
  r.montos[3] = montoFpago(rs, "inc");
  r.montos[4] = montoFpago(rs, "icui");
  r.montos[5] = montoFpago(rs, "rf");
  r.montos[5] += montoFpago(rs, "rv");
  r.montos[5] += montoFpago(rs, "rc");
  r.montos[6] = montoFpago(rs, "cxc");
  r.fpago = columnaVentas(rs, "fpg_fpago").str(10);
  r.montos[7] = montoFpago(rs, "fpg_valor");
  r.puc = columnaVentas(rs, "fpg_puc").str(20);
  r.pucNom = columnaVentas(rs, "puc_nom").str(50);
  r.pagare = columnaVentas(rs, "ter_pagare").str(20);
  return r;
}

RegistroInforme registroMontosFpago(const char* seccion, const std::array<Decimal, 8>& montos) {
  RegistroInforme r;
  r.agregar(seccion);
  for (const Decimal& m : montos) r.agregar(montoEntero(m)).agregar("|");
  return r;
}

// --- Utilidad en Venta por Comprobante -----------------------------------------------

std::string montoUtil(const Decimal& v) { return records::formatMask(v, "ZZZ,ZZZ,ZZZ,ZZ9"); }
std::string utilidadUtil(const Decimal& v) {
  return records::formatMask(v.truncate(0), "---,---,---,--9");
}
std::string margenUtil(const Decimal& v) { return records::formatMask(v, "---9.99"); }

// --- Comprobantes de ventas con detalle de productos ---------------------------------

constexpr const char* kSeparadorDetalle = "\xC2\xAC";  // "¬" as the routine joins the pieces

// The piece fields of the three row kinds and the voucher total text are
// the reports form's, not a run's: a packed value with fewer pieces than its
// list leaves the later fields as a row of this run or of an earlier one
// stored them, and a voucher closed before any heading of its run writes the
// total text an earlier run left. An export piece that is a heading's or a
// line's field is that very field, so a short row of either layout keeps
// what a row of the other stored there.
struct CamposDetalle {
  std::vector<std::string> cabeza = std::vector<std::string>(11);
  std::vector<std::string> linea = std::vector<std::string>(12);
  std::vector<std::string> exporta = std::vector<std::string>(26);  // its own fields only
  std::string textoTotal;
};
CamposDetalle& camposDetalle() {
  static CamposDetalle c;
  return c;
}

// Only the line's whole-number fields (pieces 5 to 8 and 10 to 12, of which
// 5 and 6 are also the export's 14 and 15) start every run at zero.
void ceroAlEmpezar() {
  CamposDetalle& c = camposDetalle();
  for (std::size_t i : {4, 5, 6, 7, 9, 10, 11}) c.linea[i] = "0";
}

std::vector<std::string*> camposDe(std::vector<std::string>& lista) {
  std::vector<std::string*> campos;
  for (std::string& campo : lista) campos.push_back(&campo);
  return campos;
}

// Export pieces 1 to 8, 9 and 20 are the heading's fields 1 to 8, 10 and
// 11; pieces 12, 14, 15 and 18 the line's 3, 5, 6 and 9.
std::vector<std::string*> camposExporta() {
  CamposDetalle& c = camposDetalle();
  std::vector<std::string*> campos = camposDe(c.exporta);
  for (std::size_t i = 0; i < 8; ++i) campos[i] = &c.cabeza[i];
  campos[8] = &c.cabeza[9];
  campos[19] = &c.cabeza[10];
  campos[11] = &c.linea[2];
  campos[13] = &c.linea[4];
  campos[14] = &c.linea[5];
  campos[17] = &c.linea[8];
  return campos;
}

// The packed value's pieces stored into `campos` left to right; the fields
// past the last piece keep what they held. Answers every field's value.
std::vector<std::string> partirDetalle(const std::string& reg,
                                       const std::vector<std::string*>& campos) {
  std::size_t desde = 0;
  for (std::string* campo : campos) {
    const std::size_t hasta = reg.find(kSeparadorDetalle, desde);
    *campo = reg.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde);
    if (hasta == std::string::npos) break;
    desde = hasta + 2;
  }
  std::vector<std::string> valores;
  for (const std::string* campo : campos) valores.push_back(*campo);
  return valores;
}

// A numeric piece as its unsigned field holds it: its magnitude; blank or
// not a number: 0.
Decimal numeroPieza(const std::string& pieza) {
  const std::size_t desde = pieza.find_first_not_of(' ');
  if (desde == std::string::npos) return Decimal();
  const auto v = Decimal::parse(pieza.substr(desde, pieza.find_last_not_of(' ') - desde + 1));
  return v ? v->abs() : Decimal();
}
std::string nitDetalle(const std::string& pieza) {
  // The lowest 16 digits, as the id form holds them.
  return records::formatMask(numeroPieza(pieza).truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}
std::string conteoDetalle(const Decimal& v) { return records::formatMask(v.truncate(0), "Z(13)9"); }
std::string montoDetalle(const Decimal& v) { return records::formatMask(v, "Z(13)9.99"); }
std::string montoPieza(const std::string& pieza) { return montoDetalle(numeroPieza(pieza)); }

struct CorridaDetalle {
  bool exporta = false;
  // The previous voucher, type and number: blank until a row stores its own,
  // so lines of a blank key before any heading are one voucher.
  std::string clave = std::string(25, ' ');
  Decimal comprobante;  // the voucher amount (export: its lines' sum)
  Decimal general;
  std::uint64_t comprobantes = 0;
};

void cabezaDetalle(CorridaDetalle& c, ArchivoInforme& a, const std::string& com,
                   const std::string& num, const std::string& fec, const std::string& reg) {
  const auto p = partirDetalle(reg, camposDe(camposDetalle().cabeza));
  camposDetalle().textoTotal = montoPieza(p[8]);
  c.comprobante = numeroPieza(p[8]);
  // Only "Activo" as it stands reaches the grand total; every voucher is counted.
  if (enAncho(p[7], 10) == "Activo    ") c.general += c.comprobante;
  a.escribir(RegistroInforme()
                 .agregar("|cabeza|")
                 .agregar(com, 5)
                 .agregar("|")
                 .agregar(num, 20)
                 .agregar("|")
                 .agregar(fec, 10)
                 .agregar("|")
                 .agregar(nitDetalle(p[0]))
                 .agregar("|")
                 .agregar(p[1], 30)
                 .agregar("|")
                 .agregar(p[2], 5)
                 .agregar("|")
                 .agregar(p[3], 5)
                 .agregar("|")
                 .agregar(p[4], 5)
                 .agregar("|")
                 .agregar(p[5], 5)
                 .agregar("|")
                 .agregar(p[7], 10)
                 .agregar("|")
                 .agregar(p[6], 30)
                 .agregar("|")
                 .agregar(p[9], 20)
                 .agregar("|")
                 .agregar(p[10], 50)
                 .agregar("|"));
  c.clave = com + num;
  ++c.comprobantes;
}

// A piece read as a whole number: its cents dropped, shown in the amount form.
std::string enteroPieza(const std::string& pieza) {
  return montoDetalle(numeroPieza(pieza).truncate(0));
}
std::string bodegaPieza(const std::string& pieza) {
  return records::formatMask(numeroPieza(pieza).truncate(0), "9999");
}

void lineaDetalle(ArchivoInforme& a, const std::string& reg) {
  const auto p = partirDetalle(reg, camposDe(camposDetalle().linea));
  std::string nombre = enAncho(p[1], 100);
  std::replace(nombre.begin(), nombre.end(), '|', '/');
  a.escribir(RegistroInforme()
                 .agregar("|detalle|")
                 .agregar(p[0], 20)
                 .agregar("|")
                 .agregar(nombre, 50)
                 .agregar("|")
                 .agregar(montoPieza(p[2]))
                 .agregar("|")
                 .agregar(bodegaPieza(p[3]))
                 .agregar("|")
                 .agregar(conteoDetalle(numeroPieza(p[4])))
                 .agregar("|")
                 .agregar(conteoDetalle(numeroPieza(p[5])))
                 .agregar("|")
                 .agregar(enteroPieza(p[6]))
                 .agregar("|")
                 .agregar(enteroPieza(p[7]))
                 .agregar("|")
                 .agregar(enteroPieza(p[9]))
                 .agregar("|")
                 .agregar(montoPieza(p[8]))
                 .agregar("|")
                 .agregar(enteroPieza(p[10]))
                 .agregar("|")
                 .agregar(enteroPieza(p[11]))
                 .agregar("|"));
}

void exportaDetalle(CorridaDetalle& c, ArchivoInforme& a, const std::string& com,
                    const std::string& num, const std::string& fec, const std::string& reg) {
  const auto p = partirDetalle(reg, camposExporta());
  const Decimal valor = numeroPieza(p[17]);
  c.comprobante += valor;
  c.general += valor;
  camposDetalle().textoTotal = montoDetalle(c.comprobante);
  RegistroInforme r;
  r.agregar("|cabeza|").agregar(com, 5).agregar("|").agregar(num, 20).agregar("|");
  r.agregar(fec, 10).agregar("|").agregar(nitDetalle(p[0])).agregar("|").agregar(p[1], 60);
  r.agregar("|");
  for (std::size_t i : {2, 3, 4, 5}) r.agregar(p[i], 5).agregar("|");
  r.agregar(p[7], 10).agregar("|").agregar(p[6], 30).agregar("|").agregar(p[8], 20).agregar("|");
  r.agregar(p[9], 20).agregar("|").agregar(p[10], 60).agregar("|").agregar(montoPieza(p[11]));
  r.agregar("|").agregar(bodegaPieza(p[12]));
  r.agregar("|").agregar(conteoDetalle(numeroPieza(p[13]))).agregar("|");
  r.agregar(conteoDetalle(numeroPieza(p[14]))).agregar("|");
  for (std::size_t i : {15, 16, 18, 17}) r.agregar(montoPieza(p[i])).agregar("|");
  r.agregar(p[19], 50).agregar("|").agregar(p[20], 5).agregar("|").agregar(p[21], 20);
  r.agregar("|").agregar(p[22], 10).agregar("|");
  for (std::size_t i : {23, 24, 25}) r.agregar(montoPieza(p[i])).agregar("|");
  a.escribir(r);
  c.clave = com + num;
}

void cerrarComprobanteDetalle(CorridaDetalle& c, ArchivoInforme& a) {
  a.escribir(
      RegistroInforme().agregar("|total|").agregar(camposDetalle().textoTotal, 17).agregar("|"));
  c.comprobante = Decimal();
}

}  // namespace

bool reporteVenResumenFpago(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipo = codigoFacturacion(f, "CboTipoCom");
  const std::string zona = codigoFacturacion(f, "CboZon");
  const std::uint64_t vendedor = vendedorDelPanel(f.combo("CboVen").text());
  const std::string clientes = clientesDelPanel(f.text("TxtTer").text());
  const CorridaVentas corrida{
      "VENFACRES",
      "call sp_reporte_ven_resumenfpago(?, ?, ?, rtrim(?), rtrim(?), ?, rtrim(?))",
      {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, tipo, clientes, vendedor,
       zona},
      Encabezado::A,
      periodo.inicial,
      periodo.final_};
  std::string formaPrevia;
  std::string comprobantePrevio = std::string(23, ' ');
  bool primera = true;
  std::array<Decimal, 8> grupo{};
  std::array<Decimal, 8> total{};
  return correrVentas(
      f, corrida,
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const RenglonFpago r = leerRenglonFpago(rs);
        // The first row opens a group, save the sentinel payment form itself.
        if (primera) formaPrevia = kSinFormaPago;
        if (r.fpago != formaPrevia) {
          if (!primera) a.escribir(registroMontosFpago("|totalfpg|", grupo));
          a.escribir(RegistroInforme()
                         .agregar("|titfpago|FORMA DE PAGO --> ")
                         .agregar(r.fpago)
                         .agregar("|"));
          formaPrevia = r.fpago;
          grupo = {};
        }
        primera = false;
        // Rows of one voucher are told apart only when adjacent, as the routine sorts them.
        if (r.tip + r.num == comprobantePrevio) {
          a.escribir(RegistroInforme()
                         .agregar("|fpago|")
                         .agregar(r.fpago)
                         .agregar("|")
                         .agregar(montoEntero(r.montos[7]))
                         .agregar("|"));
          total[7] += r.montos[7];
          return;
        }
        RegistroInforme d;
        d.agregar("|detalle|").agregar(r.tip).agregar("|").agregar(r.num).agregar("|");
        d.agregar(r.fec).agregar("|").agregar(horaVentas(r.hora)).agregar("|");
        d.agregar(idImpreso(r.nit)).agregar("|").agregar(r.nombre, 20).agregar("|");
        for (std::size_t i = 0; i < 7; ++i) d.agregar(montoEntero(r.montos[i])).agregar("|");
        d.agregar(r.fpago).agregar("|").agregar(montoEntero(r.montos[7])).agregar("|");
        d.agregar(r.puc).agregar("|").agregar(r.pucNom).agregar("|").agregar(r.pagare);
        d.agregar("|").agregar(r.fecchq).agregar("|");
        a.escribir(d);
        comprobantePrevio = r.tip + r.num;
        for (std::size_t i = 0; i < 8; ++i) {
          grupo[i] += r.montos[i];
          total[i] += r.montos[i];
        }
      },
      [&](ArchivoInforme& a) {
        a.escribir(registroMontosFpago("|totalfpg|", grupo));
        a.escribir(registroMontosFpago("|total|", total));
      });
}

bool reporteVenFacUtil(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipo = codigoFacturacion(f, "CboTipoCom");
  const std::string zona = codigoFacturacion(f, "CboZon");
  const std::uint64_t vendedor = vendedorDelPanel(f.combo("CboVen").text());
  // The routine filters its voucher lines' third party.
  const std::string clientes = clientesDelPanel(f.text("TxtTer").text(), "lmov_ter");
  const CorridaVentas corrida{
      "VENFACUTILCOM",
      "call sp_reporte_venutilcom(?, ?, ?, ?, rtrim(?), rtrim(?), rtrim(?))",
      {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, vendedor, zona, tipo,
       clientes + " "},
      Encabezado::B,
      periodo.inicial,
      periodo.final_};
  Decimal valor, descuento, costo;
  return correrVentas(
      f, corrida,
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        RegistroInforme r;
        r.agregar("|detalle|").agregar(columnaVentas(rs, "tmp_com").str(5)).agregar("|");
        r.agregar(columnaVentas(rs, "tmp_num").str(18)).agregar("|");
        r.agregar(columnaVentas(rs, "tmp_fec").str(10)).agregar("|");
        r.agregar(idImpreso(static_cast<std::uint64_t>(columnaVentas(rs, "tmp_nit_cli").int64())));
        r.agregar("|").agregar(columnaVentas(rs, "tmp_nom_cli").str(100), 20).agregar("|");
        const auto ven = columnaVentas(rs, "tmp_nit_ven").decimal();
        r.agregar(records::formatMask(ven.abs(), "Z(16)")).agregar("|");
        r.agregar(columnaVentas(rs, "tmp_nom_ven").str(100), 20).agregar("|");
        // Unsigned fields: a credit note's value, discount and cost are
        // their magnitudes, on the row and in the totals.
        const Decimal v = columnaVentas(rs, "tmp_valor").decimal().abs();
        const Decimal d = columnaVentas(rs, "tmp_descuento").decimal().abs();
        const Decimal c = columnaVentas(rs, "tmp_costo").decimal().abs();
        r.agregar(montoUtil(v)).agregar("|").agregar(montoUtil(d)).agregar("|");
        r.agregar(montoUtil(c)).agregar("|");
        r.agregar(utilidadUtil(columnaVentas(rs, "tmp_utilidad").decimal())).agregar("|");
        r.agregar(margenUtil(columnaVentas(rs, "tmp_margen").decimal())).agregar("|");
        a.escribir(r);
        valor += v;
        descuento += d;
        costo += c;
      },
      [&](ArchivoInforme& a) {
        // Profit and margin of the totals, not sums of the rows'.
        const Decimal utilidad = valor - descuento - costo;
        a.escribir(RegistroInforme()
                       .agregar("|total|")
                       .agregar(montoUtil(valor))
                       .agregar("|")
                       .agregar(montoUtil(descuento))
                       .agregar("|")
                       .agregar(montoUtil(costo))
                       .agregar("|")
                       .agregar(utilidadUtil(utilidad))
                       .agregar("|")
                       .agregar(margenUtil(margenTotal(valor, utilidad)))
                       .agregar("|"));
      });
}

bool reporteVenDetalle(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string sucursal = codigoFacturacion(f, "CboSuc");
  const std::string tipo = codigoFacturacion(f, "CboTipoCom");
  const std::string zona = codigoFacturacion(f, "CboZon");
  const std::uint64_t vendedor = vendedorDelPanel(f.combo("CboVen").text());
  ceroAlEmpezar();
  CorridaDetalle c;
  c.exporta = f.check("ChkExporta").value() == 1;
  const std::string clientes = clientesDelPanel(f.text("TxtTer").text());
  const CorridaVentas corrida{
      c.exporta ? "VENFACDETVENEXP" : "VENFACDETVEN",
      "call sp_reporte_vendetalle(?, ?, ?, ?, rtrim(?), rtrim(?), rtrim(?), ?, rtrim(?))",
      {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, vendedor, sucursal, zona,
       tipo, clientes + " ", std::string(c.exporta ? "e" : " ")},
      Encabezado::B,
      periodo.inicial,
      periodo.final_};
  bool primera = true;
  return correrVentas(
      f, corrida,
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const std::string tip = columnaVentas(rs, "tmp_tip").str(3);
        const std::string com = columnaVentas(rs, "tmp_com").str(5);
        const std::string num = columnaVentas(rs, "tmp_num").str(20);
        const std::string fec = columnaVentas(rs, "tmp_fec").str(10);
        const std::string reg = columnaVentas(rs, "tmp_reg").str();
        if (!primera && com + num != c.clave) cerrarComprobanteDetalle(c, a);
        primera = false;
        if (c.exporta)
          exportaDetalle(c, a, com, num, fec, reg);
        else if (tip == "cab")
          cabezaDetalle(c, a, com, num, fec, reg);
        else
          lineaDetalle(a, reg);
      },
      [&](ArchivoInforme& a) {
        cerrarComprobanteDetalle(c, a);
        a.escribir(RegistroInforme()
                       .agregar("|totalgen|")
                       .agregar(conteoDetalle(c.general))
                       .agregar("|")
                       .agregar(conteoDetalle(Decimal(static_cast<std::int64_t>(c.comprobantes))))
                       .agregar("|"));
      });
}

}  // namespace teskal::reporting
