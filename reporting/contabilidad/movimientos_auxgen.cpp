// REPORTE-MOV-AUXGEN: the general ledger by account levels. Summary accounts
// as headings and group totals, each posting account with its opening, its
// movement lines and its totals, and the grand total of the classes.
#include <algorithm>
#include <cstdint>

#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

std::string derecha(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), ' ') + s;
}

void reemplazar(std::string& s, std::string_view de, std::string_view a) {
  std::string r;
  std::size_t desde = 0;
  for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, desde)) {
    r.append(s, desde, i - desde).append(a);
    desde = i + de.size();
  }
  s = r.append(s, desde);
}

// The lower 16 digits of an id (its digits as the server sends them) in
// groups of three from the right, the leading group up to four, zero as
// blanks (20).
std::string terceroMostrado(std::string_view d) {
  if (d.size() > 16) d.remove_prefix(d.size() - 16);
  while (!d.empty() && d[0] == '0') d.remove_prefix(1);
  if (d.empty()) return std::string(20, ' ');
  std::string r;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0 && d.size() - i <= 12) r += ',';
    r += d[i];
  }
  return derecha(r, 20);
}

// The integer part cut to `enteros` digits, no leading zeros, a point and
// `decimales` digits; blank when zero.
std::string sinCeros(const Decimal& v, int enteros, int decimales, std::size_t n) {
  std::string s = v.abs().truncate(decimales).toString(decimales);
  std::string ent = s.substr(0, s.find('.'));
  if (ent.size() > static_cast<std::size_t>(enteros)) ent.erase(0, ent.size() - enteros);
  while (!ent.empty() && ent[0] == '0') ent.erase(0, 1);
  const std::string dec = s.substr(s.find('.') + 1);
  if (ent.empty() && dec.find_first_not_of('0') == std::string::npos) return std::string(n, ' ');
  return derecha(ent + "." + dec, n);
}

// The voucher number as JUSTDER leaves its first 20 characters: the blanks
// dropped, the rest right-justified; plain ASCII, as numbers are, without the
// fixed field.
std::string numeroJustificado(const data::Field& campo) {
  const std::string s = campo.str();
  if (std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; })) {
    records::Text<20> t(campo.str(20));
    JUSTDER(t);
    return t.str();
  }
  std::string r(20, ' ');
  std::size_t w = 20;
  for (std::size_t i = std::min<std::size_t>(20, s.size()); i-- > 0;)
    if (s[i] != ' ') r[--w] = s[i];
  return r;
}

}  // namespace

std::string sentenciaLineasAuxGen(std::string_view ano, bool cierre) {
  std::string s;
  for (const char* pieza : {
           "select mov_tipo, mov_num, mov_fec, lmov_ter, TER_NOMBRE, puc_doc, puc_bp, "
           "puc_tipo_banco,",
           "if(puc_doc=1,ifnull(movctb_doc_ANOX.ldoc_tipdoc,''),'') as ldoc_tipdoc, "
           "if(puc_doc=1,ifnull(movctb_doc_ANOX.ldoc_num,''),'') as ldoc_num,",
           "ifnull(movctb_bas_ANOX.lbas_base,0) as lbas_base,",
           "ifnull(movctb_bas_ANOX.lbas_por,0) as lbas_por, ifnull(movctb_bco_ANOX.lbco_tipo,'') "
           "as lbco_tipo,  ifnull(movctb_bco_ANOX.lbco_num,'') as lbco_num,",
           "if(mov_estado='Activo',lmov_concepto,'COMPROBANTE ANULADO') AS lmov_concepto,",
           "if(mov_estado='Activo',lmov_debito,0) AS lmov_debito, "
           "if(mov_estado='Activo',lmov_credito,0) AS lmov_credito",
           "from movctb_cab_ANOX inner join movctb_det_ANOX",
           "on movctb_cab_ANOX.id = movctb_det_ANOX.mov_id",
           "left join movctb_doc_ANOX on movctb_doc_ANOX.mov_id = movctb_det_ANOX.mov_id AND "
           "movctb_doc_ANOX.lmov_id = movctb_det_ANOX.lmov_id",
           "left join movctb_bas_ANOX on movctb_bas_ANOX.mov_id = movctb_det_ANOX.mov_id AND "
           "movctb_bas_ANOX.lmov_id = movctb_det_ANOX.lmov_id",
           "left join movctb_bco_ANOX on movctb_bco_ANOX.mov_id = movctb_det_ANOX.mov_id AND "
           "movctb_bco_ANOX.lmov_id = movctb_det_ANOX.lmov_id",
           "left join mae_puc on movctb_cab_ANOX.empresa = mae_puc.empresa and "
           "rpad(movctb_det_ANOX.lmov_cta,20,'0') = mae_puc.puc_cod",
           "and year(movctb_cab_ANOX.mov_fec) = mae_puc.puc_ano",
           "left join mae_comprobantes on movctb_cab_ANOX.empresa = mae_comprobantes.empresa",
           "and movctb_cab_ANOX.mov_tipo = mae_comprobantes.com_cod",
           "left join vterceros on movctb_det_ANOX.lmov_ter = vterceros.TER_NIT",
           "where movctb_cab_ANOX.empresa = EMPRESAXX and movctb_cab_ANOX.mov_fec between "
           "'FECINIXXXX' and 'FECFINXXXX'",
           "and (ifnull(mae_comprobantes.com_ctb_mov, 'M') = 'M'",
           "@CIERRE",
           ") and movctb_det_ANOX.lmov_cta = 'CUENTAXXXXXXXXXXXXXX'",
           "order by lmov_cta,mov_fec, mov_tipo, mov_num;",
       }) {
    if (!s.empty()) s += ' ';
    s += pieza;
  }
  reemplazar(s, "@CIERRE", enAncho(cierre ? " or mae_comprobantes.com_ctb_mov = 'C'" : "", 39));
  s = data::substituteYear(s, ano);
  // The values go in bound where the statement had them pasted.
  reemplazar(s, "EMPRESAXX", "?");
  reemplazar(s, "'FECINIXXXX'", "?");
  reemplazar(s, "'FECFINXXXX'", "?");
  reemplazar(s, "'CUENTAXXXXXXXXXXXXXX'", "?");
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::size_t lineasAuxGen(data::Connection& c, ArchivoInforme& a, const std::string& sentencia,
                         const PeriodoInforme& p, const FilaBalance& cuenta) {
  data::Recordset rs;
  rs.openForwardOnly(
      c, sentencia,
      {linkageEmpresa().codigo.value(), p.inicial, p.final_, enAncho(cuenta.codigo, 20)});
  rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
  if (rs.eof()) return 0;
  // METODO-ERROR names the field a failure was reading. The columns are found
  // once for the account's lines and the field being read kept as a pointer,
  // put into METODO-ERROR once when the lines end or fail.
  const char* paso = nullptr;
  struct Paso {
    const char*& paso;
    ~Paso() {
      if (paso) camposInformes().metodoError = paso;
    }
  } alSalir{paso};
  struct Columna {
    const char* nombre;
    data::Field campo;
  };
  auto columna = [&](const char* nombre) {
    paso = nombre;
    return Columna{nombre, rs[nombre]};
  };
  const Columna cTipo = columna("mov_tipo"), cNumero = columna("mov_num"),
                cFecha = columna("mov_fec"), cBanco = columna("puc_tipo_banco"),
                cTercero = columna("lmov_ter"), cNomTercero = columna("TER_NOMBRE"),
                cTipoDoc = columna("ldoc_tipdoc"), cNumDoc = columna("ldoc_num"),
                cBase = columna("lbas_base"), cTasa = columna("lbas_por"),
                cTipoBco = columna("lbco_tipo"), cNumBco = columna("lbco_num"),
                cConcepto = columna("lmov_concepto"), cDebito = columna("lmov_debito"),
                cCredito = columna("lmov_credito"), cDocumento = columna("puc_doc"),
                cConBase = columna("puc_bp");
  auto campo = [&](const Columna& col) -> const data::Field& {
    paso = col.nombre;
    return col.campo;
  };
  std::size_t n = 0;
  for (; !rs.eof(); rs.moveNext(), ++n) {
    // The texts as they come, cut or filled to their widths in the record.
    const std::string tipo = campo(cTipo).str();
    const std::string numero = numeroJustificado(campo(cNumero));
    const std::string f = fechaInforme(campo(cFecha));
    const std::string_view fecha(f);
    const bool banco = campo(cBanco).int64() == 1;
    // A BIGINT: its digits are the id.
    const std::string tercero = campo(cTercero).str();
    const std::string nomTercero = campo(cNomTercero).str();
    const std::string concepto = campo(cConcepto).str();
    const Decimal debito = campo(cDebito).decimal().abs();
    const Decimal credito = campo(cCredito).decimal().abs();
    const bool documento = campo(cDocumento).int64() == 1;
    const bool conBase = campo(cConBase).int64() == 1;

    // The account's detail: control document, withholding base or bank data (26).
    std::string columna(26, ' ');
    if (documento)
      columna = campo(cTipoDoc).str(5) + " " + campo(cNumDoc).str(20);
    else if (conBase)
      columna = sinCeros(campo(cBase).decimal(), 13, 2, 17) + "/ " +
                sinCeros(campo(cTasa).decimal(), 2, 3, 6) + "%";
    else if (banco)
      columna = campo(cTipoBco).str(5) + " " + campo(cNumBco).str(20);
    // Each side that moved, both on a line that has both, so the totals can
    // be traced to the lines; a line of neither (an annulled voucher's) shows
    // 0.00 on the account's own side.
    std::string mDebito(23, ' '), mCredito(23, ' ');
    if (!debito.isZero()) mDebito = montoMostrado(debito);
    if (!credito.isZero()) mCredito = montoMostrado(credito);
    if (debito.isZero() && credito.isZero()) {
      if (cuenta.naturaleza == "Deb")
        mDebito = montoMostrado(debito);
      else
        mCredito = montoMostrado(credito);
    }
    a.escribir(RegistroInforme()
                   .agregar("|auxiliarm|")
                   .agregar(tipo, 5)
                   .agregar("|")
                   .agregar(numero)
                   .agregar("|")
                   .agregar(fecha.substr(0, 4))
                   .agregar("/")
                   .agregar(fecha.substr(5, 2))
                   .agregar("/")
                   .agregar(fecha.substr(8, 2))
                   .agregar("|")
                   .agregar(concepto, 35)
                   .agregar("|")
                   .agregar(terceroMostrado(tercero))
                   .agregar("|")
                   .agregar(nomTercero, 30)
                   .agregar("|")
                   .agregar(mDebito)
                   .agregar("|")
                   .agregar(mCredito)
                   .agregar("|")
                   .agregar(columna)
                   .agregar("|"));
  }
  return n;
}

bool reporteMovAuxGen(PanelInformes& f) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-AUXGEN");
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  const PeriodoInforme periodo = leerPeriodo(f);
  // The lines are those the figures count: the closing vouchers with
  // ChkCierre, a type the company has no row for as a movement.
  const bool cierre = f.check("ChkCierre").value() != 0;
  auto& campos = camposInformes();

  return ejecutarInforme(f, informeMovimiento(marco), [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    const std::vector<FilaBalance> filas =
        balancePorNiveles(f.conexion(), linkageEmpresa().codigo.value(), periodo.inicial,
                          periodo.final_, ctaIni, ctaFin, cierre);
    if (filas.empty()) return 0;
    const std::string sentencia = sentenciaLineasAuxGen(periodo.ano, cierre);
    escribirEncabezado(a, marco, periodo);

    escribirNivelesAuxGen(a, filas, [&](const FilaBalance& cuenta) {
      lineasAuxGen(f.conexion(), a, sentencia, periodo, cuenta);
    });
    return filas.size();
  });
}

}  // namespace teskal::reporting
