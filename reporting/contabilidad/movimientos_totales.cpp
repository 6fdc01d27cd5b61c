// REPORTE-MOV-TOTALES: the totals by account of the vouchers of a period.
#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/comprobantes_movimiento.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

// Runs a stored routine over a period and writes a heading, one line for each row it returns and a
// closing line of grand totals. The first function only fills a set of switches; the report
// receives such a set and the routine's name from its caller, and consults conCierre, registroNit
// and errorEnMaestros. The panel is read first, then the query, rows and sums are handled in the
// callback given to ejecutarInforme. The shared metodoError is set before each column is read, so
// it holds that column's name if the read fails.
FormaMovimiento formaMovimientoPuntoDeVenta() {
  FormaMovimiento forma;
  forma.registroNit = false;
  forma.conCierre = true;
  forma.anulados = true;
  forma.errorEnMaestros = true;
  forma.dimensionesDeCuenta = true;
  forma.porCuenta = true;
  forma.fechaDelComprobante = true;
  forma.fechaAnoMesDia = true;
  return forma;
}

bool reporteMovTotales(PanelInformes& f, const FormaMovimiento& forma,
                       std::string_view almacenado) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-TOTALES");
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipoTexto = records::formatMask(f.combo("CboTipoCom").text(), "x(120)");
  const std::string tipo = records::formatMask(tipoTexto, "x(5)");
  // conCierre forces "S" without looking at ChkCierre; otherwise the box decides.
  const std::string cierre = forma.conCierre || f.check("ChkCierre").value() != 0 ? "S" : "N";
  auto& campos = camposInformes();

  return ejecutarInforme(f, informeMovimiento(marco), [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(
        f.conexion(), std::string("call ").append(almacenado).append("(?, ?, ?, ?, ?)"),
        {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, tipo, cierre});
    // Without rows nothing is written, not even the heading, and the count is 0.
    if (rs.eof()) return 0;
    DatosEncabezado datos;
    datos.tipoComprobante = tipoTexto;
    escribirEncabezado(a, marco, periodo, datos, forma.registroNit);
    Decimal totalDebito, totalCredito, totalDiferencia;
    std::size_t filas = 0;
    for (; !rs.eof(); filaSiguiente(rs), ++filas) {
      campos.metodoError = "lmov_cta";
      const std::string cuenta = rs["lmov_cta"].str(20);
      campos.metodoError = "puc_nom";
      std::string nombre = rs["puc_nom"].str(100);
      campos.metodoError = "puc_ma";
      const bool auxiliar = rs["puc_ma"].str(3) == "Aux";
      bool sinPlan = false;
      // sin_plan is read only under this switch, so a routine that does not return that column
      // needs errorEnMaestros off.
      if (forma.errorEnMaestros) {
        campos.metodoError = "sin_plan";
        sinPlan = rs["sin_plan"].int64() != 0;
      }
      // An account the chart lacks keeps its error: it is no summary account.
      if (sinPlan)
        nombre = enAncho("*** Error en Cuenta ***", 100);
      else if (!auxiliar)
        nombre = "*** Cuenta Mayor ***";
      campos.metodoError = "tdeb";
      // The two sums are received without sign, so the totals add their size.
      const Decimal debito = rs["tdeb"].decimal().abs();
      campos.metodoError = "tcre";
      const Decimal credito = rs["tcre"].decimal().abs();
      campos.metodoError = "dif";
      // dif keeps its sign: a tdeb of -50 adds 50 to the debits, while a dif of -50 takes 50 off
      // its total.
      const Decimal diferencia = rs["dif"].decimal();
      totalDebito += debito;
      totalCredito += credito;
      totalDiferencia += diferencia;
      a.escribir(registroTotalCuenta(cuenta, nombre, debito, credito, diferencia));
    }
    a.escribir(registroTotalMovimientos(totalDebito, totalCredito, totalDiferencia));
    return filas;
  });
}

}  // namespace teskal::reporting
