// The accounting family in TeskalPOS's tree: its nine procedures by name in
// the report core, each the library's report with this tree's form, its
// titles' rows and the panel steps only they run.
#include "pos/reportes/catalogo_contabilidad.h"

#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "pos/reportes/listas_reportes.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/entradas_lista.h"
#include "reporting/estados/estados.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::contabilidad {
namespace {

using reporting::PanelInformes;

// The names given here are the strings that the title rows in registrarContabilidad list, so a
// step has to be renamed in both places.
void registrarPasosCtb() {
  using reporting::registrarPaso;
  // The company's accounting voucher types by name, the blank entry (every
  // type) chosen.
  registrarPaso("FILTRO-TIPOCOM-CTB",
                [](PanelInformes& f) { listaTiposComprobante(f, "com_ctb"); });
  // Steps run after the panel is reset, so this one only turns controls on and needs no
  // counterpart to turn them off for other titles.
  registrarPaso("LINEA2-MOVIMIENTO", [](PanelInformes& f) {
    habilitarControles(f, {"GrpDatos", "ChkLinea2Mov"});
  });
  // GrpDatos is enabled here as well as in LINEA2-MOVIMIENTO and FORMATO-EXOGENA, so a row can use
  // one of these steps without the others.
  registrarPaso("RANGO-CUENTAS", [](PanelInformes& f) {
    habilitarControles(f, {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"});
  });
  registrarPaso("NIVEL-CUENTA", [](PanelInformes& f) {
    habilitarControles(f, {"GrpNivel", "LblNivel", "TxtNivel", "VsbNivel"});
  });
  // The year of today, its spinner with it.
  registrarPaso("ANO-MOVIMIENTO", [](PanelInformes& f) {
    f.label("LblAno").setCaption("Año del Movimiento");
    habilitarControles(f, {"GrpFechas", "LblAno", "TxtAno", "VsbAno"});
    // Read once for both controls, so they agree: with today in 2025, VsbAno holds 2025 and TxtAno
    // shows "2025".
    const int ano = hoyPanel(f).year;
    f.scrollBar("VsbAno").setValue(ano);
    f.text("TxtAno").setText(std::to_string(ano));
  });
  // The exogenous formats, refilled at every choice of the title.
  registrarPaso("FORMATO-EXOGENA", [](PanelInformes& f) {
    // The voucher type's label and list carry the formats for this title, so the caption has to
    // change along with the content.
    f.label("LblTipoCom").setCaption("Formato Exógena");
    habilitarControles(f, {"GrpDatos", "LblTipoCom", "CboTipoCom"});
    // No company filter and no parameters: every row of ref_exoformato is offered, in order of its
    // code.
    llenar(
        f, "CboTipoCom", "SELECT formato, nombre FROM ref_exoformato ORDER BY formato", {},
        [](const data::Recordset& rs) {
          return reporting::entrada::codigoNombre(rs["formato"].str(4), rs["nombre"].str(100));
        },
        "CboTipoCom");
  });
}

}  // namespace

// A title reaches its report in two hops: filasDespacho turns "Balance de Prueba por Niveles" into
// "REPORTE-FIN-BALPRUNIV", and the entry under that name here runs reporteFinBalpruNiv. A name
// that differs between the two shows "Reporte en construcción" instead.
void registrarContabilidad() {
  using reporting::registrarReporte;
  registrarReporte("REPORTE-MOV-TOTALES", [](PanelInformes& p) {
    reporting::reporteMovTotales(p, reporting::formaMovimientoPuntoDeVenta());
  });
  registrarReporte("REPORTE-MOV-COMPROBANTES", [](PanelInformes& p) {
    reporting::reporteMovComprobantes(p, reporting::formaMovimientoPuntoDeVenta());
  });
  registrarReporte("REPORTE-MOV-AUXGEN", [](PanelInformes& p) {
    reporting::reporteMovAuxGen(p, reporting::formaAuxGenPuntoDeVenta());
  });
  registrarReporte("REPORTE-MOV-AUXTER",
                   [](PanelInformes& p) { reporting::reporteMovAuxTerNiveles(p); });
  registrarReporte("REPORTE-FIN-BALPRU", [](PanelInformes& p) {
    // The three trial balances share formaBalancePuntoDeVenta, so a change to that form reaches
    // all of them.
    reporting::reporteFinBalpru(p, reporting::formaBalancePuntoDeVenta());
  });
  registrarReporte("REPORTE-FIN-BALPRUNIV", [](PanelInformes& p) {
    reporting::reporteFinBalpruNiv(p, reporting::formaBalancePuntoDeVenta());
  });
  registrarReporte("REPORTE-FIN-BALPRU-TER", [](PanelInformes& p) {
    reporting::reporteFinBalpruTer(p, reporting::formaBalancePuntoDeVenta());
  });
  registrarReporte("REPORTE-FIN-GYP", [](PanelInformes& p) {
    reporting::reporteFinGyp(p, reporting::formaGypPuntoDeVenta());
  });
  registrarReporte("REPORTE-EXOGENA", [](PanelInformes& p) { reporting::reporteExogena(p); });
  // Titles must match those in filasDespacho to the letter, accents included. The filled list
  // holds the steps in the order they run; the profit and loss statement takes a cut-off where the
  // ledgers and trial balances take a period and an account range.
  reporting::agregarFilasTitulo({
      {"Totales de Movimiento", {}, {"HABILITAR-PERIODO", "FILTRO-TIPOCOM-CTB"}, {}},
      {"Comprobantes de Movimiento",
       {},
       {"HABILITAR-PERIODO", "FILTRO-TIPOCOM-CTB", "LINEA2-MOVIMIENTO"},
       {}},
      {"Auxiliar General", {}, {"HABILITAR-PERIODO", "RANGO-CUENTAS"}, {}},
      {"Auxiliar por Tercero", {}, {"HABILITAR-PERIODO", "RANGO-CUENTAS", "FILTRO-TERCEROS"}, {}},
      {"Balance de Prueba", {}, {"HABILITAR-PERIODO", "RANGO-CUENTAS"}, {}},
      {"Balance de Prueba por Niveles",
       {},
       {"HABILITAR-PERIODO", "RANGO-CUENTAS", "NIVEL-CUENTA"},
       {}},
      {"Balance de Prueba con Terceros",
       {},
       {"HABILITAR-PERIODO", "RANGO-CUENTAS", "FILTRO-TERCEROS"},
       {}},
      {"Estado de Ganancias y Pérdidas", {}, {"HABILITAR-CORTE"}, {}},
      {"Información Exógena", {}, {"ANO-MOVIMIENTO", "FORMATO-EXOGENA"}, {}},
  });
  // The rows above refer to steps by name only, so the steps can follow them, provided both are in
  // place before a title is chosen.
  registrarPasosCtb();
}

}  // namespace teskal::pos::reportes::contabilidad
