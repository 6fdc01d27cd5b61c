/*
 * Holds what the accounting movement reports share: a table of their differences, the header
 * records, the run settings, date text and their registration by name. A report finds its row with
 * marcoMovimiento(), turns it into run settings with informeMovimiento(), and has
 * escribirEncabezado() write the header ahead of its body. Company data and date order are read
 * from the session's linkage records, not passed in, so those must be filled before a report runs.
 */
#include "reporting/contabilidad/movimientos.h"

#include <algorithm>
#include <stdexcept>

#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

using common::sinBlancosFinales;

}  // namespace

const std::vector<MarcoMovimiento>& marcosMovimiento() {
  // Values follow MarcoMovimiento's field order. Built on the first call and kept until the
  // program ends, so references to its rows stay valid.
  static const std::vector<MarcoMovimiento> marcos = {
      {"REPORTE-MOV-TOTALES", "CTBMOVRS", RegistroEmpresa::ConTipoComprobante, true, "", "", 0},
      {"REPORTE-MOV-COMPROBANTES", "CTBMOVD1", RegistroEmpresa::ConTipoComprobante, true, "", "",
       0},
      {"REPORTE-MOV-ERRORES", "CTBMOVERROR", RegistroEmpresa::Simple, true,
       "No hay registros en el informe", "Teskal - Valida Reportes", 64},
      {"REPORTE-MOV-AUXGEN", "CTBAUXG", RegistroEmpresa::Simple, true,
       "No hay registros para mostrar en el informe", "Teskal - Generación de Informes", 16, true},
      {"REPORTE-MOV-AUXSUC", "CTBAUXSUC", RegistroEmpresa::ConNitYCuentas, false,
       "No hay registros en la consulta", "Teskal - Valida Reportes", 16},
  };
  return marcos;
}

const MarcoMovimiento& marcoMovimiento(std::string_view procedimiento) {
  for (const MarcoMovimiento& m : marcosMovimiento())
    if (procedimiento == m.procedimiento) return m;
  // The answer is a reference, so an unknown name can't come back as null; it throws instead.
  throw std::logic_error("informe de movimiento desconocido: " + std::string(procedimiento));
}

void escribirEncabezado(ArchivoInforme& a, const MarcoMovimiento& m, const PeriodoInforme& p,
                        const DatosEncabezado& d, bool registroNit) {
  const auto& empresa = linkageEmpresa();
  const auto& otros = linkageOtrosEmpresa();
  RegistroInforme r;
  // Name and text are joined before trimming, so blanks between the two stay and only those at the
  // end go.
  r.agregar("|EMPRESA|")
      .agregar(sinBlancosFinales(empresa.nombre.str() + empresa.texto.str()))
      .agregar("|");
  // These fields come before the dates, while the voucher type below comes after them; the order
  // is part of the record's layout.
  if (m.empresa == RegistroEmpresa::ConNitYCuentas)
    r.agregar(otros.nit.str())
        .agregar("-")
        .agregar(otros.dv.str())
        .agregar("|")
        .agregar(records::formatMask(d.cuentaInicial, "x(20)"))
        .agregar("|")
        .agregar(records::formatMask(d.cuentaFinal, "x(20)"))
        .agregar("|");
  r.agregar(p.inicial).agregar("|").agregar(p.final_).agregar("|");
  if (m.empresa == RegistroEmpresa::ConTipoComprobante)
    r.agregar(records::formatMask(d.tipoComprobante, "x(120)")).agregar("|");
  a.escribir(r);
  // Both the row and the caller must ask for this record. REPORTE-MOV-AUXSUC has it off, since its
  // company record already carries the tax id.
  if (m.registroNit && registroNit)
    a.escribir(RegistroInforme()
                   .agregar("|NITEMPRESA|")
                   .agregar(otros.nit.str())
                   .agregar("-")
                   .agregar(otros.dv.str())
                   .agregar("|"));
}

Informe informeMovimiento(const MarcoMovimiento& m) {
  Informe informe("OpenRS", m.plantilla);
  informe.sinRegistros = m.sinRegistros;
  informe.tituloSinRegistros = m.tituloSinRegistros;
  informe.estiloSinRegistros = m.estiloSinRegistros;
  if (m.relojDesdeElInicio) informe.reloj = common::Informe::Reloj::desdeElInicio;
  // True only for the rows with an empty message, here the totals and the voucher listing.
  informe.programaSinRegistros = *m.sinRegistros == '\0';
  informe.dejaArchivoSiFalla = true;
  return informe;
}

std::string fechaInforme(const data::Field& campo) {
  std::string s = campo.str();
  // A date as the server sends it, ten ASCII characters: kept as it is unless reordered.
  if (s.size() == 10 && std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; }) &&
      linkageFormatoFec().orden.str() != "DMA")
    return s;
  records::Text<10> f(s);
  // A blank date skips the reordering. The ledger's lines cut year, month and day from positions
  // 0, 5 and 8 of this result, so the year must come first.
  if (!f.isBlank() && linkageFormatoFec().orden.str() == "DMA") FORMAFEC(f);
  return f.str();
}

// Each run takes its data file's name before it reads the panel; the general
// ledger once it has read its panel, before its balance rows.
void registrarMovimientos() {
  registrarReporte("REPORTE-MOV-TOTALES",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteMovTotales(f); }));
  registrarReporte("REPORTE-MOV-COMPROBANTES",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteMovComprobantes(f); }));
  registrarReporte("REPORTE-MOV-ERRORES",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteMovErrores(f); }));
  registrarReporte("REPORTE-MOV-AUXSUC",
                   nombreAntesDelPanel([](PanelInformes& f) { reporteMovAuxSuc(f); }));
  // Registered without the wrapper, because reporteMovAuxGen() reads the accounts and period
  // itself before it calls ejecutarInforme().
  registrarReporte("REPORTE-MOV-AUXGEN", [](PanelInformes& f) { reporteMovAuxGen(f); });
}

}  // namespace teskal::reporting
