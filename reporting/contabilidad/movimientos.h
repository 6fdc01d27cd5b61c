#pragma once
// The movement reports of PanelInformes ("Informes de Movimiento Contable"):
// the general ledger by levels, voucher totals, the voucher listing, the
// voucher error check and the auxiliary by branch, on one frame whose
// differences between reports are data (marcosMovimiento()).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/data/recordset.h"
#include "platform/records/decimal.h"
#include "reporting/balance_niveles.h"
#include "reporting/condicion_terceros.h"
#include "reporting/panel_informes.h"
#include "reporting/periodo_informe.h"

namespace teskal::reporting {

using namespace reporting;
using common::ArchivoInforme;
using common::filaSiguiente;
using common::Informe;
using common::RegistroInforme;

class PanelInformes;

// What follows the company name in the company record.
enum class RegistroEmpresa {
  Simple,              // start date, end date
  ConTipoComprobante,  // start date, end date, CboTipoCom's 120 characters
  ConNitYCuentas       // tax id and check digit, first and last account, start and end date
};

struct MarcoMovimiento {
  const char* procedimiento;  // "REPORTE-MOV-TOTALES"
  const char* plantilla;      // "CTBMOVRS"
  RegistroEmpresa empresa;
  bool registroNit;  // the tax-id record follows the company record
  // Empty: no test of an empty result; the report program is started all
  // the same.
  const char* sinRegistros;
  const char* tituloSinRegistros;
  int estiloSinRegistros;
  // The hourglass from the start of the run, through the routine's call;
  // otherwise from the first row on.
  bool relojDesdeElInicio = false;
};

const std::vector<MarcoMovimiento>& marcosMovimiento();
const MarcoMovimiento& marcoMovimiento(std::string_view procedimiento);

// The period of DTPicker1 and DTPicker2 (PeriodoInforme, leerPeriodo) is the
// report core's (reporting/periodo_informe.h).

// What the company record carries besides the period, as the report needs.
struct DatosEncabezado {
  std::string tipoComprobante;  // 120 characters
  std::string cuentaInicial;    // 20
  std::string cuentaFinal;      // 20
};

// The header records after the template line; the tax-id record where the
// frame has it, unless `registroNit` is false.
void escribirEncabezado(ArchivoInforme& a, const MarcoMovimiento& m, const PeriodoInforme& p,
                        const DatosEncabezado& d = {}, bool registroNit = true);

// The informe of the frame's row: template and no-rows message.
Informe informeMovimiento(const MarcoMovimiento& m);

// A date column as the reports print it: reordered to year/month/day when
// LINKAGE-FORMATO-FEC holds "DMA", as returned otherwise (10 characters).
std::string fechaInforme(const data::Field& campo);

// diferenciaMostrada (----,---,---,---,--9.99) is the report core's
// (reporting/balance_niveles.h).

// What a program's tree prints differently in "Totales de Movimiento" and
// "Comprobantes de Movimiento"; TeskalERP's form prints the default.
struct FormaMovimiento {
  bool registroNit = true;  // the tax-id record after the company's
  bool conCierre = false;   // the closing vouchers count whatever ChkCierre says
  bool anulados = false;    // annulled vouchers listed, their lines at zero
  // A code its master lacks named "*** Error en Cuenta ***" (third party,
  // branch, centre, project alike) instead of left blank.
  bool errorEnMaestros = false;
  // The second line's branch, centre and project only where the account asks for them.
  bool dimensionesDeCuenta = false;
  bool porCuenta = false;  // a voucher's lines by account
  // A control document or bank line without its date shows the voucher's.
  bool fechaDelComprobante = false;
  // The dates year/month/day whatever the session's date order.
  bool fechaAnoMesDia = false;
};
// TeskalPOS's listings: every voucher kind counts, the annulled vouchers
// listed, the masters checked, no tax-id record.
FormaMovimiento formaMovimientoPuntoDeVenta();

// The procedures; true when the report program was started.
// `almacenado` names the stored procedure the totals call (tests give a stand-in).
bool reporteMovTotales(PanelInformes& f, const FormaMovimiento& forma = {},
                       std::string_view almacenado = "sp_reporte_ctbtotalesmov");
bool reporteMovComprobantes(PanelInformes& f, const FormaMovimiento& forma = {});
bool reporteMovErrores(PanelInformes& f);
bool reporteMovAuxSuc(PanelInformes& f);

// How a program's tree prints "Auxiliar General"; TeskalERP's form prints the default.
struct FormaAuxGen {
  bool registroNit = true;  // the tax-id record after the company's
  bool conCierre = false;   // the closing vouchers count whatever ChkCierre says
  // The lines without the detail column: the concept in 80, the third
  // party's name in 50, one amount (the debit when there is one, else the
  // credit) and an annulled voucher's concept in capitals.
  bool lineaSinDetalle = false;
  // The lines only of the types the company has of the movement kind: no
  // closing voucher, no type without its row (the figures keep conCierre).
  bool lineasSoloMovimiento = false;
  // The account rows from the report builder's "SP-BALPRU" work table, its
  // tenth argument blank, in place of the ledger's reading by level.
  bool filasDelBuilder = false;
};
// TeskalPOS's general ledger.
FormaAuxGen formaAuxGenPuntoDeVenta();
bool reporteMovAuxGen(PanelInformes& f, const FormaAuxGen& forma = {});
// REPORTE-MOV-AUXTER of TeskalPOS's tree ("Auxiliar por Tercero", CTBAUXTER
// by account levels): each posting account of the builder's SP-BALPRU-TER
// under its headings, its third parties (TxtTer narrows them) each with its
// opening, lines and totals.
bool reporteMovAuxTerNiveles(PanelInformes& f);
// A row of the builder's work table read into its fields: "Deb" a debit
// nature and any other value a credit one, "May" a summary account and any
// other value a posting one.
FilaBalance filaDeTrabajo(data::Recordset& rs);

// The movement lines of one posting account of the general ledger, one call
// of sp_reporte_ctbauxgen_lineas per account, as their records will print.
struct LineaAuxGen {
  std::string tipo, numero, fecha, concepto, tercero, nomTercero;
  bool anulado = false;
  Decimal debito, credito;
  std::string columna;  // the control document, the withholding base or the bank data (26)
};
std::vector<LineaAuxGen> leerLineasAuxGen(data::Connection& c, const PeriodoInforme& p,
                                          const std::string& cuenta, bool cierre,
                                          bool soloMovimiento = false);
// escribirNivelesAuxGen, the body of the general ledger, is the report core's.
// Writes the "auxiliarm" records of one posting account; answers how many.
std::size_t lineasAuxGen(ArchivoInforme& a, const std::vector<LineaAuxGen>& lineas,
                         const FilaBalance& cuenta, const FormaAuxGen& forma = {});

// The statement of the error check for a year, company and period, as sent.
std::string sentenciaErrores();

// Registers the movement reports with the reports form's dispatch.
void registrarMovimientos();

}  // namespace teskal::reporting
