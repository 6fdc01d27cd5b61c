// "Auxiliar por Tercero" of TeskalPOS's tree (CTBAUXTER by account levels):
// the accounts of the report builder's SP-BALPRU-TER walked with the core's
// headings and group totals (escribirNivelesAuxGen), each posting account's
// third parties with their opening, lines and totals, each account's lines
// from its own call of sp_reporte_ctbauxter_lineas.
#include <map>
#include <optional>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/balance_niveles.h"
#include "reporting/cartera/cartera.h"
#include "reporting/condicion_terceros.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/corrida_reporte.h"
#include "reporting/estados/estados.h"
#include "reporting/formato_informe.h"

namespace teskal::reporting {
namespace {

constexpr const char* kCuentasAuxTer =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_niv, temp_doc, temp_sa, temp_db, temp_cr,"
    " temp_sf FROM rep_balpru_ter WHERE corrida = ? AND temp_ter = -1 ORDER BY temp_cod";

// A third party's id in 20: its low 16 digits grouped 4,3,3,3,3 with commas,
// right-aligned, all blank when zero.
std::string terceroAgrupado(const Decimal& id) {
  return records::formatMask(id.abs().truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

std::string montoOBlanco(bool lleno, const Decimal& v) {
  return lleno ? montoMostrado(v) : std::string(23, ' ');
}

struct LineaTercero {
  Decimal tercero, debito, credito;
  std::string nombre, clase, tipo, numero, fecha, concepto, tipoDoc, numDoc, vence;
};
std::vector<LineaTercero> leerLineas(data::Connection& c, const PeriodoInforme& per,
                                     const std::string& cuenta, const std::string& terceros) {
  data::Recordset rs;
  rs.openForwardOnly(
      c, "CALL sp_reporte_ctbauxter_lineas(?, ?, ?, ?, ?, ?)",
      {linkageEmpresa().codigo.value(), per.inicial, per.final_, cuenta, cuenta, terceros});
  const ColumnasInforme q{rs};
  std::vector<LineaTercero> r;
  for (; !rs.eof(); rs.moveNext()) {
    LineaTercero l;
    l.tercero = q.monto("lmov_ter");
    l.nombre = common::sinBlancosFinales(q.texto("ter_nombre", 100));
    l.clase = q.texto("com_ctb_mov", 1);
    l.fecha = q.texto("mov_fec", 10);
    l.debito = q.monto("lmov_debito");
    l.credito = q.monto("lmov_credito");
    l.tipo = q.texto("mov_tipo", 5);
    l.numero = justificado(q.texto("mov_num", 20));
    l.concepto = q.texto("lmov_concepto", 80);
    l.tipoDoc = q.texto("ldoc_tipdoc", 5);
    l.numDoc = q.texto("ldoc_num", 20);
    l.vence = q.texto("ldoc_vence", 10);
    r.push_back(std::move(l));
  }
  return r;
}

// A third party's figures while its lines are written.
struct GrupoTercero {
  Decimal id;
  std::string nombre;  // up to its last non-blank, at most 100
  Decimal anterior, debito, credito;
};

void escribirTotalTercero(common::ArchivoInforme& a, const GrupoTercero& g, bool deb) {
  const Decimal final_ =
      deb ? g.anterior + g.debito - g.credito : g.anterior + g.credito - g.debito;
  a.escribir(common::RegistroInforme()
                 .agregar("|totalter|")
                 .agregar(common::sinBlancosFinales(enAncho(g.nombre, 80)))
                 .agregar("|")
                 .agregar(diferenciaMostrada(g.anterior))
                 .agregar("|")
                 .agregar(montoMostrado(g.debito))
                 .agregar("|")
                 .agregar(montoMostrado(g.credito))
                 .agregar("|")
                 .agregar(diferenciaMostrada(final_))
                 .agregar("|"));
}

void tercerosDeCuenta(common::ArchivoInforme& a, const std::vector<LineaTercero>& lineas,
                      const PeriodoInforme& per, const FilaBalance& cuenta, bool documentos) {
  const bool deb = cuenta.naturaleza == "Deb";
  bool abierto = false;
  GrupoTercero g;
  for (const LineaTercero& l : lineas) {
    if (!abierto || l.tercero != g.id) {
      if (abierto) escribirTotalTercero(a, g, deb);
      g = GrupoTercero{};
      g.id = l.tercero;
      g.nombre = l.nombre;
      std::string numero;
      for (char c : terceroAgrupado(l.tercero))
        if (c != ' ') numero += c;
      a.escribir(common::RegistroInforme()
                     .agregar("|titter|")
                     .agregar(g.nombre)
                     .agregar("(" + numero + ")|"));
      abierto = true;
    }
    if (l.clase == "S" || l.fecha < per.inicial) {
      g.anterior += deb ? l.debito - l.credito : l.credito - l.debito;
      continue;
    }
    std::string tipoDoc(5, ' '), numDoc(20, ' '), vence(10, ' ');
    if (documentos) {
      tipoDoc = l.tipoDoc;
      numDoc = l.numDoc;
      const bool contraNaturaleza = deb ? l.credito > Decimal() : l.debito > Decimal();
      vence = contraNaturaleza ? "  [PAGO]  " : l.vence;
    }
    // One column: the nature's 0.00 when nothing moved, else the debit when
    // there is one, the credit otherwise.
    const bool nada = l.debito.isZero() && l.credito.isZero();
    const bool enDebito = nada ? deb : !l.debito.isZero();
    a.escribir(common::RegistroInforme()
                   .agregar("|auxiliarm|")
                   .agregar(l.tipo)
                   .agregar("|")
                   .agregar(l.numero)
                   .agregar("|")
                   .agregar(l.fecha)
                   .agregar("|")
                   .agregar(l.concepto)
                   .agregar("|")
                   .agregar(tipoDoc)
                   .agregar("|")
                   .agregar(numDoc)
                   .agregar("|")
                   .agregar(vence)
                   .agregar("|")
                   .agregar(montoOBlanco(enDebito, l.debito))
                   .agregar("|")
                   .agregar(montoOBlanco(!enDebito, l.credito))
                   .agregar("|"));
    // The group's sums are held without sign: a negative line lowers the
    // running sum, and only what is held drops its sign.
    g.debito = (g.debito + l.debito).abs();
    g.credito = (g.credito + l.credito).abs();
  }
  if (abierto) escribirTotalTercero(a, g, deb);
}

// The STOREPROC condition of the ids: "AND (lmov_ter = 1 OR lmov_ter = 2)",
// each id a plain whole number (typed leading zeros dropped).
std::string condicionAuxTer(const std::vector<std::string>& ids) {
  if (ids.empty()) return {};
  std::string c = "AND (";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::size_t cifra = ids[i].find_first_not_of('0');
    c.append(i ? " OR " : "")
        .append("lmov_ter = ")
        .append(cifra == std::string::npos ? "0" : ids[i].substr(cifra));
  }
  return c + ")";
}

}  // namespace

FilaBalance filaDeTrabajo(data::Recordset& rs) {
  const ColumnasInforme q{rs};
  FilaBalance f;
  f.codigo = common::sinBlancosFinales(q.texto("temp_cod", 20));
  f.nombre = q.texto("temp_nom", 100);
  f.naturaleza = q.texto("temp_nat", 3) == "Deb" ? "Deb" : "Cre";
  f.mayor = q.texto("temp_ma", 3) == "May" ? "May" : "Aux";
  f.nivel = static_cast<int>(q.monto("temp_niv").abs().toInt64());
  f.anterior = q.monto("temp_sa");
  f.debito = q.monto("temp_db").abs();
  f.credito = q.monto("temp_cr").abs();
  f.final_ = q.monto("temp_sf");
  return f;
}

bool reporteMovAuxTerNiveles(PanelInformes& p) {
  // The list is the box's first 500 characters. An entry that is no id is
  // told and nothing runs: passed over unsaid, it would drop what was asked
  // for, and a list of no id would list every third party.
  const std::string texto = enAncho(p.text("TxtTer").text(), 500);
  if (const std::string malo = terceroNoNumerico(texto); !malo.empty()) {
    forms::msgBox("El tercero " + malo + " no es un número de identificación válido",
                  kTituloEstados, forms::mb::kCritical);
    return false;
  }
  const IdsTerceros lista = idsTerceros(texto, EntradasNoNumericas::Rechazar);
  const std::string condicion = condicionAuxTer(lista.ids);
  if (condicion.size() > 200) {
    forms::msgBox(
        "La lista de terceros es demasiado larga para el informe; consulte menos terceros",
        kTituloEstados, forms::mb::kCritical);
    return false;
  }
  // The hourglass from the panel's read to the work table's last row, the
  // builder and the lines' reads included; down before a message.
  std::optional<forms::BusyPointer> reloj(std::in_place);
  const std::string ctaIni = enAncho(p.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(p.text("TxtCtaFin").text(), 20);
  const PeriodoInforme per = leerPeriodo(p);
  // The ids as numbers, without the zeros they may be typed with.
  std::string terceros;
  for (const std::string& id : lista.ids)
    terceros.append(terceros.empty() ? "" : ",").append(Decimal::fromString(id).toString(0));

  CorridaReporte corrida(p, kTituloEstados);
  if (!corrida.correr("SP-BALPRU-TER", per.inicial, per.final_, ctaIni, ctaFin, condicion))
    return false;
  common::Informe informe("REPORTE-MOV-AUXTER", "CTBAUXTER");
  informe.sinRegistros = kSinRegistrosEstados;
  informe.tituloSinRegistros = kTituloEstados;
  informe.estiloSinRegistros = forms::mb::kCritical;
  informe.reloj = common::Informe::Reloj::propio;
  const bool entregado = ejecutarInforme(p, informe, [&](common::ArchivoInforme& a) -> std::size_t {
    struct Baja {
      std::optional<forms::BusyPointer>& reloj;
      ~Baja() { reloj.reset(); }
    } baja{reloj};
    std::vector<FilaBalance> filas;
    std::map<std::string, bool> documentos;
    {
      data::Recordset rs;
      rs.openForwardOnly(p.conexion(), kCuentasAuxTer, {corrida.clave()});
      const ColumnasInforme q{rs};
      for (; !rs.eof(); rs.moveNext()) {
        filas.push_back(filaDeTrabajo(rs));
        documentos[filas.back().codigo] = q.texto("temp_doc", 1) != "N";
      }
    }
    if (filas.empty()) return 0;
    a.escribir(registroEmpresa()
                   .agregar("|")
                   .agregar(per.inicial)
                   .agregar("|")
                   .agregar(per.final_)
                   .agregar("|"));
    // One statement per posting account, between its record and its totals.
    escribirNivelesAuxGen(a, filas, [&](const FilaBalance& c) {
      tercerosDeCuenta(a, leerLineas(p.conexion(), per, enAncho(c.codigo, 20), terceros), per, c,
                       documentos[c.codigo]);
    });
    return filas.size();
  });
  // Only a report handed to the report program takes the run's rows with
  // it: a run without rows, or one a failure ended, leaves them as its work
  // table was left (the builder removes a user's day-old runs).
  if (!entregado) corrida.dejarFilas();
  return entregado;
}

}  // namespace teskal::reporting
