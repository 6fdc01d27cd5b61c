// The invoice summaries on the start date's year tables, every value bound:
// with the amounts each document's accounting voucher posted and its
// payment rows (VENFACRESFP), with the seller (VENFACRESVEN), and the
// payment forms of the active invoices (VENFACFPAGO). A document whose
// voucher is missing from the year is left out (inner joins), as always.
#include <array>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/cartera/edades.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// The panel's conditions on the document header, each only when given, and
// the period; `terceros` the column the TxtTer ids are compared with.
struct FiltroResumen {
  std::string texto;
  std::vector<data::Value> args;
};

FiltroResumen filtroResumen(PanelInformes& f, const PeriodoInforme& periodo, const char* terceros) {
  FiltroResumen r;
  r.args.push_back(linkageEmpresa().codigo.value());
  // A list's entry sets its condition when its kept text is not blank, even
  // where its code or id part is: that part is then compared as it reads.
  const auto elegida = [&](const char* lista, std::size_t guardados) {
    return !enBlanco(entrada::campo(f.combo(lista).text(), 1, guardados));
  };
  if (elegida("CboTipoCom", 250)) {
    r.texto += " and c.cab_tip = ?";
    r.args.push_back(enMinusculas(entrada::campo(f.combo("CboTipoCom").text(), 1, 5)));
  }
  if (elegida("CboZon", 120)) {
    r.texto += " and c.cab_zon = ?";
    r.args.push_back(enMinusculas(entrada::campo(f.combo("CboZon").text(), 1, 5)));
  }
  if (elegida("CboVen", 125)) {
    r.texto += " and c.cab_ven = ?";
    r.args.push_back(vendedorDelPanel(f.combo("CboVen").text()));
  }
  r.texto += " and c.cab_fec between ? and ?";
  r.args.push_back(periodo.inicial);
  r.args.push_back(periodo.final_);
  if (terceros) {
    // Every entry typed is compared by the server as a number: one that is
    // no number counts as the server reads it ("x" as 0), and one of 20
    // digits past any id matches nothing.
    const std::vector<std::string> ids =
        idsTerceros(enAncho(f.text("TxtTer").text(), 500), EntradasNoNumericas::Conservar).ids;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      r.texto += std::string(i ? " or " : " and (") + terceros + " = ?";
      r.args.push_back(ids[i]);
    }
    if (!ids.empty()) r.texto += ")";
  }
  return r;
}

// The document's voucher and its lines: by number, then by voucher.
const char* const kVoucherResumen =
    "  from movinv_cab_YYYY c"
    "  join movctb_cab_YYYY m on m.empresa = c.empresa and m.mov_tipo = c.cab_tip"
    "   and m.mov_num = c.cab_num and m.mov_fec = c.cab_fec"
    "  join movctb_det_YYYY d on d.mov_id = m.id"
    "  left join vterceros t on t.ter_nit = c.cab_nit"
    "  left join mae_comprobantes k on k.empresa = c.empresa and k.com_cod = c.cab_tip";

// A line kind's net: `mas` side less the other, 0 for a voided document.
std::string netoResumen(const char* tipos, const char* mas, const char* menos, const char* como) {
  return std::string(", if(max(c.cab_estado) = 'activo', sum(if(d.lmov_tiplin in (") + tipos +
         "), d." + mas + " - d." + menos + ", 0)), 0) as " + como;
}
std::string ladoResumen(const char* tipo, const char* lado, const char* como) {
  return std::string(", if(max(c.cab_estado) = 'activo', sum(if(d.lmov_tiplin = '") + tipo +
         "', d." + lado + ", 0)), 0) as " + como;
}

}  // namespace

std::string sentenciaResumen(const std::string& filtro) {
  return std::string(
             "select c.cab_tip, c.cab_num, date_format(c.cab_fec, '%Y/%m/%d') as cab_fec,"
             " ifnull(time_format(c.cab_hor, '%H%i%s') + 0, 0) as cab_hor, c.cab_nit,"
             " if(max(c.cab_estado) = 'activo', ifnull(max(t.ter_nombre), ''), '** anulado **')"
             " as ter_nombre") +
         netoResumen("'st'", "lmov_credito", "lmov_debito", "subtotal") +
         netoResumen("'ds'", "lmov_debito", "lmov_credito", "descuento") +
         netoResumen("'iv'", "lmov_credito", "lmov_debito", "iva") +
         netoResumen("'ic'", "lmov_credito", "lmov_debito", "ico") +
         netoResumen("'rf'", "lmov_debito", "lmov_credito", "rf") +
         netoResumen("'rv'", "lmov_debito", "lmov_credito", "rv") +
         netoResumen("'rc'", "lmov_debito", "lmov_credito", "rc") +
         netoResumen("'cxc', 'det'", "lmov_debito", "lmov_credito", "cxc") +
         ", ifnull(p.fpg_fpago, '') as fpg_fpago, ifnull(p.fpg_tipo, '') as fpg_tipo,"
         " if(max(c.cab_estado) = 'activo', ifnull(max(p.fpg_valor), 0), 0) as fpg_valor" +
         kVoucherResumen +
         // Every line of a document meets every payment row of it.
         "  left join movinv_fpg_YYYY p on p.cab_id = c.cab_id"
         " where c.empresa = ? and (k.com_fac = 1 or k.com_fac_tiponot in ('c', 'd'))" +
         filtro +
         " group by c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor, c.cab_nit, c.cab_id, k.com_fac,"
         " p.fpg_id, p.fpg_tipo, p.fpg_fpago"
         " order by c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor";
}

std::string sentenciaResumenVen(const std::string& filtro) {
  return std::string(
             "select c.cab_tip, c.cab_num, date_format(c.cab_fec, '%Y/%m/%d') as cab_fec,"
             " ifnull(time_format(c.cab_hor, '%H%i%s') + 0, 0) as cab_hor, c.cab_nit, c.cab_ven,"
             " ifnull(max(t1.ter_nombre), '') as ven_nombre,"
             " if(max(c.cab_estado) = 'activo', ifnull(max(t.ter_nombre), ''), '** anulado **')"
             " as ter_nombre") +
         ladoResumen("st", "lmov_credito", "subtotal") +
         ladoResumen("ds", "lmov_debito", "descuento") + ladoResumen("iv", "lmov_credito", "iva") +
         ladoResumen("ic", "lmov_credito", "ico") + ladoResumen("rf", "lmov_debito", "rf") +
         ladoResumen("rv", "lmov_debito", "rv") + ladoResumen("rc", "lmov_debito", "rc") +
         ladoResumen("cxc", "lmov_debito", "cxc") + kVoucherResumen +
         "  left join vterceros t1 on t1.ter_nit = c.cab_ven"
         " where c.empresa = ? and k.com_fac = 1" +
         filtro +
         " group by c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor, c.cab_nit, c.cab_ven, c.cab_id,"
         " k.com_fac"
         " order by c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor";
}

namespace {

std::string sentenciaFormasPago(const std::string& filtro) {
  return "select ifnull(c.cab_tip, '') as cab_tip, count(c.cab_num) as documentos,"
         " ifnull(p.fpg_fpago, '') as fpg_fpago, ifnull(p.fpg_puc, '') as fpg_puc,"
         " ifnull(a.puc_nom, '') as puc_nom, ifnull(p.fpg_tipo, '') as fpg_tipo,"
         " ifnull(sum(p.fpg_valor), 0) as valor"
         "  from movinv_cab_YYYY c"
         "  left join movinv_fpg_YYYY p on p.cab_id = c.cab_id"
         "  join mae_comprobantes k on k.empresa = c.empresa and k.com_cod = c.cab_tip"
         "  left join mae_puc a on a.empresa = c.empresa and a.puc_ano = year(c.cab_fec)"
         "   and a.puc_cod = rpad(p.fpg_puc, 20, '0')"
         " where c.empresa = ? and c.cab_estado = 'activo' and k.com_fac = 1" +
         filtro +
         " group by p.fpg_fpago, p.fpg_puc, p.fpg_tipo, a.puc_nom, c.cab_tip"
         " order by c.cab_tip, p.fpg_fpago, p.fpg_puc, p.fpg_tipo";
}

// Fields 1 to 6 of both summaries' "|detalle|" record.
RegistroInforme documentoResumen(const data::Recordset& rs) {
  RegistroInforme r;
  r.agregar("|detalle|").agregar(columnaVentas(rs, "cab_tip").str(5)).agregar("|");
  r.agregar(columnaVentas(rs, "cab_num").str(18)).agregar("|");
  r.agregar(columnaVentas(rs, "cab_fec").str(10)).agregar("|");
  r.agregar(horaVentas(columnaVentas(rs, "cab_hor").int64())).agregar("|");
  r.agregar(idImpreso(static_cast<std::uint64_t>(columnaVentas(rs, "cab_nit").int64())));
  r.agregar("|").agregar(columnaVentas(rs, "ter_nombre").str(100), 20).agregar("|");
  return r;
}

constexpr std::array<const char*, 8> kMontosResumen = {"subtotal", "descuento", "iva", "ico",
                                                       "rf",       "rv",        "rc",  "cxc"};

using FormaResumen = std::string (*)(const Decimal&);

// The row's eight amounts in `forma`, each added to its total.
void montosResumen(RegistroInforme& r, const data::Recordset& rs, std::array<Decimal, 9>& total,
                   FormaResumen forma) {
  for (std::size_t i = 0; i < kMontosResumen.size(); ++i) {
    const Decimal v = columnaVentas(rs, kMontosResumen[i]).decimal();
    r.agregar(forma(v)).agregar("|");
    total[i] += v;
  }
}

void totalResumen(ArchivoInforme& a, const std::array<Decimal, 9>& total, FormaResumen forma) {
  RegistroInforme r;
  r.agregar("|total|");
  for (const Decimal& v : total) r.agregar(forma(v)).agregar("|");
  a.escribir(r);
}

CorridaVentas corridaResumen(const char* plantilla, const std::string& sentencia,
                             const FiltroResumen& filtro, const PeriodoInforme& periodo) {
  return {plantilla,       data::substituteYear(sentencia, periodo.inicial.substr(0, 4)),
          filtro.args,     Encabezado::A,
          periodo.inicial, periodo.final_};
}

}  // namespace

std::string montoEnteroFirmado(const Decimal& v) {
  return records::formatMask(v.truncate(0), "---,---,---,--9");
}

bool reporteVenResumen(PanelInformes& f, const FormaFacturacion& forma) {
  if (forma.puntoDeVenta) return reporteVenResumenPuntoDeVenta(f);
  const PeriodoInforme periodo = leerPeriodo(f);
  const FiltroResumen filtro = filtroResumen(f, periodo, "d.lmov_ter");
  std::string previo(23, ' ');
  std::array<Decimal, 9> total{};
  const auto fpago = [](RegistroInforme& r, const data::Recordset& rs) {
    r.agregar(columnaVentas(rs, "fpg_fpago").str(10)).agregar("|");
    r.agregar(columnaVentas(rs, "fpg_tipo").str(10)).agregar("|");
    // The payment value is held without its sign: a note's negative payment
    // prints and adds as positive.
    const Decimal v = columnaVentas(rs, "fpg_valor").decimal().abs();
    r.agregar(montoEnteroFirmado(v)).agregar("|");
    return v;
  };
  return correrVentas(
      f, corridaResumen("VENFACRESFP", sentenciaResumen(filtro.texto), filtro, periodo),
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const std::string clave =
            columnaVentas(rs, "cab_tip").str(5) + columnaVentas(rs, "cab_num").str(18);
        // Two rows of one document are one when adjacent, whatever their dates.
        if (clave == previo) {
          RegistroInforme r;
          r.agregar("|fpago|");
          total[8] += fpago(r, rs);
          a.escribir(r);
          return;
        }
        RegistroInforme r = documentoResumen(rs);
        montosResumen(r, rs, total, montoEnteroFirmado);
        total[8] += fpago(r, rs);
        a.escribir(r);
        previo = clave;
      },
      [&](ArchivoInforme& a) { totalResumen(a, total, montoEnteroFirmado); });
}

bool reporteVenResumenVen(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const FiltroResumen filtro = filtroResumen(f, periodo, "c.cab_nit");
  std::array<Decimal, 9> total{};  // the ninth stays zero, as the totals record has it
  return correrVentas(
      f, corridaResumen("VENFACRESVEN", sentenciaResumenVen(filtro.texto), filtro, periodo),
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        RegistroInforme r = documentoResumen(rs);
        const auto ven = columnaVentas(rs, "cab_ven").decimal();
        r.agregar(records::formatMask(ven.abs(), "Z(16)")).agregar("|");
        r.agregar(columnaVentas(rs, "ven_nombre").str(100), 20).agregar("|");
        montosResumen(r, rs, total, montoEntero);
        a.escribir(r);
      },
      [&](ArchivoInforme& a) { totalResumen(a, total, montoEntero); });
}

FormaFacturacion formaFacturacionPuntoDeVenta() { return FormaFacturacion{true}; }

bool reporteVenFpago(PanelInformes& f, const FormaFacturacion& forma) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const FiltroResumen filtro = filtroResumen(f, periodo, nullptr);
  CorridaVentas corrida =
      corridaResumen("VENFACFPAGO", sentenciaFormasPago(filtro.texto), filtro, periodo);
  const char* sep = "|";
  if (forma.puntoDeVenta) {
    corrida.encabezado = Encabezado::Caja;
    corrida.metodo = "";  // METODO-ERROR keeps the label the last step set
    sep = "¬";
  }
  // An amount too long for its column: the branch's report stars it, never
  // cutting it to its last digits; the register's keeps the 14 low integer
  // digits its column holds.
  const auto monto = forma.puntoDeVenta ? montoImpreso : montoEdad;
  return correrVentas(f, corrida, [&](ArchivoInforme& a, const data::Recordset& rs) {
    RegistroInforme r;
    r.agregar(sep).agregar("detalle").agregar(sep);
    r.agregar(columnaVentas(rs, "cab_tip").str(5)).agregar(sep);
    r.agregar(records::formatMask(columnaVentas(rs, "documentos").decimal(), "9(8)"));
    r.agregar(sep).agregar(columnaVentas(rs, "fpg_fpago").str(10)).agregar(sep);
    r.agregar(columnaVentas(rs, "fpg_puc").str(20)).agregar(sep);
    r.agregar(columnaVentas(rs, "puc_nom").str(100)).agregar(sep);
    r.agregar(columnaVentas(rs, "fpg_tipo").str(10)).agregar(sep);
    r.agregar(monto(columnaVentas(rs, "valor").decimal())).agregar(sep);
    a.escribir(r);
  });
}

}  // namespace teskal::reporting
