// REPORTE-MOV-AUXGEN: the general ledger by account levels. Summary accounts
// as headings and group totals, each posting account with its opening, its
// movement lines and its totals, and the grand total of the classes.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/corrida_reporte.h"
#include "reporting/estados/estados.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

std::string derecha(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), ' ') + s;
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

// A line's record: its voucher, date, concept and third party at the
// tree's widths, then the amounts and fields that follow.
RegistroInforme registroLinea(const LineaAuxGen& l, std::string_view concepto,
                              std::size_t anchoConcepto, std::size_t anchoTercero) {
  const std::string_view fecha(l.fecha);
  return RegistroInforme()
      .agregar("|auxiliarm|")
      .agregar(l.tipo, 5)
      .agregar("|")
      .agregar(l.numero)
      .agregar("|")
      .agregar(fecha.substr(0, 4))
      .agregar("/")
      .agregar(fecha.substr(5, 2))
      .agregar("/")
      .agregar(fecha.substr(8, 2))
      .agregar("|")
      .agregar(concepto, anchoConcepto)
      .agregar("|")
      .agregar(l.tercero)
      .agregar("|")
      .agregar(l.nomTercero, anchoTercero)
      .agregar("|");
}

// A line without the detail column: one amount, the debit when there is
// one, the credit otherwise.
RegistroInforme lineaSinDetalle(const LineaAuxGen& l) {
  const auto monto = [](bool lleno, const Decimal& v) {
    return lleno ? montoMostrado(v) : std::string(23, ' ');
  };
  return registroLinea(l, l.anulado ? "COMPROBANTE ANULADO" : l.concepto, 80, 50)
      .agregar(monto(!l.debito.isZero(), l.debito))
      .agregar("|")
      .agregar(monto(l.debito.isZero(), l.credito))
      .agregar("|");
}

}  // namespace

FormaAuxGen formaAuxGenPuntoDeVenta() {
  FormaAuxGen forma;
  forma.registroNit = false;
  forma.conCierre = true;
  forma.lineaSinDetalle = true;
  forma.lineasSoloMovimiento = true;
  forma.filasDelBuilder = true;
  return forma;
}

std::vector<LineaAuxGen> leerLineasAuxGen(data::Connection& c, const PeriodoInforme& p,
                                          const std::string& cuenta, bool cierre,
                                          bool soloMovimiento) {
  data::Recordset rs;
  rs.openForwardOnly(c, "CALL sp_reporte_ctbauxgen_lineas(?, ?, ?, ?, ?, ?)",
                     {linkageEmpresa().codigo.value(), p.inicial, p.final_, cuenta, cuenta,
                      soloMovimiento ? "m"
                      : cierre       ? "s"
                                     : "n"});
  rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
  std::vector<LineaAuxGen> lineas;
  if (rs.eof()) return lineas;
  // METODO-ERROR names the field a failure was reading. The columns are found
  // once and the field being read kept as a pointer, put into METODO-ERROR
  // once when the lines end or fail.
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
                cTercero = columna("lmov_ter"), cNomTercero = columna("ter_nombre"),
                cTipoDoc = columna("ldoc_tipdoc"), cNumDoc = columna("ldoc_num"),
                cBase = columna("lbas_base"), cTasa = columna("lbas_por"),
                cTipoBco = columna("lbco_tipo"), cNumBco = columna("lbco_num"),
                cConcepto = columna("lmov_concepto"), cDebito = columna("lmov_debito"),
                cCredito = columna("lmov_credito"), cDocumento = columna("puc_doc"),
                cConBase = columna("puc_bp"), cAnulado = columna("anulado");
  auto campo = [&](const Columna& col) -> const data::Field& {
    paso = col.nombre;
    return col.campo;
  };
  for (; !rs.eof(); filaSiguiente(rs)) {
    LineaAuxGen l;
    // The texts as they come, cut or filled to their widths in the record.
    l.tipo = campo(cTipo).str();
    l.numero = numeroJustificado(campo(cNumero));
    l.fecha = fechaInforme(campo(cFecha));
    const bool banco = campo(cBanco).int64() == 1;
    // A BIGINT: its digits are the id.
    l.tercero = terceroMostrado(campo(cTercero).str());
    l.nomTercero = campo(cNomTercero).str();
    l.concepto = campo(cConcepto).str();
    l.anulado = campo(cAnulado).int64() != 0;
    l.debito = campo(cDebito).decimal().abs();
    l.credito = campo(cCredito).decimal().abs();
    const bool documento = campo(cDocumento).int64() == 1;
    const bool conBase = campo(cConBase).int64() == 1;
    l.columna = std::string(26, ' ');
    if (documento)
      l.columna = campo(cTipoDoc).str(5) + " " + campo(cNumDoc).str(20);
    else if (conBase)
      l.columna = sinCeros(campo(cBase).decimal(), 13, 2, 17) + "/ " +
                  sinCeros(campo(cTasa).decimal(), 2, 3, 6) + "%";
    else if (banco)
      l.columna = campo(cTipoBco).str(5) + " " + campo(cNumBco).str(20);
    lineas.push_back(std::move(l));
  }
  return lineas;
}

std::size_t lineasAuxGen(ArchivoInforme& a, const std::vector<LineaAuxGen>& lineas,
                         const FilaBalance& cuenta, const FormaAuxGen& forma) {
  for (const LineaAuxGen& l : lineas) {
    if (forma.lineaSinDetalle) {
      a.escribir(lineaSinDetalle(l));
      continue;
    }
    // One column only: the debit when there is one, whatever the credit,
    // else the credit; a line of neither (an annulled voucher's) shows 0.00
    // on the account's own side.
    std::string mDebito(23, ' '), mCredito(23, ' ');
    if (!l.debito.isZero())
      mDebito = montoMostrado(l.debito);
    else if (!l.credito.isZero())
      mCredito = montoMostrado(l.credito);
    if (l.debito.isZero() && l.credito.isZero()) {
      if (cuenta.naturaleza == "Deb")
        mDebito = montoMostrado(l.debito);
      else
        mCredito = montoMostrado(l.credito);
    }
    a.escribir(registroLinea(l, l.concepto, 35, 30)
                   .agregar(mDebito)
                   .agregar("|")
                   .agregar(mCredito)
                   .agregar("|")
                   .agregar(l.columna)
                   .agregar("|"));
  }
  return lineas.size();
}

bool reporteMovAuxGen(PanelInformes& f, const FormaAuxGen& forma) {
  // On the builder's rows one hourglass from the panel's read to the last
  // row, the builder included; down before a message.
  std::optional<forms::BusyPointer> reloj;
  if (forma.filasDelBuilder) reloj.emplace();
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-AUXGEN");
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  const PeriodoInforme periodo = leerPeriodo(f);
  // The lines are those the figures count: the closing vouchers with
  // ChkCierre, never a type the company has no row for.
  const bool cierre = forma.conCierre || f.check("ChkCierre").value() != 0;
  auto& campos = camposInformes();
  // The builder runs before the data file's name is taken; its rows go when
  // the run ends, whatever its path.
  CorridaReporte corrida(f, kTituloEstados);
  if (forma.filasDelBuilder &&
      !corrida.correr("SP-BALPRU", periodo.inicial, periodo.final_, ctaIni, ctaFin, ""))
    return false;

  common::Informe informe = informeMovimiento(marco);
  if (reloj) informe.reloj = common::Informe::Reloj::propio;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    struct Baja {
      std::optional<forms::BusyPointer>& reloj;
      ~Baja() { reloj.reset(); }
    } baja{reloj};
    campos.metodoError = "OpenRS";
    std::vector<FilaBalance> filas;
    if (forma.filasDelBuilder) {
      data::Recordset rs;
      rs.openForwardOnly(f.conexion(),
                         "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_niv, temp_sa, "
                         "temp_db, temp_cr, temp_sf FROM rep_balpru WHERE corrida = ? "
                         "ORDER BY temp_cod",
                         {corrida.clave()});
      for (; !rs.eof(); rs.moveNext()) filas.push_back(filaDeTrabajo(rs));
    } else {
      filas = balancePorNiveles(f.conexion(), linkageEmpresa().codigo.value(), periodo.inicial,
                                periodo.final_, ctaIni, ctaFin, cierre);
    }
    if (filas.empty()) return 0;
    escribirEncabezado(a, marco, periodo, {}, forma.registroNit);

    // One query per posting account, between its header and its totals. Its
    // opening names no method: a failure there shows the balance row's last
    // column read before it.
    // A failure the run passes over leaves the account without lines (a
    // query that did not open reads as one at its end) and the walk goes on.
    escribirNivelesAuxGen(a, filas, [&](const FilaBalance& cuenta) {
      campos.metodoError = "temp_sf";
      std::vector<LineaAuxGen> lineas;
      try {
        lineas = leerLineasAuxGen(f.conexion(), periodo, enAncho(cuenta.codigo, 20), cierre,
                                  forma.lineasSoloMovimiento);
      } catch (const data::DbError& e) {
        if (!common::pasaPorAltoEnCurso(e)) throw;
      }
      lineasAuxGen(a, lineas, cuenta, forma);
    });
    return filas.size();
  });
}

}  // namespace teskal::reporting
