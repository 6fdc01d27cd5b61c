#pragma once
// The tax reports and official books of PanelInformes ("Informes Tributarios",
// "Libros Oficiales"): the withholding certificates and their settlement,
// the tax forms and exogenous formats the company keeps (FRMTRIBUTARIA), the
// journal books by voucher type and by account, the inventory and balances
// book, the ledger and balances book and the numbered folio sheets.
#include <optional>
#include <string>
#include <string_view>

#include "reporting/estados/estados.h"

namespace teskal::reporting {

// --- The journal books' period -------------------------------------------------

// The from-date's year cut into what the monthly totals give whole and the
// partial first and last months read from their lines: a range past the end
// of the year stops at December 31; a start after the end reads nothing.
struct TramosDiario {
  int anio = 0;
  int mesDesde = 1, mesHasta = 0;  // whole months, none when mesDesde > mesHasta
  std::optional<std::pair<std::string, std::string>> lineas1, lineas2;  // "yyyy-mm-dd"
};
// Dates "yyyy/mm/dd"; nullopt when one is no date.
std::optional<TramosDiario> tramosDiario(std::string_view desde, std::string_view hasta);

// --- Folio sheets --------------------------------------------------------------

// The folio numbers of the panel: integer parts without sign; false with
// the message when the range goes past the folio's nine digits.
inline constexpr const char* kRangoFoliosInvalido = "El rango de folios no es válido";

// --- Certificates --------------------------------------------------------------

// The certificate kind of CboTipCer as sp_reporte_certificados takes it.
inline constexpr const char* kSinTipoCertificado =
    "Debe seleccionar el tipo de certificado a generar";
inline constexpr const char* kTituloParametrosReportes = "Teskal - Valida Parámetros Reportes";
inline constexpr const char* kSinFormato = "Debe seleccionar un formato a generar";
inline constexpr const char* kTituloParametros = "Teskal - Valida Parámetros";

// " <><.<<<" (8): a rate in percent, units always shown.
std::string tasaCertificado(const Decimal& v);
// "Revisar Bases" when the difference reaches 1000.00 either way, else blanks (20).
std::string revisarBases(const Decimal& diferencia);

// --- The procedures; true when the report program was started -------------------

bool reporteOfiLibDiaCom(PanelInformes& f);
bool reporteOfiLibDiaCta(PanelInformes& f);
bool reporteOfiFolios(PanelInformes& f);
bool reporteOfiIyb(PanelInformes& f);
bool reporteOfiMyb(PanelInformes& f);
bool reporteTriCerrf(PanelInformes& f);
bool reporteTriLiqCerrf(PanelInformes& f);
bool reporteTriFormatos(PanelInformes& f);
// REPORTE-EXOGENA ("Información Exógena", TeskalPOS's tree): one format of
// ref_exoformato from the year's movements on the accounts the chart
// assigns to it (TxtAno, CboTipoCom).
bool reporteExogena(PanelInformes& f);

// Registers the tax reports and official books with the reports form's dispatch.
void registrarImpuestos();

}  // namespace teskal::reporting
