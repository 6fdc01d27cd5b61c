/*
 * Holds what the statement reports share: the third-party condition for the report builder, the
 * amount pictures, the company records, the report settings and the table of report names.
 * clausulaTerceros turns the typed list into ids and then into condition text, changing to shorter
 * forms when the text passes its limit and refusing when even those do not fit. A caller must look
 * at rehusada before using the text, which is empty after a refusal. registrarEstados enters the
 * reports under their names, and an entry calls its procedure with the panel alone.
 */
#include "reporting/estados/estados.h"

#include <algorithm>
#include <cctype>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/connection_text.h"
#include "platform/forms/backend.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"
#include "reporting/storeproc.h"

namespace teskal::reporting {
namespace {

constexpr std::size_t kCondicion = 200;
constexpr const char* kSinCierre = " AND mae_comprobantes.com_ctb_mov <> 'C'";
constexpr const char* kSinCierreCorto = " AND com_ctb_mov <> 'C'";

// isdigit is undefined for a negative char, so the bytes of an accented letter must go through
// unsigned char first.
bool esDigito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "007" gives "7"; "000" has no other digit and gives "0", so the IN list never holds an empty
// item.
std::string sinCerosIzquierda(std::string_view d) {
  const std::size_t i = d.find_first_not_of('0');
  return i == std::string_view::npos ? "0" : std::string(d.substr(i));
}

}  // namespace

ClausulaTerceros clausulaTerceros(std::string_view txtTer, bool conCierre) {
  ClausulaTerceros r;
  const std::string texto = records::formatMask(txtTer, "x(500)");
  std::vector<std::string> digitos;  // each id's digits, for the short form
  std::size_t desde = 0;
  // A blank entry uses up one of the ten turns too: "5,,7" takes three turns and yields two ids.
  for (int n = 0; n < 10; ++n) {
    const std::size_t coma = texto.find(',', desde);
    const std::size_t hasta = coma == std::string::npos ? texto.size() : coma;
    // Its first 20 characters: a longer id is cut, and one of more digits
    // than a third party's number matches nobody.
    const std::string entrada = common::sinBlancosFinales(
        records::formatMask(std::string_view(texto).substr(desde, hasta - desde), "x(20)"));
    const std::size_t inicio = entrada.find_first_not_of(' ');
    if (inicio != std::string::npos) {
      const std::string_view d = std::string_view(entrada).substr(inicio);
      if (!std::all_of(d.begin(), d.end(), esDigito)) {
        // Refused in silence: the run ends with the pointer back to normal.
        r.rehusada = true;
        r.ids.clear();
        r.texto.clear();
        return r;
      }
      r.ids.push_back(entrada);  // as typed, leading blanks kept
      digitos.push_back(sinCerosIzquierda(d));
    }
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  if (!r.ids.empty()) {
    r.texto = " AND ( lmov_ter = " + r.ids[0];
    for (std::size_t i = 1; i < r.ids.size(); ++i) r.texto += " OR lmov_ter = " + r.ids[i];
    r.texto += ")";
  }
  if (!conCierre) r.texto += kSinCierre;
  // Ten ids of 14 digits take 18 + 140 + 9 + 1 = 168 characters as an IN list; the long closing
  // clause (40) would make 208, so the short one (23) is added and gives 191. With no ids the text
  // is at most that one clause of 40, so digitos[0] exists whenever this branch is entered.
  if (r.texto.size() > kCondicion) {
    // Ten ids of many digits: every one still counts.
    r.texto = " AND lmov_ter IN (" + digitos[0];
    for (std::size_t i = 1; i < digitos.size(); ++i) r.texto += "," + digitos[i];
    r.texto += ")";
    if (!conCierre)
      r.texto += r.texto.size() + std::string_view(kSinCierre).size() <= kCondicion
                     ? kSinCierre
                     : kSinCierreCorto;
    if (r.texto.size() > kCondicion) {
      // Not even so: a cut list would drop ids or the closing clause.
      r.rehusada = true;
      r.rechazo = "Los terceros digitados no caben en la condición del informe";
      r.ids.clear();
      r.texto.clear();
    }
  }
  return r;
}

std::string saldoEstado(const Decimal& v) { return diferenciaMostrada(v); }
std::string sumaEstado(const Decimal& v) { return montoMostrado(v); }
std::string saldoNiif(const Decimal& v) { return records::formatMask(v, "-------------9.99"); }
std::string sumaNiif(const Decimal& v) { return records::formatMask(v.abs(), "Z(13)9.99"); }

RegistroInforme registroEmpresa() {
  const auto& e = linkageEmpresa();
  RegistroInforme r;
  // The two pieces are joined before the trim, so only blanks at the end of the whole name go. The
  // record is left without a closing bar: the caller adds it with its own fields.
  r.agregar("|EMPRESA|").agregar(common::sinBlancosFinales(e.nombre.str() + e.texto.str()));
  return r;
}

void escribirNitEmpresa(ArchivoInforme& a) {
  const auto& o = linkageOtrosEmpresa();
  a.escribir(RegistroInforme()
                 .agregar("|NITEMPRESA|")
                 .agregar(o.nit.str())
                 .agregar("-")
                 .agregar(o.dv.str())
                 .agregar("|"));
}

Informe informeEstado(const char* plantilla) {
  Informe informe("OpenRS", plantilla);
  informe.sinRegistros = kSinRegistrosEstados;
  informe.tituloSinRegistros = kTituloEstados;
  informe.estiloSinRegistros = forms::mb::kCritical;
  informe.reloj =
      common::Informe::Reloj::desdeElInicio;  // the statements' hourglass is up before they read
  return informe;
}

CorridaEstado::CorridaEstado(PanelInformes& f) : CorridaReporte(f, kTituloEstados) {}

void registrarEstados() {
  // The lambdas are needed because default arguments are not part of a function's type: called
  // with the panel alone, a procedure that takes a form gets its default one.
  registrarReporte("REPORTE-FIN-BALPRU", [](PanelInformes& f) { reporteFinBalpru(f); });
  registrarReporte("REPORTE-FIN-BALPRUNIV", [](PanelInformes& f) { reporteFinBalpruNiv(f); });
  registrarReporte("REPORTE-FIN-BALPRU-TER", [](PanelInformes& f) { reporteFinBalpruTer(f); });
  registrarReporte("REPORTE-FIN-BALGEN", [](PanelInformes& f) { reporteFinBalgen(f); });
  registrarReporte("REPORTE-FIN-GYP", [](PanelInformes& f) { reporteFinGyp(f); });
  registrarReporte("REPORTE-FIN-BALPRUCOMPARA",
                   [](PanelInformes& f) { reporteFinBalpruCompara(f); });
  registrarReporte("REPORTE-NIIF-ESFA", [](PanelInformes& f) { reporteNiifEsfa(f); });
  registrarReporte("REPORTE-NIIF-PUCRECL", [](PanelInformes& f) { reporteNiifPucrecl(f); });
}

std::string cuentaDelPanel(PanelInformes& f, const char* control) {
  return records::formatMask(f.text(control).text(), "x(20)");
}

}  // namespace teskal::reporting
