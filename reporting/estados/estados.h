#pragma once
// The financial statements of PanelInformes ("Informes Financieros", "Informes
// NIIF"): the trial balances, the balance sheet and the profit and loss
// statement, read from the report builder's work tables (STOREPROC), and the
// comparative trial balance and the NIIF reports, each one call of its
// routine.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/records/decimal.h"
#include "reporting/corrida_reporte.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

class PanelInformes;

inline constexpr const char* kSinRegistrosEstados = "No hay registros para mostrar en el informe";
inline constexpr const char* kTituloEstados = "Teskal - Generación de Informes";

// --- The third-party clause of "Balance de Prueba con Terceros" --------------

struct ClausulaTerceros {
  std::string texto;             // the condition for the builder, at most 200 characters
  bool rehusada = false;         // nothing is run then
  std::string rechazo;           // the message a refusal shows; none for an entry that is no id
  std::vector<std::string> ids;  // as they enter the clause, leading blanks kept
};
// TxtTer's first 500 characters cut at their commas into at most ten entries
// of 20; blank entries skipped. The clause " AND ( lmov_ter = 12 OR lmov_ter =
// 345)" and, unless `conCierre`, " AND mae_comprobantes.com_ctb_mov <> 'C'";
// when that does not fit in 200 characters, the builder's short forms
// (" AND lmov_ter IN (12,345)", " AND com_ctb_mov <> 'C'") carry every id.
ClausulaTerceros clausulaTerceros(std::string_view txtTer, bool conCierre);

// The pieces " AND lmov_suc = '01   ' ", lmov_cen, lmov_proy of the chosen
// entries of CboSuc, CboCen and CboProy (their first five characters; blank:
// all), in the builder's forms.
std::string condicionListas(PanelInformes& f);
// An account box's text as the statements send it: 20 characters.
std::string cuentaDelPanel(PanelInformes& f, const char* control);

// --- Pictures ------------------------------------------------------------------

// ----,---,---,---,--9.99 (23): a balance, its last 15 integer digits.
std::string saldoEstado(const Decimal& v);
// ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99 (23), no sign: debits and credits.
std::string sumaEstado(const Decimal& v);
// -------------9.99 (17): the NIIF reports' balances, 13 integer digits.
std::string saldoNiif(const Decimal& v);
// ZZZZZZZZZZZZZ9.99 (17), no sign: their debits and credits, 14 digits.
std::string sumaNiif(const Decimal& v);

// The company record's start, "|EMPRESA|" and the name up to its last
// non-blank, and the tax-id record.
RegistroInforme registroEmpresa();
void escribirNitEmpresa(ArchivoInforme& a);

// The informe of a statement on the builder: its template, "No hay registros
// para mostrar en el informe" ("Teskal - Generación de Informes", stop icon).
Informe informeEstado(const char* plantilla);

// One run of the report builder for a statement: the core's, its refusal
// titled as the statements are.
class CorridaEstado : public reporting::CorridaReporte {
 public:
  explicit CorridaEstado(PanelInformes& f);
};

// What a program's tree prints differently in the trial balances; TeskalERP's
// form prints the default.
struct FormaBalance {
  bool registroNit = true;  // the tax-id record after the company's
  bool conCierre = false;   // the closing vouchers count whatever ChkCierre says
  // The branch, centre and project lists (CboSuc, CboCen, CboProy) narrow it;
  // without them every line counts.
  bool dimensiones = true;
  bool paginaPorClase = false;  // a new class starts a page
  // By third party: TxtTer unread, every third party's row (zero ones too)
  // a detail line of its account, in ascending number.
  bool terceroComoCuenta = false;
};
// TeskalPOS's trial balances.
FormaBalance formaBalancePuntoDeVenta();

// The procedures; true when the report program was started.
bool reporteFinBalpru(PanelInformes& f, const FormaBalance& forma = {});
bool reporteFinBalpruNiv(PanelInformes& f, const FormaBalance& forma = {});
bool reporteFinBalpruTer(PanelInformes& f, const FormaBalance& forma = {});
bool reporteFinBalgen(PanelInformes& f);
// What a program's tree prints differently in the profit and loss statement.
struct FormaGyp {
  bool registroNit = true;  // the tax-id record after the company's
  bool conCierre = false;   // the closing vouchers count whatever ChkCierre says
  bool dimensiones = true;  // CboSuc, CboCen and CboProy narrow it
  // From the first of the cut-off's month (DTPicker1) to the cut-off, the
  // company record "ACUMULADO A" and the cut-off.
  bool delMesDelCorte = false;
  // Each row its balance only (three blank amounts before it), every level
  // below the class a "mayor", and the classes' general total in place of
  // the results.
  bool soloSaldo = false;
};
// TeskalPOS's "Estado de Ganancias y Pérdidas".
FormaGyp formaGypPuntoDeVenta();
bool reporteFinGyp(PanelInformes& f, const FormaGyp& forma = {});
bool reporteFinBalpruCompara(PanelInformes& f);
bool reporteNiifEsfa(PanelInformes& f);
bool reporteNiifPucrecl(PanelInformes& f);

// Registers the financial statements with the reports form's dispatch.
void registrarEstados();

}  // namespace teskal::reporting
